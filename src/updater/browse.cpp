/*
 * Builds a dialog that loads crev.htm from the updater's folder into a text browser when
 * constructed. Its Continue button accepts the dialog, which hands control back to the caller.
 */
#include "updater/browse.h"

#include "updater/updaterstate.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace updater {

browse::browse(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("browse"));
    setWindowTitle(QStringLiteral(" "));
    // Customised hints with the title alone leave out the close button, so Continue is the visible
    // way on.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    web = new QTextBrowser(this);
    // The notes are shown, never followed out to the network.
    web->setOpenLinks(false);
    web->setSource(QUrl::fromLocalFile(updaterFile(QStringLiteral("crev.htm"))));
    layout->addWidget(web);
    Command1 = new QPushButton(QStringLiteral("Continue"), this);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 480);
}

} // namespace updater
