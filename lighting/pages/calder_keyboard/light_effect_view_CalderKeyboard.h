#pragma once
// The lighting page of the Calder keyboard (device type 12): key area and
// edge LEDs, keys below 120 and edge LEDs above 140 take custom colours.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_CalderKeyboard : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 12;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_CalderKeyboard(const kv::Session &session, QWidget *parent = nullptr);
};

} // namespace kv::pages
