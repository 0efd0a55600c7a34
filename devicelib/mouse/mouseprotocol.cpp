/*
 * Builds fixed-length feature reports and exchanges them with the mouse, opening and closing the
 * path each time. Commands and byte writes end in send, as do checksummed payloads; replies come
 * through read. Pauses follow inside these calls, so callers can issue reports back to back.
 */
#include "devicelib/mouse/mouseprotocol.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kvmouse {

// A sum of 0x1F0 gives 0x10; a sum divisible by 256, or an empty payload, gives 0.
uint8_t checksum(const uint8_t *payload, size_t length)
{
    unsigned sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum += payload[i];
    return static_cast<uint8_t>((256 - (sum & 0xFF)) & 0xFF);
}

void SystemMouseClock::sleepMs(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool MouseChannel::send(const std::wstring &path, const uint8_t *bytes, size_t length, int pauseMs)
{
    Report buffer{};
    std::copy(bytes, bytes + std::min(length, kReportLength), buffer.begin());
    HidHandle device = m_client.OpenPath(path.c_str());
    if (device == kInvalidHidHandle)
        return false;
    // CHidClient reports by index; an open handle goes through its device directly.
    const bool sent = m_client.SendFeature(device, buffer.data(), buffer.size());
    m_client.Close(device);
    // The pause also follows a refused report, but not a failed open.
    if (pauseMs != pause::kNone)
        m_clock.sleepMs(pauseMs);
    return sent;
}

bool MouseChannel::command(const std::wstring &path, std::initializer_list<uint8_t> bytes, int pauseMs)
{
    // Holds the report id and up to 15 bytes; further ones are dropped.
    uint8_t buffer[16] = {report::kCommand};
    size_t n = 1;
    for (uint8_t b : bytes)
        if (n < sizeof buffer)
            buffer[n++] = b;
    return send(path, buffer, n, pauseMs);
}

bool MouseChannel::writeByte(const std::wstring &path, int address, uint8_t value)
{
    // Low address byte first: 0x1305 is sent as 0x05, 0x13.
    return command(path, {0xDE, static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>((address >> 8) & 0xFF), value},
                   pause::kByte);
}

Report MouseChannel::read(const std::wstring &path, uint8_t reportId)
{
    Report buffer{};
    buffer[0] = reportId;
    HidHandle device = m_client.OpenPath(path.c_str());
    bool ok = false;
    if (device != kInvalidHidHandle) {
        ok = m_client.GetFeature(device, buffer.data(), buffer.size());
        m_client.Close(device);
        m_clock.sleepMs(pause::kRead);
    }
    if (!ok) {
        // Clears partial data too, so accepted() is false.
        buffer.fill(0);
        buffer[0] = 0xFF;
    }
    return buffer;
}

bool MouseChannel::sendPayload(const std::wstring &path, uint8_t id, uint8_t b1, uint8_t b2, const uint8_t *payload,
                               size_t length, int pauseMs)
{
    Report buffer{};
    buffer[0] = id;
    buffer[1] = b1;
    buffer[2] = b2;
    // Clipped before the checksum, which must cover exactly the bytes sent.
    length = std::min(length, kReportLength - 4);
    buffer[3] = checksum(payload, length);
    std::copy(payload, payload + length, buffer.begin() + 4);
    return send(path, buffer.data(), buffer.size(), pauseMs);
}

} // namespace kvmouse
