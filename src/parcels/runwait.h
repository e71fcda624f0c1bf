#pragma once
// The wait window of a run over the tax roll (an import pass or a repository synchronisation):
// it stands in front of every window until the run ends, so nothing else can be used meanwhile,
// and offers Cancel under its bar. The run counts its rows through due(); every few thousand
// rows or 50 ms, whichever comes first, it calls yield(), which shows the progress and lets
// window events run, a click on Cancel among them. Closing the wait window asks for the same.
#include "controls/ruvoxpbutton.h"
#include "records/waitwindow.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class TaskFrm;

// Thrown by a run whose user asked it to stop; its unit is then rolled back.
struct RunCancelled {};

class RunWait : public QObject {
    Q_OBJECT
public:
    explicit RunWait(const QString &message);
    ~RunWait() override;

    // The bar's width in twips (4360 fills it), drawn at the next yield.
    void setProgress(double twipsWidth) { width_ = twipsWidth; }
    // One more row done; true when it is time to yield.
    bool due() {
        if ((++rows_ & 63) != 0) return false;
        return rows_ - yieldedAt_ >= kRowsBetweenYields || clock_.elapsed() >= kMsBetweenYields;
    }
    // Draws the progress and lets window events run; throws RunCancelled once Cancel was
    // clicked (or the window closed).
    void yield();

    // The wait window's Cancel button, while the run lives.
    RuvoXPButton *cancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr qint64 kRowsBetweenYields = 4096;
    static constexpr qint64 kMsBetweenYields = 50;
    static TaskFrm &prepare();

    QPointer<TaskFrm> frame_;
    records::WaitWindow wait_;
    QPointer<RuvoXPButton> cancel_;
    QElapsedTimer clock_;
    qint64 rows_ = 0, yieldedAt_ = 0;
    double width_ = 0;
    bool cancelled_ = false;
};
