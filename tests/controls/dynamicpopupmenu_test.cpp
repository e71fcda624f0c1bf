// The popup menu built from a caption list: its items and what Popup returns.
#include "controls/dynamicpopupmenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// What a test compares of a menu entry. The id is the number kept in the action's data; the
// defaulted comparison lets whole lists be checked at once.
struct Item {
    QString text;
    bool separator;
    int id;
    bool operator==(const Item &) const = default;
};

// Runs Popup; once the menu is up, records its items and lets act pick (or dismiss).
QString popup(DynamicPopupMenu &control, const QString &captions, QList<Item> *items,
              std::function<void(QMenu &)> act) {
    // Popup does not return until the menu closes, so the check is queued first and runs from the
    // event loop of the open menu. The lambda copies the items pointer, so the list it points to
    // must live until Popup is back.
    QTimer::singleShot(0, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu is shown";
            return;
        }
        // The items are recorded before act runs, as act closes the menu.
        for (QAction *a : menu->actions())
            items->append({a->text(), a->isSeparator(), a->data().toInt()});
        act(*menu);
    });
    return control.Popup(captions);
}

// Picks the first item with this text, so of two equal captions it takes the one with id 1. The
// caption is copied into the function returned, which outlives this call.
std::function<void(QMenu &)> choose(const QString &caption) {
    return [caption](QMenu &menu) {
        for (QAction *a : menu.actions())
            if (a->text() == caption) {
                // Return triggers the active item, so the item has to be made active first.
                menu.setActiveAction(a);
                QTest::keyClick(&menu, Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    };
}

void dismiss(QMenu &menu) {
    QTest::keyClick(&menu, Qt::Key_Escape);
}

// Ids follow the place in the list, counting from 1. Separators and empty pieces use up a number
// too: "A,,B" shows two items with ids 1 and 3. A piece is a separator when it is exactly "-", and
// Escape gives an empty result.
TEST(DynamicPopupMenu, PicksFromTheListItWasGiven) {
    struct Row {
        const char *name;
        QString captions;
        std::function<void(QMenu &)> act;
        QList<Item> items;
        QString result;
    } rows[] = {
        {"separator",
         "Copy,-,Paste",
         choose("Paste"),
         {{"Copy", false, 1}, {"", true, 2}, {"Paste", false, 3}},
         "Paste"},
        {"Escape",
         "Copy,-,Paste",
         dismiss,
         {{"Copy", false, 1}, {"", true, 2}, {"Paste", false, 3}},
         ""},
        {"empty piece keeps its number",
         "A,,B",
         choose("B"),
         {{"A", false, 1}, {"B", false, 3}},
         "B"},
        {"a spaced hyphen is a caption", " - ", choose(" - "), {{" - ", false, 1}}, " - "},
        {"equal captions",
         "Same,Same",
         choose("Same"),
         {{"Same", false, 1}, {"Same", false, 2}},
         "Same"},
    };
    // The rows share one control, so items left over from an earlier menu would show up in the
    // next row's list.
    DynamicPopupMenu control;
    for (const Row &r : rows) {
        QList<Item> items;
        EXPECT_EQ(popup(control, r.captions, &items, r.act), r.result) << r.name;
        EXPECT_EQ(items, r.items) << r.name;
        EXPECT_TRUE(control.Hwnd()->actions().isEmpty()) << r.name << ": a new empty menu";
    }
}

// For a null text and for one of spaces alone, Popup returns at once with an empty text. The
// unchanged pointer shows that it leaves before the menu is replaced, unlike a call that shows
// items.
TEST(DynamicPopupMenu, BlankListShowsNothing) {
    DynamicPopupMenu control;
    for (const QString &blank : {QString(), QString("   ")}) {
        QMenu *before = control.Hwnd();
        EXPECT_EQ(control.Popup(blank), "");
        EXPECT_EQ(control.Hwnd(), before) << "the menu is not recreated";
    }
}

TEST(DynamicPopupMenu, ListsBeyondTheTableAreCut) {
    QStringList pieces;
    // Five pieces past a thousand go over the limit, while the caption picked, "999", must still
    // lie within it.
    for (int i = 1; i <= 1005; ++i)
        pieces << QString::number(i);
    DynamicPopupMenu control;
    QList<Item> items;
    EXPECT_EQ(popup(control, pieces.join(','), &items, choose("999")), "999");
    EXPECT_EQ(items.size(), DynamicPopupMenu::kMaxItems);
}

} // namespace
