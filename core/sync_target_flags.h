#pragma once
// The ten sync-target switches that the SYNC page and the main window set
// while a device follows the shown keyboard's colours. False at program start;
// read by the keyboard sync master at the moment of each forwarding step.
#include <atomic>

namespace sync_target {

extern std::atomic<bool> isOpenSyncKVRMousePad;
extern std::atomic<bool> isOpenSyncKVRHeadsetStand;
extern std::atomic<bool> isOpenSyncKVRDesk;
extern std::atomic<bool> isOpenSyncKVRExMousePad;
extern std::atomic<bool> isOpenSyncKVRTrsMouse;
extern std::atomic<bool> isOpenSyncCalderMouse;
extern std::atomic<bool> isOpenSyncCalderMousePad;
extern std::atomic<bool> isOpenSyncCalderBungee;
extern std::atomic<bool> isOpenSyncCalderHeadsetStand;
extern std::atomic<bool> isOpenSyncCalderDesk;

// The targets by name, in the order the sync masters serve them: a sync
// report names its target by its place.
enum class Served : int {
    KVRMousePad, KVRHeadsetStand, KVRDesk, KVRExMousePad, KVRTrsMouse,
    CalderMouse, CalderMousePad, CalderBungee, CalderHeadsetStand, CalderDesk,
    Count
};
inline constexpr int kCount = int(Served::Count);
// Their switches, in that order.
inline constexpr std::atomic<bool> *kServed[kCount] = {
    &isOpenSyncKVRMousePad, &isOpenSyncKVRHeadsetStand, &isOpenSyncKVRDesk,         &isOpenSyncKVRExMousePad,
    &isOpenSyncKVRTrsMouse, &isOpenSyncCalderMouse,     &isOpenSyncCalderMousePad,  &isOpenSyncCalderBungee,
    &isOpenSyncCalderHeadsetStand, &isOpenSyncCalderDesk,
};

// A served target or none, used as its switch. Compared by place: the
// switches' addresses are no constant to compare in every build.
class Target {
public:
    constexpr Target() = default;
    constexpr Target(Served served) : m_place(int(served)) {}
    constexpr int place() const { return m_place; }  // -1: none
    constexpr std::atomic<bool> *flag() const { return m_place < 0 ? nullptr : kServed[m_place]; }
    constexpr operator std::atomic<bool> *() const { return flag(); }
    std::atomic<bool> *operator->() const { return flag(); }
    constexpr explicit operator bool() const { return m_place >= 0; }
    constexpr bool operator==(Target other) const { return m_place == other.m_place; }
    constexpr bool operator!=(Target other) const { return m_place != other.m_place; }

private:
    int m_place = -1;
};

// Turns every target off.
void clear_all();

} // namespace sync_target
