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

// ~/.local/share/Kv/KV_PREMIUM_Z7: the data home followed by
// "/Kv/KV_PREMIUM_Z7". The data home is XDG_DATA_HOME when that is an
// absolute path (a relative one is ignored, logged once), else
// $HOME/.local/share, taken byte for byte (Qt's test mode gives its own). When
// those bytes make no name in the locale's encoding (HOME holding a byte that
// is not UTF-8 in a UTF-8 locale) nothing is written below any other folder:
// the run uses a private folder in /tmp that is removed at its end (logged).
class StandardProfileRoot : public ProfileRoot
{
public:
    QString path() const override;
};

// The standard profile root. The start-up stores it in data_root; the log
// handler builds its file path from it.
QString profile_root();

} // namespace kv
