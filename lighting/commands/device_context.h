#pragma once
// What a command object knows of the program around it: which device type's
// pages are shown, the keyboard layout and whether the page's picture is seen,
// and the flags it shares with other threads (SharedFlags).
// The hub's port hands it in as a value from the GUI thread (on every change
// and before each call); the object's thread reads its last copy and never the
// process-wide record or layout.
#include <atomic>
#include <cstdint>

namespace kv::commands {

struct DeviceContext {
    int shownType = -1;        // the type whose pages are shown; none before the hub says
    int keyboardLayout = 0;    // 0 US, 1 UK, 2 JP, 3 KR
    bool pictureOnScreen = false;

    bool operator==(const DeviceContext &o) const
    {
        return shownType == o.shownType && keyboardLayout == o.keyboardLayout && pictureOnScreen == o.pictureOnScreen;
    }
    bool operator!=(const DeviceContext &o) const { return !(*this == o); }
};

// One context, written from any thread and read from any other as a whole:
// one lock-free word holds the type (32 bits), the layout (16 bits) and the
// picture flag.
class DeviceContextCell {
public:
    void set(const DeviceContext &context) { m_word.store(pack(context), std::memory_order_release); }
    DeviceContext get() const
    {
        const uint64_t word = m_word.load(std::memory_order_acquire);
        DeviceContext c;
        c.shownType = static_cast<int32_t>(static_cast<uint32_t>(word & 0xFFFFFFFFu));
        c.keyboardLayout = static_cast<int16_t>(static_cast<uint16_t>((word >> 32) & 0xFFFFu));
        c.pictureOnScreen = ((word >> 48) & 1u) != 0;
        return c;
    }

private:
    static uint64_t pack(const DeviceContext &c)
    {
        return uint64_t(static_cast<uint32_t>(c.shownType)) |
               (uint64_t(static_cast<uint16_t>(static_cast<int16_t>(c.keyboardLayout))) << 32) |
               (uint64_t(c.pictureOnScreen ? 1u : 0u) << 48);
    }
    std::atomic<uint64_t> m_word{pack(DeviceContext{})};
};

// The flags a command object shares with other threads: pointers to the
// atomics of the program's shared state, which the port hands in before the
// object's thread starts and which outlive the object. A null pointer reads
// as false.
struct SharedFlags {
    const std::atomic<bool> *wirelessReceiver = nullptr;  // the wireless mouse's receiver is present
    const std::atomic<bool> *wirelessCable = nullptr;     // the wireless mouse is on its cable
    const std::atomic<bool> *deskUpLimitChanged = nullptr;    // the desk page changed the upper limit
    const std::atomic<bool> *deskDownLimitChanged = nullptr;  // ... the lower limit

    static bool read(const std::atomic<bool> *flag) { return flag && flag->load(); }
};

} // namespace kv::commands
