/*
 * Builds the dialog at fixed twip positions, one label and one box per row, and leaves the boxes
 * empty: whoever opens it fills them through the public members.
 */
#include "parcels/addrinfo.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The rows differ only in their top, which callers give 30 twips above the label's, such as 150
// beside 180.
QLineEdit *infoBox(QWidget *parent, int top) {
    auto *box = new QLineEdit(parent);
    box->setGeometry(twips(1440, top, 4560, 315));
    return box;
}

} // namespace

addrinfo::addrinfo(QWidget *parent) : SmallDialog(tr(" Related Information"), 6300, 4800, parent) {
    label(tr("SBL:"), 120, 180, 1200, 255);
    Text1 = infoBox(this, 150);
    label(tr("Association:"), 120, 600, 1200, 255);
    Text2 = infoBox(this, 570);
    label(tr("Location:"), 120, 1020, 1200, 255);
    Text3 = infoBox(this, 990);
    label(tr("Other info:"), 120, 1440, 1200, 255);
    Text4 = new QPlainTextEdit(this);
    Text4->setGeometry(twips(1440, 1410, 4560, 2400));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    iContinue = push(tr("Continue"), 4500, 3960, 1500, 435, tr(" Exit S-B-L Repository "));
    connect(iContinue, &RuvoXPButton::Click, this, [this] { finish(); });
}
