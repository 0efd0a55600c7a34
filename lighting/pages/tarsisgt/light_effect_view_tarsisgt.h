#pragma once
// The lighting page of the Tarsis GT keyboard (device type 5): an effect list
// of thirteen key-area effects, keys below 136 take custom colours.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_tarsisgt : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 5;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_tarsisgt(const kv::Session &session, QWidget *parent = nullptr);
};

} // namespace kv::pages
