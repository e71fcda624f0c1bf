// The fire window's Inspections tab as a clerk meets it on screen: in every state of the visit
// level each control the tab shows is inside its page, reached by a click at its centre and
// shows its whole caption; a visit is entered with clicks and key presses alone.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "records/textbox.h"
#include "support/tempfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("12-0-0-1-7-0-0-0");

QString nameOf(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + ' ' +
                                           w->property("text").toString()
                                     : w->objectName();
}

// The caption a control shows, without its access-key marks; empty when it has none.
QString captionOf(const QWidget *w) {
    QString text;
    if (const auto *l = qobject_cast<const QLabel *>(w)) text = l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) text = b->text();
    if (const auto *b = qobject_cast<const RuvoXPButton *>(w)) text = b->Caption();
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove('&')
        .replace('\x01', '&');
}

// What is wrong on the page for a user: controls out of the page, covered at their centre, or
// with a cut caption. Only the visible, enabled controls count; a frame counts as its content.
QStringList screenFaults(QWidget *page) {
    QStringList faults;
    const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page) || !w->isEnabled() || w->isWindow()) continue;
        // Parts of composite controls (a list's viewport, a combo's line edit) are theirs.
        if (w->parentWidget() != page && !w->parentWidget()->inherits("QGroupBox")) continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!pageRect.contains(r)) faults << nameOf(w) + QStringLiteral(" lies outside its page");
        const QPoint centre = r.center();
        QWidget *hit = QApplication::widgetAt(centre);
        if (hit != w && !w->isAncestorOf(hit))
            faults << nameOf(w) + QStringLiteral(" is covered by ") +
                          (hit ? nameOf(hit) : QStringLiteral("nothing"));
        const QString caption = captionOf(w);
        const auto *label = qobject_cast<QLabel *>(w);
        if (label && label->wordWrap()) {
            if (label->heightForWidth(w->width()) > w->height())
                faults << nameOf(w) + QStringLiteral(" cuts its caption \"") + caption + '"';
        } else if (!caption.isEmpty()) {
            const int needed =
                w->fontMetrics().horizontalAdvance(caption) + (qobject_cast<QLabel *>(w) ? 0 : 20);
            if (needed > w->width())
                faults << nameOf(w) + QStringLiteral(" cuts its caption \"") + caption +
                              QStringLiteral("\" (%1 of %2 pixels)").arg(w->width()).arg(needed);
        }
    }
    return faults;
}

// A mouse click where the user would click: at the control's centre, on whatever lies there.
void clickAt(QWidget *control) {
    ASSERT_TRUE(control->isVisible() && control->isEnabled()) << nameOf(control).toStdString();
    const QPoint centre = control->mapToGlobal(control->rect().center());
    QWidget *hit = QApplication::widgetAt(centre);
    ASSERT_TRUE(hit == control || control->isAncestorOf(hit))
        << nameOf(control).toStdString() << " cannot be reached";
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(centre));
}

void typeInto(QWidget *box, const QString &text) {
    clickAt(box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

class FireScreen : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
        gDataPath = tmp.file(QStringLiteral("databases"));
        QDir().mkpath(gDataPath);
        db::ensureTemplateDatabases(gDataPath);
        gUserName = QStringLiteral("clerk");
        gModule = Module::FireInsDB;
        gDbFile = gDataPath + "/fdb.mdb";
        gConnStr[Module::FireInsDB] = jetConnStr(gDbFile);
        gSBLVersion = 13;
        sys::setToday(QDate(2026, 4, 1));
        db::Connection(gDbFile).execute(
            "INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FAPPNAME1, FLOCN1) "
            "VALUES (?, '12', '1', '7', 'DOE', 'DOE', '1 MAIN')",
            {kKey});
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        sys::setToday({});
    }
    FInspections &open() {
        FInspections &w = ui::Forms::get<FInspections>();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    int visits() {
        return db::Connection(gDataPath + "/fins.mdb").scalar("SELECT count(*) FROM FINSP").toInt();
    }
};

TEST_F(FireScreen, EveryControlOfTheInspectionsTabIsWithinReachInEveryState) {
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(1);
    QWidget *page = w.SSTab1->widget(1);
    const auto expectReachable = [&](const char *state) {
        QApplication::processEvents();
        const QStringList faults = screenFaults(page);
        EXPECT_TRUE(faults.isEmpty()) << state << ": " << faults.join("; ").toStdString();
    };
    expectReachable("a parcel without visits");
    w.iNewIns_Click();
    expectReachable("a new visit");
    // Shown the way a voided visit shows, with its banner.
    w.Image6->setVisible(true);
    w.Label43->setVisible(true);
    expectReachable("a new visit with the void banner");
    w.iAddIns_Click();
    ASSERT_EQ(visits(), 1);
    expectReachable("a parcel with visits");
    w.iEditIns_Click();
    expectReachable("a visit being edited");
    w.iCancelIns_Click();
    w.lockInsButtons();
    expectReachable("all visit buttons closed");
}

TEST_F(FireScreen, EveryControlOfTheGeneralTabIsWithinReachInEveryState) {
    FInspections &w = open();
    QWidget *page = w.SSTab1->widget(0);
    const auto expectReachable = [&](const char *state) {
        QApplication::processEvents();
        const QStringList faults = screenFaults(page);
        EXPECT_TRUE(faults.isEmpty()) << state << ": " << faults.join("; ").toStdString();
    };
    expectReachable("browsing");
    w.INew_Click();
    expectReachable("a new parcel");
    w.ICancel_Click();
    w.IEdit_Click();
    expectReachable("a parcel being edited");
    w.ICancel_Click();
    w.ILocate_Click();
    expectReachable("locating");
}

TEST_F(FireScreen, AVisitIsEnteredWithClicksAndKeysAlone) {
    FInspections &w = open();
    QTabBar *tabs = w.SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    clickAt(w.iNewIns);
    ASSERT_EQ(w.insState(), FInspections::InsNew);
    // The menus stay closed until the visit is added or cancelled; the buttons finish it.
    EXPECT_FALSE(w.File->menuAction()->isEnabled());
    typeInto(w.Text1[24], "ACME CAFE");
    typeInto(w.Text1[22], "2B");
    typeInto(w.Text1[34], "04/02/2026");
    typeInto(w.Combo1, "Annual");
    typeInto(w.Text1[44], "250");
    typeInto(w.Text1[39], "800");
    typeInto(w.Text1[40], "0.15");
    clickAt(w.Check[9]);
    clickAt(w.Check[11]);
    clickAt(w.Image3);
    EXPECT_EQ(w.Text1[31]->text(), "120.00");
    clickAt(w.iAddIns);
    ASSERT_EQ(visits(), 1);
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
    EXPECT_TRUE(w.File->menuAction()->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabEnabled(0));
    db::Connection fins(gDataPath + "/fins.mdb");
    EXPECT_EQ(fins.scalar("SELECT FOCCNAME1 FROM FINSP").toString(), "ACME CAFE");
    EXPECT_EQ(fins.scalar("SELECT FITYPE FROM FINSP").toString(), "Annual");
    EXPECT_EQ(fins.scalar("SELECT EXTRA2 FROM FINSP").toString(), "101250");
    EXPECT_EQ(fins.scalar("SELECT FITOTFEE FROM FINSP").toString(), "120.00");
    EXPECT_EQ(fins.scalar("SELECT FINSDATE FROM FINSP").toString().left(10), "2026-04-02");

    // Edited and saved the same way.
    clickAt(w.iEditIns);
    typeInto(w.Text1[21], "3");
    clickAt(w.iSaveIns);
    EXPECT_EQ(fins.scalar("SELECT FIFL FROM FINSP").toString(), "3");
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
}

} // namespace

namespace {

// A new installation's database folder holds the structure types and a checklist to start
// from; the window offers them before anyone has edited a list.
TEST(FireFreshInstall, TheShippedListsFillTheWindow) {
    kalvotest::TempFolder tmp;
    ResetGlobals();
    const QString home = tmp.file(QStringLiteral("program"));
    ASSERT_TRUE(prepareAppFolder(home));
    setAppPath(home);
    gDataPath = home + QStringLiteral("/databases");
    gUserName = QStringLiteral("clerk");
    gDbFile = gDataPath + "/fdb.mdb";
    gConnStr[Module::FireInsDB] = jetConnStr(gDbFile);
    FInspections &w = ui::Forms::get<FInspections>();
    EXPECT_GT(w.Combo6->count(), 5);
    EXPECT_EQ(w.Combo6->itemText(0), "<select>");
    EXPECT_EQ(gFireGroupCount, 5);
    EXPECT_GT(w.ListView2[1]->topLevelItemCount(), 2);
    EXPECT_GT(w.Combo1->count(), 5);
    ui::Forms::unloadAll();
    setAppPath({});
}

} // namespace
