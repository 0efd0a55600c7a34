#pragma once
#include <QString>

namespace kv {

// The per-user profile root: ~/.local/share/Kv/KV_PREMIUM_Z7 (the generic data
// location followed by "/Kv/KV_PREMIUM_Z7"). The start-up stores it in
// data_root; the log handler builds its file path from it.
QString profile_root();

} // namespace kv
