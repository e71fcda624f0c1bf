#pragma once
// Scanning through SANE, the scanner interface of Linux. The scanners are looked for once, on a
// thread of their own, and kept for the session, so asking whether one can be used never waits.
// A page is scanned on a thread of its own too: the caller shows its progress and may cancel it.
// Only the SANE calls live here; what the user is shown belongs to the callers.
#include <QList>
#include <QString>
#include <atomic>
#include <memory>

namespace sys {

// A scanner as SANE names it.
struct ScanDevice {
    QString name; // what SANE opens ("test:0", "genesys:libusb:001:004")
    QString vendor;
    QString model;
    QString type; // "flatbed scanner", "virtual device"
};

enum class ScanMode { Color, Gray, LineArt };

// What a scan asks of the scanner. A setting the scanner does not offer is left as it is.
struct ScanSettings {
    QString device; // empty: none picked yet
    ScanMode mode = ScanMode::Color;
    int resolution = 150; // dots per inch; the nearest the scanner offers is taken
};

// How a scan ended.
enum class ScanStatus {
    Done,        // the page is in the target file
    Cancelled,   // cancelled by the user or by the scanner
    NoScanner,   // no scanner was found
    Unreachable, // the scanner cannot be opened (unplugged, switched off, no access)
    Busy,
    Jammed,
    NoPaper,
    CoverOpen,
    Failed,    // any other failure of the scanner; detail() has SANE's words for it
    NotWritten // the page came but its file could not be written
};

class Scanner {
public:
    // Starts looking for scanners in the background, once per session.
    static void discover();
    // True when the search found a scanner; false while it still runs (never waits).
    static bool isAvailable();
    // The scanners found, waiting for the search when it still runs. When none was found the
    // search runs once more, so a scanner attached since is found when the user asks for it.
    static QList<ScanDevice> devices();

    // The settings picked last in this session; their device is empty until one was picked.
    static ScanSettings chosen();
    static void choose(const ScanSettings &settings);

    // Ends the SANE session and forgets the scanners and the pick, so the next use reads SANE's
    // configuration again (tests change it between cases).
    static void reset();
};

// One page from a scanner into a bitmap file, scanned on a thread of its own. The file is
// written under a temporary name and renamed when whole, so it exists only after a scan that
// ended Done.
class ScanJob {
public:
    ScanJob(ScanSettings settings, QString target);
    // Cancels a scan still running and waits for its end.
    ~ScanJob();
    ScanJob(const ScanJob &) = delete;
    ScanJob &operator=(const ScanJob &) = delete;

    // Asks the scan to stop; it ends Cancelled after the data under way.
    void cancel();
    bool isFinished() const;
    // Percent of the page received; -1 while the scanner does not tell the page's length.
    int progress() const;
    // How the scan ended, once finished; the scanner's own words for a failure.
    ScanStatus status() const;
    QString detail() const;
    // Waits for the end and returns how it ended.
    ScanStatus wait();

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace sys
