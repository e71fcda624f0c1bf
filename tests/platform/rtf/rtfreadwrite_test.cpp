// Reading what the three usual writers produce, and writing it back so that it reads the same.
#include "docdump.h"
#include "platform/rtf/richtextbox.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "support/tempfolder.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString fixturePath(const char *name) { return kalvotest::fixture(KALVO_FIXTURES, name); }

TEST(RtfFixtures, DumpForInspection) {
    for (const char *name : {"wordpad.rtf", "word.rtf", "libreoffice.rtf"}) {
        rtf::RichTextBox box;
        ASSERT_TRUE(box.LoadFile(fixturePath(name))) << name;
        printf("==== %s\n%s\n", name, qPrintable(kalvotest::dumpDocument(box.document())));
        QTextDocument again;
        rtf::readRtf(rtf::writeRtf(box.document()), &again);
        EXPECT_EQ(kalvotest::dumpDocument(&again), kalvotest::dumpDocument(box.document())) << name;
    }
}

} // namespace
