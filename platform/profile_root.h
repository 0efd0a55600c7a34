#pragma once
#include <QString>

namespace kv {

// Where the per-user profiles live.
class ProfileRoot
{
public:
    virtual ~ProfileRoot() = default;
    virtual QString path() const = 0;
};

// ~/.local/share/Kv/KV_PREMIUM_Z7: the generic data location followed by
// "/Kv/KV_PREMIUM_Z7" (honours XDG_DATA_HOME and Qt's test mode).
class StandardProfileRoot : public ProfileRoot
{
public:
    QString path() const override;
};

// The standard profile root. The start-up stores it in data_root; the log
// handler builds its file path from it.
QString profile_root();

} // namespace kv
