#pragma once
// Launch keys: tells the devices to send their vendor reports, and turns a report
// 03 A5 00 k (k = 0..4) from a known device into the start of the program stored
// for that device and key.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devicelib/ifvantyx/ifvantyx.h"
#include "devicelib/ifvantyx/launchkeystore.h"
#include "devicelib/ifvantyx/vantyxhidport.h"

namespace ifvantyx {

struct TableDevice
{
    std::wstring path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// Which input the host's window asked for. There is no window-level raw input on
// Linux: the host reads the reports and passes them to processInfoReport, and this
// record only keeps what was asked.
struct RawInputRegistration
{
    void *window = nullptr;
    bool ledCollection = false; // usage page 0x0008, usage 0x004B
    bool mice = false;          // usage page 0x0001, usage 0x0002
};

class CLaunchKeyMonitor
{
public:
    static constexpr int kKeptDevices = 5;
    using ProgramStarter = std::function<bool(const QString &path)>;

    CLaunchKeyMonitor(std::shared_ptr<VantyxHidPort> port, PauseFunction pause,
                      LaunchKeyStore store = LaunchKeyStore(),
                      ProgramStarter starter = ProgramStarter());

    // monitorInfoReport: on registers the window and tells every device to report;
    // off tells them to stop and keeps the window registered for the LED collection.
    int monitor(void *window, int on, const std::vector<TableDevice> &devices);

    // processInfoReport: the address of the last report copy for HID input from a
    // kept device (from any device while none are kept), else 0.
    std::intptr_t processInfoReport(const IfVantyxRawInput *input);

    const RawInputRegistration &registration() const { return m_registration; }
    int keptCount() const { return m_keptCount; }

private:
    void tellDevices(std::uint8_t on, const std::vector<TableDevice> &devices);
    bool matches(const IfVantyxRawInput &input);
    void handleReport(const std::uint8_t *report, std::size_t size);
    int registerInput(void *window, bool withMice);

    std::shared_ptr<VantyxHidPort> m_port;
    PauseFunction m_pause;
    LaunchKeyStore m_store;
    ProgramStarter m_starter;
    std::array<std::uint16_t, kKeptDevices> m_keptVids{};
    std::array<std::uint16_t, kKeptDevices> m_keptPids{};
    int m_keptCount = 0;
    int m_matchIndex = 0;
    bool m_haveCopy = false;
    std::vector<std::uint8_t> m_lastReport;
    RawInputRegistration m_registration;
};

} // namespace ifvantyx
