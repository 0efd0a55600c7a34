#include "platform/profile_root.h"

#include <QStandardPaths>

namespace kv {

QString profile_root()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Kv/KV_PREMIUM_Z7");
}

} // namespace kv
