/*
 * Maps registry keys to nested QSettings groups and values to text lines. Each operation opens its
 * own QSettings, walks to the key with enterKey and finds the value's stored spelling with matchIn
 * before it reads, writes or removes. Numbers are stored as tagged hexadecimal text, and read
 * undoes the tagging that the two write methods apply. Writes and removals end with a sync, whose
 * status becomes the result.
 */
#include "platform/sys/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace sys {
namespace {

// Text values that would read as a number or as an escaped text carry a prefix on disk.
const QString kDwordTag = QStringLiteral("dword:");
// Keeps a text that looks tagged apart from a number: the text "dword:5" is stored as
// "sz:dword:5".
const QString kTextTag = QStringLiteral("sz:");

// Both slashes separate parts and empty parts are dropped, so "SOFTWARE\A\" under LocalMachine
// gives HKEY_LOCAL_MACHINE, SOFTWARE, A.
QStringList keyParts(Registry::Root root, const QString &keyPath) {
    QStringList parts{Registry::rootName(root)};
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    parts += path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts;
}

// Returns the spelling in the file, which later calls must use; empty means no match.
QString matchIn(const QStringList &names, const QString &wanted) {
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return {};
}

// Enters the groups of the key, matching each part without regard to case; a missing part
// is entered under the spelling asked for. Returns false when a part is missing.
bool enterKey(QSettings &ini, Registry::Root root, const QString &keyPath) {
    bool found = true;
    for (const QString &part : keyParts(root, keyPath)) {
        // Below a missing group nothing can exist, so the lookup stops there.
        const QString existing = found ? matchIn(ini.childGroups(), part) : QString();
        if (existing.isEmpty()) found = false;
        ini.beginGroup(existing.isEmpty() ? part : existing);
    }
    return found;
}

std::unique_ptr<QSettings> open() {
    auto ini = std::make_unique<QSettings>(Registry::filePath(), QSettings::IniFormat);
    ini->setFallbacksEnabled(false);
    return ini;
}

bool store(Registry::Root root, const QString &keyPath, const QString &name, const QString &raw) {
    const QString path = Registry::filePath();
    // The folder may not exist on first use.
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto ini = open();
    if (ini->status() != QSettings::NoError) return false;
    enterKey(*ini, root, keyPath);
    // Reusing the stored spelling keeps "Path" and "PATH" from becoming two entries.
    const QString existing = matchIn(ini->childKeys(), name);
    ini->setValue(existing.isEmpty() ? name : existing, raw);
    // Forces the write now; before it, status() could not tell of a failed one.
    ini->sync();
    return ini->status() == QSettings::NoError;
}

} // namespace

QString Registry::filePath() {
    const QString env = qEnvironmentVariable("KALVO_REGISTRY");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kalvo/registry.ini");
}

QString Registry::rootName(Root root) {
    switch (root) {
    case ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Users:
        return QStringLiteral("HKEY_USERS");
    }
    return {};
}

std::optional<Registry::Value> Registry::read(Root root, const QString &keyPath,
                                              const QString &name) {
    auto ini = open();
    if (ini->status() != QSettings::NoError || !enterKey(*ini, root, keyPath)) return std::nullopt;
    const QString key = matchIn(ini->childKeys(), name);
    if (key.isEmpty()) return std::nullopt;
    const QVariant raw = ini->value(key);
    // A hand-edited line with commas reads as a list; it is one text.
    const QString text = raw.typeId() == QMetaType::QStringList
                             ? raw.toStringList().join(QStringLiteral(", "))
                             : raw.toString();
    Value v;
    if (text.startsWith(kDwordTag, Qt::CaseInsensitive)) {
        bool ok = false;
        // "dword:0000000a" gives 10. Text that is not hexadecimal, is empty or exceeds 32 bits
        // makes the value count as missing.
        v.dword = text.mid(kDwordTag.size()).trimmed().toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        v.type = Dword;
        // The text form is signed: ffffffff reads as "-1", while dword keeps 4294967295.
        v.text = QString::number(qint32(v.dword));
    } else {
        // Just one tag is taken off, so "sz:sz:a" gives back the "sz:a" that was written.
        v.text = text.startsWith(kTextTag, Qt::CaseInsensitive) ? text.mid(kTextTag.size()) : text;
    }
    return v;
}

bool Registry::writeString(Root root, const QString &keyPath, const QString &name,
                           const QString &text) {
    const bool tagged = text.startsWith(kDwordTag, Qt::CaseInsensitive) ||
                        text.startsWith(kTextTag, Qt::CaseInsensitive);
    return store(root, keyPath, name, tagged ? kTextTag + text : text);
}

bool Registry::writeDword(Root root, const QString &keyPath, const QString &name, quint32 value) {
    // Padded to eight digits: 255 is stored as dword:000000ff.
    return store(root, keyPath, name,
                 kDwordTag + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')));
}

bool Registry::remove(Root root, const QString &keyPath, const QString &name) {
    auto ini = open();
    if (!enterKey(*ini, root, keyPath)) return false;
    const QString key = matchIn(ini->childKeys(), name);
    // This guard matters: QSettings::remove with an empty name would delete the whole group.
    if (key.isEmpty()) return false;
    ini->remove(key);
    ini->sync();
    return ini->status() == QSettings::NoError;
}

// An INI group exists only through its entries, so a key whose last value is removed, and which
// has no subkeys, is gone too.
bool Registry::keyExists(Root root, const QString &keyPath) {
    auto ini = open();
    return enterKey(*ini, root, keyPath);
}

QStringList Registry::valueNames(Root root, const QString &keyPath) {
    auto ini = open();
    if (!enterKey(*ini, root, keyPath)) return {};
    // Values directly in this key, in their stored spelling; subkeys are not included.
    return ini->childKeys();
}

} // namespace sys
