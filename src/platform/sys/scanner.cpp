/*
 * Finds SANE scanners and scans a page to a BMP file, both off the caller's thread. One
 * process-wide session holds the device search, the chosen settings and the SANE state. Scanner
 * starts the search at most once and shares its result through a future. Each ScanJob owns a
 * worker that opens the device, applies the settings, reads one or more frames, turns them into a
 * picture and saves it. The caller follows a job through its flags and progress, and reads the
 * status once it has finished.
 */
#include "platform/sys/scanner.h"

#include <QImage>
#include <QSaveFile>
#include <QVector>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

namespace sys {

namespace {

// SANE's backends are not made for calls from several threads at once: every call runs under
// one lock, and the session is opened on first use.
struct Session {
    // This lock and the state lock are never held together here, so they cannot deadlock. It may
    // be held for a whole scan.
    std::mutex sane; // held around every SANE call sequence
    bool initialized = false;
    std::mutex state; // guards the members below
    // Not valid until a search is started, and again after reset().
    std::shared_future<QList<ScanDevice>> search;
    ScanSettings chosen;

    ~Session() {
        // The search thread uses this session and SANE, so it must end before sane_exit and before
        // the members go.
        if (search.valid()) search.wait();
        std::lock_guard guard(sane);
        if (initialized) sane_exit();
    }
};

Session &session() {
    static Session s;
    return s;
}

// Call with the SANE lock held.
bool ensureInitialized() {
    Session &s = session();
    if (s.initialized) return true;
    SANE_Int version = 0;
    // A failure leaves the flag false, so the next caller tries again.
    s.initialized = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    return s.initialized;
}

// Blocks while a scan or another search holds SANE. A failure gives an empty list, the same as no
// scanner.
QList<ScanDevice> searchDevices() {
    Session &s = session();
    std::lock_guard guard(s.sane);
    QList<ScanDevice> found;
    if (!ensureInitialized()) return found;
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return found;
    for (int i = 0; list[i]; ++i) {
        const SANE_Device *d = list[i];
        // The strings are copied because SANE owns the list and may replace it at the next search.
        found.append({QString::fromUtf8(d->name), QString::fromUtf8(d->vendor),
                      QString::fromUtf8(d->model), QString::fromUtf8(d->type)});
    }
    return found;
}

// The search under way or done; starts one when there is none (state lock held).
std::shared_future<QList<ScanDevice>> &searchStarted() {
    Session &s = session();
    if (!s.search.valid()) s.search = std::async(std::launch::async, searchDevices).share();
    return s.search;
}

} // namespace

void Scanner::discover() {
    std::lock_guard guard(session().state);
    searchStarted();
}

// Does not wait for the search: the answer is false while it runs, and the first call starts it.
bool Scanner::isAvailable() {
    std::lock_guard guard(session().state);
    const auto &search = searchStarted();
    // get() would block on an unfinished search, so readiness is tested first.
    return search.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
           !search.get().isEmpty();
}

QList<ScanDevice> Scanner::devices() {
    // The future is copied under the lock but waited for outside it, so isAvailable() and chosen()
    // do not hang meanwhile.
    std::shared_future<QList<ScanDevice>> search;
    {
        std::lock_guard guard(session().state);
        search = searchStarted();
    }
    // A search that found something is reused until reset(). An empty one is repeated on the
    // calling thread, as a scanner may have been switched on since.
    if (!search.get().isEmpty()) return search.get();
    const QList<ScanDevice> again = searchDevices();
    // A ready-made future puts the new result where isAvailable() looks for it.
    std::promise<QList<ScanDevice>> found;
    found.set_value(again);
    std::lock_guard guard(session().state);
    session().search = found.get_future().share();
    return again;
}

ScanSettings Scanner::chosen() {
    std::lock_guard guard(session().state);
    return session().chosen;
}

void Scanner::choose(const ScanSettings &settings) {
    std::lock_guard guard(session().state);
    session().chosen = settings;
}

void Scanner::reset() {
    Session &s = session();
    std::shared_future<QList<ScanDevice>> search;
    {
        std::lock_guard guard(s.state);
        // The copy keeps the search alive: clearing the last reference to a running async task
        // would wait for it with the state lock held.
        search = s.search;
        s.search = {};
        s.chosen = {};
    }
    // Waiting comes before sane_exit, since the running search may be about to initialize SANE.
    if (search.valid()) search.wait();
    std::lock_guard guard(s.sane);
    if (s.initialized) sane_exit();
    // The next search or scan initializes SANE afresh.
    s.initialized = false;
}

// ---- One scan --------------------------------------------------------------------------

struct ScanJob::State {
    // Settings and target are filled before the worker starts and not changed afterwards, so they
    // need no lock.
    ScanSettings settings;
    QString target;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    // Percent, or -1 while the page length is unknown.
    std::atomic<int> progress{0};
    std::mutex lock; // guards status and detail
    // Reads as Failed until the job ends, so it means something only once finished is set.
    ScanStatus status = ScanStatus::Failed;
    QString detail;
    std::thread worker;
};

namespace {

ScanStatus statusOf(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_GOOD:
    case SANE_STATUS_EOF:
        return ScanStatus::Done;
    case SANE_STATUS_CANCELLED:
        return ScanStatus::Cancelled;
    case SANE_STATUS_DEVICE_BUSY:
        return ScanStatus::Busy;
    case SANE_STATUS_JAMMED:
        return ScanStatus::Jammed;
    case SANE_STATUS_NO_DOCS:
        return ScanStatus::NoPaper;
    case SANE_STATUS_COVER_OPEN:
        return ScanStatus::CoverOpen;
    // Includes the I/O error that readFrame returns for a page cut short.
    default:
        return ScanStatus::Failed;
    }
}

// An option of the open scanner by its SANE name; -1 when it has none that can be set now.
int optionIndex(SANE_Handle h, const char *name) {
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
        if (!d) return -1;
        if (d->name && std::strcmp(d->name, name) == 0)
            return SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap) ? i : -1;
    }
}

// Empty unless the option is a text with a fixed list of choices, which SANE ends with a null
// pointer.
QStringList stringChoices(const SANE_Option_Descriptor *d) {
    QStringList out;
    if (d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const *s = d->constraint.string_list; *s; ++s)
            out << QString::fromUtf8(*s);
    return out;
}

// The scanner's name for the mode: its usual name, else one that says the same.
QString modeName(const QStringList &offered, ScanMode mode) {
    static const char *const color[] = {SANE_VALUE_SCAN_MODE_COLOR, "Colour", "24bit Color"};
    static const char *const gray[] = {SANE_VALUE_SCAN_MODE_GRAY, "Grey", "Grayscale", "8bit Gray"};
    static const char *const lineart[] = {SANE_VALUE_SCAN_MODE_LINEART, "Binary", "Black & White"};
    // Two passes: whole names in the order of our list, then any offered name containing a part.
    // With "True Gray" offered, no whole name fits grey but the part "gray" does.
    const auto pick = [&](const auto &names, const char *part1, const char *part2) -> QString {
        for (const char *name : names)
            for (const QString &o : offered)
                if (o.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return o;
        for (const QString &o : offered)
            if (o.contains(QLatin1String(part1), Qt::CaseInsensitive) ||
                (part2 && o.contains(QLatin1String(part2), Qt::CaseInsensitive)))
                return o;
        return {};
    };
    switch (mode) {
    case ScanMode::Color:
        // "colo" fits both Color and Colour.
        return pick(color, "colo", nullptr);
    case ScanMode::Gray:
        return pick(gray, "gray", "grey");
    case ScanMode::LineArt:
        return pick(lineart, "lineart", "binary");
    }
    return {};
}

void setString(SANE_Handle h, const char *name, const QString &value) {
    const int i = optionIndex(h, name);
    // An empty value, as modeName gives when nothing fits, leaves the scanner's own setting.
    if (i < 0 || value.isEmpty()) return;
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
    QByteArray text = value.toUtf8();
    // The backend may use the option's full size, so the buffer is padded with zeros: "Gray" needs
    // 5 bytes, but an option of size 32 gets 32.
    text.resize(std::max<qsizetype>(text.size() + 1, d->size), '\0');
    SANE_Int info = 0;
    sane_control_option(h, i, SANE_ACTION_SET_VALUE, text.data(), &info);
}

// The value nearest to wanted among those the option allows.
double nearestAllowed(const SANE_Option_Descriptor *d, double wanted) {
    const bool fixed = d->type == SANE_TYPE_FIXED;
    // Fixed-point words hold 65536 times the value, so they are converted before comparing.
    const auto value = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range *r = d->constraint.range;
        double v = std::clamp(wanted, value(r->min), value(r->max));
        const double quant = value(r->quant);
        // Steps count from the minimum, not from 0. With a range from 75 in steps of 25, 310 is
        // 9.4 steps up, rounds to 9 and gives 300.
        if (quant > 0) v = value(r->min) + std::round((v - value(r->min)) / quant) * quant;
        return v;
    }
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // Word 0 is the count. For 75, 150, 300 and 600 with 200 wanted, 150 wins by 50 against
        // 100; on a tie the earlier entry stays.
        const SANE_Word *list = d->constraint.word_list;
        double best = wanted;
        for (SANE_Word n = 1; n <= list[0]; ++n)
            if (n == 1 || std::abs(value(list[n]) - wanted) < std::abs(best - wanted))
                best = value(list[n]);
        return best;
    }
    return wanted;
}

// Sets a number option (whole or fixed-point, one value) to the allowed value nearest wanted.
void setNumber(SANE_Handle h, const char *name, double wanted) {
    const int i = optionIndex(h, name);
    if (i < 0) return;
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
    // Options holding several numbers are left alone, because just one word is passed.
    if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        d->size != SANE_Int(sizeof(SANE_Word)))
        return;
    const double v = nearestAllowed(d, wanted);
    // SANE_FIX turns 300 into 19660800.
    SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(std::lround(v));
    SANE_Int info = 0;
    sane_control_option(h, i, SANE_ACTION_SET_VALUE, &word, &info);
}

// The current value of a whole-number option; -1 when it has none.
int intValue(SANE_Handle h, const char *name) {
    const int i = optionIndex(h, name);
    if (i < 0) return -1;
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
    if (d->type != SANE_TYPE_INT || d->size != SANE_Int(sizeof(SANE_Word))) return -1;
    SANE_Word word = 0;
    return sane_control_option(h, i, SANE_ACTION_GET_VALUE, &word, nullptr) == SANE_STATUS_GOOD
               ? int(word)
               : -1;
}

// The mode goes first, because the depths and resolutions a scanner offers can depend on it. Depth
// follows, then resolution.
void applySettings(SANE_Handle h, const ScanSettings &settings) {
    const int modeOption = optionIndex(h, SANE_NAME_SCAN_MODE);
    const QStringList modes =
        modeOption < 0 ? QStringList() : stringChoices(sane_get_option_descriptor(h, modeOption));
    QString mode = modeName(modes, settings.mode);
    // A scanner without a line-art mode gives one bit per pixel of its grey mode.
    const bool lineArtFromGray = settings.mode == ScanMode::LineArt && mode.isEmpty();
    if (lineArtFromGray) mode = modeName(modes, ScanMode::Gray);
    setString(h, SANE_NAME_SCAN_MODE, mode);
    // Setting an option may change the others: each is looked up again.
    if (lineArtFromGray)
        setNumber(h, SANE_NAME_BIT_DEPTH, 1);
    else if (settings.mode != ScanMode::LineArt && intValue(h, SANE_NAME_BIT_DEPTH) == 1)
        setNumber(h, SANE_NAME_BIT_DEPTH, 8);
    setNumber(h, SANE_NAME_SCAN_RESOLUTION, settings.resolution);
}

// One frame as the scanner sent it.
struct Frame {
    SANE_Parameters p{};
    QByteArray data;
};

// The sample of one channel at (x, y) of a frame, as 0..255.
inline int sample(const Frame &f, int x, int y, int channels, int channel) {
    // Rows start at multiples of bytes_per_line, which may include padding beyond the pixels. The
    // wide type keeps the product from overflowing on large pages.
    const auto *line =
        reinterpret_cast<const uchar *>(f.data.constData()) + qsizetype(y) * f.p.bytes_per_line;
    // Counts samples, not bytes: channel 2 of pixel 10 in an RGB line is sample 32.
    const int index = x * channels + channel;
    switch (f.p.depth) {
    case 1: {
        // The leftmost pixel is the highest bit: sample 10 is in byte 1 under mask 0x20.
        const bool set = line[index / 8] & (0x80 >> (index % 8));
        // In grey, a set bit is black; in colour a set bit is the full channel.
        return f.p.format == SANE_FRAME_GRAY ? (set ? 0 : 255) : (set ? 255 : 0);
    }
    case 16: {
        quint16 v;
        std::memcpy(&v, line + index * 2, 2); // the machine's own byte order
        // The upper byte is enough for 0..255: 0xABCD gives 0xAB.
        return v >> 8;
    }
    default:
        return line[index];
    }
}

// The page as a picture: one bit per pixel for line art, 256 greys, or colour.
QImage pageImage(const QList<Frame> &frames) {
    const Frame &first = frames.first();
    const int width = first.p.pixels_per_line;
    // SANE gives -1 lines when the length is not known beforehand. The height then comes from the
    // data: 250000 bytes at 2500 per line make 100 lines, and an incomplete last line is dropped.
    int height = first.p.lines;
    for (const Frame &f : frames)
        if (f.p.bytes_per_line > 0)
            height = std::max<int>(height, int(f.data.size() / f.p.bytes_per_line));
    // The null picture makes runScan report Failed.
    if (width <= 0 || height <= 0) return {};
    if (first.p.format == SANE_FRAME_GRAY && frames.size() == 1) {
        if (first.p.depth == 1) {
            QImage image(width, height, QImage::Format_Mono);
            image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            for (int y = 0; y < height; ++y) {
                const auto *from = reinterpret_cast<const uchar *>(first.data.constData()) +
                                   qsizetype(y) * first.p.bytes_per_line;
                // Both sides pack pixels from the highest bit, so rows are copied as they are.
                // They go one by one because QImage pads its rows to 4 bytes; 2481 pixels take 311
                // bytes.
                std::memcpy(image.scanLine(y), from, size_t((width + 7) / 8));
                // A set bit is black, which is colour 1 of the table.
            }
            return image;
        }
        QImage image(width, height, QImage::Format_Indexed8);
        // Entry g is grey g, so a sample serves directly as the index.
        QVector<QRgb> greys(256);
        for (int g = 0; g < 256; ++g)
            greys[g] = qRgb(g, g, g);
        image.setColorTable(greys);
        for (int y = 0; y < height; ++y) {
            uchar *to = image.scanLine(y);
            for (int x = 0; x < width; ++x)
                to[x] = uchar(sample(first, x, y, 1, 0));
        }
        return image;
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int rgb[3] = {0, 0, 0};
            // A three-pass scanner sends red, green and blue as separate frames, each filling one
            // channel; an RGB frame fills all three.
            for (const Frame &f : frames) {
                switch (f.p.format) {
                case SANE_FRAME_RGB:
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = sample(f, x, y, 3, c);
                    break;
                case SANE_FRAME_RED:
                    rgb[0] = sample(f, x, y, 1, 0);
                    break;
                case SANE_FRAME_GREEN:
                    rgb[1] = sample(f, x, y, 1, 0);
                    break;
                case SANE_FRAME_BLUE:
                    rgb[2] = sample(f, x, y, 1, 0);
                    break;
                default:
                    rgb[0] = rgb[1] = rgb[2] = sample(f, x, y, 1, 0);
                }
            }
            to[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return image;
}

// Reads one frame to its end; the SANE lock is held by the caller.
SANE_Status readFrame(SANE_Handle h, ScanJob::State &job, Frame &frame, int framesBefore) {
    // Asked after sane_start, when SANE reports the frame's actual layout rather than an estimate.
    SANE_Status status = sane_get_parameters(h, &frame.p);
    if (status != SANE_STATUS_GOOD) return status;
    // Later code divides by the line size and decodes just these depths, so other layouts are
    // refused here.
    if (frame.p.bytes_per_line <= 0 || frame.p.pixels_per_line <= 0 ||
        (frame.p.depth != 1 && frame.p.depth != 8 && frame.p.depth != 16))
        return SANE_STATUS_INVAL;
    const qint64 expected = frame.p.lines > 0 ? qint64(frame.p.lines) * frame.p.bytes_per_line : -1;
    // A frame of a single colour means two more belong to the page, which progress must allow for.
    const int framesInAll = frame.p.format == SANE_FRAME_RED ||
                                    frame.p.format == SANE_FRAME_GREEN ||
                                    frame.p.format == SANE_FRAME_BLUE
                                ? 3
                                : 1;
    if (expected > 0) frame.data.reserve(expected);
    QByteArray buffer(64 * 1024, '\0');
    for (;;) {
        // Cancelling is noticed between blocks, so a read in progress ends first.
        if (job.cancelled) return SANE_STATUS_CANCELLED;
        SANE_Int got = 0;
        status = sane_read(h, reinterpret_cast<SANE_Byte *>(buffer.data()), SANE_Int(buffer.size()),
                           &got);
        // Stored before the status is looked at, so bytes that come with the last status are kept.
        if (got > 0) frame.data.append(buffer.constData(), got);
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD) return status;
        // With one colour frame done and half of the second read, this gives (100 + 50) / 3 = 50.
        // The min keeps surplus data from going past 100.
        if (expected > 0)
            job.progress = int((framesBefore * 100 +
                                100 * std::min<qint64>(frame.data.size(), expected) / expected) /
                               framesInAll);
        else
            job.progress = -1;
    }
    // A page cut short (a jam the scanner did not tell, a cable pulled) is no page.
    if (expected > 0 && frame.data.size() < expected) return SANE_STATUS_IO_ERROR;
    // Also covers pages of unknown length, which need at least one full line.
    if (frame.data.size() < frame.p.bytes_per_line) return SANE_STATUS_IO_ERROR;
    return SANE_STATUS_GOOD;
}

// The order matters: finished is set last, so whoever sees it true reads the final status and
// detail.
void finish(ScanJob::State &job, ScanStatus status, const QString &detail = {}) {
    {
        std::lock_guard guard(job.lock);
        job.status = status;
        job.detail = detail;
    }
    if (status == ScanStatus::Done) job.progress = 100;
    job.finished = true;
}

void runScan(ScanJob::State &job) {
    Session &s = session();
    QList<Frame> frames;
    {
        // Held from opening the device to closing it, then released, so that building and saving
        // the picture do not block other SANE users.
        std::lock_guard guard(s.sane);
        if (!ensureInitialized()) return finish(job, ScanStatus::NoScanner);
        if (job.settings.device.isEmpty()) return finish(job, ScanStatus::NoScanner);
        SANE_Handle h = nullptr;
        SANE_Status status = sane_open(job.settings.device.toUtf8().constData(), &h);
        if (status == SANE_STATUS_DEVICE_BUSY) return finish(job, ScanStatus::Busy);
        if (status != SANE_STATUS_GOOD)
            return finish(job, ScanStatus::Unreachable, QString::fromUtf8(sane_strstatus(status)));
        applySettings(h, job.settings);
        for (;;) {
            // Also checked before each start, so a job cancelled early does not begin another
            // pass.
            status = job.cancelled ? SANE_STATUS_CANCELLED : sane_start(h);
            if (status != SANE_STATUS_GOOD) break;
            Frame frame;
            status = readFrame(h, job, frame, int(frames.size()));
            if (status != SANE_STATUS_GOOD) break;
            const bool last = frame.p.last_frame;
            frames.append(std::move(frame));
            // Three frames, one per colour, are the most a page takes here.
            if (last || frames.size() >= 3) break;
        }
        // SANE wants this call after a completed scan as well as a broken one, and before the
        // handle is closed.
        sane_cancel(h);
        sane_close(h);
        // Frames read before the failure are dropped; no partial page is written.
        if (status != SANE_STATUS_GOOD)
            return finish(job, statusOf(status), QString::fromUtf8(sane_strstatus(status)));
    }
    const QImage page = pageImage(frames);
    if (page.isNull()) return finish(job, ScanStatus::Failed);
    // The last look at the flag: a cancel that comes later no longer stops the file from being
    // written.
    if (job.cancelled) return finish(job, ScanStatus::Cancelled);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed save leaves
    // an existing file as it was.
    QSaveFile file(job.target);
    if (!file.open(QIODevice::WriteOnly) || !page.save(&file, "BMP") || !file.commit())
        return finish(job, ScanStatus::NotWritten, file.errorString());
    finish(job, ScanStatus::Done);
}

} // namespace

ScanJob::ScanJob(ScanSettings settings, QString target) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->target = std::move(target);
    // The worker holds its own reference to the state. Settings and target must be in place before
    // this line.
    state_->worker = std::thread([state = state_] { runScan(*state); });
}

ScanJob::~ScanJob() {
    // Cancelling first shortens the join, which still waits for the SANE call in progress.
    cancel();
    if (state_->worker.joinable()) state_->worker.join();
}

void ScanJob::cancel() {
    // Only sets a flag for the worker to notice; no SANE call is made from this thread.
    state_->cancelled = true;
}

bool ScanJob::isFinished() const {
    return state_->finished;
}

int ScanJob::progress() const {
    return state_->progress;
}

ScanStatus ScanJob::status() const {
    std::lock_guard guard(state_->lock);
    return state_->status;
}

QString ScanJob::detail() const {
    std::lock_guard guard(state_->lock);
    return state_->detail;
}

ScanStatus ScanJob::wait() {
    // A joined thread is no longer joinable, so a second wait returns the status at once.
    if (state_->worker.joinable()) state_->worker.join();
    return status();
}

} // namespace sys
