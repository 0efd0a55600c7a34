#pragma once
// The lighting pages of the headset stands, the desks, the headset, the pads
// and the bungee: the effect page base with each device's effect list, its
// hosted panels and its picture. The classes only name their descriptor.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

#define KV_DEVICE_EFFECT_PAGE(Name)                                                                                  \
    class Name : public light_effect_view {                                                                          \
        Q_OBJECT                                                                                                     \
    public:                                                                                                          \
        static const EffectPageDescriptor kDescriptor;                                                               \
        explicit Name(QWidget *parent = nullptr);                                                                    \
    };

KV_DEVICE_EFFECT_PAGE(light_effect_view_calder_headset_stand)
KV_DEVICE_EFFECT_PAGE(light_effect_view_CalderDesk)
KV_DEVICE_EFFECT_PAGE(light_effect_view_CalderHeadset)
KV_DEVICE_EFFECT_PAGE(light_effect_view_headsetstand)
KV_DEVICE_EFFECT_PAGE(light_effect_view_ZaZivevUre)
KV_DEVICE_EFFECT_PAGE(light_effect_view_R540mousepad)
KV_DEVICE_EFFECT_PAGE(light_effect_view_mousepad)
KV_DEVICE_EFFECT_PAGE(light_effect_view_moravelBungee)
KV_DEVICE_EFFECT_PAGE(light_effect_view_moravelmousepad)

#undef KV_DEVICE_EFFECT_PAGE

// The desk page: the premium desk's picture has a second drawing.
class light_effect_view_kvrdisk : public light_effect_view {
    Q_OBJECT
public:
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_kvrdisk(QWidget *parent = nullptr);

    void set_disk_view(bool first) override;
};

} // namespace kv::pages
