/*
 * Maps small integer handles to open hidapi devices and forwards the transport calls to them.
 * Enumerating and opening first go through ready, which starts hidapi on first use; an opened
 * device gets its handle from adopt, and later calls look it up with find. m_mutex guards the map
 * and the start-up flags, while GlobalsGuard covers the hidapi calls that touch its process-wide
 * state. Where both are held, m_mutex is taken first; taking them the other way round could
 * deadlock.
 */
#include "platform/hidapi_transport.h"

#include "lowlevel/hidapi_lock/hidapi_process_lock.h"

#include <hidapi/hidapi.h>

#include <QDebug>

namespace kv {

namespace {
// hidapi's process-wide state (its global error text, replaced without a lock
// by hid_init, hid_enumerate, hid_open*, hid_exit and read by hid_error(NULL))
// is shared with the device libraries loaded into the program: those calls go
// one at a time across all of them.
struct ProgramModule;
using GlobalsGuard = kvhidlock::HidapiGlobalGuard<ProgramModule>;
kvhidlock::HidapiProcessLock<ProgramModule> &hidapiGlobals()
{
    return kvhidlock::HidapiProcessLock<ProgramModule>::instance();
}

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}
} // namespace

HidapiTransport &HidapiTransport::instance()
{
    static HidapiTransport transport;
    return transport;
}

HidapiTransport::HidapiTransport() = default;

// Devices are closed before hid_exit, which runs only if hid_init succeeded.
HidapiTransport::~HidapiTransport()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &entry : m_devices)
        hid_close(entry.second);
    m_devices.clear();
    if (m_initialised) {
        GlobalsGuard globals(hidapiGlobals());
        hid_exit();
    }
}

// Starts hidapi at most once. A failure is remembered as well, so later calls return false at once
// without another try. Holding m_mutex throughout keeps two threads from both running hid_init.
bool HidapiTransport::ready()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_initialised && !m_initFailed) {
        int rc = -1;
        {
            GlobalsGuard globals(hidapiGlobals());
            rc = hid_init();
        }
        if (rc == 0) {
            m_initialised = true;
        } else {
            m_initFailed = true;
            qWarning() << "hid_init failed: HID devices are not available";
        }
    }
    return m_initialised;
}

// Numbers start at 1, as 0 is kNoHandle, and only count up, so a stale handle finds nothing
// instead of a device opened later. A null device, a failed open, uses up no number.
HidTransport::Handle HidapiTransport::adopt(hid_device_ *device)
{
    if (!device)
        return kNoHandle;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Handle handle = m_next++;
    m_devices[handle] = device;
    return handle;
}

// The lock ends with the lookup, so the returned pointer stays valid only while no other thread
// closes the same handle.
hid_device_ *HidapiTransport::find(Handle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_devices.find(handle);
    return it == m_devices.end() ? nullptr : it->second;
}

std::vector<HidDeviceInfo> HidapiTransport::enumerate(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceInfo> out;
    if (!ready())
        return out;
    GlobalsGuard globals(hidapiGlobals());
    hid_device_info *list = hid_enumerate(vendorId, productId);
    for (hid_device_info *info = list; info; info = info->next) {
        HidDeviceInfo entry;
        entry.path = QByteArray(info->path ? info->path : "");
        entry.vendorId = info->vendor_id;
        entry.productId = info->product_id;
        entry.interfaceNumber = info->interface_number;
        entry.usagePage = info->usage_page;
        entry.usage = info->usage;
        entry.serialNumber = fromWide(info->serial_number);
        entry.product = fromWide(info->product_string);
        out.push_back(entry);
    }
    // The entries hold their own copies of the path and strings, so the list can be freed here.
    hid_free_enumeration(list);
    return out;
}

HidTransport::Handle HidapiTransport::open(uint16_t vendorId, uint16_t productId)
{
    if (!ready())
        return kNoHandle;
    hid_device_ *device = nullptr;
    {
        // The guard's block ends before adopt takes m_mutex, which keeps to the lock order.
        GlobalsGuard globals(hidapiGlobals());
        device = hid_open(vendorId, productId, nullptr);
    }
    return adopt(device);
}

HidTransport::Handle HidapiTransport::openPath(const QByteArray &path)
{
    if (!ready() || path.isEmpty())
        return kNoHandle;
    hid_device_ *device = nullptr;
    {
        GlobalsGuard globals(hidapiGlobals());
        device = hid_open_path(path.constData());
    }
    return adopt(device);
}

int HidapiTransport::write(Handle handle, const unsigned char *data, std::size_t length)
{
    hid_device_ *device = find(handle);
    if (!device || !data || length == 0)
        return -1;
    return hid_write(device, data, length);
}

int HidapiTransport::read(Handle handle, unsigned char *data, std::size_t length, int timeoutMs)
{
    hid_device_ *device = find(handle);
    if (!device || !data || length == 0)
        return -1;
    // A negative time-out would block for ever; the program always waits a finite time.
    return hid_read_timeout(device, data, length, timeoutMs < 0 ? 0 : timeoutMs);
}

void HidapiTransport::close(Handle handle)
{
    hid_device_ *device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_devices.find(handle);
        if (it == m_devices.end())
            return;
        device = it->second;
        // Erasing under the lock before hid_close makes a second close of the same handle return
        // early, so a device is closed once. The close itself runs without holding up other
        // handles.
        m_devices.erase(it);
    }
    hid_close(device);
}

QString HidapiTransport::lastError(Handle handle)
{
    hid_device_ *device = find(handle);
    // kNoHandle is never in the map, so it passes this test and reaches the process-wide text
    // below; any other unknown handle stops here.
    if (handle != kNoHandle && !device)
        return QStringLiteral("not open");
    if (device)
        return fromWide(hid_error(device));
    // The process-wide text: copied while no other module can replace it.
    GlobalsGuard globals(hidapiGlobals());
    return fromWide(hid_error(nullptr));
}

} // namespace kv
