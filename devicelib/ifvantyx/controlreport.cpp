/*
 * Builds and recognises the byte layouts exchanged with the device. Requests carry a code in byte
 * 1 and the address in bytes 2 and 3; replies have a status and a kind first, which moves the
 * address to bytes 3 and 4 and the data to byte 5. The functions keep no state.
 */
#include "devicelib/ifvantyx/controlreport.h"

#include <algorithm>

namespace ifvantyx {

namespace {

// The address goes low byte first, so 0x2801 becomes 01 28; higher bits are dropped. Bytes not set
// here or by the caller stay zero.
ControlReport request(std::uint8_t reportId, std::uint8_t code, int address)
{
    ControlReport report{};
    report[0] = reportId;
    report[1] = code;
    report[2] = static_cast<std::uint8_t>(address & 0xFF);
    report[3] = static_cast<std::uint8_t>((address >> 8) & 0xFF);
    return report;
}

// Comparing the address keeps a reply to another request from being taken for this one.
bool replyFor(const ControlReport &reply, std::uint8_t kind, int address)
{
    return reply[1] == kStatusDone && reply[2] == kind
           && reply[3] == static_cast<std::uint8_t>(address & 0xFF)
           && reply[4] == static_cast<std::uint8_t>((address >> 8) & 0xFF);
}

} // namespace

ControlReport makeReadByteRequest(std::uint8_t reportId, int address)
{
    return request(reportId, kRequestReadByte, address);
}

ControlReport makeWriteByteRequest(std::uint8_t reportId, int address, std::uint8_t value)
{
    ControlReport report = request(reportId, kRequestWriteByte, address);
    report[4] = value;
    return report;
}

ControlReport makeReadDoubleWordRequest(std::uint8_t reportId, int address)
{
    return request(reportId, kRequestReadDoubleWord, address);
}

ControlReport makeWriteDoubleWordRequest(std::uint8_t reportId, int address,
                                         const std::uint8_t data[4])
{
    ControlReport report = request(reportId, kRequestWriteDoubleWord, address);
    std::copy(data, data + 4, report.begin() + 4);
    return report;
}

ControlReport makeCommand(std::uint8_t reportId, std::uint8_t subCommand, std::uint8_t p1,
                          std::uint8_t p2, std::uint8_t p3, std::uint8_t p4, std::uint8_t p5)
{
    return ControlReport{reportId, kRequestCommand, subCommand, p1, p2, p3, p4, p5, 0x00};
}

ControlReport makeReplyBuffer(std::uint8_t reportId)
{
    ControlReport reply;
    // 0xFF in byte 1 equals kStatusNothing, so an untouched buffer counts as pending.
    reply.fill(0xFF);
    reply[0] = reportId;
    return reply;
}

bool replyPending(const ControlReport &reply)
{
    return reply[1] == kStatusBusy || reply[1] == kStatusNothing;
}

bool isDataReplyFor(const ControlReport &reply, int address)
{
    return replyFor(reply, kReplyData, address);
}

bool isAcknowledgeFor(const ControlReport &reply, int address)
{
    return replyFor(reply, kReplyAcknowledge, address);
}

// Adding the checksum to the data gives zero in 8 bits: 01 02 03 sums to 6 and yields 0xFA. A sum
// of zero yields 0x00.
std::uint8_t frameChecksum(const std::uint8_t *data, int length)
{
    unsigned sum = 0;
    for (int i = 0; i < length; ++i)
        sum += data[i];
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

std::vector<std::uint8_t> buildLedFrame(const VantyxTypeInfo &type, const std::uint8_t *data,
                                        int length)
{
    const int n = type.frameDataBytes;
    if (length < 0 || length > n || (length > 0 && data == nullptr))
        return {};
    // The type must have frameBytesSent of at least n + 4, since the header and n data bytes are
    // accessed without a check.
    std::vector<std::uint8_t> report(static_cast<std::size_t>(type.frameBytesSent), 0);
    report[0] = type.frameReportId;
    report[1] = 0x00;
    report[2] = static_cast<std::uint8_t>(n);
    std::copy(data, data + length, report.begin() + 4);
    // Computed after the copy. It spans all n bytes, but the zero fill adds nothing to the sum.
    report[3] = frameChecksum(report.data() + 4, n);
    return report;
}

} // namespace ifvantyx
