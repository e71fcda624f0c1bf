/*
 * Keeps the scripted answers for boxes and dialogs in one process-wide State, with a first-in,
 * first-out queue per kind of answer. The answer and cancel methods fill the queues; the take
 * methods empty them through one shared helper that logs each question and reports those with no
 * answer waiting. Leftover answers and unexpected boxes can then be read back, and reset clears
 * them between tests while the hooks stay on. Nothing here locks, so the state is meant for one
 * thread.
 */
#include "platform/ui/testhooks.h"
#include "platform/sys/clock.h"

#include <QQueue>
#include <utility>

namespace ui {
namespace {

// The initial values of instantWaits and waited match what reset() sets, so a first test without a
// reset starts the same way.
struct State {
    bool active = false;
    TestHooks::FailureHandler onUnexpected;
    QQueue<int> msgBoxes;
    // An empty optional in these queues is a queued Cancel, which differs from an empty queue,
    // where no answer was planned.
    QQueue<std::optional<QString>> inputs, opens, saves, folders;
    QQueue<std::optional<std::pair<QFont, QColor>>> fonts;
    QQueue<std::optional<QColor>> colors;
    QQueue<PrinterAnswer> printers;
    QQueue<std::function<void(QWidget &)>> modals;
    QList<Asked> asked;
    QStringList unexpected;
    bool instantWaits = true;
    double waited = 0;
    // A single slot rather than a queue: setting a second action before the next yield replaces
    // the first.
    std::optional<std::function<void()>> yieldAction;
};

// A function-local static is built on first use, so the hooks also work when called during static
// initialisation.
State &state() {
    static State s;
    return s;
}

QString kindName(Asked::Kind kind) {
    switch (kind) {
    case Asked::MsgBox:
        return QStringLiteral("message box");
    case Asked::InputBox:
        return QStringLiteral("input box");
    case Asked::OpenFile:
        return QStringLiteral("open dialog");
    case Asked::SaveFile:
        return QStringLiteral("save dialog");
    case Asked::Folder:
        return QStringLiteral("folder dialog");
    case Asked::Font:
        return QStringLiteral("font dialog");
    case Asked::Color:
        return QStringLiteral("colour dialog");
    case Asked::Printer:
        return QStringLiteral("printer dialog");
    case Asked::Modal:
        return QStringLiteral("modal form");
    }
    return {};
}

QQueue<std::optional<QString>> *textQueue(Asked::Kind kind) {
    State &s = state();
    switch (kind) {
    case Asked::InputBox:
        return &s.inputs;
    case Asked::OpenFile:
        return &s.opens;
    case Asked::SaveFile:
        return &s.saves;
    case Asked::Folder:
        return &s.folders;
    // Kinds whose answer is not a text have no queue here; takeText relies on the null.
    default:
        return nullptr;
    }
}

// Records the question; when nothing was queued for it, reports it as unexpected.
template <class Q> std::optional<typename Q::value_type> take(Q &queue, const Asked &question) {
    State &s = state();
    Asked a = question;
    // Set before the copy goes into the log, so asked() also shows which questions found no
    // answer.
    a.answered = !queue.isEmpty();
    s.asked.append(a);
    if (a.answered) return queue.dequeue();
    // Title and prompt are added only when present, giving for example: unexpected message box
    // titled "Stock": "Save?"
    QString what = QStringLiteral("unexpected %1").arg(kindName(a.kind));
    if (!a.title.isEmpty()) what += QStringLiteral(" titled \"%1\"").arg(a.title);
    if (!a.prompt.isEmpty()) what += QStringLiteral(": \"%1\"").arg(a.prompt);
    TestHooks::fail(what);
    return std::nullopt;
}

} // namespace

// Recorded before the handler runs, so the entry is kept even if the handler leaves by an
// exception. Without a handler the fault is still listed.
void TestHooks::fail(const QString &what) {
    State &s = state();
    s.unexpected.append(what);
    if (s.onUnexpected) s.onUnexpected(what);
}

void TestHooks::activate(FailureHandler onUnexpected) {
    state().active = true;
    state().onUnexpected = std::move(onUnexpected);
}

bool TestHooks::active() {
    return state().active;
}

// Leaves `active` and the failure handler alone, so one activate() serves the whole run. Answers
// left unused are discarded without a report, so unusedAnswers() has to be read before this.
void TestHooks::reset() {
    State &s = state();
    s.msgBoxes.clear();
    s.inputs.clear();
    s.opens.clear();
    s.saves.clear();
    s.folders.clear();
    s.fonts.clear();
    s.colors.clear();
    s.printers.clear();
    s.modals.clear();
    s.asked.clear();
    s.unexpected.clear();
    s.instantWaits = true;
    s.waited = 0;
    s.yieldAction.reset();
    // The clock keeps its date setting outside State, so it is handled separately.
    sys::setToday({});
}

void TestHooks::answerMsgBox(int answer) {
    state().msgBoxes.enqueue(answer);
}
void TestHooks::answerMsgBoxes(std::initializer_list<int> answers) {
    for (int a : answers)
        answerMsgBox(a);
}
void TestHooks::answerInputBox(const QString &text) {
    state().inputs.enqueue(text);
}
void TestHooks::cancelInputBox() {
    state().inputs.enqueue(std::nullopt);
}
void TestHooks::answerOpenFile(const QString &path) {
    state().opens.enqueue(path);
}
void TestHooks::cancelOpenFile() {
    state().opens.enqueue(std::nullopt);
}
void TestHooks::answerSaveFile(const QString &path) {
    state().saves.enqueue(path);
}
void TestHooks::cancelSaveFile() {
    state().saves.enqueue(std::nullopt);
}
void TestHooks::answerFolder(const QString &path) {
    state().folders.enqueue(path);
}
void TestHooks::cancelFolder() {
    state().folders.enqueue(std::nullopt);
}
void TestHooks::answerFont(const QFont &font, const QColor &color) {
    // The colour is queued as given, even when invalid; whoever takes the pair has to check it.
    state().fonts.enqueue(std::pair(font, color));
}
void TestHooks::cancelFont() {
    state().fonts.enqueue(std::nullopt);
}
void TestHooks::answerColor(const QColor &color) {
    state().colors.enqueue(color);
}
void TestHooks::cancelColor() {
    state().colors.enqueue(std::nullopt);
}
void TestHooks::answerPrinter(const PrinterAnswer &answer) {
    state().printers.enqueue(answer);
}
void TestHooks::cancelPrinter() {
    // Printer answers carry their own `ok` flag, so a cancel is an ordinary queue entry here and
    // not an empty optional.
    PrinterAnswer a;
    a.ok = false;
    state().printers.enqueue(a);
}
void TestHooks::answerModal(std::function<void(QWidget &)> handler) {
    state().modals.enqueue(std::move(handler));
}

// A reference to the live log: later questions appear in it and reset() empties it, so copy it to
// keep a snapshot.
const QList<Asked> &TestHooks::asked() {
    return state().asked;
}

QStringList TestHooks::msgBoxPrompts() {
    QStringList out;
    for (const Asked &a : state().asked)
        if (a.kind == Asked::MsgBox) out << a.prompt;
    return out;
}

QStringList TestHooks::unusedAnswerKinds() {
    State &s = state();
    QStringList out;
    // Adds one entry per leftover answer, not per kind: two unused message box answers list
    // "message box" twice, and unusedAnswers() counts them as 2.
    auto add = [&out](qsizetype n, Asked::Kind kind) {
        for (qsizetype i = 0; i < n; ++i)
            out << kindName(kind);
    };
    add(s.msgBoxes.size(), Asked::MsgBox);
    add(s.inputs.size(), Asked::InputBox);
    add(s.opens.size(), Asked::OpenFile);
    add(s.saves.size(), Asked::SaveFile);
    add(s.folders.size(), Asked::Folder);
    add(s.fonts.size(), Asked::Font);
    add(s.colors.size(), Asked::Color);
    add(s.printers.size(), Asked::Printer);
    add(s.modals.size(), Asked::Modal);
    // An action that no yield picked up counts as unused too.
    if (s.yieldAction) out << QStringLiteral("yield action");
    return out;
}

int TestHooks::unusedAnswers() {
    return int(unusedAnswerKinds().size());
}

QStringList TestHooks::unexpected() {
    return state().unexpected;
}

void TestHooks::setInstantWaits(bool instant) {
    state().instantWaits = instant;
}
bool TestHooks::instantWaits() {
    // Needs the hooks to be active as well, because the flag is true by default and would
    // otherwise cut short the waits of the real program.
    return state().active && state().instantWaits;
}
void TestHooks::duringNextYield(std::function<void()> action) {
    state().yieldAction = std::move(action);
}
std::optional<std::function<void()>> TestHooks::takeYieldAction() {
    State &s = state();
    if (!s.active) return std::nullopt;
    // Empties the slot while handing the action over, so a yield nested inside that action cannot
    // run it again.
    return std::exchange(s.yieldAction, std::nullopt);
}
void TestHooks::noteWait(double seconds) {
    state().waited += seconds;
}
double TestHooks::waitedSeconds() {
    return state().waited;
}

std::optional<int> TestHooks::takeMsgBox(const Asked &question) {
    return take(state().msgBoxes, question);
}

std::optional<std::optional<QString>> TestHooks::takeText(const Asked &question) {
    QQueue<std::optional<QString>> *q = textQueue(question.kind);
    // An unsuitable kind returns before take(), so it is neither logged nor reported as
    // unexpected.
    if (!q) return std::nullopt;
    return take(*q, question);
}

std::optional<std::optional<QFont>> TestHooks::takeFont(const Asked &question) {
    // Uses the same queue as takeFontAndColor, so font answers are consumed in order across both;
    // here the colour is dropped.
    const auto answer = take(state().fonts, question);
    if (!answer) return std::nullopt;
    // Keeps a queued Cancel (an outer value holding an empty inner one) apart from the line above,
    // where nothing was queued.
    if (!*answer) return std::optional<QFont>();
    return std::optional<QFont>((*answer)->first);
}

std::optional<std::optional<std::pair<QFont, QColor>>>
TestHooks::takeFontAndColor(const Asked &question) {
    return take(state().fonts, question);
}

std::optional<std::optional<QColor>> TestHooks::takeColor(const Asked &question) {
    return take(state().colors, question);
}

std::optional<PrinterAnswer> TestHooks::takePrinter(const Asked &question) {
    return take(state().printers, question);
}

std::optional<std::function<void(QWidget &)>> TestHooks::takeModal(const Asked &question) {
    return take(state().modals, question);
}

} // namespace ui
