#pragma once
// The lighting pages of the headset stands, the desks, the headsets, the pads
// and the bungee: the effect page base with each device's effect list, its
// hosted panels and its picture. The classes name their type (the one their
// maker row names) and their descriptor, and carry
// the slots the lighting page and the panels address by name; every mode slot
// reports its value under its own effect mode id.
#include "lighting/pages/effect_view/light_effect_view.h"

namespace kv::pages {

// Logs a mode slot's call, its name followed by "()", and the value.
void log_mode_slot(const char *slot, FieldValue value);

#define KV_MODE_SLOT(Slot, ModeId)                                                                                   \
    void Slot(kv::pages::FieldValue value)                                                                           \
    {                                                                                                                \
        log_mode_slot(#Slot, value);                                                                                 \
        report_panel_value(ModeId, ModeId, value);                                                                   \
    }

// The effect list's choice, by the list's own current entry.
#define KV_DEVICE_PAGE_SLOTS                                                                                         \
    void effect_control_function() { choose_current_entry(); }                                                       \
    KV_MODE_SLOT(effect_static_mode_set, 0)                                                                          \
    KV_MODE_SLOT(effect_puls_mode_set, 1)                                                                            \
    KV_MODE_SLOT(effect_cpu_mode_set, 12)                                                                            \
    KV_MODE_SLOT(effect_music_mode_set, 11)                                                                          \
    KV_MODE_SLOT(effect_spectrum_mode_set, 5)                                                                        \
    KV_MODE_SLOT(effect_rain_mode_set, 9)                                                                            \
    KV_MODE_SLOT(effect_flash_mode_set, 2)

// Every page but the three-zone pad also has these.
#define KV_FULL_PAGE_SLOTS                                                                                           \
    KV_DEVICE_PAGE_SLOTS                                                                                             \
    KV_MODE_SLOT(effect_gyrate_mode_set, 4)                                                                          \
    KV_MODE_SLOT(effect_marquee_mode_set, 10)                                                                        \
    KV_MODE_SLOT(effect_scan_outside_mode_set, 22)                                                                   \
    KV_MODE_SLOT(effect_radar_outside_mode_set, 23)

// The pads and the bungee with an edge zone: the edge variants and the inside
// Wave, Reactive, Flow and Ripple. Flow and Ripple also move the pattern row.
#define KV_EDGE_PAGE_SLOTS                                                                                           \
    KV_FULL_PAGE_SLOTS                                                                                               \
    KV_MODE_SLOT(effect_wave_mode_set, 3)                                                                            \
    KV_MODE_SLOT(effect_reactive_mode_set, 6)                                                                        \
    KV_MODE_SLOT(effect_arrow_mode_set, 7)                                                                           \
    KV_MODE_SLOT(effect_ripple_mode_set, 8)                                                                          \
    KV_MODE_SLOT(effect_static_outside_mode_set, 13)                                                                 \
    KV_MODE_SLOT(effect_puls_outside_mode_set, 14)                                                                   \
    KV_MODE_SLOT(effect_flash_outside_mode_set, 15)                                                                  \
    KV_MODE_SLOT(effect_wave_outside_mode_set, 16)                                                                   \
    KV_MODE_SLOT(effect_gyrate_outside_mode_set, 17)                                                                 \
    KV_MODE_SLOT(effect_spectrum_outside_mode_set, 18)                                                               \
    KV_MODE_SLOT(effect_reactive_outside_mode_set, 19)                                                               \
    KV_MODE_SLOT(effect_arrow_outside_mode_set, 20)                                                                  \
    KV_MODE_SLOT(effect_rain_outside_mode_set, 21)                                                                   \
    KV_MODE_SLOT(effect_marquee_outside_mode_set, 24)                                                                \
    KV_MODE_SLOT(effect_music_outside_mode_set, 25)                                                                  \
    KV_MODE_SLOT(effect_cpu_outside_mode_set, 26)

// The reference page: the Calder headset stand.
class light_effect_view_calder_headset_stand : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 16;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_calder_headset_stand(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_FULL_PAGE_SLOTS
};

// The Calder desk.
class light_effect_view_CalderDesk : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 19;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_CalderDesk(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_FULL_PAGE_SLOTS
};

// The Calder headset: its zones come in ear-cup pairs.
class light_effect_view_CalderHeadset : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 20;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_CalderHeadset(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_FULL_PAGE_SLOTS
};

// The headset stand.
class light_effect_view_headsetstand : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 3;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_headsetstand(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_FULL_PAGE_SLOTS
};

// The Wirra headset: its two zones change together.
class light_effect_view_WirraPro : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 8;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_WirraPro(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_FULL_PAGE_SLOTS
};

// The three-zone pad with an edge zone.
class light_effect_view_R540mousepad : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 9;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_R540mousepad(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_EDGE_PAGE_SLOTS
};

// The pad with an edge zone.
class light_effect_view_mousepad : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 4;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_mousepad(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_EDGE_PAGE_SLOTS
};

// The bungee.
class light_effect_view_moravelBungee : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 17;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_moravelBungee(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_EDGE_PAGE_SLOTS
};

// The large pad.
class light_effect_view_moravelmousepad : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 18;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_moravelmousepad(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_EDGE_PAGE_SLOTS
};

// The three-zone pad: the mode slots of its own effects only, and the pattern
// row's switch as a slot of its own.
class light_effect_view_ZaZivevUre : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 7;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_ZaZivevUre(const kv::Session &session, QWidget *parent = nullptr);
public slots:
    KV_DEVICE_PAGE_SLOTS
    void set_pattern_on_off(bool hide) { light_effect_view::set_pattern_on_off(hide); }
};

// The desk page: the premium desk's picture has a second drawing.
class light_effect_view_kvrdisk : public light_effect_view {
    Q_OBJECT
public:
    static constexpr int kType = 2;
    static const EffectPageDescriptor kDescriptor;
    explicit light_effect_view_kvrdisk(const kv::Session &session, QWidget *parent = nullptr);

    void set_disk_view(bool first) override;
public slots:
    KV_FULL_PAGE_SLOTS
};

#undef KV_EDGE_PAGE_SLOTS
#undef KV_FULL_PAGE_SLOTS
#undef KV_DEVICE_PAGE_SLOTS
#undef KV_MODE_SLOT

} // namespace kv::pages
