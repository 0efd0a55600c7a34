// The boot-mode command report: 64 bytes, command, sub-command, two
// little-endian arguments (or, for a write, up to 60 data bytes from byte 4).
#pragma once

#include <cstdint>
#include <cstring>

constexpr int kIapReportSize = 64;
constexpr int kIapMaxData = 60;

namespace Iap {
constexpr uint8_t Target = 0x10;   // sub 0 index, 1 select, 2 count
constexpr uint8_t Switch = 0x11;   // sub 0 enter boot mode, 1 leave it
constexpr uint8_t Info = 0x12;     // sub 0 fw info, 1 app info index, 2 mode, 0x20 + k info block
constexpr uint8_t Flash = 0x1D;    // sub 0 erase, 1 checksum
constexpr uint8_t Point = 0x1E;    // sub 0 get write point, 1 set; 1E 02 = write reply
constexpr uint8_t Write = 0x1F;    // sub = data byte count
constexpr uint8_t RefusalA = 0xFF; // a refusal starts FF AA
constexpr uint8_t RefusalB = 0xAA;
} // namespace Iap

struct IapCommand
{
    uint8_t bytes[kIapReportSize] = {};

    static IapCommand make(uint8_t command, uint8_t sub, uint32_t first = 0, uint32_t second = 0)
    {
        IapCommand c;
        c.bytes[0] = command;
        c.bytes[1] = sub;
        putU32(c.bytes + 4, first);
        putU32(c.bytes + 8, second);
        return c;
    }

    static IapCommand write(const uint8_t *data, int n)
    {
        IapCommand c;
        c.bytes[0] = Iap::Write;
        c.bytes[1] = uint8_t(n);
        if (n > 0)
            std::memcpy(c.bytes + 4, data, size_t(n));
        return c;
    }

    static void putU32(uint8_t *at, uint32_t v)
    {
        at[0] = uint8_t(v);
        at[1] = uint8_t(v >> 8);
        at[2] = uint8_t(v >> 16);
        at[3] = uint8_t(v >> 24);
    }
    static uint32_t u32(const uint8_t *at)
    {
        return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
    }
};

// Firmware information as the updater keeps it: reply bytes 4 to 63, then 4 zeros.
struct FwInfoRecord
{
    uint8_t bytes[64] = {};

    const uint8_t *hardwareKey() const { return bytes + 4; }
    uint16_t layoutId() const { return u16(20); }
    uint16_t eraseUnit() const { return u16(32); }
    uint16_t eraseUnitCount() const { return u16(34); }
    uint16_t applicationStart() const { return u16(36); }

private:
    uint16_t u16(int at) const { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
};
