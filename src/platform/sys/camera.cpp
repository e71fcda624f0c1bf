/*
 * Drives one capture device at a time, either a real camera or a test device, behind the same
 * calls. connectDevice fills the private state, setPreview starts the frames, and the sink's
 * callback stores each frame and announces it. Test devices have no callback: their frame is made
 * inside setPreview and setFormat. disconnectDevice returns everything to the empty state and also
 * runs before each new connection and on destruction.
 */
#include "platform/sys/camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QClipboard>
#include <QGuiApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>

namespace sys {

namespace {

// Shared by all cameras. nullopt means the system's devices; an empty list means that there are
// none.
std::optional<QList<Camera::TestDevice>> &testDevices() {
    static std::optional<QList<Camera::TestDevice>> devices;
    return devices;
}

QList<QCameraDevice> systemDevices() {
    QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const QCameraDevice first = QMediaDevices::defaultVideoInput();
    const qsizetype at = devices.indexOf(first);
    // -1 (not listed) and 0 (already first) both need no move.
    if (at > 0) devices.move(at, 0);
    return devices;
}

QImage testFrame(const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x60, 0x80, 0xA0));
    return image;
}

} // namespace

struct Camera::Private {
    // A test device, or the system's camera with its capture session.
    std::optional<TestDevice> test;
    // Set last when connecting, as isConnected() takes it for a live device.
    std::unique_ptr<QCamera> camera;
    std::unique_ptr<QMediaCaptureSession> session;
    std::unique_ptr<QVideoSink> sink;
    // One entry per resolution, in the order formats() returns, so one index serves both lists.
    QList<QCameraFormat> cameraFormats;
    QSize size;
    bool previewing = false;
    QImage frame;
};

QStringList Camera::deviceNames() {
    QStringList names;
    if (testDevices()) {
        for (const TestDevice &t : *testDevices())
            names << t.name;
        return names;
    }
    for (const QCameraDevice &device : systemDevices())
        names << device.description();
    return names;
}

Camera::Camera(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}

Camera::~Camera() {
    disconnectDevice();
}

bool Camera::connectDevice(int index) {
    // The old device goes first, so a failed connection leaves none connected.
    disconnectDevice();
    if (testDevices()) {
        if (index < 0 || index >= testDevices()->size()) return false;
        const TestDevice &t = testDevices()->at(index);
        if (!t.connects || t.formats.isEmpty()) return false;
        d->test = t;
        d->size = t.formats.first();
        return true;
    }
    const QList<QCameraDevice> devices = systemDevices();
    if (index < 0 || index >= devices.size()) return false;
    // Held locally until all is set up; an early return destroys it.
    auto camera = std::make_unique<QCamera>(devices.at(index));
    if (camera->error() != QCamera::NoError) return false;
    d->session = std::make_unique<QMediaCaptureSession>();
    d->sink = std::make_unique<QVideoSink>();
    d->session->setCamera(camera.get());
    d->session->setVideoSink(d->sink.get());
    for (const QCameraFormat &f : devices.at(index).videoFormats()) {
        // Cameras may list a resolution several times with other pixel formats or rates; the first
        // one is kept.
        const bool known =
            std::any_of(d->cameraFormats.begin(), d->cameraFormats.end(),
                        [&](const QCameraFormat &k) { return k.resolution() == f.resolution(); });
        if (!known) d->cameraFormats << f;
    }
    d->size = camera->cameraFormat().resolution();
    connect(d->sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &f) {
        // A frame may still arrive after the preview stops.
        if (!d->previewing) return;
        d->frame = f.toImage();
        // The delivered size wins over the requested one, and listeners hear of it before the
        // frame itself.
        if (d->frame.size() != d->size && !d->frame.isNull()) {
            d->size = d->frame.size();
            emit frameSizeChanged();
        }
        emit frameChanged();
    });
    d->camera = std::move(camera);
    return true;
}

void Camera::disconnectDevice() {
    // Must come first: once the camera is reset, setPreview would return early and the flag would
    // stay set.
    setPreview(false);
    d->session.reset();
    d->sink.reset();
    d->camera.reset();
    d->test.reset();
    d->cameraFormats.clear();
    d->size = {};
    d->frame = {};
}

bool Camera::isConnected() const {
    return d->test || d->camera;
}

QList<QSize> Camera::formats() const {
    if (d->test) return d->test->formats;
    QList<QSize> sizes;
    for (const QCameraFormat &f : d->cameraFormats)
        sizes << f.resolution();
    return sizes;
}

bool Camera::setFormat(int index) {
    const QList<QSize> sizes = formats();
    if (index < 0 || index >= sizes.size()) return false;
    if (d->camera) d->camera->setCameraFormat(d->cameraFormats.at(index));
    const bool changed = d->size != sizes.at(index);
    d->size = sizes.at(index);
    // The new frame is in place before either signal, so a listener that calls frame() gets the
    // new size.
    if (d->test && d->previewing) d->frame = testFrame(d->size);
    if (changed) emit frameSizeChanged();
    if (d->test && d->previewing) emit frameChanged();
    return true;
}

QSize Camera::frameSize() const {
    return d->size.isValid() ? d->size : QSize(320, 240);
}

void Camera::setPreview(bool on) {
    // Without a device this does nothing, so a preview cannot be switched on ahead of connecting.
    if (on == d->previewing || !isConnected()) return;
    d->previewing = on;
    if (d->camera) {
        if (on)
            d->camera->start();
        else
            d->camera->stop();
    } else if (on) {
        // The signal is sent before setPreview returns, so listeners must be connected beforehand.
        d->frame = testFrame(d->size);
        emit frameChanged();
    }
}

bool Camera::isPreviewing() const {
    return d->previewing;
}

QImage Camera::frame() const {
    return d->frame;
}

bool Camera::copyFrame() const {
    if (d->frame.isNull()) return false;
    QGuiApplication::clipboard()->setImage(d->frame);
    return true;
}

void Camera::setTestDevices(std::optional<QList<TestDevice>> devices) {
    testDevices() = std::move(devices);
}

} // namespace sys
