#pragma once
// The 9-byte control reports of the older device family and the LED frame report.
// Byte 0 of every control report is the report id (0x00 on mouse-class interfaces,
// 0x0C on keyboard-class ones); replies carry the same id in byte 0 and a status in
// byte 1.

#include <array>
#include <cstdint>
#include <vector>

#include "devicelib/ifvantyx/vantyxtypes.h"

namespace ifvantyx {

inline constexpr int kControlReportLength = 9;
using ControlReport = std::array<std::uint8_t, kControlReportLength>;

enum ControlRequest : std::uint8_t {
    kRequestReadByte = 0xDF,
    kRequestWriteByte = 0xDE,
    kRequestReadDoubleWord = 0xDD,
    kRequestWriteDoubleWord = 0xDC,
    kRequestCommand = 0xC4,
};

enum ReplyStatus : std::uint8_t {
    kStatusDone = 0xB0,
    kStatusBusy = 0xB1,     // no answer yet
    kStatusNothing = 0xFF,  // no answer yet (the buffer as it was filled)
};

enum ReplyKind : std::uint8_t {
    kReplyData = 0xC0,       // read byte / read double word
    kReplyAcknowledge = 0xC1 // write byte / write double word
};

// Command sub-codes used by the library.
enum CommandCode : std::uint8_t {
    kCommandActivateFeatures = 0x00,
    kCommandReboot = 0x01,
    kCommandHostControl = 0x03,
    kCommandInfoReports = 0x06,
    kCommandSetProfile = 0x07,
    kCommandLedSetting = 0x0F,
};

ControlReport makeReadByteRequest(std::uint8_t reportId, int address);
ControlReport makeWriteByteRequest(std::uint8_t reportId, int address, std::uint8_t value);
ControlReport makeReadDoubleWordRequest(std::uint8_t reportId, int address);
ControlReport makeWriteDoubleWordRequest(std::uint8_t reportId, int address,
                                         const std::uint8_t data[4]);
ControlReport makeCommand(std::uint8_t reportId, std::uint8_t subCommand, std::uint8_t p1 = 0,
                          std::uint8_t p2 = 0, std::uint8_t p3 = 0, std::uint8_t p4 = 0,
                          std::uint8_t p5 = 0);

// The buffer a reply is read into: every byte 0xFF, the report id in byte 0.
ControlReport makeReplyBuffer(std::uint8_t reportId);

// True while the device has not answered yet.
bool replyPending(const ControlReport &reply);
// B0 C0 lo hi ...: the data reply for this address.
bool isDataReplyFor(const ControlReport &reply, int address);
// B0 C1 lo hi: the acknowledgement of a write at this address.
bool isAcknowledgeFor(const ControlReport &reply, int address);

// The LED frame report of one device type: report id, 0x00, n, checksum, then the
// caller's bytes zero-filled to n, sent with the type's length. Empty when the data
// does not fit (length above n, negative, or data missing with a positive length).
std::vector<std::uint8_t> buildLedFrame(const VantyxTypeInfo &type, const std::uint8_t *data,
                                        int length);

// Two's complement of the 8-bit sum.
std::uint8_t frameChecksum(const std::uint8_t *data, int length);

} // namespace ifvantyx
