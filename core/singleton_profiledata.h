#pragma once
// The current-device record: which device type's pages are shown and the
// active profile name of every device type (the profile numbers and the skins
// are the session's shared state, core/shared_state.h).
//
// Safe from every thread: the type is atomic and the names are guarded by a
// lock. A device type outside 0..20 (such as 99 during a page switch) reads as
// the initial value and is not stored.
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

    Singleton_ProfileData(const Singleton_ProfileData &) = delete;
    Singleton_ProfileData &operator=(const Singleton_ProfileData &) = delete;

private:
    Singleton_ProfileData() = default;

    std::atomic<int> nowUseDevice{1};
    mutable QMutex nameLock;
    std::array<QString, kv_catalogue::kTypeCount> profileName{};
};
