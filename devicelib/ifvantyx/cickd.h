#pragma once
// The device I/O object of the older device library: the control interface and
// report id in use, the selected device type, and the LED interfaces of the
// selected device. Every report opens and closes the device path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devicelib/ifvantyx/controlreport.h"
#include "devicelib/ifvantyx/vantyxhidport.h"

namespace ifvantyx {

struct LedInterface
{
    std::wstring path;
    std::wstring product;
    std::wstring manufacturer;
    std::wstring serial;
};

class CIcKD
{
public:
    static constexpr int kMaxLedInterfaces = 127;
    static constexpr std::uint8_t kMouseReportId = 0x00;
    static constexpr std::uint8_t kKeyboardReportId = 0x0C;

    CIcKD(std::shared_ptr<VantyxHidPort> port, PauseFunction pause);
    virtual ~CIcKD() = default;

    // Control path cleared, device type 0x5501, the given report id, length 9.
    void reset(std::uint8_t reportId);

    // Lists the LED interfaces (usage page 0x08, usage 0x4B) of vid:pid. With at
    // least one found: remembers vid and pid, LED selection 0, returns 1; else 0.
    int findLedInterfaces(std::uint16_t vid, std::uint16_t pid);

    // Device memory and commands over the control path (1 on success, else 0).
    int readByte(int address, int *value);
    int writeByte(int address, int value);
    int readDoubleWord(int address, std::uint8_t out[4]);
    int writeDoubleWord(int address, const std::uint8_t data[4]);
    int command(std::uint8_t subCommand, std::uint8_t p1 = 0, std::uint8_t p2 = 0,
                std::uint8_t p3 = 0, std::uint8_t p4 = 0, std::uint8_t p5 = 0);

    // Hands a built LED frame to the sender for the selected LED interface.
    int sendLedFrame(std::vector<std::uint8_t> report);

    const std::wstring &controlPath() const { return m_controlPath; }
    void setControlPath(const std::wstring &path) { m_controlPath = path; }
    int deviceType() const { return m_deviceType; }
    void setDeviceType(int type) { m_deviceType = type; }
    std::uint8_t reportId() const { return m_reportId; }
    void setReportId(std::uint8_t id) { m_reportId = id; }
    int reportLength() const { return kControlReportLength; }

    int ledCount() const { return static_cast<int>(m_leds.size()); }
    int ledSelection() const { return m_ledSelection; }
    void setLedSelection(int index) { m_ledSelection = index; }
    // Empty outside the list.
    std::wstring ledPath(int index) const;
    std::uint16_t vendorId() const { return m_vid; }
    std::uint16_t productId() const { return m_pid; }

    void pause(int milliseconds) const;

private:
    HidStatus send(const ControlReport &report);
    // Reads one reply into a buffer prepared with makeReplyBuffer; a failed read
    // leaves it as prepared, so it reads as "no answer yet".
    HidStatus readReply(ControlReport &reply);

    std::shared_ptr<VantyxHidPort> m_port;
    PauseFunction m_pause;
    std::wstring m_controlPath;
    int m_deviceType;
    std::vector<LedInterface> m_leds;
    int m_ledSelection = 0;
    std::uint16_t m_vid = 0;
    std::uint16_t m_pid = 0;
    std::uint8_t m_reportId = kMouseReportId;
};

} // namespace ifvantyx
