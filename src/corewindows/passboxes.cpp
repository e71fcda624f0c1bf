/*
 * Gives a window four hidden line edits that serve as mailboxes between it and a picker. Writers
 * start from a plain QWidget and find the boxes by dynamic_cast; readers use pass and picked,
 * which answer null or empty text for a number outside 1 to 4.
 */
#include "corewindows/passboxes.h"

#include <QLineEdit>
#include <QWidget>

namespace {

QLineEdit *hiddenBox(QWidget *window, int n) {
    auto *box = new QLineEdit(window);
    box->setObjectName(QStringLiteral("Pass%1").arg(n));
    box->hide();
    return box;
}

} // namespace

PassBoxes::PassBoxes(QWidget *window)
    : Pass1(hiddenBox(window, 1)), Pass2(hiddenBox(window, 2)), Pass3(hiddenBox(window, 3)),
      Pass4(hiddenBox(window, 4)) {}

QLineEdit *PassBoxes::pass(int n) const {
    const std::array<QLineEdit *, 4> boxes{Pass1, Pass2, Pass3, Pass4};
    return n >= 1 && n <= 4 ? boxes[n - 1] : nullptr;
}

QString PassBoxes::picked(int n) const {
    const QLineEdit *box = pass(n);
    return box ? pickedChoice(box->text()) : QString();
}

QString pickedChoice(const QString &answer) {
    const QString choice = answer.trimmed();
    // The trimmed copy serves the test alone: " <Select> " counts as no choice, while " Deck "
    // comes back with its spaces.
    if (choice.isEmpty() || choice.compare(u"<select>", Qt::CaseInsensitive) == 0) return {};
    return answer;
}

PassBoxes *passBoxesOf(QWidget *window) {
    return dynamic_cast<PassBoxes *>(window);
}

bool writePassBoxes(QWidget *window, std::initializer_list<QString> texts) {
    PassBoxes *boxes = passBoxesOf(window);
    if (!boxes) return false;
    int n = 1;
    for (const QString &text : texts)
        if (QLineEdit *box = boxes->pass(n++)) box->setText(text);
    return true;
}
