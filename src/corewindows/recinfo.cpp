/*
 * Shows two read-only boxes and an OK button. Both OK and the close box end it without touching
 * gCancelled, so a caller can learn nothing from that flag afterwards.
 */
#include "corewindows/recinfo.h"

#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

recinfo::recinfo(QWidget *parent)
    : SmallDialog(QString(15, QLatin1Char(' ')) + tr("Record Information"), 4800, 2400, parent) {
    label(tr("User ID:"), 240, 270, 1200, 300);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(1500, 240, 3000, 330));
    Text1->setToolTip(tr(" User ID of record"));
    Text1->setReadOnly(true);
    label(tr("Last Modified:"), 240, 720, 1200, 300);
    Text2 = new QPlainTextEdit(this);
    Text2->setGeometry(twips(1500, 690, 3000, 720));
    Text2->setToolTip(tr(" Last modified date and time"));
    Text2->setReadOnly(true);
    Command1 = command(tr("OK"), 1850, 1620, 1095, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &recinfo::finish);
}

// Without this the first box in the tab order, Text1, would take the focus as the window opens.
void recinfo::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    Command1->setFocus();
}
