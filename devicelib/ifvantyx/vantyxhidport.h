#pragma once
// The one HID seam of the older device library: feature reports on a device path
// (opened and closed by each call) and the list of present HID interfaces.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ifvantyx {

struct VantyxHidInterface
{
    std::wstring path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t release = 0;
    std::uint16_t usagePage = 0; // of the top-level collection
    std::uint16_t usage = 0;
    std::wstring product;
    std::wstring manufacturer;
    std::wstring serial;
};

enum class HidStatus {
    Ok,
    OpenFailed, // the path is empty or cannot be opened
    CallFailed, // opened, but the device refused the report
};

class VantyxHidPort
{
public:
    virtual ~VantyxHidPort() = default;
    // Opens the path for writing, sends the report (byte 0 the report id), closes.
    virtual HidStatus setFeature(const std::wstring &path, const std::uint8_t *data,
                                 std::size_t length) = 0;
    // Opens the path, reads the feature report whose id is in data[0], closes.
    virtual HidStatus getFeature(const std::wstring &path, std::uint8_t *data,
                                 std::size_t length) = 0;
    // Every present HID interface, one entry per top-level collection.
    virtual std::vector<VantyxHidInterface> hidInterfaces() = 0;
};

// Fixed pauses between attempts; tests replace it to run without waiting.
using PauseFunction = std::function<void(int milliseconds)>;
PauseFunction realPause();

} // namespace ifvantyx
