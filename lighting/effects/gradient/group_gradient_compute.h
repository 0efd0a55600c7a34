// The frame computer of a colour-stop effect that paints LED groups (the
// wave, the spiral rainbow), one per zone: a start's settings take the
// gradient, direction and brightness, the fan link where the zone's settings
// keep one, and the groups of its map id (key area: device type x 100 +
// layout x 10 + direction; edge: device type x 100 + 90 + direction; an id
// without groups keeps the old ones). The effects differ only in their data:
// the frame, the group lookup and count, and where the fan link goes.
#pragma once

#include "lighting/effects/framework/effect_log.h"
#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/gradient/colour_gradient.h"
#include "lighting/effects/maps/group_map.h"
#include "lighting/effects/maps/led_count_tables.h"

#include <type_traits>

namespace kv::effects {

// Where the settings keep the fan link: `&Settings::member`, or none.
inline constexpr std::nullptr_t kNoLink = nullptr;

// `Link`: the settings member of the fan link (kNoLink: none); `PictureOnSet`:
// a set gives the on-screen picture the gradient too.
template <class Effect, auto Link = kNoLink, bool PictureOnSet = false>
class GroupGradientCompute : public EffectComputer<Effect> {
public:
    using Settings = typename Effect::Settings;
    using State = typename Effect::State;

    GroupGradientCompute(EffectZone zone, int groupCount, GroupLookup lookup, QObject *parent = nullptr)
        : EffectComputer<Effect>(parent), zone_(zone), map_(groupCount, lookup)
    {
    }

    void set_groups_gradient(int device, const GradientTable &gradient, int direction, int link, int brightness)
    {
        const int mapId = zone_ == EffectZone::Edge ? edgeMapId(device, direction)
                                                    : mainMapId(device, this->keyboardLayout(), direction);
        qCDebug(lcEffects) << "groups: map" << mapId << "direction" << direction << "link" << link;
        this->update([&](Settings &s, State &, RandomSource &) {
            s.brightness = brightness;
            if constexpr (!std::is_same_v<decltype(Link), std::nullptr_t>)
                s.*Link = link;
            s.gradient = gradient;
            if constexpr (PictureOnSet)
                s.picture = gradient;
            s.direction = direction;
            map_.select(mapId);
            s.groups = map_.groups();
        });
    }

    // The on-screen picture's gradient (key area); frames do not read it.
    void set_keyboard_view_color(const GradientTable &gradient)
    {
        this->update([&](Settings &s, State &, RandomSource &) { s.picture = gradient; });
    }

private:
    EffectZone zone_;
    GroupMap map_;
};

} // namespace kv::effects
