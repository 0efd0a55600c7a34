#pragma once
// The lighting page's effect session: every device type's effect records
// (what each panel last set, the effect chosen, the customised colours, the
// colour stops and the lighting colour), their apply to the command objects,
// and their save to and restore from the active profile's files.
//
// The session owns the records; the page relay (page_relay.h) shows them,
// the command objects (light_cmd_port.h) take the apply's calls as values.
// It reads the shown type and the profile names from the window's session.
//
// Threads: GUI thread only.
#include "lighting/pages/effect_runs.h"
#include "lighting/pages/light_effect_settings.h"
#include "lighting/pages/page_relay.h"
#include "lighting/pages/panels/panel_value.h"

#include "core/readini.h"
#include "core/session.h"

#include <QMap>

#include <array>
#include <functional>

namespace kv::pages {

class effect_session {
public:
    using LedColours = kv::effects::LedColours;
    using ColourStops = kv::effects::ColourStops;
    using CmdOf = page_relay::CmdOf;

    // `applying` runs first in every apply, with the type applied (the hub
    // tells the window to take the device back from a sync).
    effect_session(page_relay &relay, CmdOf cmds, kv::Session session, readini *files,
                   std::function<void(int type)> applying);

    // ---- records
    EffectRecord &effect_settings(int type, int modeId) { return m_settings.at(type, modeId); }
    const EffectRecord &effect_settings(int type, int modeId) const { return m_settings.at(type, modeId); }
    EffectSettingsStore &settings_store() { return m_settings; }
    const EffectSettingsStore &settings_store() const { return m_settings; }
    // The mode id chosen for a type (its page's numbering).
    int light_control_view_mode(int type) const;
    void set_light_control_view_mode(int type, int id);
    const LedColours &customized_colours(int type) const;
    LedColours &customized_colours(int type);
    const ColourStops &colour_stops(int type) const;
    void set_colour_stops(int type, const ColourStops &stops);
    // The colour a type's next apply takes: the page's colour for the current
    // type, the type's own (as last restored) for the others.
    LightColour colour_of(int type) const;
    void set_colour_of(int type, const LightColour &colour);
    static bool effect_id_valid_for(int type, int id);

    // The page's colour: the current type's lighting colour, as the colour
    // window shows and sets it.
    int color_r = 255;
    int color_g = 0;
    int color_b = 0;
    // The pattern index last reported by any page.
    int base_layer_combo_count = 0;
    int mouse_region = 0;
    std::array<int, 4> mouse_region_mode{{99, 99, 99, 99}};

    // ---- apply
    // Applies mode id `id` (the type's page numbering) to the type: stops
    // what runs, runs the effect's row, saves the record.
    void apply(int type, int id);
    // Stores the effect of a type and applies it (remote requests, restores).
    // An id the type cannot run is logged and dropped.
    // Answers whether it ran.
    bool socke_change_mode(int type, int id);
    // The fans of a sync master take its static colour.
    void light_control_static_fan_color(int type);
    // Stops and blanks by device type.
    void light_control_cmd_light_all_timer_stop(int type, int id);
    void light_control_cmd_light_device_timer_stop(int type);
    void light_control_cmd_light_inside_timer_stop(int type);
    void light_control_cmd_light_set_led_full(int type, int r, int g, int b);
    void light_control_cmd_light_set_led_outside_full(int r, int g, int b);
    void light_control_cmd_light_set_led_flush();
    // Clears the key-trigger flags of the type, then stops its key-area timers.
    void inside_timer_stop(int type);
    // Stops the edge timers of a keyboard with an edge strip.
    void outside_all_timer_stop(int type);
    void set_keyboard_can_sync();
    void set_send_cmd_flag(bool on);

    // ---- the pages' requests
    // A panel's value into its type's record of its mode id, and what the
    // page shows for it (the flag rows). A field the mode id does not take,
    // a level outside 0..4 and a colour slot past the six are logged and
    // dropped.
    void effect_mode_set_function(const PanelValue &value);
    void def_light_flag_data_set();
    // The effect choice of a type's page.
    void set_effect_control(int type, int id);
    void color_select_btn_rgb_array(int type, const ColourStops &stops);
    void connect_color_select_btn_ishere_function(const ColourStopFlags &used);
    void connect_effect_r_base_layer_combo_count_functio(int pattern);
    void connect_set_coloe_code_function(int type, int r, int g, int b);
    // An LED outside the type's customised colours is dropped.
    void connect_effect_view_set_color_buf_function(int r, int g, int b, int led, int extra);
    void connect_reset_function();
    void effect_keyboard_customized_left_function(int led);
    void effect_keyboard_customized_right_function(int led);
    void effect_keyboard_static_touch_signal_function();
    void effect_mouse_light_set_region_function(int region);
    // A picked colour previewed on the picture as the running effect shows it.
    void set_mode_color(int r, int g, int b);
    void set_customized_keyboard_view();
    // The panel of a mode id on the current type's page, showing the
    // settings (and the sound control's colours), when that page shows it.
    void light_effect_view_light_set_effect_view(int modeId, const EffectRecord &settings);
    // A profile was loaded for the shown type (the window's start and every
    // profile choice): its page lists the profile's saved patterns (the
    // refilled list chooses its first) and its customised colours are read.
    void light_effect_init_load();

    // ---- save and restore
    // The type's sound-control colours as its music file keeps them.
    QMap<QString, QString> makeMapToMusicColor(int type) const;
    // Writes them to the type's music file (nothing while restoring).
    void save_music_colours(int type);
    void read_light_apply(bool apply);
    void read_light_apply_by_device(int type, bool apply);
    void read_music_color(int type);
    void reset_light_apply();
    // Customised colours and the pattern in use.
    void read_customized_color(int type);
    void save_customized_color(int type);
    // The current type's customised colours go black and are saved.
    void reset_customized_color();
    void get_pattern_by_device(int type, int patternIndex);

    // ---- what the apply's steps reach
    page_relay &relay() { return m_relay; }
    light_cmd_port *light_cmd(int type) const { return m_cmds(type); }
    light_effect_page *effect_view(int type) const { return m_relay.page(type); }
    int current_type() const { return m_session.shown_type(); }
    bool is_current(int type) const { return type == current_type(); }

private:
    enum class SaveSection { Key, KeyWithoutRegions, Edge };
    // Writes one lighting setting record of the type's active profile to
    // its section (the key area's to the mouse region(s) on a mouse).
    void save_light(int type, SaveSection section, const kv_profile::LightRecord &record);
    // The one apply path of an effect with a run (effect_runs.h).
    void apply_by_rows(int type, const EffectRun &run);
    void write_run_records(int type, const EffectRun &run, bool edge, bool mouse, const EffectRecord &settings);
    void blank(int type);
    void edge_blank(int type);
    // The type's lighting colour into the settings.
    void take_colour(int type, EffectRecord &s);
    void fill_from_row(int type, int effect, const kv_profile::LightRecord &record, bool tellPage,
                       bool takeKeptColour);
    void fill_key_setting(int type, int effect, const kv_profile::LightRecord &record, bool tellPage,
                          bool takeKeptColour);
    void fill_edge_setting(int type, int effect, const kv_profile::LightRecord &record, bool tellPage);
    void take_colour_of(const kv_profile::LightRecord &record, int type);
    void read_light_inside_apply(int type, const QString &folder, bool apply);
    void read_keyboard_apply(int type, bool apply);
    void read_light_mouse_apply(int type, bool apply);
    QString profile_of(int type) const { return m_session.profile_name(type); }

    EffectRecord &key_settings(int type, EffectKind kind) { return m_settings.at(type, kind, EffectZone::Main); }
    EffectRecord &edge_settings(int type, EffectKind kind) { return m_settings.at(type, kind, EffectZone::Edge); }
    const EffectRecord &key_settings(int type, EffectKind kind) const
    {
        return m_settings.at(type, kind, EffectZone::Main);
    }
    const EffectRecord &edge_settings(int type, EffectKind kind) const
    {
        return m_settings.at(type, kind, EffectZone::Edge);
    }

    page_relay &m_relay;
    CmdOf m_cmds;
    kv::Session m_session;
    readini *m_files;
    std::function<void(int)> m_applying;
    EffectSettingsStore m_settings;
    std::array<int, kSettingTypes> m_mode{};
    std::array<LedColours, kSettingTypes> m_customised{};
    std::array<ColourStops, kSettingTypes> m_stops{};
    std::array<LightColour, kSettingTypes> m_colours{};
    // The colour stops' used flags as the pages last reported them.
    std::array<bool, kv::effects::kColourStopCount> m_stopUsed{};
    // While a stored profile is put back: the applies it runs save nothing,
    // so the files just read stay as they are.
    int m_restoring = 0;
};

} // namespace kv::pages
