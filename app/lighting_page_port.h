#pragma once
// What the main window asks of the lighting control page, which owns the device
// command objects. The window only talks to the page through this port; the
// program's port wraps the lighting page itself, tests use a recording one.
// Every operation runs on the GUI thread.
#include "core/device_catalogue.h"
#include "core/mouse_key_event.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <QVector>

class QWidget;
struct libusb_device_handle;

// The fan-brand headset's switches and value arrays.
enum class HeadsetSwitch { Equalizer, Speakers71S, SpeakersAB, SpeakersDB, SpeakersSV, SpeakersVC, SpeakersVoC };
enum class HeadsetValues { Mic, Speakers71S, SpeakersAB, SpeakersDB, SpeakersSV, SpeakersVCRate, SpeakersVoC, Equalizer };

class lighting_page_port : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~lighting_page_port() override = default;

    // The page's widget, placed and shown by the window (null: no widget).
    virtual QWidget *widget() { return nullptr; }

    // A device of the type was opened (handle null for the library-driven types).
    virtual void usb_dev_handle(int type, libusb_device_handle *handle) = 0;
    // The device of the type has gone. True when its command object no longer
    // uses the handle, so the USB manager may close it; false when the object
    // keeps it (it is then closed at exit or when the type is opened again).
    virtual bool drop_usb_dev_handle(int type) = 0;
    // A 64-byte command for the keyboard of the type (1, 5, 12); others ignored.
    virtual void send_usb_cmd(int type, unsigned char *command) = 0;
    // The exit report of the keyboard of the type: its streams and frame timer
    // stop first and nothing is written to it after this report.
    virtual void send_exit_report(int type, unsigned char *command) { send_usb_cmd(type, command); }
    // The keyboard's later commands wait `ms` milliseconds on its own thread.
    virtual void send_usb_pause(int type, int ms)
    {
        (void)type;
        (void)ms;
    }
    virtual void read_light_apply_by_device(int type, int mode) = 0;
    virtual void light_control_cmd_light_device_timer_stop(int type) = 0;
    virtual void select_effect_view(int type) = 0;
    // True when the keyboard of the type is not in game mode.
    virtual bool get_Device_Game_Mode(int type) = 0;
    virtual void start_function_by_key(int type, int key, int row, int column) = 0;
    // The keyboards' effect hot key: the next effect of the current keyboard.
    virtual void hot_key_change_light_effect() {}
    virtual void close_keyboard_combo() {}
    // The current type's colour patterns and customised colours, read again
    // from its active profile.
    virtual void reload_profile_colors() {}
    // The current type's page reloads its colour-pattern list.
    virtual void reload_pattern() {}
    // The current type's customised colours go black and are saved.
    virtual void reset_customized_color() {}
    // The default lighting (static red, speed 4, brightness 4, keys and edge)
    // is written into the current type's active profile.
    virtual void write_default_lighting() {}
    virtual void change_language() {}

    virtual void light_control_set_sorra_keyboard_mode_flag(bool) {}
    virtual void light_control_set_sorra_mouse_mode_flag(bool) {}
    virtual void set_trs_mouse_skin(bool) {}

    // Mouse queries: 1 when that mouse (or the wireless receiver) needs an
    // update, as the mouse last reported it (nothing waits for the mouse).
    virtual int mouse_CheckMouseFirmwareUpdate() { return 0; }
    virtual int mouse_moravelmouse_CheckMouseFirmwareUpdate() { return 0; }
    virtual int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() { return 0; }
    virtual int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() { return 0; }
    // 1 when the wireless mouse's link is up.
    virtual int return_GetWirelessConnected() { return 0; }

    // Remote requests of the phone app and the voice assistant. The page checks
    // their values (an effect id the type cannot run, a colour, pattern, speed
    // or brightness out of range is logged and dropped).
    // Stores the effect id of the type and applies it.
    virtual void socke_change_mode(int, int) {}
    // The period of the frames of the type's device in ms (0: none known).
    virtual int frame_period_ms(int) { return 0; }
    // Sets the setting `code` of effect `id` and selects the effect, without applying.
    virtual void socke_change_mode_dir(int, int) {}
    virtual void socke_effect_mode_set_function(int, int) {}
    // Sound mode 1..10 of the music effect.
    virtual void socke_change_music_mode(int) {}
    virtual void socke_change_pattern(int) {}
    // Stores the remote colour only.
    virtual void socke_change_r_g_b_color(int, int, int) {}
    // Stores the colour and applies the current device's present effect again with it.
    virtual void socke_change_plus_color(int, int, int) {}
    // A key of the phone app for the current keyboard's reactive effect.
    virtual void start_function_by_soket_key(int) {}
    // The device of a sync code is driven by the other RGB program (close) or
    // by the sync page again (open).
    virtual void SYNC_Close_device(int) {}
    virtual void SYNC_Open_device(int) {}

    // Mouse dispatchers (the current type 6, 13 or 14).
    virtual void mouse_single_key(int, int) {}
    virtual void mouse_write() {}
    virtual void mouse_change_profile(int) {}
    // A macro for a button: the library's macro mode, the events and the repeat count.
    virtual void mouse_macro(int, int, const MouseKeyEvents &, int) {}
    virtual void mouse_reset_profile(int) {}
    // The current mouse's performance record (copied).
    virtual void mouse_performance(const QVector<int> &) {}
    // Starts the firmware update of mouse type 6, 13 or 14.
    virtual void mouse_start_fw_update(int) {}

    // The fan-brand headset's audio settings (arrays are copied).
    virtual void headset_enable(HeadsetSwitch, bool) {}
    virtual void headset_values(HeadsetValues, const QVector<int> &) {}
    virtual void headset_mic_rate(int) {}
    virtual void headset_volume(int) {}
    // The second-series headset: the default output's volume, and a log of it.
    virtual void calder_headset_volume(int) {}
    // Its mute and its output format (both only logged by the page).
    virtual void calder_headset_enable(bool) {}
    virtual void calder_headset_format(const QVector<int> &) {}
    virtual void calder_headset_report() {}
    // The wireless mouse: battery level (answered by Return_BatteryValue) and sleep.
    virtual void get_battery_value() {}
    virtual void set_sleep_mode(int, int) {}
    // The motorised desk: target height and limits, and the moves.
    virtual void desk_control(int, int, int) {}
    virtual void desk_move_up() {}
    virtual void desk_move_down() {}
    virtual void desk_move_stop() {}
    // The lighting-broadcast switch: on, every connected device is taken over
    // for the broadcast (frame timers started); off, stopped; then the page
    // keeps the state. `connected` holds one flag per device type.
    using ConnectedTypes = std::array<bool, kv_catalogue::kTypeCount>;
    virtual void broadcast_switch(const ConnectedTypes &connected, bool on)
    {
        (void)connected;
        (void)on;
    }

signals:
    void effect_usb_fw_version(int type, int version);
    void retuen_SYNC_Close_device(int code);
    void light_cmd_trs_key_flag(int type, int key);
    void light_cmd_trs_macro_array(int type, QByteArray report);
    void light_cmd_mouse_key_flag(int key);
    void light_cmd_moravelmouse_key_flag(int key);
    void light_cmd_CalderMouseW_key_flag(int key);
    void return_WirelessConnectedCallBackCC_light(bool connected);
    void Read_KeyCode(int code);
    void Return_BatteryValue(int level);
    void Return_GetBatteryLow(int value);
    void Return_GetSleepTime(int value);
    void Get_WirraPro_ALL_Data(QVector<int> values);
    void return_SetFirmwareUpdateCallBack_light(int type, int value);
    // A mouse's answer to the start of its firmware update (0: not started).
    void return_StartFirmwareUpdate_light(int type, int result);
    void return_ProfileDPICallBack_light(int type, int profile, int dpi);
    void emitCalderDeskNowHeight(int height);
    void emitCalderDeskUpLimit(int limit);
    void emitCalderDeskDownLimit(int limit);
};
