/*
 * Covers the primary screen with a window in one colour and an optional picture. ShowDesktopCover
 * takes the default instance, passes it the desktop globals and then sends it to the bottom of the
 * window order.
 */
#include "corewindows/preview.h"

#include "controls/buttoncolours.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/forms.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

Preview::Preview(QWidget *parent) : QWidget(parent) {
    // Together with the next attribute, this keeps the cover from taking the focus when it
    // appears.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
}

void Preview::setBackColor(qint32 colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(TranslateColour(VbColour(colour), pal)));
    setPalette(pal);
}

void Preview::setPicture(const QString &file) {
    // The old picture is dropped first, so after an empty name or a failed load paintEvent finds a
    // null pixmap and only the background colour shows.
    picture_ = QPixmap();
    if (!file.trimmed().isEmpty()) picture_.load(QString(file).replace('\\', '/'));
    update();
}

void Preview::paintEvent(QPaintEvent *) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void ShowDesktopCover() {
    auto &cover = ui::Forms::get<Preview>();
    cover.setBackColor(gDesktopColor);
    if (gDesktopPicture.toUpper() == QLatin1String("NONE")) gDesktopPicture.clear();
    cover.setPicture(gDesktopPicture);
    SendToBack(&cover);
}
