#pragma once
// The lighting control page: the hub of the program's lighting.
//
// It creates one command object per device model (through the command
// factory), hands opened devices to them, hosts the effect page of the
// current device type, turns effect choices into command-object operations by
// device type, and saves and restores each profile's lighting.
//
// Threads: the page and its effect pages live in the GUI thread; every member
// is used there only. Command objects take the page's calls as values (see
// light_cmd_port.h). shutdown() (also run by the destructor) stops the
// temperature timer and every command object's timers and thread.
#include "lighting/pages/light_cmd_models.h"
#include "lighting/pages/light_effect_page.h"
#include "lighting/pages/light_effect_settings.h"

#include "lighting/pages/broadcast_bridge.h"
#include "lighting/pages/device_services.h"

#include "core/readini.h"
#include "platform/audio_lib.h"
#include "platform/temperature_source.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QThread;
class QTimer;
class GetHWiNFO;
struct libusb_device_handle;

namespace kv::pages {

class light_control_view;
struct EffectRun;

struct light_control_view_deps {
    PageFactory pages;    // default: default_page_factory()
    CmdFactory commands;  // default: default_cmd_factory()
    // The processor temperature, handed in by the window; none: no reading.
    std::shared_ptr<kv::TemperatureSource> temperature;
    // The fan-controller, LED-desk and power-supply-ring forwarder, made by the
    // window and connected to the page's forwarder signals; the page runs it on
    // a thread of its own and ends it at shutdown. None (or a null answer)
    // leaves it out.
    std::function<std::unique_ptr<QObject>(light_control_view &page)> wirra;
    // The default audio endpoint (the second-series headset's volume); none:
    // its calls do nothing.
    std::shared_ptr<kv::AudioLib> audio;
    // The lighting-broadcast bridge, made as a child of the page; none (or a
    // null answer): the broadcast cannot be switched on.
    std::function<broadcast_bridge *(QObject *parent)> broadcast;
    int temperaturePeriodMs = 5000;
};

class light_control_view : public QWidget {
    Q_OBJECT
public:
    using LedColours = kv::effects::LedColours;
    using ColourStops = kv::effects::ColourStops;

    explicit light_control_view(QWidget *parent = nullptr, light_control_view_deps deps = {});
    ~light_control_view() override;

    // Stops the temperature reader and every command object (timers, thread),
    // and releases them. Idempotent; the destructor runs it.
    void shutdown();

    // ---- construction steps
    void init_keyboard_view();
    void init_light_cmd();
    // Creates and wires the effect page of a type (nothing for types without one).
    void init_effect_view(int type);

    // ---- page selection and device hand-over
    void usb_dev_handle(int type, libusb_device_handle *handle);
    // The device of the type was removed: its command object lets go of the
    // handle before this returns, so the USB manager may close it afterwards.
    void drop_usb_dev_handle(int type);
    void send_usb_cmd(int type, const QByteArray &report);
    // The keyboard's exit report: its streams stop and this is its last report.
    void send_exit_report(int type, const QByteArray &report);
    // The keyboard's later raw commands wait `ms` milliseconds (types 1, 5, 12).
    void send_usb_pause(int type, int ms);
    bool get_Device_Game_Mode(int type);
    void set_connect_device(const bool *flags);
    void set_keyboard_can_sync();
    void close_combo_view();

    // ---- effect application
    void connect_apply_function_test(int ignored);
    void light_control_static_fan_color();
    // Stores the effect of a type and applies it (remote requests, restores).
    // An id the type cannot run is logged and dropped.
    void socke_change_mode(int type, int id);
    static bool effect_id_valid_for(int type, int id);

    // ---- dispatch by device type (one per command-object operation)
    void light_control_cmd_light_all_timer_stop(int type);
    void light_control_cmd_light_device_timer_stop(int type);
    void light_control_cmd_light_inside_timer_stop(int type);
    void light_control_cmd_light_set_led_full(int type, int r, int g, int b);
    void light_control_cmd_light_set_led_outside_full(int r, int g, int b);
    void light_control_cmd_light_set_led_flush();
    // Clears the key-trigger flags of the type, then stops its key-area timers.
    void inside_timer_stop(int type);
    // Stops the edge timers of a keyboard with an edge strip.
    void outside_all_timer_stop(int type);

    // ---- effect flags
    // A panel's value into the current type's record of its mode id, and
    // what the page shows for it (the flag rows). A field the mode id does
    // not take, a level outside 0..4 and a colour slot past the six are
    // logged and dropped.
    void effect_mode_set_function(const PanelValue &value);
    void def_light_flag_data_set();
    void light_control_set_sorra_keyboard_mode_flag(bool on);
    void light_control_set_sorra_mouse_mode_flag(bool on);
    void set_trsmouse_skin(int skin);
    void light_effect_fist_load();
    void light_effect_init_load();
    void light_effect_view_change_color_init(int r, int g, int b);

    // ---- save and restore
    static ini_group_map makeMapToProfile(int effect, int mode, int mode2, int r, int g, int b, int speed, int bir,
                                          int pattern, unsigned char sync);
    QMap<QString, QString> makeMapToMusicColor() const;
    void read_light_apply(bool apply);
    void read_light_apply_by_device(int type, bool apply);
    void read_light_inside_apply(int type, const QString &folder, bool apply);
    void read_light_trskeyboard_apply(bool apply);
    void read_light_CalderKB_apply(bool apply);
    void read_light_mouse_apply(int type, bool apply);
    void read_music_color(int type);
    void reset_light_apply();
    // Customised colours and the pattern in use.
    void read_customized_color(int type);
    void save_customized_color(int type);
    // The current type's customised colours go black and are saved.
    void reset_customized_color();
    // The current type's page reloads its saved patterns.
    void reload_pattern();
    void get_pattern_by_device(int type, int patternIndex);

    // ---- page relays (the current device type's page)
    void keyboard_view_light_change_all_color(int type, int r, int g, int b, int alpha);
    void keyboard_view_light_change_outside_color(int r, int g, int b, int alpha);
    void keyboard_view_set_light_can_touch(bool on);
    void light_effect_view_light_set_color_window(bool show);
    void light_effect_view_light_set_pattern_show(bool show);
    void light_effect_view_light_set_effect_control_count(int type, int id);
    void light_effect_view_light_change_pattern_cpountb_by_socker(int index);
    void light_effect_view_light_init_pattern();
    void light_effect_view_light_reload_pattern();
    // The panel of a mode id on the current type's page, showing the settings,
    // when that page shows the panel (page_shows_panel).
    void light_effect_view_light_set_effect_view(int modeId, const EffectRecord &settings);
    void sand_to_keyboard_inside_view_color_function(int r, int g, int b);
    void sand_to_keyboard_outside_view_color_function(int r, int g, int b);
    void set_customized_keyboard_view();

    // ---- the devices' services (headset, mice, battery, desk)
    device_services *services() const { return m_services; }

    // ---- remote and broadcast requests (GUI thread)
    void socke_change_mode_dir(int id, int code);
    void socke_effect_mode_set_function(int id, int code);
    void socke_change_music_mode(int mode);
    void socke_change_pattern(int index);
    void socke_change_r_g_b_color(int r, int g, int b);
    void socke_change_plus_color(int r, int g, int b);
    void start_function_by_soket_key(int key);
    void start_function_by_key(int type, int index, int row, int column);
    void hot_key_change_light_effect();
    void setRazerChromaColor(bool on);
    void receiveSwitchRazer();
    void start_all_device_timer();
    void stop_all_device_timer();
    bool chroma_init_flag = false;
    broadcast_bridge *chroma_sync = nullptr;

    // ---- sync take-over by sync code
    void SYNC_Close_device(int code);
    void SYNC_Open_device(int code);

    // ---- picture colouring of a picked colour by the running effect
    void set_mode_color(int r, int g, int b);

    // ---- state (GUI thread)
    int light_control_view_mode(int type) const;
    void set_light_control_view_mode(int type, int id);
    light_effect_page *effect_view(int type) const;
    light_cmd_port *light_cmd(int type) const;
    QObject *wirra() const { return wirra_lib; }
    const LedColours &customized_colours(int type) const;
    LedColours &customized_colours(int type);
    const ColourStops &colour_stops(int type) const;
    void set_colour_stops(int type, const ColourStops &stops);

    // The settings each effect's panel last set, per type and mode id, and the
    // effects armed for key presses.
    EffectRecord &effect_settings(int type, int modeId) { return m_settings.at(type, modeId); }
    const EffectRecord &effect_settings(int type, int modeId) const { return m_settings.at(type, modeId); }
    EffectSettingsStore &settings_store() { return m_settings; }
    const EffectSettingsStore &settings_store() const { return m_settings; }

    // The page's colour: the current type's lighting colour, as the colour
    // window shows and sets it.
    int color_r = 255;
    int color_g = 0;
    int color_b = 0;
    // The colour a type's next apply takes: the page's colour for the current
    // type, the type's own (as last restored) for the others.
    LightColour colour_of(int type) const;
    void set_colour_of(int type, const LightColour &colour);
    bool effect_applied_flag = true;
    // The pattern index last reported by any page.
    int base_layer_combo_count = 0;
    int mouse_region = 0;
    std::array<int, 4> mouse_region_mode{{99, 99, 99, 99}};
    int light_control_view_mode_test = 14;
    bool sorra_keyboard_mode_flag = false;
    bool sorra_mouse_mode_flag = false;

public slots:
    void select_effect_view(int type);
    void connect_apply_function(int type);
    void set_send_cmd_flag(bool on);
    void set_send_outside_cmd_flag(bool on);
    void set_mouse_region_mode();
    void change_device_picture(bool first);
    void cmd_usb_fw_version_function(int type, int version);
    void getHwiNFO_thread_function(int temperature);
    void effect_keyboard_customized_left_function(int led);
    void effect_keyboard_customized_right_function(int led);
    void effect_keyboard_static_touch_signal_function();
    void effect_mouse_light_set_region_function(int region);
    void return_key_flag_function(int type, int key);
    void return_macro_array_function(int type, QByteArray report);

    // Effect page requests (the current type unless the slot names one).
    void connect_color_select_btn_ishere_function(const ColourStopFlags &used);
    void connect_effect_r_base_layer_combo_count_functio(int pattern);
    void connect_set_coloe_code_function(int type, int r, int g, int b);
    // An LED outside the type's customised colours is dropped.
    void connect_effect_view_set_color_buf_function(int r, int g, int b, int led, int extra);
    void connect_reset_function();
    // The current type's page back to its first state (its own set_led_reset).
    void set_led_reset();
    // The current type's page takes the language now installed.
    void change_language();
    void connect_keyview_change_signle_color_function(int key, int r, int g, int b);
    // A report shorter than 64 bytes is refused.
    void connect_cmd_sand_cmd_function(const QByteArray &command);
    void connect_wirra_is_finish();

    // Broadcast colours: count, then red, green, blue of c0..c4.
    void sendRazerChromaColor_function(int count, int r0, int g0, int b0, int r1, int g1, int b1, int r2, int g2,
                                       int b2, int r3, int g3, int b3, int r4, int g4, int b4);
    void stop_mouse_region_timer(int region, int mode);

    // The current type's picture, one LED, while the effect paints it.
    void sand_to_keyboard_view_color_function(int led, int r, int g, int b);

signals:
    // To the fan-controller forwarder (its own thread): one colour, a fan
    // frame, a music step.
    void return_fullsendCommandCustomSingle(int r, int g, int b, int v);
    void rsendCommandCustomSingle(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);
    void music_sendCommandCustomMusic(int mode, QVector<int> levels);

    void effect_usb_fw_version(int type, int version);
    void retuen_SYNC_Close_device(int type);
    // A 64-byte device command of a page, for the window.
    void effect_control_cmd(QByteArray command);
    // Key and macro reports of the keyboards of types 1, 5 and 12.
    void light_cmd_trs_key_flag(int type, int key);
    void light_cmd_trs_macro_array(int type, QByteArray report);

private:
    void connect_command_object(light_cmd_port *cmd, const CmdModelRow &row);
    void connect_page(light_effect_page *page, int type);
    // The effect choice of a page, for its type.
    void set_effect_control(int type, int id);
    // A page's colour stops, for its type.
    void color_select_btn_rgb_array(int type, const ColourStops &stops);
    void connect_sync_relays(light_cmd_port *cmd, int type);
    void paint_customised(int type, light_effect_page *page, int first, int last);
    void init_wirra_lib();
    void picture_colours_report(int type, const kv::effects::PictureFrame &colours);
    // A page shown again: the colours last sent to its device go back on its
    // picture and frames repaint it again (the restore previews as a choice does).
    void show_device_colours(int type);
    void ask_for_current_frame(int type);
    light_effect_page *current_page() const;
    static int current_type();
    bool is_current(int type) const { return type == current_type(); }
    // The character-edition skin is on for a type of that skin.
    bool skin_on(kv_catalogue::Skin skin) const
    {
        return (skin == kv_catalogue::Skin::SorraKeyboard && sorra_keyboard_mode_flag) ||
               (skin == kv_catalogue::Skin::SorraMouse && sorra_mouse_mode_flag);
    }
    enum class SaveSection { Key, KeyWithoutRegions, Edge };
    // Writes one lighting setting record of the type's active profile to
    // its section (the key area's to the mouse region(s) on a mouse).
    void save_light(int type, SaveSection section, const kv_profile::LightRecord &record);
    // The one apply path of an effect with a run (effect_runs.h).
    void apply_by_rows(int type, const EffectRun &run);
    void write_run_records(int type, const EffectRun &run, bool edge, bool mouse, const EffectRecord &settings);
    void blank(int type);
    void edge_blank(int type);
    void take_colour(EffectRecord &s);
    void fill_key_setting(int type, int effect, const kv_profile::LightRecord &record, bool tellPage,
                          bool takeKeptColour);
    void fill_edge_setting(int type, int effect, const kv_profile::LightRecord &record, bool tellPage);
    void read_keyboard_apply(int type, bool apply);
    LedColours customised_copy(int type) const;

    // The settings of an effect's key-area and edge rows.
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

    light_control_view_deps m_deps;
    EffectSettingsStore m_settings;
    readini *read_ini = nullptr;
    GetHWiNFO *hwinfo = nullptr;
    QTimer *hwinfo_timer = nullptr;
    QObject *wirra_lib = nullptr;  // lives in wirra_lib_thread, deleted there
    QThread *wirra_lib_thread = nullptr;
    const bool *connect_device = nullptr;
    std::array<QPointer<light_effect_page>, kSettingTypes> m_pages{};
    std::array<std::unique_ptr<light_cmd_port>, kSettingTypes> m_cmds{};
    std::array<int, kSettingTypes> m_mode{};
    std::array<LedColours, kSettingTypes> m_customised{};
    // Per type, the colour each picture slot was last sent, indexed by slot
    // (0, which has no alpha: never sent). An array, so a frame stores its
    // colours without a lookup or an allocation per LED.
    std::array<QVector<QRgb>, kSettingTypes> m_sentColours{};
    // A page just shown: the device's next picture colours are painted
    // whatever the restore's preview left.
    std::array<bool, kSettingTypes> m_awaitingColours{};
    std::array<ColourStops, kSettingTypes> m_stops{};
    bool m_shutDown = false;
    // While a stored profile is put back: the applies it runs save nothing,
    // so the files just read stay as they are.
    int m_restoring = 0;
    std::array<LightColour, kSettingTypes> m_colours{};
    device_services *m_services = nullptr;
    // The colour stops' used flags as the pages last reported them.
    std::array<bool, kv::effects::kColourStopCount> m_stopUsed{};
};

} // namespace kv::pages

using kv::pages::light_control_view;
