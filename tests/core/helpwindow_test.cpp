// The program's own help book: a window's Help opens the book at its page, a topic number at
// its page and anchor, and help an administrator put in the program folder goes to the
// desktop; every link of the book leads to a page and anchor that exist.
#include "corewindows/helpwindow.h"
#include "corewindows/winhelpers.h"
#include "platform/sys/shell.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The help window is shared by the whole process and would stay open into the next test, so
// TearDown closes it and lets Qt handle the pending events. Recorded desktop calls are cleared
// beforehand for the same reason.
class HelpBook : public ::testing::Test {
protected:
    void SetUp() override { sys::Shell::clearCalls(); }
    void TearDown() override {
        HelpWindow::closeAll();
        QCoreApplication::processEvents();
    }
    kalvotest::TempFolder tmp;
};

TEST_F(HelpBook, AWindowsHelpOpensTheBookAtItsPage) {
    const struct {
        const char *form;
        int topic;
        const char *shown;
    } cases[] = {
        {"APermits", 0, "permits.html"},
        {"FirstAdminFrm", 0, "login.html#first-start"},
        {"MonthSelect", 0, "pickers.html#month"},
        {"NoSuchWindow", 0, "index.html"},
        {"APermits", 82, "parcels.html#change-key"}, // a topic number wins
        {"APermits", 9999, "permits.html"},          // an unknown one: the window's page
    };
    for (const auto &c : cases) {
        QWidget caller;
        caller.setObjectName(QString::fromLatin1(c.form));
        // Help gets the inner control, not the window, so the page has to be found through the
        // window that contains it and that window's object name.
        QWidget field(&caller); // called from a control inside the window
        // Nothing was written to this path, so the built-in book is used. The last test case but
        // one asks for topic 82 and gets that topic's page although the window has one of its own.
        ShowHelp(&field, tmp.file("tov.chm"), c.topic);
        ASSERT_TRUE(HelpWindow::isOpen()) << c.form;
        EXPECT_EQ(HelpWindow::instance().currentTopic(), c.shown) << c.form << ' ' << c.topic;
        EXPECT_TRUE(HelpWindow::instance().isVisible());
        EXPECT_FALSE(HelpWindow::instance().Browser->toPlainText().trimmed().isEmpty());
    }
    EXPECT_TRUE(sys::Shell::calls().isEmpty()) << "nothing went to the desktop";
    // Contents, then Back, at their places in the window.
    HelpWindow &w = HelpWindow::instance();
    // The loop ended on permits.html, and the two clicks depend on that: Contents moves to
    // index.html and Back must return to where the loop stopped.
    QTest::mouseClick(w.findChild<QPushButton *>("Contents"), Qt::LeftButton);
    EXPECT_EQ(w.currentTopic(), "index.html");
    QTest::mouseClick(w.findChild<QPushButton *>("Back"), Qt::LeftButton);
    EXPECT_EQ(w.currentTopic(), "permits.html");
}

TEST_F(HelpBook, AHelpFileInTheProgramFolderGoesToTheDesktopsViewer) {
    // The content is irrelevant here. That the file exists is enough to send the call to the
    // desktop and keep the book closed.
    const QString chm = tmp.write("tov.chm", "ITSF");
    QWidget caller;
    caller.setObjectName("APermits");
    ShowHelp(&caller, chm, 0);
    ASSERT_EQ(sys::Shell::calls().size(), 1);
    EXPECT_EQ(sys::Shell::calls()[0].target, QUrl::fromLocalFile(chm).toString());
    EXPECT_FALSE(HelpWindow::isOpen());
}

TEST_F(HelpBook, EveryLinkAndTopicOfTheBookLeadsToAPageAndAnchorThatExist) {
    const QStringList pages = QDir(":/help").entryList({"*.html"});
    // A lower bound guards against an empty resource folder, with which the loops below would
    // check nothing and still pass.
    ASSERT_GT(pages.size(), 20);
    QHash<QString, QString> html;
    for (const QString &page : pages) {
        QFile file(":/help/" + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        html[page] = QString::fromUtf8(file.readAll());
    }
    // A target is a page name with an optional part after "#". For "login.html#first-start" the
    // page must exist and contain id="first-start"; without an anchor the page alone is enough.
    auto exists = [&](const QString &target) {
        const QString page = target.section('#', 0, 0), anchor = target.section('#', 1);
        if (!html.contains(page)) return false;
        return anchor.isEmpty() || html[page].contains("id=\"" + anchor + "\"");
    };
    const QRegularExpression href("href=\"([^\"]+)\"");
    for (const QString &page : pages)
        for (auto m = href.globalMatch(html[page]); m.hasNext();) {
            QString target = m.next().captured(1);
            if (target.endsWith(".css")) continue;
            // A link such as "#month" points into its own page, so the page name is put in front
            // before the lookup.
            if (target.startsWith('#')) target = page + target;
            EXPECT_TRUE(exists(target)) << page.toStdString() << " -> " << target.toStdString();
        }
    QFile topics(":/help/topics.txt");
    ASSERT_TRUE(topics.open(QIODevice::ReadOnly | QIODevice::Text));
    int mapped = 0;
    while (!topics.atEnd()) {
        const QString line = QString::fromUtf8(topics.readLine()).trimmed();
        // In the topic list "#" begins a comment line. In the other lines the second word,
        // separated by a blank, is the target.
        if (line.isEmpty() || line.startsWith('#')) continue;
        ++mapped;
        EXPECT_TRUE(exists(line.section(' ', 1, 1))) << line.toStdString();
    }
    EXPECT_GT(mapped, 40);
    EXPECT_FALSE(HelpPopupText(1).isEmpty());
    EXPECT_TRUE(HelpPopupText(12345).isEmpty());
}

} // namespace
