// The mouse's feature-report protocol: 2110-byte reports on the vendor
// interface, the checksum, the commands of report 0x0C and the on-board
// address map.
#pragma once

#include "devicelib/hid/hidclient.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace kvmouse {

constexpr size_t kReportLength = 2110;
using Report = std::array<uint8_t, kReportLength>;

namespace report {
constexpr uint8_t kCommand = 0x0C;
constexpr uint8_t kProfile = 0x05;
constexpr uint8_t kMacro = 0x04;
constexpr uint8_t kColours = 0x0F;
constexpr uint8_t kFirmwareBlock = 0x0A;
constexpr uint8_t kAccepted = 0xB0;
} // namespace report

namespace address {
constexpr int kHandedness = 0x0000;
constexpr int kActiveProfile = 0x0019;
constexpr int kPreamble = 0x0080;
constexpr int kProfiles = 0x0100;
constexpr int kProfileStride = 0x900;
} // namespace address

// Pauses (milliseconds) that the protocol needs after a report.
namespace pause {
constexpr int kNone = -1;
constexpr int kCommitLoad = 500;
constexpr int kCommitDpi = 25;
constexpr int kCommitWrite = 700;
constexpr int kLedMode = 20;
constexpr int kBootMode = 10;
constexpr int kStatus = 25;
constexpr int kSelectProfile = 400;
constexpr int kStop = 20;
constexpr int kEndLoad = 20;
constexpr int kCalibrate = 20;
constexpr int kByte = 25;
constexpr int kProfileWrite = 600;
constexpr int kMacroWrite = 300;
constexpr int kRead = 5;
} // namespace pause

// Two's complement of the payload's sum: payload plus checksum sum to 0 mod 256.
uint8_t checksum(const uint8_t *payload, size_t length);

// Waits between reports; tests record the pauses instead of sleeping.
class MouseClock {
public:
    virtual ~MouseClock() = default;
    virtual void sleepMs(int milliseconds) = 0;
};

class SystemMouseClock : public MouseClock {
public:
    void sleepMs(int milliseconds) override;
};

// Sends and reads reports on an interface path, opening and closing it for each.
class MouseChannel {
public:
    MouseChannel(CHidClient &client, MouseClock &clock) : m_client(client), m_clock(clock) {}

    // Sends the bytes zero-filled to 2110 bytes, then pauses (none for pause::kNone).
    // false when the path cannot be opened or the report is refused.
    bool send(const std::wstring &path, const uint8_t *bytes, size_t length, int pauseMs);
    bool command(const std::wstring &path, std::initializer_list<uint8_t> bytes, int pauseMs);
    bool writeByte(const std::wstring &path, int address, uint8_t value);
    // Reads a 2110-byte feature report. On any failure the whole buffer is zero
    // with byte 0 = 0xFF, so that a caller testing byte 1 sees a refusal.
    Report read(const std::wstring &path, uint8_t reportId);
    // Sends a payload after its report header {id, b1, b2, checksum}.
    bool sendPayload(const std::wstring &path, uint8_t id, uint8_t b1, uint8_t b2, const uint8_t *payload,
                     size_t length, int pauseMs);

private:
    CHidClient &m_client;
    MouseClock &m_clock;
};

inline bool accepted(const Report &reply)
{
    return reply[1] == report::kAccepted;
}

} // namespace kvmouse
