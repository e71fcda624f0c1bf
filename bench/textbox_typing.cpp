// Typing into the record windows' many-line box (a permit's comments): the time a key takes at
// the end of one paragraph of words, no line break, of 1,000, 10,000 and 40,000 characters
// (KEYS keys each, 1,000 by default, enough to fill a piece of the box once). The cost of a key
// should not grow with the text: the ratios to the 1,000-character figure are the figures
// (target about 1).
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
    const int keys =
        qEnvironmentVariableIntValue("KEYS") > 0 ? qEnvironmentVariableIntValue("KEYS") : 1000;
    for (int round = 0; round < 2; ++round) {
        const double small = msPerKey(box, 1000, keys);
        const double large = msPerKey(box, 10000, keys);
        const double larger = msPerKey(box, 40000, keys);
        std::printf("key at 1,000 chars: %.3f ms; at 10,000: %.3f ms (ratio %.2f); at 40,000: "
                    "%.3f ms (ratio %.2f)\n",
                    small, large, large / small, larger, larger / small);
    }
    return 0;
}
