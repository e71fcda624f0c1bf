/*
 * Lays out a warning icon, a text and two buttons, and reports which button was pressed. The
 * dialog changes no violation and sets no date itself, so the caller has to act on the answer.
 */
#include "corewindows/noaction.h"

#include "controls/ruvoxpbutton.h"

noaction::noaction(QWidget *parent)
    : SmallDialog(QString(4, QLatin1Char(' ')) + tr("No Action Present"), 5600, 2520, parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    // The quotation marks are joined on outside tr(), so the translatable pieces do not contain
    // them.
    Label1 =
        label(tr("You are changing the status of a violation but no action is present. You "
                 "should use the Action Tab and create an action on this violation first. If "
                 "you decide to override and change the status anyway without creating an "
                 "action, today's date will be used as the ") +
                  QStringLiteral("\"") + tr("resolution") + QStringLiteral("\"") + tr(" date."),
              960, 240, 4400, 1320);
    Command1 = push(tr("Change Anyway"), 2160, 1740, 1695, 435);
    Command2 = push(tr("Cancel"), 3960, 1740, 1335, 435);
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
