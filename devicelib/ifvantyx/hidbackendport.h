#pragma once
// The library's HID seam on the shared HID backend: interface paths in the host's
// form (as the device table holds them) are resolved to the backend's device
// nodes, and every report opens and closes the node.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devicelib/hid/hidbackend.h"
#include "devicelib/ifvantyx/vantyxhidport.h"

namespace ifvantyx {

class HidBackendPort : public VantyxHidPort
{
public:
    explicit HidBackendPort(std::shared_ptr<kvhid::HidBackend> backend);

    HidStatus setFeature(const std::wstring &path, const std::uint8_t *data,
                         std::size_t length) override;
    HidStatus getFeature(const std::wstring &path, std::uint8_t *data,
                         std::size_t length) override;
    std::vector<VantyxHidInterface> hidInterfaces() override;

private:
    std::unique_ptr<kvhid::HidDevice> open(const std::wstring &path);
    // Re-reads the present interfaces of every class into the path map.
    void refresh();

    std::shared_ptr<kvhid::HidBackend> m_backend;
    std::mutex m_mutex; // the LED sender thread shares the map
    std::map<std::wstring, std::string> m_nodes;
};

} // namespace ifvantyx
