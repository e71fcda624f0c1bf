#pragma once
// Seams for tests: a test queues the answers of the boxes and dialogs the code under test will
// show, in order, and reads back what was asked. While the hooks are active no box or dialog
// window is shown: an answer is taken from the queue of its kind; when that queue is empty the
// box is "unexpected": it is recorded, the failure handler is called (the test main makes that
// fail the running test) and a neutral answer (Cancel, No, OK) is returned, so nothing hangs.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace ui {

// What a box or dialog was asked to show.
struct Asked {
    enum Kind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Font, Color, Printer, Modal };
    Kind kind = MsgBox;
    QString prompt;       // message, input prompt, folder prompt; the form's name for Modal
    QString title;        // window title
    int buttons = 0;      // MsgBox: buttons + icon + default-button flags
    QString defaultText;  // InputBox default; file dialogs' proposed name
    QString filter;       // file dialogs' filter as passed
    QString initialDir;   // file and folder dialogs' start folder
    bool answered = true; // false: nothing was queued for it (an unexpected box)
};

// The answer given to a printer dialog.
struct PrinterAnswer {
    bool ok = true;
    QString printerName; // empty: keep the printer as it was
    int copies = 1;
    bool landscape = false;
};

class TestHooks {
public:
    // Called with a description of each unexpected box or dialog.
    using FailureHandler = std::function<void(const QString &what)>;

    // Turns the hooks on for the whole run (the test main does this). Off in the program.
    static void activate(FailureHandler onUnexpected);
    static bool active();

    // Back to a clean state: empty queues, nothing asked, waits instant. Each test starts so.
    static void reset();

    // Queue answers, consumed in order per kind.
    static void answerMsgBox(int answer);
    static void answerMsgBoxes(std::initializer_list<int> answers);
    static void answerInputBox(const QString &text);
    static void cancelInputBox();
    static void answerOpenFile(const QString &path);
    static void cancelOpenFile();
    static void answerSaveFile(const QString &path);
    static void cancelSaveFile();
    static void answerFolder(const QString &path);
    static void cancelFolder();
    // The colour is the font dialog's text colour (pickFontAndColor); an invalid one keeps the
    // colour the dialog started with.
    static void answerFont(const QFont &font, const QColor &color = {});
    static void cancelFont();
    static void answerColor(const QColor &color);
    static void cancelColor();
    static void answerPrinter(const PrinterAnswer &answer = {});
    static void cancelPrinter();
    // A modal form shown through ui::Forms: the handler runs once the form is up and must close
    // it (accept, reject, click a button). Without one a modal form is unexpected and not shown.
    static void answerModal(std::function<void(QWidget &form)> handler);

    // What was asked, in order, and the prompts of the message boxes among it.
    static const QList<Asked> &asked();
    static QStringList msgBoxPrompts();
    // Answers still queued and not used; boxes that came with nothing queued.
    static int unusedAnswers();
    static QStringList unusedAnswerKinds();
    static QStringList unexpected();

    // Deliberate waits (WaitSeconds) return at once while this is set; the seconds asked for
    // add up in waitedSeconds(). Set by reset(); a test of the wait itself clears it.
    static void setInstantWaits(bool instant);
    static bool instantWaits();
    static void noteWait(double seconds);
    static double waitedSeconds();

    // Something the user does while the program yields (a window closed during a wait): the
    // next yield (DoEvents, a deliberate wait, a message or input box, a modal form) runs it
    // from a nested event loop, as a click would arrive. Used up by that yield.
    static void duringNextYield(std::function<void()> action);
    static std::optional<std::function<void()>> takeYieldAction();

    // Used by the boxes and dialogs of this layer: take the next answer of a kind, recording
    // the question; nullopt when none is queued (then the question is reported unexpected).
    static std::optional<int> takeMsgBox(const Asked &question);
    static std::optional<std::optional<QString>> takeText(const Asked &question);
    static std::optional<std::optional<QFont>> takeFont(const Asked &question);
    static std::optional<std::optional<std::pair<QFont, QColor>>>
    takeFontAndColor(const Asked &question);
    static std::optional<std::optional<QColor>> takeColor(const Asked &question);
    static std::optional<PrinterAnswer> takePrinter(const Asked &question);
    static std::optional<std::function<void(QWidget &)>> takeModal(const Asked &question);
    // Reports a fault that is not a box: it counts as unexpected and fails the test.
    static void fail(const QString &what);
};

} // namespace ui
