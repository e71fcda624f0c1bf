/*
 * Lets the user type one replacement text and passes it back in gPassText, with gCancelled telling
 * whether it counts.
 */
#include "corewindows/editval.h"

#include "core/globals.h"
#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QPushButton>

editval::editval(QWidget *parent)
    : SmallDialog(QString(5, QLatin1Char(' ')) + tr("Change Data"), 5400, 1800, parent) {
    label(tr("Enter new or modified text below:"), 240, 180, 4800, 300);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(240, 540, 4800, 330));
    Command1 = command(tr("OK"), 2640, 1080, 1095, 375);
    Command2 = command(tr("Cancel"), 3900, 1080, 1095, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] {
        const QString text = Text1->text().trimmed();
        // A text of blanks only is ignored without a message and the dialog stays open, so
        // gPassText is never set to an empty text here.
        if (text.isEmpty()) return;
        gPassText = text;
        answer(false);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { answer(true); });
}

void editval::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    // Typing can start at once, and Enter presses the default button OK.
    Text1->setFocus();
}
