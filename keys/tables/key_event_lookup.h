// Lookups of the per-key-event tables (key number and ripple position of a key
// event), with the debug lines every keyboard model writes for them.
#pragma once

#include <array>

#include "keys/tables/key_table_build.h"

namespace kv::keys::build {

// Key number of key event `index`; kNoKey when it has none.
inline int eventKeyCount(const std::array<int, 128>& t, int index, const char* name)
{
    qCDebug(lcKeyTables) << name << index;
    const int key = at(t, index, kNoKey);
    if (key == kNoKey)
        qCDebug(lcKeyTables) << "key_table_to_countxxxx" << kNoKey;
    return key;
}

// Ripple position of key event `index`; kNoRippleCell when it has none.
inline int eventRipple(const std::array<int, 128>& t, int index, const char* name = "key_table_to_ripple()")
{
    const int cell = at(t, index, kNoRippleCell);
    if (cell != kNoRippleCell)
        qCDebug(lcKeyTables) << name << index << cell;
    return cell;
}

} // namespace kv::keys::build
