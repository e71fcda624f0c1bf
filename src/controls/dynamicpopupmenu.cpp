/*
 * Shows a one-off context menu and hands back the caption picked. Popup numbers the pieces and
 * adds them to menu_, showMenu blocks until the menu closes, and captionOf turns the identifier it
 * returns back into text. The menu is then replaced by an empty one, so the next call does not add
 * to old items.
 */
#include "controls/dynamicpopupmenu.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

DynamicPopupMenu::DynamicPopupMenu(QObject *parent)
    : QObject(parent), menu_(std::make_unique<QMenu>()) {}

DynamicPopupMenu::~DynamicPopupMenu() = default;

QMenu *DynamicPopupMenu::Hwnd() const {
    return menu_.get();
}

QString DynamicPopupMenu::Popup(const QString &captions) {
    if (captions.trimmed().isEmpty()) return {};
    const QStringList pieces = captions.split(u',');
    // Identifiers follow the position in the list: "Cut,,Paste" gives 1 and 3.
    for (int i = 0; i < pieces.size() && i < kMaxItems; ++i)
        if (!pieces[i].isEmpty()) addItem(i + 1, pieces[i]);
    const QString picked = captionOf(showMenu());
    menu_ = std::make_unique<QMenu>();
    return picked;
}

void DynamicPopupMenu::addItem(int id, const QString &caption, bool isDefault, bool checked,
                               int state) {
    QAction *item =
        caption == QLatin1String("-") ? menu_->addSeparator() : menu_->addAction(caption);
    item->setData(id);
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    if (isDefault) menu_->setDefaultAction(item);
    if (state == itemDisabled || state == itemGrayed) item->setEnabled(false);
    // Slot 0 is not written here, so a dismissed menu reads back as an empty caption.
    if (id >= 1 && id <= kMaxItems) captions_[id] = caption;
}

int DynamicPopupMenu::showMenu(int x, int y, QWidget *window) {
    QPoint at;
    if (!window) {
        const QPoint pointer = QCursor::pos();
        // Each axis falls back to the pointer separately.
        at = QPoint(x == -1 ? pointer.x() : x, y == -1 ? pointer.y() : y);
    } else {
        at = window->mapToGlobal(QPoint(0, window->height()));
    }
    const QAction *picked = menu_->exec(at);
    return picked ? picked->data().toInt() : 0;
}

QString DynamicPopupMenu::captionOf(int id) const {
    if (id < 0 || id > kMaxItems) return QStringLiteral("UNKNOWN");
    return captions_[id];
}
