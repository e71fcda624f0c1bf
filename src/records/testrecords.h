#pragma once
// The administrator's test records: the count typed into the quality-control dialog, and the
// flag that tells the checks and the repository a run is going on.
#include <QVariant>
#include <optional>

namespace records {

// A run makes at most this many records.
inline constexpr int kMostTestRecords = 500;

// The count typed when it is a whole number from 1 to kMostTestRecords; nullopt for anything
// else (empty, 0, negative, decimals, text, too many), which starts no run.
std::optional<int> testRecordCount(const QVariant &typed);

// gQCRunning is up while it lives, and down again however the run ends.
struct TestRun {
    TestRun();
    ~TestRun();
    TestRun(const TestRun &) = delete;
    TestRun &operator=(const TestRun &) = delete;
};

} // namespace records
