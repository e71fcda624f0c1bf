/*
 * Shows a small borderless tip for the login and removes it at the first key, click or loss of
 * activation. The handlers for these events all end in the same unload call.
 */
#include "corewindows/pswhelp.h"

#include "core/userfile.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QLabel>

pswhelp::pswhelp(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setFixedSize(twips(4560), twips(1080));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(0xFF, 0xFF, 0xE1)));
    Label1 = new QLabel(tr("Enter the user name and password which have been assigned to you by "
                           "your system administrator."),
                        this);
    Label1->setGeometry(twips(120, 90, 4320, 540));
    Label1->setWordWrap(true);
    Label2 = new QLabel(tr("A new installation starts with the user name %1.").arg(InitialUserID()),
                        this);
    Label2->setGeometry(twips(120, 660, 4320, 300));
    // The labels cover most of the window, so presses on them are watched as well as those on the
    // window itself.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
}

void pswhelp::keyPressEvent(QKeyEvent *) {
    ui::Forms::unload(this);
}

void pswhelp::mousePressEvent(QMouseEvent *) {
    ui::Forms::unload(this);
}

bool pswhelp::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        ui::Forms::unload(this);
        return true;
    }
    return false;
}

void pswhelp::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    // An activation change can arrive before the window has been active. Waiting for wasActive_
    // keeps the tip from unloading while it is still opening.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        ui::Forms::unload(this);
}
