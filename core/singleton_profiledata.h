#pragma once
// The current-device record: which device type's pages are shown, the active
// profile of every device type and the character-edition skin flags.
//
// profileNumber holds the 1-based slot number of profile_connect.ini (1..6) for
// every writer and reader; code that works with 0-based slot indices converts
// at its own boundary.
//
// Safe from every thread: the number fields and flags are atomic and the names
// are guarded by a lock. A device type outside 0..20 (such as 99 during a page
// switch) or a skin index outside 0..2 reads as the initial value and is not
// stored.
#include <QMutex>
#include <QString>
#include <array>
#include <atomic>

#include "core/device_catalogue.h"

class Singleton_ProfileData
{
public:
    static Singleton_ProfileData *getInstance();

    int getNowUseDeviceCount() const;
    void setNowUseDeviceCount(int type);

    QString getProfileName(int type) const;
    void setProfileName(int type, const QString &name);

    // 1-based slot number; 0 while no slot was stored for the type.
    int getProfileNumber(int type) const;
    void setProfileNumber(int type, int number);

    quint8 getSkinFlag(int index) const;
    void setSkinFlag(int index, bool on);

    Singleton_ProfileData(const Singleton_ProfileData &) = delete;
    Singleton_ProfileData &operator=(const Singleton_ProfileData &) = delete;

private:
    Singleton_ProfileData() = default;

    static constexpr int kSkinFlagCount = 3;

    std::atomic<int> nowUseDevice{1};
    mutable QMutex nameLock;
    std::array<QString, kv_catalogue::kTypeCount> profileName{};
    std::array<std::atomic<int>, kv_catalogue::kTypeCount> profileNumber{};
    std::array<std::atomic<quint8>, kSkinFlagCount> skin_flag{};
};
