// Reads a large RTF report and prints it as PDF, timing each step.
//   rtf_pdf [report.rtf [out.pdf]]
// Without a report it makes one of about 5 MB (a long permit list with bold headings, colour,
// tab stops and a table every few pages) in a temporary folder.
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Appends whole lines until the text reaches target bytes, so the result runs slightly past it and
// the number of permits follows from the size.
QByteArray makeReport(qsizetype target) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}"
        "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue128;}\\viewkind4\\uc1\n"
        "\\pard\\qc\\f1\\fs28\\b BUILDING PERMITS ISSUED\\b0\\par\n";
    int n = 0;
    while (rtf.size() < target) {
        ++n;
        // A one-row table comes before every 200th line: the first at n = 200, just ahead of the
        // line numbered 100200.
        if (n % 200 == 0) {
            rtf += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\n";
            rtf += "\\pard\\intbl\\b Permits\\b0\\cell " + QByteArray::number(n) +
                   "\\cell \\'a7 27-3\\cell\\row\n";
        }
        // \tqr applies to the tab stop after it, so the amounts line up on the right at 9000. The
        // braces end the bold and the colour without a closing control word.
        rtf += "\\pard\\tx1440\\tx5040\\tqr\\tx9000\\f0\\fs18 " + QByteArray::number(100000 + n) +
               "\\tab {\\b OWNER NAME " + QByteArray::number(n) +
               "}\\tab 12 Main Street\\tab {\\cf1 $1,234.50}\\par\n";
    }
    rtf += "}\n";
    return rtf;
}

// Restarts the timer as it reads it, so each printed figure covers only the work since the
// previous call.
double ms(QElapsedTimer &t) {
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

} // namespace

int main(int argc, char **argv) {
    // Must be set before QApplication is constructed, which picks the platform then; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Removed with its contents when main returns, so the PDF outlives the run only if a second
    // argument names it.
    QTemporaryDir tmp;
    QString input = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.filePath("report.rtf");
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.filePath("report.pdf");
    QElapsedTimer t;
    t.start();
    if (argc <= 1) {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(makeReport(5 * 1024 * 1024)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return 1;
        }
        // Flushes the buffered text, so that the size printed next and LoadFile see the whole
        // file.
        f.close();
        std::printf("make report      %9.1f ms  (%lld bytes)\n", ms(t), QFileInfo(input).size());
    }
    rtf::RichTextBox box;
    if (!box.LoadFile(input)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(input),
                     qPrintable(box.lastError()));
        return 1;
    }
    std::printf("read RTF         %9.1f ms  (%lld characters)\n", ms(t),
                qlonglong(box.Text().size()));
    const QString again = box.TextRTF();
    std::printf("write RTF        %9.1f ms  (%lld bytes)\n", ms(t), qlonglong(again.size()));

    print::Printer &printer = print::Printer::instance();
    printer.usePdf(output);
    // Leaves 1440 on every side: the width and height each lose 2880, twice that margin.
    const QRect body(1440, 1440, printer.Width() - 2880, printer.Height() - 2880);
    const int length = int(box.Text().size());
    int next = printer.FormatRange(box, 0, body, false);
    std::printf("lay out          %9.1f ms\n", ms(t));
    next = 0;
    int pages = 0;
    // Each call starts where the last one ended. With length 5000 and returns of 2600 and then
    // 5000, two pages are counted and NewPage runs once; leaving before NewPage avoids a blank
    // last page.
    while (true) {
        ++pages;
        next = printer.FormatRange(box, next, body);
        if (next >= length || !printer.docRunning()) break;
        printer.NewPage();
    }
    box.FormatRangeDone();
    // Inside the timed stretch, so the PDF figure includes finishing the document, and the file
    // size is read only afterwards.
    if (!printer.EndDoc()) {
        std::fprintf(stderr, "%s\n", qPrintable(printer.lastError()));
        return 1;
    }
    std::printf("print PDF        %9.1f ms  (%d pages, %lld bytes)\n", ms(t), pages,
                QFileInfo(output).size());
    return 0;
}
