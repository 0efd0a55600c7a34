#pragma once
// The lighting page's view of one device command object.
//
// Every operation the page asks of a command object is one CmdCall: an
// operation code named after the command object's method, its int arguments
// in the method's order, and the colour values it carries. Only values travel
// (customised colours, colour stops and music colours are copies), so a page
// or an effect page that goes away leaves nothing behind in a command object.
//
// A model's adapter turns calls into the real object's methods; operations a
// model does not have are dropped there. Tests use a recording port.
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

struct libusb_device_handle;

namespace kv::pages {

// Six sound-control or temperature colours.
struct ColourSet {
    std::array<int, 6> r{};
    std::array<int, 6> g{};
    std::array<int, 6> b{};
    bool operator==(const ColourSet &o) const { return r == o.r && g == o.g && b == o.b; }
};

#define KV_CMD_OPS(X)                                                                                              \
    X(set_usb_dev_handle) X(release_usb_dev_handle) X(send_usb_cmd) X(set_send_cmd_flag) X(set_send_outside_cmd_flag) X(set_can_sync)       \
    X(timer_stop_by_mode) X(set_TrsMouseSkin) X(start_cmd_timer) X(stop_timer)                                      \
    X(all_timer_stop) X(mouse_timer_stop_by_mode) X(inside_timer_stop) X(outside_all_timer_stop)                    \
    X(customized_apply) X(customized_outside_apply) X(set_customized_color) X(set_mouse_customized_color)          \
    X(set_customized_outside_color) X(set_full_static_color) X(set_full_mouse_static_color)                        \
    X(set_full_outside_color) X(set_led_full) X(set_led_flush)                                                      \
    X(apply_flash_function) X(apply_mouse_flash_function) X(apply_flash_outside_function)                          \
    X(set_flash_customized_color) X(set_mouse_flash_customized_color) X(set_flash_outside_customized_color)        \
    X(start_flash) X(start_flash_outside)                                                                           \
    X(apply_plus_function) X(apply_mouse_plus_function) X(apply_plus_outside_function)                             \
    X(set_plus_customized_color) X(set_mouse_plus_customized_color) X(set_plus_outside_customized_color)           \
    X(start_pluse) X(start_pluse_outside)                                                                           \
    X(mode_wave_set) X(mode_wave_outside_set) X(mode_wave) X(mode_wave_stop) X(mode_wave_outside)                  \
    X(mode_wave_outside_stop)                                                                                       \
    X(mode_gyrate_set) X(mode_gyrate_outside_set) X(mode_gyrate) X(mode_gyrate_stop) X(mode_gyrate_outside)        \
    X(mode_gyrate_outside_stop)                                                                                     \
    X(mode_spectrum_set) X(mode_mouse_spectrum_set) X(mode_spectrum) X(mode_spectrum_stop)                         \
    X(mode_spectrum_outside_set) X(mode_spectrum_outside) X(mode_spectrum_outside_stop)                            \
    X(set_mode_marquee) X(set_marquee_outside_color) X(mode_marquee) X(mode_marquee_outside)                       \
    X(mode_marquee_outside_stop)                                                                                    \
    X(set_rain) X(set_rain_outside) X(mode_rain) X(mode_rain_stop) X(mode_rain_outside) X(mode_rain_outside_stop)  \
    X(set_reactive) X(set_reactive_outside) X(set_reactive_customized_color)                                       \
    X(set_reactive_outside_customized_color) X(start_reactive)                                                      \
    X(set_ripple_device) X(set_ripple) X(set_ripple_color)                                                          \
    X(set_arrow) X(set_arrow_color) X(set_arrow_color_array) X(set_arrow_outside) X(set_arrow_outside_color)       \
    X(set_arrow_outside_color_array)                                                                                \
    X(set_hello_kv_color) X(mode_hello_kv) X(mode_cpu) X(set_wirra_link_flag)                                       \
    X(set_mode_music) X(set_music_color) X(mode_music_mode_compute_start)                                           \
    X(set_radar_mode) X(mode_radar) X(set_scan_mode) X(mode_scan) X(set_sync_clear)                                 \
    X(mode_static_fan_link) X(set_static_fan_color)

enum class CmdOp : int {
#define KV_CMD_OP_ENUM(name) name,
    KV_CMD_OPS(KV_CMD_OP_ENUM)
#undef KV_CMD_OP_ENUM
        Count
};

const char *cmd_op_name(CmdOp op);

// One operation with its arguments. `args` holds the int arguments in the
// method's order (bools as 0/1); colours, stops and bytes the value arguments.
struct CmdCall {
    CmdOp op = CmdOp::Count;
    QVector<int> args;
    kv::effects::LedColours colours;
    kv::effects::ColourStops stops;
    ColourSet music;
    QByteArray bytes;
    libusb_device_handle *handle = nullptr;

    int arg(int i) const { return i >= 0 && i < args.size() ? args.at(i) : 0; }
    // "name(a,b,c)", with "colours[n]", "stops", "music" or "bytes[n]" appended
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

    // The operation itself; the typed members below build the calls.
    virtual void call(const CmdCall &c) = 0;
    virtual bool get_game_mode() { return false; }

    // --- typed operations, in the command objects' argument order
    void set_usb_dev_handle(libusb_device_handle *handle);
    // The device is gone: the object stops using its handle before this returns.
    void release_usb_dev_handle() { ints(CmdOp::release_usb_dev_handle, {}); }
    void send_usb_cmd(const QByteArray &report);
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
    void set_customized_color(const LedColours &c, int bir) { colours(CmdOp::set_customized_color, c, {bir}); }
    void set_mouse_customized_color(int region, const LedColours &c, int bir)
    {
        colours(CmdOp::set_mouse_customized_color, c, {region, bir});
    }
    void set_customized_outside_color(const LedColours &c, int bir)
    {
        colours(CmdOp::set_customized_outside_color, c, {bir});
    }
    void set_full_static_color(int r, int g, int b) { ints(CmdOp::set_full_static_color, {r, g, b}); }
    void set_full_mouse_static_color(int region, int r, int g, int b)
    {
        ints(CmdOp::set_full_mouse_static_color, {region, r, g, b});
    }
    void set_full_outside_color(int r, int g, int b) { ints(CmdOp::set_full_outside_color, {r, g, b}); }
    void set_led_full(int r, int g, int b) { ints(CmdOp::set_led_full, {r, g, b}); }
    void set_led_flush() { ints(CmdOp::set_led_flush, {}); }

    void apply_flash_function(int type, int mode, int r, int g, int b, bool sync)
    {
        ints(CmdOp::apply_flash_function, {type, mode, r, g, b, sync});
    }
    void apply_mouse_flash_function(int region, int mode, int speed, int r, int g, int b)
    {
        ints(CmdOp::apply_mouse_flash_function, {region, mode, speed, r, g, b});
    }
    void apply_flash_outside_function(int type, int mode, int r, int g, int b, bool sync)
    {
        ints(CmdOp::apply_flash_outside_function, {type, mode, r, g, b, sync});
    }
    void set_flash_customized_color(const LedColours &c) { colours(CmdOp::set_flash_customized_color, c, {}); }
    void set_mouse_flash_customized_color(int region, const LedColours &c)
    {
        colours(CmdOp::set_mouse_flash_customized_color, c, {region});
    }
    void set_flash_outside_customized_color(const LedColours &c)
    {
        colours(CmdOp::set_flash_outside_customized_color, c, {});
    }
    void start_flash(int periodMs) { ints(CmdOp::start_flash, {periodMs}); }
    void start_flash_outside(int periodMs) { ints(CmdOp::start_flash_outside, {periodMs}); }

    void apply_plus_function(int type, int mode, int r, int g, int b, bool sync)
    {
        ints(CmdOp::apply_plus_function, {type, mode, r, g, b, sync});
    }
    void apply_mouse_plus_function(int region, int mode, int speed, int r, int g, int b)
    {
        ints(CmdOp::apply_mouse_plus_function, {region, mode, speed, r, g, b});
    }
    void apply_plus_outside_function(int type, int mode, int r, int g, int b, bool sync)
    {
        ints(CmdOp::apply_plus_outside_function, {type, mode, r, g, b, sync});
    }
    void set_plus_customized_color(const LedColours &c) { colours(CmdOp::set_plus_customized_color, c, {}); }
    void set_mouse_plus_customized_color(int region, const LedColours &c)
    {
        colours(CmdOp::set_mouse_plus_customized_color, c, {region});
    }
    void set_plus_outside_customized_color(const LedColours &c)
    {
        colours(CmdOp::set_plus_outside_customized_color, c, {});
    }
    void start_pluse(int periodMs) { ints(CmdOp::start_pluse, {periodMs}); }
    void start_pluse_outside(int periodMs) { ints(CmdOp::start_pluse_outside, {periodMs}); }

    void mode_wave_set(int type, const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        stops(CmdOp::mode_wave_set, s, {type, mode, sync, speed, bir});
    }
    void mode_wave_outside_set(int type, const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        stops(CmdOp::mode_wave_outside_set, s, {type, mode, sync, speed, bir});
    }
    void mode_wave() { ints(CmdOp::mode_wave, {}); }
    void mode_wave_stop() { ints(CmdOp::mode_wave_stop, {}); }
    void mode_wave_outside() { ints(CmdOp::mode_wave_outside, {}); }
    void mode_wave_outside_stop() { ints(CmdOp::mode_wave_outside_stop, {}); }
    void mode_gyrate_set(int type, const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        stops(CmdOp::mode_gyrate_set, s, {type, mode, sync, speed, bir});
    }
    void mode_gyrate_outside_set(const ColourStops &s, int mode, bool sync, int speed, int bir)
    {
        stops(CmdOp::mode_gyrate_outside_set, s, {mode, sync, speed, bir});
    }
    void mode_gyrate() { ints(CmdOp::mode_gyrate, {}); }
    void mode_gyrate_stop() { ints(CmdOp::mode_gyrate_stop, {}); }
    void mode_gyrate_outside() { ints(CmdOp::mode_gyrate_outside, {}); }
    void mode_gyrate_outside_stop() { ints(CmdOp::mode_gyrate_outside_stop, {}); }
    void mode_spectrum_set(int type, bool sync, int speed, int bir)
    {
        ints(CmdOp::mode_spectrum_set, {type, sync, speed, bir});
    }
    void mode_mouse_spectrum_set(int type, int region, int speed, int bir)
    {
        ints(CmdOp::mode_mouse_spectrum_set, {type, region, speed, bir});
    }
    void mode_spectrum(int periodMs) { ints(CmdOp::mode_spectrum, {periodMs}); }
    void mode_spectrum_stop() { ints(CmdOp::mode_spectrum_stop, {}); }
    void mode_spectrum_outside_set(int type, bool sync, int speed, int bir)
    {
        ints(CmdOp::mode_spectrum_outside_set, {type, sync, speed, bir});
    }
    void mode_spectrum_outside() { ints(CmdOp::mode_spectrum_outside, {}); }
    void mode_spectrum_outside_stop() { ints(CmdOp::mode_spectrum_outside_stop, {}); }

    void set_mode_marquee(int type, int mode, int mode2, bool sync, int speed, int bir, int r, int g, int b)
    {
        ints(CmdOp::set_mode_marquee, {type, mode, mode2, sync, speed, bir, r, g, b});
    }
    void set_marquee_outside_color(int type, int mode, int mode2, bool sync, int speed, int bir, int r, int g, int b)
    {
        ints(CmdOp::set_marquee_outside_color, {type, mode, mode2, sync, speed, bir, r, g, b});
    }
    void mode_marquee() { ints(CmdOp::mode_marquee, {}); }
    void mode_marquee_outside() { ints(CmdOp::mode_marquee_outside, {}); }
    void mode_marquee_outside_stop() { ints(CmdOp::mode_marquee_outside_stop, {}); }
    void set_rain(int type, int mode, int r, int g, int b, int speed, int bir, bool sync)
    {
        ints(CmdOp::set_rain, {type, mode, r, g, b, speed, bir, sync});
    }
    void set_rain_outside(int type, int mode, int r, int g, int b, int speed, int bir)
    {
        ints(CmdOp::set_rain_outside, {type, mode, r, g, b, speed, bir});
    }
    void mode_rain() { ints(CmdOp::mode_rain, {}); }
    void mode_rain_stop() { ints(CmdOp::mode_rain_stop, {}); }
    void mode_rain_outside() { ints(CmdOp::mode_rain_outside, {}); }
    void mode_rain_outside_stop() { ints(CmdOp::mode_rain_outside_stop, {}); }
    void set_reactive(int mode, int r, int g, int b, int speed, int bir, bool sync)
    {
        ints(CmdOp::set_reactive, {mode, r, g, b, speed, bir, sync});
    }
    void set_reactive_outside(int mode, int r, int g, int b, int speed, int bir, bool sync)
    {
        ints(CmdOp::set_reactive_outside, {mode, r, g, b, speed, bir, sync});
    }
    void set_reactive_customized_color(const LedColours &c) { colours(CmdOp::set_reactive_customized_color, c, {}); }
    void set_reactive_outside_customized_color(const LedColours &c)
    {
        colours(CmdOp::set_reactive_outside_customized_color, c, {});
    }
    void start_reactive() { ints(CmdOp::start_reactive, {}); }
    void set_ripple_device(int mode, int speed, int bir) { ints(CmdOp::set_ripple_device, {mode, speed, bir}); }
    void set_ripple(int r, int g, int b) { ints(CmdOp::set_ripple, {r, g, b}); }
    void set_ripple_color(const ColourStops &s) { stops(CmdOp::set_ripple_color, s, {}); }
    void set_arrow(int mode, int speed, int bir) { ints(CmdOp::set_arrow, {mode, speed, bir}); }
    void set_arrow_color(int r, int g, int b) { ints(CmdOp::set_arrow_color, {r, g, b}); }
    void set_arrow_color_array(const ColourStops &s) { stops(CmdOp::set_arrow_color_array, s, {}); }
    void set_arrow_outside(int mode, int speed, int bir) { ints(CmdOp::set_arrow_outside, {mode, speed, bir}); }
    void set_arrow_outside_color(int r, int g, int b) { ints(CmdOp::set_arrow_outside_color, {r, g, b}); }
    void set_arrow_outside_color_array(const ColourStops &s) { stops(CmdOp::set_arrow_outside_color_array, s, {}); }
    void set_hello_kv_color(const ColourStops &s) { stops(CmdOp::set_hello_kv_color, s, {}); }
    void mode_hello_kv() { ints(CmdOp::mode_hello_kv, {}); }
    void mode_cpu() { ints(CmdOp::mode_cpu, {}); }
    void set_wirra_link_flag(bool on) { ints(CmdOp::set_wirra_link_flag, {on}); }
    void set_mode_music(bool sync) { ints(CmdOp::set_mode_music, {sync}); }
    void set_music_color(int mode, const ColourSet &set);
    void mode_music_mode_compute_start() { ints(CmdOp::mode_music_mode_compute_start, {}); }
    void set_radar_mode(int type, int mode, int r, int g, int b, int speed, int bir, int mode2)
    {
        ints(CmdOp::set_radar_mode, {type, mode, r, g, b, speed, bir, mode2});
    }
    void mode_radar() { ints(CmdOp::mode_radar, {}); }
    void set_scan_mode(int mode, int r, int g, int b, int speed, int bir)
    {
        ints(CmdOp::set_scan_mode, {mode, r, g, b, speed, bir});
    }
    void mode_scan() { ints(CmdOp::mode_scan, {}); }
    void set_sync_clear() { ints(CmdOp::set_sync_clear, {}); }
    void mode_static_fan_link() { ints(CmdOp::mode_static_fan_link, {}); }
    void set_static_fan_color(int r, int g, int b) { ints(CmdOp::set_static_fan_color, {r, g, b}); }

signals:
    // One LED as sent, while the device's picture is shown.
    void sand_to_keyboard_view_color(int led, int r, int g, int b);
    void cmd_usb_fw_version(int type, int version);
    // Keyboards: a key report and a macro report (copied bytes).
    void return_key_flag(int type, int key);
    void light_trs_return_macro_array(int type, QByteArray report);

private:
    void ints(CmdOp op, std::initializer_list<int> args);
    void colours(CmdOp op, const LedColours &c, std::initializer_list<int> args);
    void stops(CmdOp op, const ColourStops &s, std::initializer_list<int> args);

    const int m_type;
};

} // namespace kv::pages
