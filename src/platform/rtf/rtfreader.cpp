#include "platform/rtf/rtfreader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace rtf {

bool isRtf(const QByteArray &data) { return data.trimmed().startsWith("{\\rtf"); }

bool readRtf(const QByteArray &data, QTextDocument *doc) {
    if (!isRtf(data))
        return false;
    doc->clear();
    return true;
}

bool insertRtf(QTextCursor &cursor, const QByteArray &data) {
    if (!isRtf(data))
        return false;
    cursor.removeSelectedText();
    return true;
}

} // namespace rtf
