/*
 * Reads update manifests, works out which files an update has to fetch, and checks where each may
 * be written. ReadManifest cuts the file into lines, makes an entry of each and numbers its
 * version with ConvertVersion2Num; BuildFetchQueue then compares two such manifests by name and
 * number. checkedTargetPath takes a base and target as text and has to be called before anything
 * is written there. Failures leave as UpdateError, whose kind tells the cause.
 */
#include "updater/manifest.h"

#include "updater/updatererror.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace updater {

namespace {

qint32 versionPart(const QString &part) {
    bool ok = false;
    const qlonglong value = part.trimmed().toLongLong(&ok);
    if (!ok) throw UpdateError(UpdateError::TypeMismatch, QStringLiteral("Type mismatch"));
    // Parsing in 64 bits lets a value such as 3000000000 be recognised as Overflow before the cast
    // to 32 bits could change it.
    if (value < INT32_MIN || value > INT32_MAX)
        throw UpdateError(UpdateError::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint32>(value);
}

// The lines of a manifest: ended by CR (an LF right after it skipped) or by LF alone.
QStringList manifestLines(const QByteArray &bytes) {
    QStringList lines;
    QString text = QString::fromLatin1(bytes);
    // CR LF must go first: replacing lone CRs before it would turn each pair into two line ends
    // and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isDigest(const QString &item) {
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return form.match(item).hasMatch();
}

QString forwardSlashes(QString text) {
    return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Only a whole part equal to ".." counts, so "a/../b" is caught and "a..b" passes. The split knows
// "/" alone and relies on ReadManifest having converted backslashes.
bool hasUnsafePart(const QString &path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(path).hasMatch()) return true;
    for (const QString &part : path.split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return true;
    return false;
}

// The path with every part that exists resolved (links followed), the parts that do not exist yet
// appended as written.
QString resolvedPath(const QString &path) {
    QString existing = QDir::cleanPath(path), rest;
    // Walks up from the end until something exists: for /p/new/x.txt with only /p present, rest
    // grows to "/x.txt" and then "/new/x.txt". The link test stops the walk at a dangling link,
    // which exists() reports as missing.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return QDir::cleanPath(path);
        rest = existing.mid(slash) + rest;
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // A link that leads nowhere has no canonical path: it is not followed blindly.
    return canonical.isEmpty() ? QString() : canonical + rest;
}

} // namespace

// "2.3.4" gives 200000 + 3000 + 40 = 203040; parts after the third are ignored.
qint32 ConvertVersion2Num(const QString &text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        throw UpdateError(UpdateError::MissingPart, QStringLiteral("Subscript out of range"));
    const qint32 a = versionPart(parts[0]), b = versionPart(parts[1]), c = versionPart(parts[2]);
    qint32 ra, rb, rc, sum;
    // Each builtin returns true when the result does not fit 32 bits: a first part of 21475 gives
    // 2147500000, above 2147483647, and raises Overflow.
    if (__builtin_mul_overflow(a, 100000, &ra) || __builtin_mul_overflow(b, 1000, &rb) ||
        __builtin_mul_overflow(c, 10, &rc) || __builtin_add_overflow(ra, rb, &sum) ||
        __builtin_add_overflow(sum, rc, &sum))
        throw UpdateError(UpdateError::Overflow, QStringLiteral("Overflow"));
    return sum;
}

QString flipslash(const QString &text) {
    if (!text.contains(QLatin1Char('/'))) return text;
    const QStringList parts = text.split(QLatin1Char('/'));
    return parts[0] + QLatin1Char('\\') + parts.value(1);
}

Manifest ReadManifest(const QString &path, const QString &baseFolder, bool lenient) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UpdateError(UpdateError::FileNotFound, QStringLiteral("File not found: ") + path);
    const QStringList lines = manifestLines(file.readAll());
    Manifest manifest;
    bool haveVersion = false;
    const auto version = [lenient](const QString &text) -> qint32 {
        try {
            return ConvertVersion2Num(text);
        } catch (const UpdateError &e) {
            // Leniency covers missing parts alone; a part that is no number or is too large still
            // ends the read.
            if (lenient && e.kind == UpdateError::MissingPart) return 0;
            throw;
        }
    };
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (!haveVersion) {
            haveVersion = true;
            manifest.versionText = line;
            manifest.version = version(line);
            continue;
        }
        // Checked before the append, so 101 entries are accepted and the next component line
        // raises TooLarge.
        if (manifest.entries.size() >= kMaxComponentLines)
            throw UpdateError(UpdateError::TooLarge,
                              QStringLiteral("The manifest lists more than %1 components")
                                  .arg(kMaxComponentLines));
        QStringList items = line.split(QLatin1Char(','));
        ManifestEntry entry;
        // The digest is taken off before the items are counted; otherwise a line of name, version,
        // target and digest would have four items and its digest would be read as the base.
        if (items.size() > 1 && isDigest(items.last())) entry.sha256 = items.takeLast().toLower();
        if (items.size() < 3 && !lenient)
            throw UpdateError(UpdateError::MissingPart, QStringLiteral("Subscript out of range"));
        entry.hasBase = items.size() > 3;
        entry.name = items.value(0);
        entry.versionText = items.value(1);
        entry.version = version(entry.versionText);
        entry.target = forwardSlashes(items.value(2));
        entry.base = entry.hasBase ? forwardSlashes(items[3]) : baseFolder + QLatin1Char('/');
        manifest.entries.append(entry);
    }
    return manifest;
}

FetchQueue BuildFetchQueue(const Manifest &installed, const Manifest &newer) {
    FetchQueue queue;
    for (const ManifestEntry &entry : newer.entries) {
        if (entry.name.isEmpty()) continue;
        const QString key = entry.name.toUpper();
        bool found = false;
        for (const ManifestEntry &have : installed.entries) {
            if (have.name.toUpper() != key) continue;
            // Set even when the installed version is equal or newer, so that the component is not
            // taken for a new one and queued below.
            found = true;
            if (have.version < entry.version)
                queue.items.append({entry.name, entry.base, entry.target, entry.sha256});
        }
        if (!found) queue.items.append({entry.name, entry.base, entry.target, entry.sha256});
    }
    if (queue.items.size() > kMaxQueuedFiles)
        throw UpdateError(
            UpdateError::TooLarge,
            QStringLiteral("The update lists more than %1 files").arg(kMaxQueuedFiles));
    queue.offered = !queue.items.isEmpty() || installed.version < newer.version;
    return queue;
}

QString checkedTargetPath(const QString &base, const QString &target,
                          const QStringList &allowedFolders) {
    const auto refuse = [&] {
        return UpdateError(UpdateError::UnsafeTarget,
                           QStringLiteral("Refused target path ") + base + target);
    };
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || hasUnsafePart(target) ||
        hasUnsafePart(base) || !QDir::isAbsolutePath(base))
        throw refuse();
    const QString full = QDir::cleanPath(base + target);
    // Where the path leads once the links among its existing parts are followed, so that a link
    // inside an allowed folder cannot lead the write out of it.
    const QString leads = resolvedPath(full);
    for (const QString &folder : allowedFolders) {
        const QString root = QDir::cleanPath(folder);
        // The added slash keeps /opt/app from matching /opt/app2, and an empty root is skipped
        // because its prefix "/" would match every absolute path.
        if (root.isEmpty() || !full.startsWith(root + QLatin1Char('/'))) continue;
        // The allowed folder may itself be reached through a link, so resolved is compared with
        // resolved; an empty leads, from a dangling link, is refused.
        const QString resolvedRoot = resolvedPath(root);
        if (!leads.isEmpty() && leads.startsWith(resolvedRoot + QLatin1Char('/'))) return full;
    }
    throw refuse();
}

} // namespace updater
