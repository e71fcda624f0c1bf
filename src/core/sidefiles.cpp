/*
 * Turns folder and name into a path, reads the file there as a list of lines and writes such lists
 * back. Paths go through db::resolveFileCase before a file is opened or replaced, so a differently
 * cased existing file is used instead of a second one being made. writeSideFile replaces the whole
 * file through sys::writeFileDurably, whereas appendSideLine adds to the open file directly.
 */
#include "core/sidefiles.h"

#include "core/userprompt.h"
#include "platform/db/connection.h"
#include "platform/rtf/textsupport.h"
#include "platform/sys/durablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool IsPlainFileName(const QString &name) {
    // Refuses two dots anywhere, so a name such as a..b fails too.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?' ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString sideFilePath(const QString &folder, const QString &name) {
    QString base = QString(folder).replace('\\', '/');
    while (base.size() > 1 && base.endsWith('/'))
        base.chop(1);
    return db::resolveFileCase(base + "/" + name);
}

bool sideFileExists(const QString &folder, const QString &name) {
    return QFileInfo(sideFilePath(folder, name)).isFile();
}

std::optional<QStringList> readSideFile(const QString &path) {
    QFile f(db::resolveFileCase(QString(path).replace('\\', '/')));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Checked before reading, so an oversized file is not loaded into memory first.
    if (f.size() > kMaxSideFileBytes) return std::nullopt;
    // A device or a pipe under the name is read up to one byte past the cap, so it cannot
    // stall the program.
    const QByteArray bytes = f.isSequential() ? f.read(kMaxSideFileBytes + 1) : f.readAll();
    if (bytes.size() > kMaxSideFileBytes) return std::nullopt;
    QString text = rtf::decodeText(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // CR LF goes first; replacing CR alone first would turn each CR LF into two line ends and add
    // empty lines.
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text.endsWith('\n')) text.chop(1);
    // A file of zero bytes has no lines, while one holding just a line end has one empty line.
    if (text.isEmpty() && bytes.isEmpty()) return QStringList();
    return text.split('\n');
}

bool writeSideFile(const QString &path, const QStringList &lines, QString *error) {
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    return sys::writeFileDurably(db::resolveFileCase(QString(path).replace('\\', '/')), data,
                                 error);
}

bool writeSideFile(const QString &path, const QStringList &lines) {
    QString error;
    if (writeSideFile(path, lines, &error)) return true;
    reportUnwrittenFile(path, error);
    return false;
}

void reportUnwrittenFile(const QString &path, const QString &reason) {
    const auto tr = [](const char *text) { return QCoreApplication::translate("SideFiles", text); };
    userPrompt(
        tr("The file %1 could not be saved: %2").arg(QDir::toNativeSeparators(path), reason) +
            "\r\n" + tr("It was left as it was before."),
        ui::vbOKOnly | ui::vbExclamation, tr(" File not saved"));
}

bool appendSideLine(const QString &path, const QString &line) {
    QFile f(db::resolveFileCase(QString(path).replace('\\', '/')));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray data = line.toUtf8() + "\r\n";
    // QFile buffers writes, so the flush is what brings out a failure such as a full disk.
    return f.write(data) == data.size() && f.flush();
}
