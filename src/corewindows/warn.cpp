/*
 * Builds the confirmation dialog from gOldSBL and gNewSBL, which must be set before construction:
 * the labels and the gWarn copies take their values once and don't follow later changes. The two
 * buttons end in the same answer call and differ only in its argument.
 */
#include "corewindows/warn.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"

#include <QLabel>

warn::warn(QWidget *parent)
    : SmallDialog(QString(3, QLatin1Char(' ')) + tr("Global Replace"), 6000, 3480, parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    picture(QStyle::SP_MessageBoxWarning, 5280, 240);
    Label1 = label(tr("CAUTION!"), 960, 240, 4200, 300);
    // This is a copy of the label's font, so bold takes effect only through setFont; the same copy
    // later serves both key labels.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    label(tr("You are about to replace all SBL"), 960, 660, 2700, 300);
    // The keys as shown here are the ones the change's notice names.
    gWarnOldSBL = gOldSBL;
    gWarnNewSBL = gNewSBL;
    lblOld = label(gOldSBL, 3720, 660, 2100, 300);
    label(tr("with SBL"), 960, 990, 2700, 300);
    lblNew = label(gNewSBL, 3720, 990, 2100, 300);
    lblOld->setFont(bold);
    lblNew->setFont(bold);
    // Rich text only to emphasise the one word; the blanks around it stay as they are.
    Label5 =
        label(QStringLiteral("<span style=\"white-space:pre-wrap\">") +
                  tr("Use this operation only as a last resort to correct an error or a tax "
                     "parcel number reassignment. Please ensure the accuracy of the SBL you "
                     "are about to enter. This operation  %1  be reversed!")
                      .arg(QStringLiteral("<b><u>") + tr("cannot") + QStringLiteral("</u></b>")) +
                  QStringLiteral("</span>"),
              960, 1440, 4800, 1080);
    // Set explicitly so that the span, bold and underline tags are rendered rather than shown as
    // text.
    Label5->setTextFormat(Qt::RichText);
    Command1 = push(tr("Replace All"), 2520, 2700, 1575, 435, tr(" Replace all occurences  "));
    Command2 = push(tr("&Cancel"), 4200, 2700, 1335, 435, tr(" Cancel "));
    // The argument means "cancelled": false lets the replacement go ahead.
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
