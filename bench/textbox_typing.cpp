// Typing into the record windows' many-line box (a permit's comments): the time one key takes
// after 1,000 characters and after 10,000, one word of text, no line break. The cost of a key
// should not grow with the text: the ratio of the two is the figure (target about 1).
#include "benchutil.h"
#include "records/textbox.h"

#include <QApplication>
#include <QTest>

namespace {

// Milliseconds per key for keys typed at the end of a box already holding chars characters.
double msPerKey(TextBox &box, int chars, int keys) {
    QString text;
    while (text.size() < chars)
        text += QStringLiteral("permit ");
    box.setText(text.left(chars));
    box.moveCursor(QTextCursor::End);
    return bench::timeMs([&] {
               for (int i = 0; i < keys; ++i)
                   QTest::keyClick(&box, Qt::Key_A);
           }) /
           keys;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TextBox box(nullptr, true);
    box.resize(736, 60);
    if (argc > 1 && QByteArray(argv[1]) == "anywhere")
        box.setWordWrapMode(QTextOption::WrapAnywhere);
    if (argc > 1 && QByteArray(argv[1]) == "nowrap") box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.show();
    box.setFocus();
    const int keys = 200;
    for (int round = 0; round < 2; ++round) {
        const double small = msPerKey(box, 1000, keys);
        const double large = msPerKey(box, 10000, keys);
        std::printf("key at 1,000 chars: %.3f ms; at 10,000: %.3f ms; ratio %.2f\n", small, large,
                    large / small);
    }
    return 0;
}
