// The fee window's calculator picture: shown when the desktop has a calculator program on its
// search path, which a click starts by its full path; hidden when there is none.
#include "feesfixture.h"

#include "platform/sys/shell.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace feestest;

namespace {

class FeeWindowCalculator : public FeesTest {
protected:
    void SetUp() override {
        FeesTest::SetUp();
        oldPath = qgetenv("PATH");
        sys::Shell::setRecording(true);
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        sys::Shell::setRecording(false);
        FeesTest::TearDown();
    }
    // A search path of one folder holding these programs.
    QString pathWith(const QStringList &programs) {
        const QString bin = tmp.file(QStringLiteral("bin"));
        QDir().mkpath(bin);
        for (const QString &name : programs) {
            QFile f(bin + '/' + name);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.toLocal8Bit());
        return bin;
    }
    QByteArray oldPath;
};

TEST_F(FeeWindowCalculator, ShownAndStartedWhenTheDesktopHasOne) {
    const QString bin = pathWith({QStringLiteral("galculator"), QStringLiteral("xcalc")});
    feesfrm &w = handOver(QStringLiteral("B26-1"));
    ASSERT_TRUE(w.Image5->isVisible());
    EXPECT_FALSE(w.Image5->pixmap().isNull()) << "the calculator's picture";
    sys::Shell::clearCalls();
    QTest::mouseClick(w.Image5, Qt::LeftButton);
    ASSERT_EQ(sys::Shell::calls().size(), 1);
    EXPECT_EQ(sys::Shell::calls()[0].kind, sys::Shell::Call::Start);
    EXPECT_EQ(sys::Shell::calls()[0].target, bin + "/galculator") << "the first one found";
    EXPECT_TRUE(sys::Shell::calls()[0].arguments.isEmpty());
}

TEST_F(FeeWindowCalculator, HiddenWithoutOne) {
    pathWith({});
    feesfrm &w = handOver(QStringLiteral("B26-1"));
    EXPECT_FALSE(w.Image5->isVisible());
    sys::Shell::clearCalls();
    w.Image5_Click();
    EXPECT_TRUE(sys::Shell::calls().isEmpty());
}

} // namespace
