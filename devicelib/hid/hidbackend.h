// The one seam between the device libraries and the operating system's HID layer.
//
// A backend lists the HID interfaces that are present (one entry per device
// node, with the top-level collections its report descriptor declares) and opens
// a node for feature and input reports. The real backend is hidapi over hidraw
// (hidapibackend.h); tests use the simulated devices of devicelib/hidfake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvhid {

// Capabilities of one top-level collection, as the report descriptor gives them.
// Report byte lengths include the report-id byte (one byte even when the
// descriptor declares no report ids), the way the host's HID class reports them.
struct HidCollectionCaps {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    int inputButtonCaps = 0;
    uint16_t inputReportByteLength = 0;
    uint16_t outputReportByteLength = 0;
    uint16_t featureReportByteLength = 0;
    bool known = false;   // false when the descriptor could not be read
};

struct HidInterfaceInfo {
    std::string osPath;            // node to open, e.g. "/dev/hidraw3"
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t release = 0;          // bcdDevice
    std::wstring manufacturer;     // empty when the device gives none
    std::wstring product;
    std::wstring serial;
    int interfaceNumber = -1;      // USB interface number, -1 when not USB
    std::vector<HidCollectionCaps> collections;   // top-level collections in order
};

enum class HidString { Product, Manufacturer, Serial };

class HidDevice {
public:
    virtual ~HidDevice() = default;
    // Each returns the number of bytes transferred (report id included), or -1.
    virtual int sendFeatureReport(const uint8_t *data, size_t length) = 0;
    virtual int getFeatureReport(uint8_t *data, size_t length) = 0;
    // Input report with a time-out in milliseconds: bytes read, 0 on time-out, -1 on error.
    virtual int readInput(uint8_t *data, size_t length, int timeoutMs) = 0;
    // false when the device does not give the string.
    virtual bool getString(HidString kind, std::wstring &out) = 0;
};

// Keeps a hot-plug watch alive; destroying it stops the watch.
class HidHotplugWatch {
public:
    virtual ~HidHotplugWatch() = default;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    virtual bool init() = 0;
    virtual std::vector<HidInterfaceInfo> enumerate() = 0;
    virtual std::unique_ptr<HidDevice> open(const std::string &osPath) = 0;
    // Calls changed (on a thread of the backend's choosing) whenever a HID node
    // appears or disappears. Null when hot-plug events cannot be had.
    virtual std::unique_ptr<HidHotplugWatch> watchHotplug(std::function<void()> changed) = 0;
};

// The process's real backend (hidapi over hidraw), created on first use.
std::shared_ptr<HidBackend> defaultHidBackend();

} // namespace kvhid
