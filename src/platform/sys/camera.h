#pragma once
// Video capture over Qt Multimedia: lists the capture devices, connects one, previews its
// frames, offers its frame sizes and copies the current frame to the clipboard.
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>

namespace sys {

class Camera : public QObject {
    Q_OBJECT

public:
    // Descriptions of the capture devices, the system's default first; empty when none.
    static QStringList deviceNames();

    explicit Camera(QObject *parent = nullptr);
    ~Camera() override;

    // Connects the device at that index of deviceNames(); false when it cannot be used.
    bool connectDevice(int index);
    void disconnectDevice();
    bool isConnected() const;

    // The frame sizes the device offers, and the one in use. Choosing one keeps the preview
    // running; frameSizeChanged() follows when the size changes.
    QList<QSize> formats() const;
    bool setFormat(int index);
    QSize frameSize() const;

    // Starts or stops the frames; each new one is announced by frameChanged().
    void setPreview(bool on);
    bool isPreviewing() const;
    // The last frame; null when none came yet.
    QImage frame() const;
    // Puts the last frame on the clipboard; false (clipboard untouched) when there is none.
    bool copyFrame() const;

    // Test seam: devices that stand in for the system's. Each delivers one plain frame of its
    // current size as soon as its preview starts or its size changes. nullopt: the system's.
    struct TestDevice {
        QString name;
        QList<QSize> formats{QSize(320, 240)};
        bool connects = true;
    };
    static void setTestDevices(std::optional<QList<TestDevice>> devices);

signals:
    void frameChanged();
    void frameSizeChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sys
