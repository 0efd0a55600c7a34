// The real HID backend: hidapi over hidraw, report descriptors from sysfs,
// hot-plug events from a libudev monitor.
#pragma once

#include "devicelib/hid/hidbackend.h"

#include <string>

namespace kvhid {

class HidapiBackend : public HidBackend {
public:
    // sysfsRoot is where "<node>/device/report_descriptor" is looked up.
    explicit HidapiBackend(std::string sysfsRoot = "/sys/class/hidraw");
    ~HidapiBackend() override;

    bool init() override;
    std::vector<HidInterfaceInfo> enumerate() override;
    std::unique_ptr<HidDevice> open(const std::string &osPath) override;
    std::unique_ptr<HidHotplugWatch> watchHotplug(std::function<void()> changed) override;

private:
    std::vector<HidCollectionCaps> readCollections(const std::string &osPath) const;

    std::string m_sysfsRoot;
    bool m_initialised = false;
};

} // namespace kvhid
