#pragma once
// The lighting page of the oldest keyboard (device type 0), on the older
// template: twelve effects in the older numbering, the page 300 px higher
// with no picture, its own styles, and patterns under the data root.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

class light_effect_view_z7 : public light_effect_view {
    Q_OBJECT
public:
    // The device type the page is made for; its maker row names the same type.
    static constexpr int kType = 0;
    static const EffectPageDescriptor kDescriptor;

    explicit light_effect_view_z7(const kv::Session &session, QWidget *parent = nullptr);
};

} // namespace kv::pages
