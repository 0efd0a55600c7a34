#pragma once
// The 64-byte LED report of the keyboards, stands, pads and bungee.
//
// Per-LED form: C0 01 n 00, then n entries of (LED id, R, G, B) from byte 4,
// n = 1..15. The buffer is not cleared between reports: bytes after entry n
// keep what the previous report of the same sender left there, and byte 2
// tells the device how many entries count.
//
// Whole-device form: C0 00 00 00 R G B, the rest zero; one report paints every
// LED.
//
// The packer only fills bytes; whoever owns it writes a closed report and
// pauses. One packer belongs to one thread.
#include <array>
#include <cstdint>

class led_frame_report {
public:
    static constexpr int kSize = 64;
    static constexpr int kMaxEntries = 15;
    using Bytes = std::array<unsigned char, kSize>;

    // Places one entry (the low byte of each value). Returns true when the
    // report now holds 15 entries and must be closed before the next place;
    // an entry placed into a full report is dropped, never written past the end.
    bool place(int ledId, int r, int g, int b)
    {
        if (totle_count >= kMaxEntries)
            return true;
        ++totle_count;
        m_bytes[2] = static_cast<unsigned char>(totle_count);
        unsigned char *entry = m_bytes.data() + 4 * totle_count;
        entry[0] = static_cast<unsigned char>(ledId);
        entry[1] = static_cast<unsigned char>(r);
        entry[2] = static_cast<unsigned char>(g);
        entry[3] = static_cast<unsigned char>(b);
        return totle_count >= kMaxEntries;
    }

    // Entries placed since the last close.
    int pending() const { return totle_count; }

    // Writes the header bytes and returns the report to send; the count starts
    // again from 0. Callers close only when pending() > 0.
    const Bytes &close()
    {
        m_bytes[0] = 0xC0;
        m_bytes[1] = 0x01;
        totle_count = 0;
        return m_bytes;
    }

    const Bytes &bytes() const { return m_bytes; }
    void clear()
    {
        m_bytes.fill(0);
        totle_count = 0;
    }

    static Bytes wholeDevice(int r, int g, int b);

private:
    Bytes m_bytes{};
    int totle_count = 0;
};
