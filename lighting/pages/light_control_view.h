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

#include "core/readini.h"
#include "platform/temperature_source.h"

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
    bool get_Device_Game_Mode(int type);
    void set_connect_device(const bool *flags);
    void set_keyboard_can_sync();
    void close_combo_view();

    // ---- effect application
    void connect_apply_function_test(int ignored);
    void light_control_static_fan_color();
    void apply_effect_static(int type);
    void apply_plus_function(int type);
    void apply_flash_function(int type);
    void apply_wave_function(int type);
    void apply_gyrate_function(int type);
    void apply_spectrum_function(int type);
    void apply_reactive_function(int type);
    void apply_arrow_function(int type);
    void apply_ripple_function(int type);
    void apply_rain_function(int type);
    void apply_marquee_function(int type);
    void apply_music_function(int type);
    void apply_cpu_function(int type);
    void apply_effect_static_outside(int type);
    void apply_plus_outside_function(int type);
    void apply_flash_outside_function(int type);
    void apply_wave_outside_function(int type);
    void apply_gyrate_outside_function(int type);
    void apply_spectrum_outside_function(int type);
    void apply_reactive_outside_function(int type);
    void apply_arrow_outside_function(int type);
    void apply_rain_outside_function(int type);
    void apply_scan_finction(int type);
    void apply_radar_finction(int type);
    void apply_marquee_outside_function(int type);
    void apply_effect_hello_kv(int type);
    // Stores the effect of a type and applies it (remote requests, restores).
    // An id the type cannot run is logged and dropped.
    void socke_change_mode(int type, int id);
    static bool effect_id_valid_for(int type, int id);

    // ---- dispatch by device type (one per command-object operation)
    void light_control_cmd_light_all_timer_stop(int type);
    void light_control_cmd_light_device_timer_stop(int type);
    void light_control_cmd_light_inside_timer_stop(int type);
    void light_control_cmd_light_customized_apply(int type);
    void light_control_cmd_light_set_customized_color(int type);
    void light_control_cmd_light_set_customized_outside_color(int type);
    void light_control_cmd_light_set_full_static_color(int type);
    void light_control_cmd_light_set_full_static_outside_color(int type);
    void light_control_cmd_light_set_led_full(int type, int r, int g, int b);
    void light_control_cmd_light_set_led_outside_full(int r, int g, int b);
    void light_control_cmd_light_set_led_flush();
    void light_control_cmd_light_apply_flash_function(int type);
    void light_control_cmd_light_apply_flash_outside_function(int type);
    void light_control_cmd_light_set_flash_customized_color(int type);
    void light_control_cmd_light_set_flash_outside_customized_color(int type);
    void light_control_cmd_light_start_flash(int type);
    void light_control_cmd_light_start_flash_outside(int type);
    void light_control_cmd_light_apply_plus_function(int type);
    void light_control_cmd_light_apply_plus_outside_function(int type);
    void light_control_cmd_light_set_plus_customized_color(int type);
    void light_control_cmd_light_set_plus_outside_customized_color(int type);
    void light_control_cmd_light_start_pluse(int type);
    void light_control_cmd_light_start_pluse_outside(int type);
    void light_control_cmd_light_mode_wave_set(int type);
    void light_control_cmd_light_mode_wave_outside_set(int type);
    void light_control_cmd_light_mode_wave(int type);
    void light_control_cmd_light_mode_wave_stop(int type);
    void light_control_cmd_light_mode_gyrate_set(int type);
    void light_control_cmd_light_mode_gyrate_outside_set(int type);
    void light_control_cmd_light_mode_gyrate(int type);
    void light_control_cmd_light_mode_gyrate_stop(int type);
    void light_control_cmd_light_mode_spectrum_set(int type);
    void light_control_cmd_light_mode_spectrum(int type);
    void light_control_cmd_light_mode_spectrum_stop(int type);
    void light_control_cmd_light_set_mode_marquee(int type);
    void light_control_cmd_light_set_marquee_outside_color(int type);
    void light_control_cmd_light_mode_marquee(int type);
    void light_control_cmd_light_set_rain(int type);
    void light_control_cmd_light_set_rain_outside(int type);
    void light_control_cmd_light_mode_rain(int type);
    void light_control_cmd_light_mode_rain_stop(int type);
    void light_control_cmd_light_set_reactive(int type);
    void light_control_cmd_light_set_reactive_outside(int type);
    void light_control_cmd_light_set_reactive_customized_color(int type);
    void light_control_cmd_light_set_reactive_outside_customized_color(int type);
    void light_control_cmd_light_start_reactive(int type);
    void light_control_cmd_light_set_ripple_device(int type);
    void light_control_cmd_light_set_ripple(int type);
    void light_control_cmd_light_set_ripple_color(int type);
    void light_control_cmd_light_set_arrow(int type);
    void light_control_cmd_light_set_arrow_color(int type);
    void light_control_cmd_light_set_arrow_color_array(int type);
    void light_control_cmd_light_set_hello_kv_color(int type);
    void light_control_cmd_light_mode_hello_kv(int type);
    void light_control_cmd_light_mode_cpu(int type);
    void light_control_cmd_light_set_wirra_link_flag(int type);
    void light_control_cmd_light_set_mode_music(int type);
    void light_control_cmd_light_set_music_color(int type);
    void light_control_cmd_light_mode_music_mode_compute_start(int type);
    void light_control_cmd_light_set_radar_mode(int type);
    void light_control_cmd_light_set_scan_mode(int type);
    // Clears the key-trigger flags of the type, then stops its key-area timers.
    void inside_timer_stop(int type);
    // Stops the edge timers of a keyboard with an edge strip.
    void outside_all_timer_stop(int type);

    // ---- effect flags
    void effect_mode_set_function(int id, int code);
    void light_control_set_static_flag(int code);
    void light_control_set_plus_flag(int code);
    void light_control_set_flash_flag(int code);
    void light_control_set_wave_flag(int code);
    void light_control_set_gyrate_flag(int code);
    void light_control_set_spectrum_flag(int code);
    void light_control_set_reactive_flag(int code);
    void light_control_set_arrow_flag(int code);
    void light_control_set_ripple_flag(int code);
    void light_control_set_rain_flag(int code);
    void light_control_set_marquee_flag(int code);
    void light_control_set_music_flag(int code);
    void light_control_set_cpu_flag(int code);
    void light_control_set_static_outside_flag(int code);
    void light_control_set_plus_outside_flag(int code);
    void light_control_set_flash_outside_flag(int code);
    void light_control_set_wave_outside_flag(int code);
    void light_control_set_gyrate_outside_flag(int code);
    void light_control_set_spectrum_outside_flag(int code);
    void light_control_set_reactive_outside_flag(int code);
    void light_control_set_arrow_outside_flag(int code);
    void light_control_set_rain_outside_flag(int code);
    void light_control_set_scan_flag(int code);
    void light_control_set_radar_flag(int code);
    void light_control_set_marquee_outside_flag(int code);
    void light_control_set_music_outside_flag(int code);
    void light_control_set_cpu_outside_flag(int code);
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
    void get_pattern_by_device(int type, int patternIndex);

    // ---- page relays (the current device type's page)
    void keyboard_view_light_change_all_color(int type, int r, int g, int b, int alpha);
    void keyboard_view_light_change_outside_color(int r, int g, int b, int alpha);
    void keyboard_view_set_light_can_touch(bool on);
    void light_effect_view_light_set_color_window(bool show);
    void light_effect_view_light_set_pattern_show(bool show);
    void light_effect_view_light_set_effect_control_count(int type, int id);
    void light_effect_view_light_change_pattern_cpountb_by_socker(int index);
    void sand_to_keyboard_inside_view_color_function(int r, int g, int b);
    void sand_to_keyboard_outside_view_color_function(int r, int g, int b);
    void set_customized_keyboard_view();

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

    EffectTable static_setting, static_outside_setting, plus_setting, plus_outside_setting, flash_setting,
        flash_outside_setting, wave_setting, wave_outside_setting, gyrate_setting, gyrate_outside_setting,
        arrow_setting, arrow_outside_setting, cpu_setting, cpu_outside_setting, music_setting,
        music_outside_setting, marquee_setting, marquee_outside_setting, spectrum_setting,
        spectrum_outside_setting, reactive_setting, reactive_outside_setting, rain_setting, rain_outside_setting,
        ripple_setting, scan_setting, radar_setting;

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
    int mouse_region = 0;
    std::array<int, 4> mouse_region_mode{{99, 99, 99, 99}};
    int light_control_view_mode_test = 14;
    bool sorra_keyboard_mode_flag = false;
    bool sorra_mouse_mode_flag = false;
    std::array<bool, kSettingTypes> reactive_flag{}, reactive_outside_flag{}, arrow_flag{}, arrow_outside_flag{},
        ripple_flag{};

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

signals:
    // To the fan-controller forwarder (its own thread): one colour, a fan
    // frame, a music step.
    void return_fullsendCommandCustomSingle(int r, int g, int b, int v);
    void rsendCommandCustomSingle(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);
    void music_sendCommandCustomMusic(int mode, QVector<int> levels);

    void effect_usb_fw_version(int type, int version);
    void retuen_SYNC_Close_device(int type);
    // Key and macro reports of the keyboards of types 1, 5 and 12.
    void light_cmd_trs_key_flag(int type, int key);
    void light_cmd_trs_macro_array(int type, QByteArray report);

private:
    void connect_command_object(light_cmd_port *cmd, const CmdModelRow &row);
    void init_wirra_lib();
    void picture_colours_report(int type, const kv::effects::PictureFrame &colours);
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
    // Writes one lighting setting record of the type's active profile.
    void save_light(int type, SaveSection section, int effect, int mode, int mode2, int r, int g, int b, int speed,
                    int bir, int pattern, bool sync);
    // The same with the type's lighting colour.
    void save_light(int type, SaveSection section, int effect, int mode, int mode2, int speed, int bir, int pattern,
                    bool sync);
    void blank(int type);
    void edge_blank(int type);
    void take_colour(EffectRecord &s);
    void fill_key_setting(int type, int effect, const kv_profile::LightRecord &record, bool tellPage,
                          bool takeColourForCalder);
    void fill_edge_setting(int type, int effect, const kv_profile::LightRecord &record, bool tellPage);
    void read_keyboard_apply(int type, bool apply);
    LedColours customised_copy(int type) const;

    light_control_view_deps m_deps;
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
    std::array<ColourStops, kSettingTypes> m_stops{};
    bool m_shutDown = false;
    // While a stored profile is put back: the applies it runs save nothing,
    // so the files just read stay as they are.
    int m_restoring = 0;
    std::array<LightColour, kSettingTypes> m_colours{};
};

} // namespace kv::pages

using kv::pages::light_control_view;
