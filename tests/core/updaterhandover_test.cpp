// Kalvo's start prepares the updater's settings and folder.
#include "core/settingsstore.h"
#include "core/updaterhandover.h"
#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Gives a marker for an absent value, so a failed check tells it from one stored empty.
QString setting(const QString &name) {
    const auto value = sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, name);
    return value ? value->text : QString("<missing>");
}

} // namespace

TEST(UpdaterHandover, StoresMissingSettingsAndRemovesALeftOverScript) {
    kalvotest::TempFolder folder;
    folder.write("runonce.sh", "echo left over");
    // Written before the call, since PrepareUpdater fills in only what is missing: AE must keep
    // this text, while EP becomes the folder of the running program.
    sys::Registry::writeString(sys::Registry::LocalMachine, kSettingsKey, "AE", "Kept");
    PrepareUpdater(folder.path());
    const QFileInfo self(QCoreApplication::applicationFilePath());
    EXPECT_EQ(setting("EP"), self.absolutePath());
    EXPECT_EQ(setting("AE"), "Kept");
    EXPECT_FALSE(QFileInfo::exists(folder.file("runonce.sh")));
}
