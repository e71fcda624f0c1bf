/*
 * Offers four sort orders as radio buttons, where the button's index plus one is the value of
 * gSortOrder. Showing the window ticks the current order, OK writes the ticked one back, and
 * Cancel or the close box leaves gSortOrder as it was.
 */
#include "corewindows/sortpref.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/twips.h"

#include <QGroupBox>
#include <QRadioButton>

sortpref::sortpref(QWidget *parent)
    : SmallDialog(QString(2, QLatin1Char(' ')) + tr("Sort Order"), 5400, 3360, parent) {
    label(tr("On listings or reports where applicable, please indicate your sort order "
             "preference:"),
          240, 180, 4900, 540);
    auto *frame = new QGroupBox(tr(" Sort by.."), this);
    frame->setGeometry(twips(240, 780, 4900, 1740));
    const QString captions[4] = {tr("Sort by name"), tr("Sort by street"),
                                 tr("Sort by number (rec. no, permit, inspection no)"),
                                 tr("Sort by program default")};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(captions[i], frame);
        // Rows lie 330 twips apart: the last one, i = 3, starts at 330 + 990 = 1320 and ends at
        // 1620, inside the frame's height of 1740.
        Option1[i]->setGeometry(twips(240, 330 + 330 * i, 4500, 300));
    }
    Command1 = push(tr("OK"), 2520, 2700, 1215, 435);
    Command2 = push(tr("Cancel"), 3900, 2700, 1215, 435);
    connect(Command1, &RuvoXPButton::Click, this, [this] {
        for (int i = 0; i < 4; ++i)
            if (Option1[i]->isChecked()) {
                gSortOrder = i + 1;
                break;
            }
        answer(false);
    });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}

void sortpref::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    // Any other value has no button, and gSortOrder - 1 would index outside the array.
    if (gSortOrder >= 1 && gSortOrder <= 4) {
        Option1[gSortOrder - 1]->setChecked(true);
        Option1[gSortOrder - 1]->setFocus();
    }
}
