#pragma once
// Update manifests (v.dat, s.dat): a version line, then one line per component
// "name,version,target[,base][,sha256]". Versions compare as a × 100000 + b × 1000 + c × 10.
#include <QList>
#include <QString>

namespace updater {

struct ManifestEntry {
    QString name;
    QString versionText;
    qint32 version = 0;
    QString target;
    bool hasBase = false;
    QString base;   // ends in "/"
    QString sha256; // lower-case hex digest, empty when the line gives none
};

struct Manifest {
    QString versionText;
    qint32 version = 0;
    QList<ManifestEntry> entries;
};

struct FetchItem {
    QString name;
    QString base;
    QString target;
    QString sha256;
    QString path() const { return base + target; }
};

struct FetchQueue {
    QList<FetchItem> items;
    bool offered = false;
};

// The most component lines and queued files an update handles.
inline constexpr int kMaxComponentLines = 101;
inline constexpr int kMaxQueuedFiles = 100;

// a.b.c as one number; UpdateError MissingPart, TypeMismatch or Overflow.
qint32 ConvertVersion2Num(const QString &text);
// "a/b/c" → "a\b"; a text without "/" unchanged.
QString flipslash(const QString &text);

// Reads a manifest; the default base is baseFolder + "/". Strict: a line with fewer than three
// items or a version with fewer than three parts raises MissingPart; lenient: the missing item
// stays empty and its number 0. A version part that is not a number raises TypeMismatch.
// More than kMaxComponentLines component lines raise TooLarge. A missing file raises
// FileNotFound.
Manifest ReadManifest(const QString &path, const QString &baseFolder, bool lenient = false);

// UpdateError TooLarge when more than kMaxQueuedFiles files would be queued.
FetchQueue BuildFetchQueue(const Manifest &installed, const Manifest &newer);

// Refuses (UpdateError UnsafeTarget) a target with "..", an absolute part or a drive letter, or a
// full path outside the allowed folders; returns the cleaned full path.
QString checkedTargetPath(const QString &base, const QString &target,
                          const QStringList &allowedFolders);

} // namespace updater
