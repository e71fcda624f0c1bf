/*
 * Asks for confirmation in a text that has one bold word laid over a gap in a plain label. Yes and
 * No both end in answer, with false and true, and No is prepared as the choice a hasty key press
 * hits.
 */
#include "corewindows/delconfirm.h"

#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

Delconfirm::Delconfirm(QWidget *parent)
    : SmallDialog(QString(36, QLatin1Char(' ')) + tr("Confirm Deletion"), 5400, 2700, parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    const QString lead = tr("The displayed record will be");
    Label1 = label(lead + QString(26, QLatin1Char(' ')) + tr("removed"), 960, 240, 4200, 300);
    // Wrapping would move the gap of 26 blanks away from the spot where the bold word is placed.
    Label1->setWordWrap(false);
    Label2 = new QLabel(tr("permanently"), this);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->adjustSize();
    // Measured from the translated lead plus one blank in Label1's own font, so the word follows
    // the text when language or font changes.
    Label2->move(Label1->x() + QFontMetrics(Label1->font()).horizontalAdvance(lead + ' '),
                 Label1->y());
    Label3 = label(tr("from the database. This option cannot be reversed. Are you sure you want "
                      "to delete this record? (selecting ") +
                       QStringLiteral("\"") + tr("Yes") + QStringLiteral("\"") +
                       tr("  removes the record permanently)"),
                   960, 540, 4200, 1080);
    Command1 = command(tr("Yes"), 1560, 1800, 1095, 375);
    Command2 = command(tr("No"), 2760, 1800, 1095, 375);
    Command2->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { answer(false); });
    connect(Command2, &QPushButton::clicked, this, [this] { answer(true); });
}

void Delconfirm::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    // Focus is set again at each showing, so a Yes button that was focused last time does not keep
    // it.
    Command2->setFocus();
}
