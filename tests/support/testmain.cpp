// Test entry point: one QApplication for the whole run, on the offscreen platform unless the
// caller chose another. Every test starts with clean test hooks (no queued answers, instant
// waits, the shell recording instead of opening, a temporary folder and a registry file of its own)
// and fails when it leaves a queued answer unused; a box or dialog nobody expected fails it at
// once.
#include "platform/sys/scanner.h"
#include "platform/sys/shell.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>

// SANE's test backend (the virtual scanners of the scanning tests) reads each page on a thread
// that it switches to asynchronous cancellation and ends with pthread_cancel; cancelled inside
// malloc or free, that thread leaves the allocator locked and the program hangs. In the test
// programs every thread's cancellation stays deferred, so the reader stops at its next write
// or pause. (The link exports this symbol, so the backend loaded at run time finds it.)
extern "C" int pthread_setcanceltype(int, int *oldtype) {
    using Real = int (*)(int, int *);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return real ? real(PTHREAD_CANCEL_DEFERRED, oldtype) : 0;
}

namespace {

class HookListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override {
        ui::TestHooks::reset();
        sys::Shell::setRecording(true);
        temp_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kalvo-test-tmp-XXXXXX");
        sys::setTempFolder(temp_->path() + "/tmp");
        // The registry store of each test is a file of its own.
        qputenv("KALVO_REGISTRY", (temp_->path() + "/registry.ini").toUtf8());
    }

    void OnTestEnd(const ::testing::TestInfo &) override {
        const QStringList unused = ui::TestHooks::unusedAnswerKinds();
        if (!unused.isEmpty())
            ADD_FAILURE() << "queued answers left unused: " << unused.join(", ").toStdString();
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::SetMousePointer(ui::vbDefault);
        ui::TestHooks::reset();
        sys::setTempFolder({});
        sys::Scanner::reset();
        qunsetenv("KALVO_REGISTRY");
        temp_.reset();
    }

    std::unique_ptr<QTemporaryDir> temp_;
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // SANE reads its configuration from a folder of this run only (empty unless a test puts
    // the test scanners there), so no scanner of the machine is ever found or used.
    const QTemporaryDir sane(QDir::tempPath() + "/kalvo-test-sane-XXXXXX");
    qputenv("SANE_CONFIG_DIR", sane.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvo");
    ::testing::InitGoogleTest(&argc, argv);
    ui::TestHooks::activate([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    // Appended after the default printer, so its end check runs before the result is printed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookListener);
    return RUN_ALL_TESTS();
}
