#pragma once
// The device side of the older family's 9-byte control reports: memory read and
// written by byte and double word, replies held until read, optional busy replies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ifvantyx::test {

struct VantyxDeviceSim
{
    std::array<std::uint8_t, 0x10000> memory{};
    int busyReplies = 0; // replies answered 0xB1 before each real one
    std::vector<std::uint8_t> pending;
    int busyLeft = 0;

    // A report the host sent.
    void take(const std::uint8_t *data, std::size_t length)
    {
        if (length < 9)
            return;
        const int address = data[2] | (data[3] << 8);
        std::vector<std::uint8_t> reply(9, 0);
        reply[0] = data[0];
        reply[1] = 0xB0;
        reply[3] = data[2];
        reply[4] = data[3];
        switch (data[1]) {
        case 0xDF:
            reply[2] = 0xC0;
            reply[5] = memory[address];
            break;
        case 0xDE:
            memory[address] = data[4];
            reply[2] = 0xC1;
            break;
        case 0xDD:
            reply[2] = 0xC0;
            for (int i = 0; i < 4; ++i)
                reply[5 + i] = memory[(address + i) & 0xFFFF];
            break;
        case 0xDC:
            for (int i = 0; i < 4; ++i)
                memory[(address + i) & 0xFFFF] = data[4 + i];
            reply[2] = 0xC1;
            break;
        default:
            pending.clear(); // commands get no reply
            return;
        }
        pending = reply;
        busyLeft = busyReplies;
    }

    // Fills the reply after the report id; false when there is none.
    bool answer(std::uint8_t *data, std::size_t length)
    {
        if (pending.empty())
            return false;
        if (busyLeft > 0) {
            --busyLeft;
            if (length > 1)
                data[1] = 0xB1;
            return true;
        }
        for (std::size_t i = 1; i < length && i < pending.size(); ++i)
            data[i] = pending[i];
        return true;
    }
};

} // namespace ifvantyx::test
