/*
 * Explains which characters to avoid in search criteria, in a read-only box that hands the focus
 * on to the OK button.
 */
#include "corewindows/msgbadsql.h"

#include "platform/ui/events.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

msgbadSQL::msgbadSQL(QWidget *parent)
    : SmallDialog(QStringLiteral(" ") + tr("Error in Search Criteria"), 5400, 2760, parent) {
    // Restores the normal pointer in case the failed search left a busy one showing.
    ui::SetMousePointer(ui::vbDefault);
    picture(QStyle::SP_MessageBoxCritical, 240, 240);
    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(twips(960, 240, 4200, 1620));
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringList{tr("There might be a problem with your constructed"),
                                    tr("search criteria. Here are a couple of rules:"), QString(),
                                    tr("Do not use special characters such as the"),
                                    tr("single quote ('), asterisks (*), number sign (#),"),
                                    tr("percent (%), or double quote (") + QStringLiteral("\")")}
                            .join(QLatin1Char('\n')));
    Text1->installEventFilter(this);
    Command1 = command(tr("OK"), 2160, 2100, 1095, 375);
    Command1->setDefault(true);
    // The sole button answers True, the value the other dialogs give for Cancel.
    connect(Command1, &QPushButton::clicked, this, [this] { answer(true); });
}

bool msgbadSQL::eventFilter(QObject *watched, QEvent *event) {
    // Keeps the text box from holding the focus, so Enter stays with OK. The event is still passed
    // on to the base class afterwards.
    if (watched == Text1 && event->type() == QEvent::FocusIn) Command1->setFocus();
    return SmallDialog::eventFilter(watched, event);
}
