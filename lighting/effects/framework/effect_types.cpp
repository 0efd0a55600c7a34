/*
 * Builds single-colour LED colours with three channels of equal length, and registers the frame
 * and colour types with Qt's meta-type system.
 */
#include "lighting/effects/framework/effect_types.h"

#include <mutex>

namespace kv::effects {

LedColours LedColours::filled(int count, int red, int green, int blue)
{
    LedColours c;
    // A count of zero or less gives a default LedColours, so QVector never sees a negative size.
    if (count <= 0)
        return c;
    c.r = QVector<int>(count, red);
    c.g = QVector<int>(count, green);
    c.b = QVector<int>(count, blue);
    return c;
}

void registerEffectTypes()
{
    static std::once_flag once;
    // Concurrent callers wait until the first has registered all three.
    std::call_once(once, [] {
        qRegisterMetaType<kv::effects::LedFrame>("kv::effects::LedFrame");
        qRegisterMetaType<kv::effects::LedColours>("kv::effects::LedColours");
        qRegisterMetaType<kv::effects::PictureFrame>("kv::effects::PictureFrame");
    });
}

} // namespace kv::effects
