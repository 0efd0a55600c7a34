#pragma once
// The lighting page of the wireless mouse (device type 14): six effects, two lighting regions; its Wave runs up or down only.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_CalderMouseWIFI : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 14;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_CalderMouseWIFI(const kv::Session &session, QWidget *parent = nullptr);
};

} // namespace kv::pages
