#pragma once
// The identity of a physical disk for the support report: model, serial number and firmware
// revision. The texts come from the kernel's description of the disk (its sysfs folder); the
// rule that reads them out of an ATA identify block is kept for blocks that a caller has.
#include <QByteArray>
#include <QString>
#include <stdexcept>

class clsMainInfo {
public:
    // An error raised by the class, with its number (10000 "Illegal Drive Number", 10001
    // "Illegal HD Data type").
    struct Error : std::runtime_error {
        Error(int number, const QString &description)
            : std::runtime_error(description.toStdString()), number(number),
              description(description) {}
        int number;
        QString description;
    };

    clsMainInfo();

    QString GetModelNumber() const;
    QString GetSerialNumber() const;
    QString GetFirmwareRevision() const;

    // The disk asked, 0 to 3 in the order the kernel names the disks; a value above 3 raises
    // 10000 and leaves it unchanged.
    int CurrentDrive() const { return drive_; }
    void setCurrentDrive(int drive);
    // "WNT", "W95", "W98" or "32S" name the old desktop systems; this one is "Unk".
    QString Platform() const { return platform_; }

    // The text of kind 0 (model), 1 (serial number) or 2 (firmware revision) in a 512-byte
    // identify block: two characters per 16-bit word, the first in the higher byte, ended by a
    // zero byte, blanks around it removed. Another kind raises 10001.
    static QString IdentifyText(const QByteArray &block, int kind);

    // Tests: the folder that stands for /sys; empty goes back to it.
    static void setSysfsRoot(const QString &root);

private:
    // Kind 0, 1 or 2 of the current disk; empty when it cannot be read.
    QString diskText(int kind) const;

    int drive_ = 0;
    QString platform_;
};
