#include "corewindows/taskfrm.h"

#include "platform/ui/twips.h"

#include <QLabel>
#include <cmath>

namespace {

// A label drawn as a filled box: its background, and its frame in the text colour.
void fill(QLabel &label, const QColor &background, const QColor &frame) {
    QPalette pal = label.palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, frame);
    label.setPalette(pal);
    label.setAutoFillBackground(true);
}

} // namespace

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

    // The bar's trough and the bar are filled from their palettes: a style sheet would give each
    // of them a style of its own, built for every report the window shows around.
    Label3 = new QLabel(this);
    Label3->setGeometry(twips(120, 600, 4065, 255));
    Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label3->setLineWidth(1);
    fill(*Label3, Qt::white, QColor(0x80, 0x80, 0x80));

    Label2 = new QLabel(this);
    Label2->setGeometry(twips(0, 0, 15, 135));
    fill(*Label2, QColor(0, 0, 0xff), QColor(0, 0, 0xff));
    Label2->hide();
}

void TaskFrm::setProgressWidth(double twipsWidth) {
    Label2->resize(progressPixels(twipsWidth), Label2->height());
}

int TaskFrm::progressPixels(double twipsWidth) {
    return std::max(0, int(std::lround(twipsWidth / 15.0)));
}
