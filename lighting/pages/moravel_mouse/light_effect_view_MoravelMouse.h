#pragma once
// The lighting page of the co-branded wired mouse (device type 13): nine effects, three lighting regions; its paired LEDs are painted together.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_MoravelMouse : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 13;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_MoravelMouse(const kv::Session &session, QWidget *parent = nullptr);
};

} // namespace kv::pages
