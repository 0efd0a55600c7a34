#include "devicelib/hid/hidapibackend.h"

#include "lowlevel/hidapi_lock/hidapi_process_lock.h"
#include "devicelib/hid/reportdescriptor.h"

#include <hidapi/hidapi.h>
#include <libudev.h>
#include <poll.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace kvhid {
namespace {

// hidapi keeps one process-wide error text that hid_init, hid_enumerate,
// hid_open_path and hid_exit replace without a lock: those calls go one at a
// time, across every module of the process that uses hidapi.
struct DeviceLibraryModule;
using GlobalsGuard = kvhidlock::HidapiGlobalGuard<DeviceLibraryModule>;
kvhidlock::HidapiProcessLock<DeviceLibraryModule> &hidapiGlobals()
{
    return kvhidlock::HidapiProcessLock<DeviceLibraryModule>::instance();
}

std::wstring fromHidapi(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

class HidapiDevice : public HidDevice {
public:
    explicit HidapiDevice(hid_device *device) : m_device(device) {}
    ~HidapiDevice() override { hid_close(m_device); }

    int sendFeatureReport(const uint8_t *data, size_t length) override
    {
        return hid_send_feature_report(m_device, data, length);
    }
    int getFeatureReport(uint8_t *data, size_t length) override
    {
        return hid_get_feature_report(m_device, data, length);
    }
    int readInput(uint8_t *data, size_t length, int timeoutMs) override
    {
        return hid_read_timeout(m_device, data, length, timeoutMs);
    }
    bool getString(HidString kind, std::wstring &out) override
    {
        wchar_t buffer[128] = {};
        int rc = -1;
        switch (kind) {
        case HidString::Product: rc = hid_get_product_string(m_device, buffer, 127); break;
        case HidString::Manufacturer: rc = hid_get_manufacturer_string(m_device, buffer, 127); break;
        case HidString::Serial: rc = hid_get_serial_number_string(m_device, buffer, 127); break;
        }
        if (rc != 0 || buffer[0] == 0)
            return false;
        out = buffer;
        return true;
    }

private:
    hid_device *m_device;
};

// A libudev monitor on the hidraw subsystem, read by a thread of its own. The
// thread shares its state with the watch, so that a watch ended from within its
// own callback lets the thread finish on its own instead of joining itself.
class UdevHotplugWatch : public HidHotplugWatch {
public:
    static std::unique_ptr<UdevHotplugWatch> create(std::function<void()> changed)
    {
        udev *context = udev_new();
        if (!context)
            return nullptr;
        udev_monitor *monitor = udev_monitor_new_from_netlink(context, "udev");
        if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
            || udev_monitor_enable_receiving(monitor) < 0) {
            if (monitor)
                udev_monitor_unref(monitor);
            udev_unref(context);
            return nullptr;
        }
        auto state = std::make_shared<State>(context, monitor, std::move(changed));
        return std::unique_ptr<UdevHotplugWatch>(new UdevHotplugWatch(std::move(state)));
    }

    ~UdevHotplugWatch() override
    {
        m_state->stop = true;
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

private:
    struct State {
        State(udev *c, udev_monitor *m, std::function<void()> f) : context(c), monitor(m), changed(std::move(f)) {}
        ~State()
        {
            udev_monitor_unref(monitor);
            udev_unref(context);
        }
        udev *context;
        udev_monitor *monitor;
        std::function<void()> changed;
        std::atomic<bool> stop{false};
    };

    explicit UdevHotplugWatch(std::shared_ptr<State> state) : m_state(std::move(state))
    {
        m_thread = std::thread([state = m_state] { run(*state); });
    }

    static void run(State &state)
    {
        pollfd fd{udev_monitor_get_fd(state.monitor), POLLIN, 0};
        while (!state.stop) {
            // A finite wait so that the watch can end the thread.
            if (poll(&fd, 1, 200) <= 0)
                continue;
            udev_device *device = udev_monitor_receive_device(state.monitor);
            if (!device)
                continue;
            udev_device_unref(device);
            if (!state.stop)
                state.changed();
        }
    }

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

std::string nodeName(const std::string &osPath)
{
    const size_t slash = osPath.rfind('/');
    return slash == std::string::npos ? osPath : osPath.substr(slash + 1);
}

} // namespace

HidapiBackend::HidapiBackend(std::string sysfsRoot) : m_sysfsRoot(std::move(sysfsRoot)) {}

HidapiBackend::~HidapiBackend()
{
    // Frees hidapi's process-wide error text (kept after an enumeration that
    // found nothing). Other users in the process are not disturbed: hidapi
    // initialises itself again on their next call.
    if (m_initialised) {
        GlobalsGuard lock(hidapiGlobals());
        hid_exit();
    }
}

bool HidapiBackend::init()
{
    GlobalsGuard lock(hidapiGlobals());
    if (!m_initialised)
        m_initialised = hid_init() == 0;
    return m_initialised;
}

std::vector<HidCollectionCaps> HidapiBackend::readCollections(const std::string &osPath) const
{
    std::ifstream file(m_sysfsRoot + "/" + nodeName(osPath) + "/device/report_descriptor",
                       std::ios::binary);
    if (!file)
        return {};
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parseReportDescriptor(bytes.data(), bytes.size());
}

std::vector<HidInterfaceInfo> HidapiBackend::enumerate()
{
    std::vector<HidInterfaceInfo> result;
    if (!init())
        return result;
    std::unique_lock<kvhidlock::HidapiProcessLock<DeviceLibraryModule>> lock(hidapiGlobals());
    hid_device_info *list = hid_enumerate(0, 0);
    // hidapi lists one entry per top-level usage of a node, all with the node's
    // path: fold them into one interface per node, keeping the first-seen order.
    std::map<std::string, size_t> byPath;
    for (hid_device_info *entry = list; entry; entry = entry->next) {
        if (!entry->path)
            continue;
        const std::string path = entry->path;
        auto found = byPath.find(path);
        if (found == byPath.end()) {
            HidInterfaceInfo info;
            info.osPath = path;
            info.vendorId = entry->vendor_id;
            info.productId = entry->product_id;
            info.release = entry->release_number;
            info.manufacturer = fromHidapi(entry->manufacturer_string);
            info.product = fromHidapi(entry->product_string);
            info.serial = fromHidapi(entry->serial_number);
            info.interfaceNumber = entry->interface_number;
            byPath.emplace(path, result.size());
            result.push_back(std::move(info));
            found = byPath.find(path);
        }
        HidInterfaceInfo &info = result[found->second];
        bool seen = false;
        for (const HidCollectionCaps &c : info.collections)
            seen = seen || (c.usagePage == entry->usage_page && c.usage == entry->usage);
        if (!seen) {
            HidCollectionCaps caps;
            caps.usagePage = entry->usage_page;
            caps.usage = entry->usage;
            info.collections.push_back(caps);
        }
    }
    hid_free_enumeration(list);
    lock.unlock();
    // The descriptor, where readable, is the full account of the collections.
    for (HidInterfaceInfo &info : result) {
        std::vector<HidCollectionCaps> parsed = readCollections(info.osPath);
        if (!parsed.empty())
            info.collections = std::move(parsed);
    }
    return result;
}

std::unique_ptr<HidDevice> HidapiBackend::open(const std::string &osPath)
{
    if (!init())
        return nullptr;
    hid_device *device = nullptr;
    {
        GlobalsGuard lock(hidapiGlobals());
        device = hid_open_path(osPath.c_str());
    }
    if (!device)
        return nullptr;
    return std::make_unique<HidapiDevice>(device);
}

std::unique_ptr<HidHotplugWatch> HidapiBackend::watchHotplug(std::function<void()> changed)
{
    return UdevHotplugWatch::create(std::move(changed));
}

std::shared_ptr<HidBackend> defaultHidBackend()
{
    static std::mutex mutex;
    static std::weak_ptr<HidBackend> shared;
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<HidBackend> backend = shared.lock();
    if (!backend) {
        backend = std::make_shared<HidapiBackend>();
        shared = backend;
    }
    return backend;
}

} // namespace kvhid
