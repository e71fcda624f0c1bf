#pragma once
// The program's own help: a book of HTML pages built into the program (":/help"), one page per
// window and dialog, shown in one help window (a QTextBrowser) with Contents, Back and Forward.
// Topic numbers and window names map to pages and anchors through the book's topics.txt.
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // The one help window, made on first use.
    static HelpWindow &instance();
    // True while a help window exists (it is closed with closeAll).
    static bool isOpen();
    static void closeAll();

    // Shows the page ("permits.html" or "permits.html#fees") and brings the window forward.
    void showTopic(const QString &pageAndAnchor);
    // The page shown, with its anchor ("apermits.html#reports"), relative to the book.
    QString currentTopic() const;

    QTextBrowser *Browser;

private:
    void goHome();
};

// The book's contents page.
inline constexpr const char *kHelpContents = "index.html";
// The page of a topic number; empty when the book has none.
QString HelpTopicPage(int topic);
// The page of the window (by its form name, or the first named window it sits in); the
// contents page when the book has none for it.
QString HelpPageFor(const QWidget *window);
// The page of a window by its form name; empty when the book has none.
QString HelpPageForName(const QString &formName);
// The first page whose title holds the words (any case); empty when none does.
QString HelpPageTitled(const QString &words);
// True when the page (without anchor) is in the book.
bool HelpPageExists(const QString &page);
// The text of a popup topic of the book ("popups.txt": lines "<number> <text>"); empty when
// there is none.
QString HelpPopupText(int id);
