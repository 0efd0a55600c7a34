/*
 * Turns a host-form interface path into a backend device node and carries one feature report to or
 * from it. Both report methods go through open(), which looks the path up in a cached map, fills
 * the map on a miss and drops it when a node no longer opens. Listing the interfaces feeds the
 * same map. A mutex guards the map but is released before a device is opened or a report is sent.
 */
#include "devicelib/ifvantyx/hidbackendport.h"

#include "devicelib/hid/hidclient.h"

namespace ifvantyx {

HidBackendPort::HidBackendPort(std::shared_ptr<kvhid::HidBackend> backend)
    : m_backend(std::move(backend))
{
}

// The caller must hold m_mutex, which is not recursive, and must have checked m_backend; open()
// does both.
void HidBackendPort::refresh()
{
    m_nodes.clear();
    const std::vector<kvhid::HidInterfaceInfo> nodes = m_backend->enumerate();
    // A report may go to any of the three classes, so all are mapped; if a path turns up twice,
    // the later class overwrites the earlier entry.
    for (CHidClient::InterfaceClass c : {CHidClient::InterfaceClass::Hid,
                                         CHidClient::InterfaceClass::Mouse,
                                         CHidClient::InterfaceClass::Keyboard}) {
        for (const kvhid::HidInterfaceEntry &entry : kvhid::expandInterfaces(nodes, c))
            m_nodes[entry.path] = entry.info->osPath;
    }
}

std::unique_ptr<kvhid::HidDevice> HidBackendPort::open(const std::wstring &path)
{
    if (!m_backend || path.empty())
        return nullptr;
    // The node name is copied out so that the lock can end before the device is opened.
    std::string node;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_nodes.find(path);
        if (it == m_nodes.end()) {
            // A miss costs one enumeration; a path still unknown after it ends as OpenFailed in
            // the callers.
            refresh();
            it = m_nodes.find(path);
            if (it == m_nodes.end())
                return nullptr;
        }
        node = it->second;
    }
    std::unique_ptr<kvhid::HidDevice> device = m_backend->open(node);
    if (!device) {
        // The node may have gone; forget the map so the next report looks again.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nodes.clear();
    }
    return device;
}

HidStatus HidBackendPort::setFeature(const std::wstring &path, const std::uint8_t *data,
                                     std::size_t length)
{
    std::unique_ptr<kvhid::HidDevice> device = open(path);
    if (!device)
        return HidStatus::OpenFailed;
    // A negative result means failure; any other byte count is Ok, and the device closes when the
    // pointer goes out of scope.
    return device->sendFeatureReport(data, length) < 0 ? HidStatus::CallFailed : HidStatus::Ok;
}

HidStatus HidBackendPort::getFeature(const std::wstring &path, std::uint8_t *data,
                                     std::size_t length)
{
    std::unique_ptr<kvhid::HidDevice> device = open(path);
    if (!device)
        return HidStatus::OpenFailed;
    return device->getFeatureReport(data, length) < 0 ? HidStatus::CallFailed : HidStatus::Ok;
}

std::vector<VantyxHidInterface> HidBackendPort::hidInterfaces()
{
    std::vector<VantyxHidInterface> out;
    if (!m_backend)
        return out;
    // The enumeration runs before the lock is taken, so a sender thread looking up its path does
    // not wait for it.
    const std::vector<kvhid::HidInterfaceInfo> nodes = m_backend->enumerate();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const kvhid::HidInterfaceEntry &entry :
         kvhid::expandInterfaces(nodes, CHidClient::InterfaceClass::Hid)) {
        VantyxHidInterface hid;
        hid.path = entry.path;
        hid.vendorId = entry.info->vendorId;
        hid.productId = entry.info->productId;
        hid.release = entry.info->release;
        hid.usagePage = entry.caps.usagePage;
        hid.usage = entry.caps.usage;
        hid.product = entry.info->product;
        hid.manufacturer = entry.info->manufacturer;
        hid.serial = entry.info->serial;
        // Entries are added or replaced without clearing the map, so mouse and keyboard paths
        // found by refresh() remain.
        m_nodes[entry.path] = entry.info->osPath;
        out.push_back(std::move(hid));
    }
    return out;
}

} // namespace ifvantyx
