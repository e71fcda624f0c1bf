#include "platform/rtf/rtfwriter.h"

#include <QTextDocument>

namespace rtf {

QByteArray writeRtf(const QTextDocument *doc) { return writeRtf(doc, 0, doc->characterCount() - 1); }

QByteArray writeRtf(const QTextDocument *, int, int) { return "{\\rtf1\\ansi}"; }

} // namespace rtf
