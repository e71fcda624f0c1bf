/*
 * Stacks labels and controls in a column in the order they are added and collects buttons in a
 * separate row. That row joins the column only in finishButtons, so a derived dialog calls it
 * once, after its last label or control.
 */
#include "updater/updaterdialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace updater {

UpdaterDialog::UpdaterDialog(const QString &name, QWidget *parent) : QDialog(parent) {
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background: #102030; } QLabel { color: #40e040; }"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    layout_ = new QVBoxLayout(this);
    buttons_ = new QHBoxLayout;
}

QLabel *UpdaterDialog::addLabel(const QString &text, bool yellow) {
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    if (yellow) label->setStyleSheet(QStringLiteral("color: #f0f040; font-weight: bold;"));
    layout_->addWidget(label);
    return label;
}

QPushButton *UpdaterDialog::addButton(const QString &caption) {
    auto *button = new QPushButton(caption, this);
    // Otherwise Enter in a text box could press one of the buttons.
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    return button;
}

void UpdaterDialog::addControl(QWidget *control) {
    layout_->addWidget(control);
}

void UpdaterDialog::finishButtons() {
    layout_->addLayout(buttons_);
    setFixedWidth(480);
}

void UpdaterDialog::closeEvent(QCloseEvent *event) {
    // An ignored close event leaves the dialog open, whoever asks for the close.
    event->ignore();
}

} // namespace updater
