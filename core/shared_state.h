#pragma once
// The few values of a session that threads besides the GUI thread read or
// write: each is an atomic, and each has one writer (core/README.md names the
// writer, the reader and the thread of every value). The program's start
// makes one with its session (core/session.h), which hands it on; the lighting
// pages' ports hand the command objects pointers to the values they use, so
// the objects never see this type.
#include "core/device_catalogue.h"

#include <array>
#include <atomic>

namespace kv {

class SharedState
{
public:
    // The 1-based slot number of each type's active profile; 0 while none was
    // stored. A type outside 0..20 reads 0 and is not stored.
    int profile_number(int type) const
    {
        return kv_catalogue::is_device_type(type) ? m_profileNumber[type].load() : 0;
    }
    bool set_profile_number(int type, int number)
    {
        if (!kv_catalogue::is_device_type(type))
            return false;
        m_profileNumber[type].store(number);
        return true;
    }

    // The character-edition skins: 1 the keyboard's, 2 the mouse's. Another
    // index reads false and is not stored.
    bool skin(int which) const { return which >= 0 && which < kSkins ? m_skin[which].load() : false; }
    bool set_skin(int which, bool on)
    {
        if (which < 0 || which >= kSkins)
            return false;
        m_skin[which].store(on);
        return true;
    }

    // The last key value a keyboard reported.
    std::atomic<int> lastKeyValue{0};
    // The desk control page changed the motorised desk's upper or lower
    // height limit: the desk sends its limits before a new target height.
    std::atomic<bool> deskUpLimitChanged{false};
    std::atomic<bool> deskDownLimitChanged{false};
    // A person can see the lighting page's device picture.
    std::atomic<bool> pictureSeen{true};
    // The lighting-broadcast link is on: device choices are refused.
    std::atomic<bool> broadcastLink{false};
    // The wireless mouse's receiver (0x1026) and the mouse on its cable
    // (0x1027) are present.
    std::atomic<bool> wirelessReceiver{false};
    std::atomic<bool> wirelessCable{false};

private:
    static constexpr int kSkins = 3;
    std::array<std::atomic<int>, kv_catalogue::kTypeCount> m_profileNumber{};
    std::array<std::atomic<bool>, kSkins> m_skin{};
};

} // namespace kv
