/*
 * Lays out the fixed-size wait window in its constructor; nothing here shows, times or closes it.
 */
#include "corewindows/waitfrm.h"

#include "platform/ui/twips.h"

#include <QLabel>
#include <QStyle>

waitfrm::waitfrm(QWidget *parent) : QWidget(parent) {
    // Customised hints with only the title requested leave the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(tr("Kalvo"));
    setFixedSize(twips(4800), twips(1200));

    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(twips(480)));
    Image1->setGeometry(twips(240, 360, 480, 480));

    Label1 = new QLabel(tr("Establishing connection with database..."), this);
    Label1->setGeometry(twips(960, 450, 3600, 300));
}
