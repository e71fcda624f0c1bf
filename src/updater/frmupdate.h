#pragma once
// The progress window of an update: the web update (doUpdate), the send of updates to a
// removable drive or folder (storeupdates) and their receive (loadUpdates). Each handles its
// errors in one place with a message and then finishes normally.
#include "updater/manifest.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace updater {

struct UpdateError;

class frmUpdate : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdate(QWidget *parent = nullptr);

    QString sVersion, sLatest;
    qint32 Version = 0, Latest = 0;
    bool updDone = true;

    qint32 ConvertVersion2Num(const QString &text) const {
        return updater::ConvertVersion2Num(text);
    }
    QString flipslash(const QString &text) const { return updater::flipslash(text); }

    void doUpdate();
    void storeupdates();
    void loadUpdates();
    // Copies source to target (replacing it); a missing source raises FileNotFound and creates
    // nothing.
    bool HardCopy(const QString &source, const QString &target, const QString &status);

    QLabel *lblStatus;
    QProgressBar *barStatus;
    QLabel *panel1, *panel2;

    // Targets this run installed with a matching SHA-256.
    static QStringList &verifiedTargets();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void FillProgressBar();
    void DownloadFile(const QUrl &base, const QString &name, const QString &path,
                      const QString &status);
    bool askToUpdate();
    // Stages every queued file (fetch brings it to the staging path given, its target is the
    // one listed for it), then puts the staged components in place under the new manifest,
    // with the status lines both update paths show.
    void installQueue(const FetchQueue &queue, const QStringList &targets,
                      const QByteArray &manifest,
                      const std::function<void(const FetchItem &, const QString &)> &fetch);
    // The checked full local path of every queued file; the web update sends the main program
    // to its located path.
    QStringList installTargets(const FetchQueue &queue, bool web) const;
    void finish();
    // The window shown for an update from the web or a drive, nothing transferred yet.
    void startUpdate();
    // The end of a transfer from or to a drive: "Finalizing...", the bar full, the window closed.
    void closeWithFullBar();
    void report(const UpdateError &error, bool web);

    QStatusBar *staBar;
};

// Waits the seconds while the window events run (instant under test hooks that say so).
void waitSeconds(double seconds);
// "a" + "/" + "b" without a doubled separator.
QString joinPath(const QString &folder, const QString &name);

} // namespace updater
