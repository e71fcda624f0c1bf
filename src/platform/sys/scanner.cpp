#include "platform/sys/scanner.h"

namespace sys {

namespace {
std::function<QImage()> &source() {
    static std::function<QImage()> s;
    return s;
}
} // namespace

bool Scanner::isAvailable() {
    return bool(source());
}

QImage Scanner::acquire() {
    return source() ? source()() : QImage();
}

void Scanner::setSource(std::function<QImage()> s) {
    source() = std::move(s);
}

} // namespace sys
