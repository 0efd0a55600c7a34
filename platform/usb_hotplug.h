#pragma once
// Device-interface notifications on Linux: libusb hot-plug for vendor 0x264A,
// turned into one Windows-form device path per interface (and per HID
// top-level collection) of a device that arrives or leaves.
#include "platform/usb_interface_paths.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace kv {

class UsbHotplug : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kVendorId = 0x264A;

    // sysRoot: where the sysfs tree is read for the HID collections.
    explicit UsbHotplug(QObject *parent = nullptr, const QString &sysRoot = QStringLiteral("/sys"));
    ~UsbHotplug() override;

    // Starts watching; devices present now are remembered (so their removal is
    // reported) but not announced. False when libusb has no hot-plug here.
    bool start();
    void stop();
    bool isRunning() const;

signals:
    void deviceInterfaceArrived(const QString &path);
    void deviceInterfaceRemoved(const QString &path);

private:
    struct Shared;
    struct Pending {
        UsbDeviceInterfaces device;
        int attempts = 0;
    };
    static quint32 keyOf(const UsbDeviceInterfaces &device);
    void deviceArrived(const UsbDeviceInterfaces &device, bool present);
    void deviceLeft(quint32 key);
    void resolve(quint32 key, bool announce);

    QString m_sysRoot;
    std::shared_ptr<Shared> m_shared;
    QHash<quint32, QStringList> m_paths;     // paths of the devices seen, by bus and address
    QHash<quint32, Pending> m_pending;       // arrivals waiting for the HID driver
};

} // namespace kv
