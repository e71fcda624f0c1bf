/*
 * Runs one scan job behind a modal progress window and turns the job's final status into a
 * sentence for the user. The static scan() owns both the job and the window on its stack, and a
 * local event loop with a timer moves the job's progress to the bar until the job reports that it
 * has finished. Cancelling only passes a request to the job through job_; the loop still runs on
 * to the job's end, so the status always comes from the job itself.
 */
#include "documents/scanprogress.h"

#include "platform/ui/events.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kPollMs = 50;
}

ScanProgress::ScanProgress(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScanProgress"));
    setWindowTitle(QStringLiteral(" ") + tr("Scanning"));
    lblSource = new QLabel(this);
    barProgress = new QProgressBar(this);
    barProgress->setRange(0, 100);
    barProgress->setValue(0);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSource);
    layout->addWidget(barProgress);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    connect(cmdCancel, &QPushButton::clicked, this, &ScanProgress::reject);
    setMinimumWidth(360);
}

// Overrides the dialog's usual closing: the base reject() is not called, so the window stays up
// until scan() hides it. With no job attached the call does nothing.
void ScanProgress::reject() {
    if (!job_) return;
    job_->cancel();
    // One request is enough; the disabled button and the new text show that it was taken while the
    // job winds down.
    cmdCancel->setEnabled(false);
    lblSource->setText(tr("Cancelling the scan..."));
}

sys::ScanStatus ScanProgress::scan(QWidget *owner, const sys::ScanSettings &settings,
                                   const QString &target, QString *detail) {
    ui::BusyCursor busy;
    ui::Yielding yielding;
    sys::ScanJob job(settings, target);
    ScanProgress window(owner);
    window.job_ = &job;
    window.lblSource->setText(tr("Scanning a page on %1...").arg(settings.device));
    window.setWindowModality(Qt::ApplicationModal);
    window.show();

    QEventLoop loop;
    QTimer poll;
    // Runs in this thread between other events, so it may touch the widgets directly, and Cancel
    // clicks are handled between two polls.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const int progress = job.progress();
        // A scanner that does not tell the page's length shows a running bar.
        if (progress < 0)
            window.barProgress->setRange(0, 0);
        else
            window.barProgress->setValue(progress);
        // Checked after the bar is updated, so the last progress value is shown before the loop
        // ends.
        if (job.isFinished()) loop.quit();
    });
    poll.start(kPollMs);
    loop.exec();
    // The job is local to this call; clearing the pointer makes any later reject() a no-op.
    window.job_ = nullptr;
    window.hide();
    const sys::ScanStatus status = job.wait();
    if (detail) *detail = job.detail();
    return status;
}

// Only Failed and NotWritten use detail; Done gives an empty string, as there is nothing to
// explain.
QString ScanProgress::reason(sys::ScanStatus status, const QString &detail) {
    switch (status) {
    case sys::ScanStatus::Done:
        return {};
    case sys::ScanStatus::Cancelled:
        return tr("The scan was cancelled.");
    case sys::ScanStatus::NoScanner:
        return tr("No scanner was found.");
    case sys::ScanStatus::Unreachable:
        return tr("The scanner cannot be reached: it may be switched off, unplugged or no "
                  "longer attached.");
    case sys::ScanStatus::Busy:
        return tr("The scanner is busy. Try again when it is free.");
    case sys::ScanStatus::Jammed:
        return tr("The paper is jammed in the scanner.");
    case sys::ScanStatus::NoPaper:
        return tr("The scanner has no paper to scan.");
    case sys::ScanStatus::CoverOpen:
        return tr("The scanner's cover is open.");
    case sys::ScanStatus::Failed:
        return detail.isEmpty() ? tr("The scanner sent no whole page.")
                                : tr("The scanner reported: %1.").arg(detail);
    case sys::ScanStatus::NotWritten:
        return tr("The scanned page could not be saved: %1").arg(detail);
    }
    return {};
}
