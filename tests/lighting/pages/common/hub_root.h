// The process's state a lighting page reads, set for one test and put back:
// the profile root points into a temporary folder of the test's own, the US
// layout, "PROFILE 1" active for every device type and the shown type given.
#pragma once

#include "core/device_catalogue.h"
#include "core/process_globals.h"
#include "core/singleton_profiledata.h"

#include <QString>
#include <QTemporaryDir>

namespace kv::pages::test {

class HubRoot {
public:
    explicit HubRoot(int shownType = 1) : m_savedRoot(data_root)
    {
        data_root = dir.path() + QStringLiteral("/KV_PREMIUM_Z7");
        keyboard_layout = 0;
        for (int t = 0; t < int(kv_catalogue::kTypeCount); ++t)
            Singleton_ProfileData::getInstance()->setProfileName(t, QStringLiteral("PROFILE 1"));
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(shownType);
    }
    ~HubRoot()
    {
        data_root = m_savedRoot;
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(1);
    }
    HubRoot(const HubRoot &) = delete;
    HubRoot &operator=(const HubRoot &) = delete;

    bool isValid() const { return dir.isValid(); }

    QTemporaryDir dir;

private:
    QString m_savedRoot;
};

} // namespace kv::pages::test
