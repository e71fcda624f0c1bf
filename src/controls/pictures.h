#pragma once
// The pictures of the windows' picture boxes and picture buttons, by freedesktop icon name:
// the desktop's icon theme when it has the name, else the copy the program ships. Two names
// are the program's own drawings, for which no icon fits: "kalvo-void" (the void stamp) and
// "kalvo-fee" (the fee note).
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class RuvoXPButton;

namespace pictures {

inline constexpr const char *kVoid = "kalvo-void";
inline constexpr const char *kFee = "kalvo-fee";

QIcon icon(const QString &name);
// The picture drawn at a size, in device-independent pixels.
QPixmap pixmap(const QString &name, const QSize &size);
// A picture box shows the picture in place of any text, at most as large as the box (the
// void stamp fills it).
// Disabled gives the picture's greyed look, for a box that shows a closed control's picture.
void show(QLabel *box, const QString &name, QIcon::Mode mode = QIcon::Normal);
// A picture button shows the picture alone, centred; its tooltip says what it does.
void show(RuvoXPButton *button, const QString &name);

} // namespace pictures
