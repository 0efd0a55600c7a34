#include "platform/profile_root.h"

#include <QStandardPaths>

namespace kv {

QString StandardProfileRoot::path() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Kv/KV_PREMIUM_Z7");
}

QString profile_root()
{
    return StandardProfileRoot().path();
}

} // namespace kv
