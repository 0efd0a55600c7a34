// What a lighting page reads, for one test: the profile store points into a
// temporary folder of the test's own (put back after it), and the session the
// page is handed has "PROFILE 1" active for every device type, the US layout
// and the shown type given.
#pragma once

#include "core/device_catalogue.h"
#include "core/session.h"
#include "tests/core/common/store_root_scope.h"

#include <QString>
#include <QTemporaryDir>

namespace kv::pages::test {

class HubRoot {
public:
    explicit HubRoot(int shownType = 1, kv::Session given = kv::Session())
        : session(std::move(given)), m_scope(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"))
    {
        session.set_folders(session.app_dir(), dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
        for (int t = 0; t < int(kv_catalogue::kTypeCount); ++t)
            session.set_profile_name(t, QStringLiteral("PROFILE 1"));
        session.set_shown_type(shownType);
    }
    HubRoot(const HubRoot &) = delete;
    HubRoot &operator=(const HubRoot &) = delete;

    bool isValid() const { return dir.isValid(); }

    QTemporaryDir dir;
    kv::Session session;

private:
    StoreRootScope m_scope;
};

} // namespace kv::pages::test
