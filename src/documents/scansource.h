#pragma once
// The scanner for a scan: a small dialog listing the scanners found (name, maker, model), with
// the mode and the resolution of the page. The pick is kept for the rest of the session and
// offered again by the next scan.
#include "platform/sys/scanner.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class ScanSource : public QDialog {
    Q_OBJECT

public:
    explicit ScanSource(QWidget *parent = nullptr);

    // Asks which of the scanners to use and how; nullopt when the user cancels.
    static std::optional<sys::ScanSettings> pick(QWidget *owner,
                                                 const QList<sys::ScanDevice> &devices);

    // Lists the scanners with the session's pick selected (else the first), and its settings.
    void setDevices(const QList<sys::ScanDevice> &devices);
    // What the dialog shows: the selected scanner, the mode and the resolution.
    sys::ScanSettings settings() const;

    QTreeWidget *lstSources;
    QComboBox *cboMode;
    QSpinBox *txtResolution;
    QPushButton *cmdScan;
    QPushButton *cmdCancel;
};
