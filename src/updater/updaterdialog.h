#pragma once
// The look the updater's small dialogs share: centred, fixed, no close box, green and yellow
// texts in Arial 9 on a dark background.
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace updater {

class UpdaterDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdaterDialog(const QString &name, QWidget *parent = nullptr);

protected:
    QLabel *addLabel(const QString &text, bool yellow = false);
    QPushButton *addButton(const QString &caption);
    void addControl(QWidget *control);
    // Escape does nothing: only the dialog's buttons answer it.
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;
    void finishButtons();

private:
    QVBoxLayout *layout_;
    QHBoxLayout *buttons_;
};

} // namespace updater
