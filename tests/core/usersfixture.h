#pragma once
// A fresh program folder and registry store per test, with a user table at hand.
#include "core/apppath.h"
#include "core/globals.h"
#include "core/userfile.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

class UsersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        setAppPath(folder.path());
        qputenv("KALVO_REGISTRY", folder.file(QStringLiteral("registry.ini")).toUtf8());
    }
    void TearDown() override { qunsetenv("KALVO_REGISTRY"); }

    static UserRow user(const QString &id, const QString &password, const QString &rights) {
        return {ScrambleUserText(id), HashPassword(password), ScrambleUserText(rights)};
    }
    // A row as earlier versions stored it: the password scrambled.
    static UserRow oldUser(const QString &id, const QString &password, const QString &rights) {
        return {ScrambleUserText(id), ScrambleUserText(password), ScrambleUserText(rights)};
    }
    QString usersPath() const { return folder.file(QStringLiteral("Users.Set")); }
    void writeUsers(const QList<UserRow> &rows) const {
        ASSERT_TRUE(WriteUserFile(usersPath(), rows));
    }

    kalvotest::TempFolder folder;
};

// While it lives, files cannot grow past the size: writes beyond it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};
