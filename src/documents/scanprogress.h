#pragma once
// The window shown while a page is scanned: the scanner, how much of the page has come, and
// Cancel. The rest of the program waits under the hourglass until the scan ends.
#include "platform/sys/scanner.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class ScanProgress : public QDialog {
    Q_OBJECT

public:
    explicit ScanProgress(QWidget *parent = nullptr);

    // Scans one page into target, this window shown over the owner until the scan ends; the
    // scanner's words for a failure go to detail.
    static sys::ScanStatus scan(QWidget *owner, const sys::ScanSettings &settings,
                                const QString &target, QString *detail = nullptr);
    // The sentence that tells the user why a scan ended without a page.
    static QString reason(sys::ScanStatus status, const QString &detail = {});

    QLabel *lblSource;
    QProgressBar *barProgress;
    QPushButton *cmdCancel;

protected:
    // The close box cancels, as Cancel does; the window goes once the scan has stopped.
    void reject() override;

private:
    sys::ScanJob *job_ = nullptr;
};
