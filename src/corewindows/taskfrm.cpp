#include "corewindows/taskfrm.h"

#include "platform/ui/twips.h"

#include <QLabel>
#include <cmath>

TaskFrm::TaskFrm(QWidget *parent) : QWidget(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setFixedSize(twips(4305), twips(1035));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 = new QLabel(tr("One moment please.."), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(twips(120, 240, 4065, 285));

    Label3 = new QLabel(this);
    Label3->setGeometry(twips(120, 600, 4065, 255));
    Label3->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080;"));

    Label2 = new QLabel(this);
    Label2->setGeometry(twips(0, 0, 15, 135));
    Label2->setStyleSheet(QStringLiteral("background: #0000ff;"));
    Label2->hide();
}

void TaskFrm::setProgressWidth(double twipsWidth) {
    Label2->resize(progressPixels(twipsWidth), Label2->height());
}

int TaskFrm::progressPixels(double twipsWidth) {
    return std::max(0, int(std::lround(twipsWidth / 15.0)));
}
