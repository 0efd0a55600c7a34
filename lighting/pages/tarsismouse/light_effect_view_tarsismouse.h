#pragma once
// The lighting page of the series mouse (device type 6): nine effects, four lighting regions; the character edition shows the Pulse panel's fourth zone option.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_tarsismouse : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 6;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_tarsismouse(const kv::Session &session, QWidget *parent = nullptr);

    void effect_set_sorra_flag(bool on) override;
};

} // namespace kv::pages
