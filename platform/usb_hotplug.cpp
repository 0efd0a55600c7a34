/*
 * Watches one vendor's USB devices through libusb and reports their interface paths as signals.
 * The libusb callback copies what it needs from the device and posts it to the object's thread,
 * where an arrival waits in m_pending until resolve() has read its HID collections from sysfs or
 * has run out of attempts. Its paths then move to m_paths, from which deviceLeft() reports the
 * removal. The two hashes have no lock, so stop() belongs on the object's thread too; the state
 * shared with the callback lies in Shared, under its mutex.
 */
#include "platform/usb_hotplug.h"

#include "platform/libusb_transport.h"

#include <QDebug>
#include <QTimer>

#include <mutex>
#include <vector>

namespace kv {

namespace {
// The kernel binds the HID driver shortly after the device appears; wait for it
// this often and this many times before the paths go out without collections.
constexpr int kResolveIntervalMs = 100;
constexpr int kResolveAttempts = 10;

// Copies plain values out of the libusb device, so that the queued call does not depend on the
// device pointer after the callback returns. A failed query leaves the defaults in place, and
// without a configuration the interface list stays empty, which later yields no paths.
UsbDeviceInterfaces describe(libusb_device *device)
{
    UsbDeviceInterfaces out;
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) == LIBUSB_SUCCESS) {
        out.vendorId = descriptor.idVendor;
        out.productId = descriptor.idProduct;
    }
    out.busNumber = libusb_get_bus_number(device);
    out.address = libusb_get_device_address(device);
    uint8_t ports[8];
    // An error comes back as a negative number, so the loop adds nothing and usbSysfsDeviceDir()
    // searches by bus and device number instead.
    const int depth = libusb_get_port_numbers(device, ports, sizeof ports);
    for (int i = 0; i < depth; ++i)
        out.ports << ports[i];
    libusb_config_descriptor *config = nullptr;
    // A device that is not configured has no active descriptor; its first configuration stands in.
    if (libusb_get_active_config_descriptor(device, &config) != LIBUSB_SUCCESS
        && libusb_get_config_descriptor(device, 0, &config) != LIBUSB_SUCCESS)
        return out;
    out.configuration = config->bConfigurationValue;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface &iface = config->interface[i];
        if (iface.num_altsetting < 1)
            continue;
        UsbInterfaceInfo info;
        info.number = iface.altsetting[0].bInterfaceNumber;
        info.interfaceClass = iface.altsetting[0].bInterfaceClass;
        out.interfaces << info;
    }
    libusb_free_config_descriptor(config);
    return out;
}
} // namespace

// What the libusb event thread shares with the object: cleared under the lock
// before the object goes, so no callback posts to a deleted object.
struct UsbHotplug::Shared {
    std::mutex mutex;
    UsbHotplug *owner = nullptr;
    // True only while start() registers, which marks the arrivals reported then as devices that
    // were already present.
    bool enumerating = false;
    libusb_hotplug_callback_handle handle = 0;
    bool registered = false;

    static int LIBUSB_CALL callback(libusb_context *, libusb_device *device,
                                    libusb_hotplug_event event, void *data)
    {
        auto *shared = static_cast<Shared *>(data);
        UsbDeviceInterfaces info;
        if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED) {
            info = describe(device);
        } else {
            // Bus and address are all that keyOf() needs to find the entry made on arrival.
            info.busNumber = libusb_get_bus_number(device);
            info.address = libusb_get_device_address(device);
        }
        // Held until the call is posted: stop() has to wait for it, and once stop() has cleared
        // the owner nothing more is posted.
        std::lock_guard<std::mutex> lock(shared->mutex);
        UsbHotplug *owner = shared->owner;
        if (!owner)
            return 0;
        if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED) {
            const bool present = shared->enumerating;
            QMetaObject::invokeMethod(owner, [owner, info, present] { owner->deviceArrived(info, present); },
                                      Qt::QueuedConnection);
        } else {
            const quint32 key = keyOf(info);
            QMetaObject::invokeMethod(owner, [owner, key] { owner->deviceLeft(key); }, Qt::QueuedConnection);
        }
        // Any answer of 1 would make libusb drop the registration.
        return 0;
    }
};

UsbHotplug::UsbHotplug(QObject *parent, const QString &sysRoot)
    : QObject(parent), m_sysRoot(sysRoot), m_shared(std::make_shared<Shared>())
{
}

UsbHotplug::~UsbHotplug()
{
    stop();
    // A callback that libusb is running right now may still read the shared
    // part: it stays for the life of the process (one small record per watcher).
    static std::mutex keptMutex;
    static std::vector<std::shared_ptr<Shared>> kept;
    std::lock_guard<std::mutex> lock(keptMutex);
    // stop() has cleared the owner in this record, so a late callback finds null and returns.
    kept.push_back(m_shared);
}

quint32 UsbHotplug::keyOf(const UsbDeviceInterfaces &device)
{
    // Bus 1, address 12 gives 0x010C. The address fills the low 8 bits, so no two pairs share a
    // key.
    return (quint32(device.busNumber) << 8) | device.address;
}

bool UsbHotplug::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->registered;
}

bool UsbHotplug::start()
{
    if (isRunning())
        return true;
    LibusbTransport &transport = LibusbTransport::instance();
    libusb_context *context = transport.context();
    if (!context || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        qWarning() << "USB hot-plug is not available";
        return false;
    }
    {
        // Owner and flag must be set before registering, or the devices enumerated there would be
        // dropped. The lock must be free again by then, because the callback runs in this same
        // thread and takes the mutex, which is not recursive.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->owner = this;
        m_shared->enumerating = true;
    }
    // Devices present now are reported at once, in this thread.
    libusb_hotplug_callback_handle handle = 0;
    const int result = libusb_hotplug_register_callback(
        context,
        static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
        LIBUSB_HOTPLUG_ENUMERATE, kVendorId, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
        &Shared::callback, m_shared.get(), &handle);
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->enumerating = false;
        if (result != LIBUSB_SUCCESS) {
            m_shared->owner = nullptr;
        } else {
            m_shared->handle = handle;
            m_shared->registered = true;
        }
    }
    if (result != LIBUSB_SUCCESS) {
        qWarning() << "USB hot-plug registration failed" << libusb_error_name(result);
        return false;
    }
    // Taken only after a successful registration; stop() gives it back only when registered was
    // set, so the two calls stay paired.
    transport.acquireEventThread();
    return true;
}

void UsbHotplug::stop()
{
    bool wasRegistered = false;
    libusb_hotplug_callback_handle handle = 0;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->owner = nullptr;
        wasRegistered = m_shared->registered;
        handle = m_shared->handle;
        m_shared->registered = false;
    }
    if (!wasRegistered)
        return;
    LibusbTransport &transport = LibusbTransport::instance();
    // Called without the mutex, since a callback on the event thread may be waiting for it.
    libusb_hotplug_deregister_callback(transport.context(), handle);
    transport.releaseEventThread();
    m_pending.clear();
}

void UsbHotplug::deviceArrived(const UsbDeviceInterfaces &device, bool present)
{
    // The registration filters by vendor already, but a device whose descriptor could not be read
    // arrives here with vendor 0 and is left out.
    if (device.vendorId != kVendorId)
        return;
    const quint32 key = keyOf(device);
    // A device present at start has its HID driver bound already (or its
    // interface is claimed and the driver detached): one look is enough.
    m_pending.insert(key, Pending{device, present ? kResolveAttempts - 1 : 0});
    resolve(key, !present);
}

void UsbHotplug::resolve(quint32 key, bool announce)
{
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;  // left before its paths were known
    Pending &pending = it.value();
    const QString dir = usbSysfsDeviceDir(pending.device, m_sysRoot);
    bool complete = true;
    for (UsbInterfaceInfo &iface : pending.device.interfaces) {
        // Interfaces of other classes have no report descriptor to wait for, and a count found in
        // an earlier round is kept.
        if (iface.interfaceClass != LIBUSB_CLASS_HID || iface.collections > 0)
            continue;
        const QByteArray descriptor = usbInterfaceReportDescriptor(dir, pending.device, iface.number);
        if (descriptor.isEmpty())
            complete = false;
        else
            iface.collections = hidTopLevelCollections(descriptor);
    }
    if (!complete && ++pending.attempts < kResolveAttempts) {
        // The timer carries the key, not the entry: if the device leaves meanwhile, the next look
        // finds nothing and ends. With this object as context, the timer call is dropped when the
        // object goes.
        QTimer::singleShot(kResolveIntervalMs, this, [this, key, announce] { resolve(key, announce); });
        return;
    }
    const QStringList paths = windowsInterfacePaths(pending.device);
    // The reference pending points into this entry, so it may be erased only after the paths are
    // built.
    m_pending.erase(it);
    // Stored even when not announced, so that the removal of a device present at start is still
    // reported.
    m_paths.insert(key, paths);
    if (!announce)
        return;
    for (const QString &path : paths)
        emit deviceInterfaceArrived(path);
}

void UsbHotplug::deviceLeft(quint32 key)
{
    // A device that leaves while still pending was never announced; take() then finds no paths for
    // it and no removal is sent.
    m_pending.remove(key);
    const QStringList paths = m_paths.take(key);
    for (const QString &path : paths)
        emit deviceInterfaceRemoved(path);
}

} // namespace kv
