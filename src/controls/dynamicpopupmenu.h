#pragma once
// A context menu built while the program runs from a comma-separated list of captions: Popup
// shows it at the mouse pointer and returns the caption picked ("" when the menu is dismissed
// or the list is blank). A piece that is exactly "-" is a separator; empty pieces are left out
// but keep their place in the numbering. At most 999 items; later pieces are not shown.
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QMenu;

class DynamicPopupMenu : public QObject {
    Q_OBJECT

public:
    explicit DynamicPopupMenu(QObject *parent = nullptr);
    ~DynamicPopupMenu() override;

    // The current (empty until Popup fills it) menu.
    QMenu *Hwnd() const;
    QString Popup(const QString &captions);

    static constexpr int kMaxItems = 999;

private:
    enum ItemState { itemEnabled = 0, itemDisabled = 1, itemGrayed = 2 };
    void addItem(int id, const QString &caption, bool isDefault = false, bool checked = false,
                 int state = itemEnabled);
    // The identifier picked, 0 for none. x and y -1 take the pointer's position; a window
    // drops the menu down under it.
    int showMenu(int x = -1, int y = -1, QWidget *window = nullptr);
    QString captionOf(int id) const;

    std::unique_ptr<QMenu> menu_;
    std::array<QString, kMaxItems + 1> captions_; // by identifier; 0 stands for no choice
};
