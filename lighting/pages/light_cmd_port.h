#pragma once
// The lighting page's view of one device command object.
//
// What the page asks of a command object travels as values only (customised
// colours, colour stops and music colours are copies), so a page or an effect
// page that goes away leaves nothing behind in a command object:
//   - every effect operation is one typed EffectCall (effect, zone, verb and
//     the effect's settings; lighting/effects/framework/effect_call.h), which
//     the command object checks against the effects it has;
//   - the device's other operations (hand-over, raw commands, flags, frame
//     painting, timers and stops) are CmdCalls: an operation code named after
//     the command object's method and its int arguments in the method's order.
// The methods below keep the command objects' names; each builds one call.
// Tests use a recording port.
#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include "core/mouse_key_event.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

struct libusb_device_handle;

namespace kv::pages {

using kv::effects::ColourSet;
namespace fx = kv::effects;

#define KV_CMD_OPS(X)                                                                                              \
    X(set_usb_dev_handle) X(release_usb_dev_handle) X(send_usb_cmd) X(send_usb_pause) X(send_exit_report) X(refresh_picture) X(set_send_cmd_flag)         \
    X(set_send_outside_cmd_flag) X(set_can_sync) X(timer_stop_by_mode) X(set_TrsMouseSkin) X(start_cmd_timer)     \
    X(stop_timer) X(all_timer_stop) X(mouse_timer_stop_by_mode) X(inside_timer_stop) X(outside_all_timer_stop)    \
    X(customized_apply) X(customized_outside_apply) X(set_full_static_color) X(set_full_mouse_static_color)        \
    X(set_full_outside_color) X(set_led_full) X(set_led_flush) X(set_sync_clear) X(mode_static_fan_link)     \
    X(mode_reactive) X(mode_reactive_outside) X(mode_socket_reactive) X(mode_ripple) X(mode_arrow)                 \
    X(mode_arrow_outside) X(mode_wave_left) X(set_sync_hold) X(receiveSyncSingleRGB) X(receiveSyncRGB)            \
    X(setMusicMode) X(runMusicMode) X(set_color_select_btn_rgb_array) KV_CMD_SERVICE_OPS(X)

// The devices' other services: the fan-brand headset's audio settings, the
// wireless mouse's battery and sleep, the mice's keys, profiles and
// firmware, and the motorised desk.
#define KV_CMD_SERVICE_OPS(X)                                                                                      \
    X(HeadSet_Set_Enable_Equalizer) X(HeadSet_Set_Enable_Speakers_71S) X(HeadSet_Set_Enable_Speakers_AB)           \
    X(HeadSet_Set_Enable_Speakers_DB) X(HeadSet_Set_Enable_Speakers_SV) X(HeadSet_Set_Enable_Speakers_VC)          \
    X(HeadSet_Set_Enable_Speakers_VoC) X(HeadSet_Set_MicView) X(HeadSet_Set_Mic_HZ) X(HeadSet_Set_Speakers_71S)    \
    X(HeadSet_Set_Speakers_AB) X(HeadSet_Set_Speakers_DB) X(HeadSet_Set_Speakers_SV) X(HeadSet_Set_Speakers_VC)    \
    X(HeadSet_Set_Speakers_VC_HZ) X(HeadSet_Set_Speakers_VoC) X(headset_set_Equalizer) X(GetBatteryValue)         \
    X(SetSleepMode) X(mouse_Macro_function) X(mouse_SingleKey_function) X(mouse_WriteMouse_function)              \
    X(mouse_change_profile_function) X(mouse_performanceView_function) X(mouse_reset_profile_function)            \
    X(mouse_start_fw_update) X(setCalderDeskValue) X(setCalderDeskMoveUp) X(setCalderDeskMoveDown)                \
    X(setCalderDeskMoveStop)

enum class CmdOp : int {
#define KV_CMD_OP_ENUM(name) name,
    KV_CMD_OPS(KV_CMD_OP_ENUM)
#undef KV_CMD_OP_ENUM
        Count
};

const char *cmd_op_name(CmdOp op);

// One operation with its arguments. `args` holds the int arguments in the
// method's order (bools as 0/1); `lists` the int-array arguments, copied, in
// their order; bytes, a mouse macro's events and the handle the other value
// arguments.
struct CmdCall {
    CmdOp op = CmdOp::Count;
    QVector<int> args;
    QVector<QVector<int>> lists;
    QByteArray bytes;
    MouseKeyEvents events;
    libusb_device_handle *handle = nullptr;

    int arg(int i) const { return i >= 0 && i < args.size() ? args.at(i) : 0; }
    QVector<int> list(int i) const { return i >= 0 && i < lists.size() ? lists.at(i) : QVector<int>(); }
    // "name(a,b,c)", with "[n]" per array, "bytes[n]" or the handle appended
    // for the value arguments the operation carries.
    QString text() const;
};

class light_cmd_port : public QObject {
    Q_OBJECT
public:
    using LedColours = kv::effects::LedColours;
    using ColourStops = kv::effects::ColourStops;

    explicit light_cmd_port(int deviceType, QObject *parent = nullptr);
    ~light_cmd_port() override;

    int device_type() const { return m_type; }

    // --- life cycle (GUI thread)
    // Moves the object to a thread of its own (when ownThread) and runs its
    // second-stage initialiser.
    virtual void start(bool ownThread) = 0;
    // Stops the object's timers and thread and releases it; later calls drop.
    virtual void shutdown() = 0;

    // The operations themselves; the typed members below build the calls.
    virtual void call(const CmdCall &c) = 0;
    virtual void effect(const kv::effects::EffectCall &c) = 0;
    virtual bool get_game_mode() { return false; }

    // --- typed operations, in the command objects' argument order
    void set_usb_dev_handle(libusb_device_handle *handle);
    // The device is gone: the object stops using its handle before this returns.
    void release_usb_dev_handle() { ints(CmdOp::release_usb_dev_handle, {}); }
    void send_usb_cmd(const QByteArray &report);
    // The raw commands after this wait `ms` milliseconds on the object's thread.
    void send_usb_pause(int ms) { ints(CmdOp::send_usb_pause, {ms}); }
    // The picture colours of the frame the device shows now, with no report.
    void refresh_picture() { ints(CmdOp::refresh_picture, {}); }
    // The device's exit report, its last report whatever runs.
    void send_exit_report(const QByteArray &report);
    void set_send_cmd_flag(bool on) { ints(CmdOp::set_send_cmd_flag, {on}); }
    void set_send_outside_cmd_flag(bool on) { ints(CmdOp::set_send_outside_cmd_flag, {on}); }
    void set_can_sync(bool on) { ints(CmdOp::set_can_sync, {on}); }
    void timer_stop_by_mode(int region) { ints(CmdOp::timer_stop_by_mode, {region}); }
    void set_TrsMouseSkin(int skin) { ints(CmdOp::set_TrsMouseSkin, {skin}); }
    void start_cmd_timer() { ints(CmdOp::start_cmd_timer, {}); }
    void stop_timer() { ints(CmdOp::stop_timer, {}); }
    void all_timer_stop() { ints(CmdOp::all_timer_stop, {}); }
    void mouse_timer_stop_by_mode(int mode, int region) { ints(CmdOp::mouse_timer_stop_by_mode, {mode, region}); }
    void inside_timer_stop() { ints(CmdOp::inside_timer_stop, {}); }
    void outside_all_timer_stop() { ints(CmdOp::outside_all_timer_stop, {}); }
    void customized_apply() { ints(CmdOp::customized_apply, {}); }
    void customized_outside_apply() { ints(CmdOp::customized_outside_apply, {}); }
    void set_full_static_color(int r, int g, int b) { ints(CmdOp::set_full_static_color, {r, g, b}); }
    void set_full_mouse_static_color(int region, int r, int g, int b)
    {
        ints(CmdOp::set_full_mouse_static_color, {region, r, g, b});
    }
    void set_full_outside_color(int r, int g, int b) { ints(CmdOp::set_full_outside_color, {r, g, b}); }
    void set_led_full(int r, int g, int b) { ints(CmdOp::set_led_full, {r, g, b}); }
    void set_led_flush() { ints(CmdOp::set_led_flush, {}); }
    // Key presses of the key-driven effects.
    void mode_reactive(int row, int column) { ints(CmdOp::mode_reactive, {row, column}); }
    void mode_reactive_outside() { ints(CmdOp::mode_reactive_outside, {}); }
    void mode_socket_reactive(int fwCode) { ints(CmdOp::mode_socket_reactive, {fwCode}); }
    void mode_ripple(int row, int column) { ints(CmdOp::mode_ripple, {row, column}); }
    void mode_arrow(int row, int column) { ints(CmdOp::mode_arrow, {row, column}); }
    void mode_arrow_outside(int row, int column) { ints(CmdOp::mode_arrow_outside, {row, column}); }
    void set_sync_clear() { ints(CmdOp::set_sync_clear, {}); }
    void mode_static_fan_link() { ints(CmdOp::mode_static_fan_link, {}); }
    // One frame of broadcast colours (11 columns each) painted as a wave.
    void mode_wave_left(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b)
    {
        lists(CmdOp::mode_wave_left, {}, {r, g, b});
    }

    // --- sync take-over and the relayed colours of a sync master. The hold
    // takes effect before the call returns: while it is set the object writes
    // no frame report.
    void set_sync_hold(bool on) { ints(CmdOp::set_sync_hold, {on}); }
    void receiveSyncSingleRGB(int r, int g, int b) { ints(CmdOp::receiveSyncSingleRGB, {r, g, b}); }
    void receiveSyncRGB(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b)
    {
        lists(CmdOp::receiveSyncRGB, {}, {r, g, b});
    }
    void setMusicMode(int mode) { ints(CmdOp::setMusicMode, {mode}); }
    void runMusicMode(const QVector<int> &levels) { lists(CmdOp::runMusicMode, {}, {levels}); }

    // The picture preview of effect 2 (wave) or 3 (spiral) from colour stops.
    void set_color_select_btn_rgb_array(int selector, const ColourStops &s)
    {
        QVector<int> used;
        for (bool u : s.used)
            used << (u ? 1 : 0);
        lists(CmdOp::set_color_select_btn_rgb_array, {selector},
              {QVector<int>(s.r.begin(), s.r.end()), QVector<int>(s.g.begin(), s.g.end()),
               QVector<int>(s.b.begin(), s.b.end()), used});
    }

    // --- device services (arrays are copied)
    void service(CmdOp op, std::initializer_list<int> args) { ints(op, args); }
    void service(CmdOp op, const QVector<int> &values) { lists(op, {}, {values}); }
    // A mouse macro: the button, the library's macro mode, the events and the repeat count.
    void mouse_macro(int button, int mode, const MouseKeyEvents &events, int repeat);

    // --- effects: one typed call each
    void set_customized_color(const LedColours &c, int bir) { fx_colours(fx::StaticColours{c, bir}); }
    void set_mouse_customized_color(int region, const LedColours &c, int bir)
    {
        fx_colours(fx::StaticRegionColours{region, c, bir});
    }
    void set_customized_outside_color(const LedColours &c, int bir) { fx_colours(fx::StaticColours{c, bir}, Edge); }
    void set_static_fan_color(int r, int g, int b) { fx_set(fx::StaticFanColour{r, g, b}); }

    void apply_flash_function(int type, int mode, int r, int g, int b, bool sync)
    {
        fx_set(fx::FlashSettings{type, mode, r, g, b, sync});
    }
    void apply_mouse_flash_function(int region, int mode, int speed, int r, int g, int b)
    {
        fx_set(fx::FlashRegionSettings{region, mode, speed, r, g, b});
    }
    void apply_flash_outside_function(int type, int mode, int r, int g, int b, bool sync)
    {
        fx_set(fx::FlashSettings{type, mode, r, g, b, sync}, Edge);
    }
    void set_flash_customized_color(const LedColours &c) { fx_colours(fx::FlashColours{c}); }
    void set_mouse_flash_customized_color(int region, const LedColours &c) { fx_colours(fx::FlashRegionColours{region, c}); }
    void set_flash_outside_customized_color(const LedColours &c) { fx_colours(fx::FlashColours{c}, Edge); }
    void start_flash(int periodMs) { fx_start(K::Flash, Main, periodMs); }
    void start_flash_outside(int periodMs) { fx_start(K::Flash, Edge, periodMs); }

    void apply_plus_function(int type, int mode, int r, int g, int b, bool sync)
    {
        fx_set(fx::PulseSettings{type, mode, r, g, b, sync});
    }
    void apply_mouse_plus_function(int region, int mode, int speed, int r, int g, int b)
    {
        fx_set(fx::PulseRegionSettings{region, mode, speed, r, g, b});
    }
    void apply_plus_outside_function(int type, int mode, int r, int g, int b, bool sync)
    {
        fx_set(fx::PulseSettings{type, mode, r, g, b, sync}, Edge);
    }
    void set_plus_customized_color(const LedColours &c) { fx_colours(fx::PulseColours{c}); }
    void set_mouse_plus_customized_color(int region, const LedColours &c) { fx_colours(fx::PulseRegionColours{region, c}); }
    void set_plus_outside_customized_color(const LedColours &c) { fx_colours(fx::PulseColours{c}, Edge); }
    void start_pluse(int periodMs) { fx_start(K::Pulse, Main, periodMs); }
    void start_pluse_outside(int periodMs) { fx_start(K::Pulse, Edge, periodMs); }

    void mode_wave_set(int type, const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        fx_set(fx::WaveSettings{type, s, mode, sync, speed, bir});
    }
    void mode_wave_outside_set(int type, const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        fx_set(fx::WaveSettings{type, s, mode, sync, speed, bir}, Edge);
    }
    void mode_wave() { fx_start(K::Wave, Main); }
    void mode_wave_stop() { fx_stop(K::Wave, Main); }
    void mode_wave_outside() { fx_start(K::Wave, Edge); }
    void mode_wave_outside_stop() { fx_stop(K::Wave, Edge); }
    void mode_gyrate_set(int type, const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        fx_set(fx::GyrateSettings{type, s, mode, sync, speed, bir});
    }
    void mode_gyrate_outside_set(const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        fx_set(fx::GyrateSettings{device_type(), s, mode, sync, speed, bir}, Edge);
    }
    void mode_gyrate() { fx_start(K::Gyrate, Main); }
    void mode_gyrate_stop() { fx_stop(K::Gyrate, Main); }
    void mode_gyrate_outside() { fx_start(K::Gyrate, Edge); }
    void mode_gyrate_outside_stop() { fx_stop(K::Gyrate, Edge); }
    void mode_spectrum_set(int type, bool sync, int speed, int bir) { fx_set(fx::SpectrumSettings{type, sync, speed, bir}); }
    void mode_mouse_spectrum_set(int type, int region, int speed, int bir)
    {
        fx_set(fx::SpectrumRegion{type, region, speed, bir});
    }
    void mode_spectrum(int periodMs) { fx_start(K::Spectrum, Main, periodMs); }
    void mode_spectrum_stop() { fx_stop(K::Spectrum, Main); }
    void mode_spectrum_outside_set(int type, bool sync, int speed, int bir)
    {
        fx_set(fx::SpectrumSettings{type, sync, speed, bir}, Edge);
    }
    void mode_spectrum_outside() { fx_start(K::Spectrum, Edge); }
    void mode_spectrum_outside_stop() { fx_stop(K::Spectrum, Edge); }

    void set_mode_marquee(int type, int mode, int mode2, bool sync, int speed, int bir, int r, int g, int b)
    {
        fx_set(fx::MarqueeSettings{type, mode, mode2, sync, speed, bir, r, g, b});
    }
    void set_marquee_outside_color(int type, int mode, int mode2, bool sync, int speed, int bir, int r, int g, int b)
    {
        fx_set(fx::MarqueeSettings{type, mode, mode2, sync, speed, bir, r, g, b}, Edge);
    }
    void mode_marquee() { fx_start(K::Marquee, Main); }
    void mode_marquee_stop() { fx_stop(K::Marquee, Main); }
    void mode_marquee_outside() { fx_start(K::Marquee, Edge); }
    void mode_marquee_outside_stop() { fx_stop(K::Marquee, Edge); }
    void set_rain(int type, int mode, int r, int g, int b, int speed, int bir, bool sync)
    {
        fx_set(fx::RainSettings{type, mode, r, g, b, speed, bir, sync});
    }
    void set_rain_outside(int type, int mode, int r, int g, int b, int speed, int bir)
    {
        fx_set(fx::RainSettings{type, mode, r, g, b, speed, bir, false}, Edge);
    }
    void mode_rain() { fx_start(K::Rain, Main); }
    void mode_rain_stop() { fx_stop(K::Rain, Main); }
    void mode_rain_outside() { fx_start(K::Rain, Edge); }
    void mode_rain_outside_stop() { fx_stop(K::Rain, Edge); }
    void set_reactive(int mode, int r, int g, int b, int speed, int bir, bool sync)
    {
        fx_set(fx::ReactiveSettings{mode, r, g, b, speed, bir, sync});
    }
    void set_reactive_outside(int mode, int r, int g, int b, int speed, int bir, bool sync)
    {
        fx_set(fx::ReactiveSettings{mode, r, g, b, speed, bir, sync}, Edge);
    }
    void set_reactive_customized_color(const LedColours &c) { fx_colours(fx::ReactiveColours{c}); }
    void set_reactive_outside_customized_color(const LedColours &c) { fx_colours(fx::ReactiveColours{c}, Edge); }
    void start_reactive() { fx_start(K::Reactive, Main); }
    void set_ripple_device(int mode, int speed, int bir) { fx_set(fx::RippleLevels{mode, speed, bir}); }
    void set_ripple(int r, int g, int b) { fx_set(fx::RippleColour{r, g, b}); }
    void set_ripple_color(const ColourStops &s) { fx_set(fx::RippleStops{s}); }
    void set_arrow(int mode, int speed, int bir) { fx_set(fx::ArrowLevels{mode, speed, bir}); }
    void set_arrow_color(int r, int g, int b) { fx_set(fx::ArrowColour{r, g, b}); }
    void set_arrow_color_array(const ColourStops &s) { fx_set(fx::ArrowStops{s}); }
    void set_arrow_outside(int mode, int speed, int bir) { fx_set(fx::ArrowLevels{mode, speed, bir}, Edge); }
    void set_arrow_outside_color(int r, int g, int b) { fx_set(fx::ArrowColour{r, g, b}, Edge); }
    void set_arrow_outside_color_array(const ColourStops &s) { fx_set(fx::ArrowStops{s}, Edge); }
    void set_hello_kv_color(const ColourStops &s) { fx_set(fx::HelloStops{s}); }
    void mode_hello_kv() { fx_start(K::Hello, Main); }
    void mode_cpu() { fx_start(K::Cpu, Main); }
    void set_wirra_link_flag(bool on) { fx_set(fx::CpuFanLink{on}); }
    void set_mode_music(bool sync) { fx_set(fx::MusicSync{sync}); }
    void set_music_color(int mode, const ColourSet &set) { fx_colours(fx::MusicColours{mode, set}); }
    void mode_music_mode_compute_start() { fx_start(K::Music, Main); }
    void set_radar_mode(int type, int mode, int r, int g, int b, int speed, int bir, int mode2)
    {
        fx_set(fx::RadarSettings{type, mode, r, g, b, speed, bir, mode2}, Edge);
    }
    void mode_radar() { fx_start(K::Radar, Edge); }
    void set_scan_mode(int mode, int r, int g, int b, int speed, int bir)
    {
        fx_set(fx::ScanSettings{mode, r, g, b, speed, bir}, Edge);
    }
    void mode_scan() { fx_start(K::Scan, Edge); }

signals:
    // The LEDs of one sent frame, while the device's picture is shown.
    void sand_to_keyboard_view_colors(const kv::effects::PictureFrame &colours);
    void cmd_usb_fw_version(int type, int version);
    // Keyboards: a key report and a macro report (copied bytes).
    void return_key_flag(int type, int key);
    void light_trs_return_macro_array(int type, QByteArray report);

    // Sync masters: a report for sync target `target` (0..9, in the order of
    // kSyncTargetNames), and the fan forwarder's three reports.
    void sync_single(int target, int r, int g, int b, int level);
    void sync_frame(int target, QVector<int> r, QVector<int> g, QVector<int> b);
    void sync_music(int target, int mode, QVector<int> levels);
    void fan_single(int r, int g, int b, int level);
    void fan_frame(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);
    void fan_music(int mode, QVector<int> levels);

    // Device service reports.
    void BatteryValue(int level);
    void return_Get_BatteryLow_function(int value);
    void return_GetSleepTime_function(int value);
    void Read_KeyCode(int code);
    void Get_ALL_Data(QVector<int> values);
    void return_ButtonClickReportCallBack_cmd(int key);
    void return_SetFirmwareUpdateCallBack_cmd(int value);
    // The mouse object's answer to the start of its firmware update (0: not started).
    void return_StartFirmwareUpdate_cmd(int result);
    void return_ProfileDPICallBack_cmd(int profile, int dpi);
    void return_WirelessConnectedCallBackCC(bool connected);
    // The mouse library's answers to the firmware checks, kept current by the
    // mouse object on its own thread (receiver, wireless mouse).
    void CheckMouseFirmwareUpdate_value(bool needed);
    void CheckMouseFirmwareUpdateW_value(bool needed);
    void emitCalderDeskNowHeight(int height);
    void emitCalderDeskUpLimit(int limit);
    void emitCalderDeskDownLimit(int limit);

private:
    void ints(CmdOp op, std::initializer_list<int> args);
    void lists(CmdOp op, std::initializer_list<int> args, std::initializer_list<QVector<int>> arrays);

    using K = kv::effects::EffectKind;
    static constexpr kv::effects::EffectZone Main = kv::effects::EffectZone::Main;
    static constexpr kv::effects::EffectZone Edge = kv::effects::EffectZone::Edge;
    template <class S>
    void fx_set(S settings, kv::effects::EffectZone zone = Main)
    {
        effect(kv::effects::effect_set(zone, std::move(settings)));
    }
    template <class S>
    void fx_colours(S settings, kv::effects::EffectZone zone = Main)
    {
        effect(kv::effects::effect_colours(zone, std::move(settings)));
    }
    void fx_start(K kind, kv::effects::EffectZone zone, int periodMs = -1)
    {
        effect(kv::effects::effect_start(kind, zone, periodMs));
    }
    void fx_stop(K kind, kv::effects::EffectZone zone) { effect(kv::effects::effect_stop(kind, zone)); }

    const int m_type;
};

} // namespace kv::pages
