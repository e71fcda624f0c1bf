#pragma once
// The zoning window over a fresh folder with the shipped forms and labels, printing to PDF, and
// readers of the jobs printed since a point.
#include "documents/pdftext.h"
#include "platform/print/printer.h"
#include "support/printjobs.h"
#include "zoningfixture.h"

namespace zoningtest {

class ZoningPrintTest : public ZoningTest {
protected:
    void SetUp() override {
        ZoningTest::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        for (const char *folder : {"forms", "labels"}) {
            const QString to = tmp.file(QString::fromLatin1(folder));
            QDir().mkpath(to);
            const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/") +
                               QLatin1String(folder));
            for (const QString &f : shipped.entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(shipped.filePath(f), to + '/' + f));
        }
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
    }
    void TearDown() override {
        print::Printer::instance().reset();
        ZoningTest::TearDown();
    }

    static int jobCount() { return int(print::Printer::instance().jobFiles().size()); }
    // The text of each job printed since `before`, its pages joined by form feeds.
    static QStringList jobTexts(int before) { return kalvotest::jobsPrintedSince(before); }
};

} // namespace zoningtest
