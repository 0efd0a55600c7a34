#pragma once
// The lighting control page: the hub of the program's lighting.
//
// It creates one command object per device model (through the command
// factory), hands opened devices to them, hosts the effect page of the
// current device type and wires its requests to the effect session
// (effect_session.h: the records, their apply, save and restore) and the page
// relay (page_relay.h: the page and picture steps), and relays the sync
// masters' colours, the remote requests and the broadcast.
//
// Threads: the page and its effect pages live in the GUI thread; every member
// is used there only. Command objects take the page's calls as values (see
// light_cmd_port.h). shutdown() (also run by the destructor) stops the
// temperature timer and every command object's timers and thread.
#include "lighting/pages/effect_session.h"
#include "lighting/pages/light_cmd_models.h"
#include "lighting/pages/light_effect_page.h"
#include "lighting/pages/light_effect_settings.h"
#include "lighting/pages/page_relay.h"

#include "lighting/pages/broadcast_bridge.h"
#include "lighting/pages/device_services.h"

#include "core/readini.h"
#include "core/session.h"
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

struct light_control_view_deps {
    PageFactory pages;    // default: default_page_factory(session)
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
    // The window's session: the shown type and the profile names.
    kv::Session session;
};

class light_control_view : public QWidget {
    Q_OBJECT
public:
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
    void close_combo_view();

    // ---- the effect session's operations the window asks for
    // Stores the effect of a type and applies it (remote requests, restores).
    // An id the type cannot run is logged and dropped.
    void socke_change_mode(int type, int id);
    void light_control_cmd_light_device_timer_stop(int type);
    void read_light_apply_by_device(int type, bool apply);
    void reset_light_apply();
    void read_customized_color(int type);
    // The current type's customised colours go black and are saved.
    void reset_customized_color();
    // The current type's page reloads its saved patterns.
    void reload_pattern();
    // The shown type's profile was loaded: its page's patterns and its
    // customised colours are read again.
    void light_effect_init_load();

    // ---- skins
    void light_control_set_sorra_keyboard_mode_flag(bool on);
    void light_control_set_sorra_mouse_mode_flag(bool on);
    void set_trsmouse_skin(int skin);
    bool sorra_keyboard_mode_flag = false;
    bool sorra_mouse_mode_flag = false;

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

    // ---- parts
    // The effect records, their apply, save and restore.
    effect_session &session() { return *m_session; }
    const effect_session &session() const { return *m_session; }
    // The current type's page and picture.
    page_relay &relay() { return m_relay; }
    light_effect_page *effect_view(int type) const;
    light_cmd_port *light_cmd(int type) const;
    QObject *wirra() const { return wirra_lib; }

public slots:
    void select_effect_view(int type);
    // A page's APPLY: the effect the page shows for its type.
    void connect_apply_function(int type, int modeId);
    void set_send_cmd_flag(bool on);
    void set_send_outside_cmd_flag(bool on);
    void set_mouse_region_mode();
    void change_device_picture(bool first);
    void cmd_usb_fw_version_function(int type, int version);
    void getHwiNFO_thread_function(int temperature);
    void return_key_flag_function(int type, int key);
    void return_macro_array_function(int type, QByteArray report);
    // The current type's page takes the language now installed.
    void change_language();
    // The current type's picture, one LED, while the effect paints it.
    void connect_keyview_change_signle_color_function(int key, int r, int g, int b);
    // A report shorter than 64 bytes is refused.
    void connect_cmd_sand_cmd_function(const QByteArray &command);
    void connect_wirra_is_finish();

    // Broadcast colours: count, then red, green, blue of c0..c4.
    void sendRazerChromaColor_function(int count, int r0, int g0, int b0, int r1, int g1, int b1, int r2, int g2,
                                       int b2, int r3, int g3, int b3, int r4, int g4, int b4);
    void stop_mouse_region_timer(int region, int mode);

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
    void connect_sync_relays(light_cmd_port *cmd, int type);
    void init_wirra_lib();
    // After a change that did not come from the page (the phone app, the
    // voice assistant, the hot key): the page of the device shown shows the
    // effect and the colour the device now runs.
    void page_follows(int type);
    int current_type() const { return m_shown.shown_type(); }
    // The character-edition skin is on for a type of that skin.
    bool skin_on(kv_catalogue::Skin skin) const
    {
        return (skin == kv_catalogue::Skin::SorraKeyboard && sorra_keyboard_mode_flag) ||
               (skin == kv_catalogue::Skin::SorraMouse && sorra_mouse_mode_flag);
    }

    light_control_view_deps m_deps;
    kv::Session m_shown;
    page_relay m_relay;
    std::unique_ptr<effect_session> m_session;
    readini *read_ini = nullptr;
    GetHWiNFO *hwinfo = nullptr;
    QTimer *hwinfo_timer = nullptr;
    QObject *wirra_lib = nullptr;  // lives in wirra_lib_thread, deleted there
    QThread *wirra_lib_thread = nullptr;
    const bool *connect_device = nullptr;
    std::array<QPointer<light_effect_page>, kSettingTypes> m_pages{};
    std::array<std::unique_ptr<light_cmd_port>, kSettingTypes> m_cmds{};
    bool m_shutDown = false;
    device_services *m_services = nullptr;
};

} // namespace kv::pages

using kv::pages::light_control_view;
