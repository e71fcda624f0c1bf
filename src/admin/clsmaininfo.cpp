/*
 * Reads a disk's identity from small text files under the sysfs block folder. The three getters
 * share one lookup, which lists the disks anew at each call and picks the one at the current
 * index. The root folder is a single static, so changing it affects every object at once. Decoding
 * an identify block is separate and uses only the bytes passed in.
 */
#include "admin/clsmaininfo.h"

#include "core/sidefiles.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString &sysfsRoot() {
    static QString root;
    return root;
}

QString blockFolder() {
    return (sysfsRoot().isEmpty() ? QStringLiteral("/sys") : sysfsRoot()) +
           QStringLiteral("/block");
}

// Physical disks only: no loop, RAM, optical, mapper or RAID devices.
bool isDisk(const QString &name) {
    static const char *const prefixes[] = {"sd", "hd", "vd", "xvd", "nvme", "mmcblk"};
    for (const char *p : prefixes)
        if (name.startsWith(QLatin1String(p))) return true;
    return false;
}

QString firstLine(const QString &path) {
    const auto lines = readSideFile(path);
    return lines && !lines->isEmpty() ? lines->first().trimmed() : QString();
}

QString tr(const char *text) {
    return QCoreApplication::translate("clsMainInfo", text);
}

} // namespace

clsMainInfo::clsMainInfo() : platform_(QStringLiteral("Unk")) {}

void clsMainInfo::setCurrentDrive(int drive) {
    if (drive < 0 || drive > 3) throw Error(10000, tr("Illegal Drive Number"));
    drive_ = drive;
}

void clsMainInfo::setSysfsRoot(const QString &root) {
    sysfsRoot() = root;
}

// Each start is the odd, higher byte of the first word, and the loop takes it before the byte
// below it. Kind 1 visits 21, 23 up to 39, so it covers bytes 20 to 39; "BA" stored at 20 and 21
// reads as "AB".
QString clsMainInfo::IdentifyText(const QByteArray &block, int kind) {
    int first = 0, length = 0;
    switch (kind) {
    case 0:
        first = 55, length = 40;
        break;
    case 1:
        first = 21, length = 20;
        break;
    case 2:
        first = 47, length = 8;
        break;
    default:
        throw Error(10001, tr("Illegal HD Data type"));
    }
    // Bytes past the end of a short block read as zero, which ends the text there.
    const auto at = [&block](int i) { return i < block.size() ? block[i] : char(0); };
    QByteArray text;
    for (int i = first; i <= first + length - 1; i += 2) {
        if (at(i) == 0) break;
        text += at(i);
        if (at(i - 1) == 0) break;
        text += at(i - 1);
    }
    return QString::fromLatin1(text).trimmed();
}

QString clsMainInfo::diskText(int kind) const {
    QStringList disks;
    for (const QString &name :
         QDir(blockFolder())
             .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
        if (isDisk(name)) disks << name;
    // The index counts only the disks kept by the filter: with two of them, drive 2 gives an empty
    // text.
    if (drive_ >= disks.size()) return {};
    const QString device = blockFolder() + '/' + disks[drive_] + QStringLiteral("/device/");
    // SCSI-style disks name their firmware "rev", NVMe disks "firmware_rev"; a serial number
    // sits beside the model only where the driver offers it.
    static const char *const names[3][2] = {
        {"model", nullptr}, {"serial", nullptr}, {"firmware_rev", "rev"}};
    // The first name with a non-empty text wins, so "rev" is read only when "firmware_rev" gives
    // nothing.
    for (const char *name : names[kind]) {
        if (!name) break;
        const QString text = firstLine(device + QLatin1String(name));
        if (!text.isEmpty()) return text;
    }
    return {};
}

QString clsMainInfo::GetModelNumber() const {
    return diskText(0);
}
QString clsMainInfo::GetSerialNumber() const {
    return diskText(1);
}
QString clsMainInfo::GetFirmwareRevision() const {
    return diskText(2);
}
