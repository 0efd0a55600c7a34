#pragma once
// The lighting page of the Tarsis keyboard (device type 1): numbers below 136
// are keys, above 135 edge LEDs; LED RESET covers the key-area panels only;
// the character edition shows the Pulse panel's fourth zone option.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_tarsis : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 1;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_tarsis(const kv::Session &session, QWidget *parent = nullptr);

    void effect_set_sorra_flag(bool on) override;
};

} // namespace kv::pages
