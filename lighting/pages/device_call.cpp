/*
 * Describes a DeviceCall as text by visiting the variant and producing the method name together
 * with its printed arguments. The name and the full text both come from parts(), so they cannot
 * disagree. Nothing here runs a call. The visitor has no catch-all lambda, so a new alternative in
 * DeviceCall does not compile until it gets a description here.
 */
#include "lighting/pages/device_call.h"

#include <QStringList>

#include <type_traits>

namespace kv::pages {

namespace {

using namespace dev;

// The zone shows up in the method's name and not among its arguments; a zone other than Edge takes
// the main name.
const char *by_zone(Zone zone, const char *main, const char *edge) { return zone == Zone::Edge ? edge : main; }

using Parts = CallParts;

// Flags pass through here as well: a bool converts to int, so true prints as 1.
QString n(int v) { return QString::number(v); }
// Prints the length and not the contents, so a vector of 11 values gives "[11]".
QString list(const QVector<int> &v) { return QStringLiteral("[%1]").arg(v.size()); }
QString bytes(const QByteArray &b) { return QStringLiteral("bytes[%1]").arg(b.size()); }

Parts parts(const DeviceCall &call)
{
    // The lambdas spell out their return type because a braced list cannot be deduced, and
    // std::visit needs the same type from all of them.
    return std::visit(
        Overload{
            [](const UsbHandle &c) -> Parts {
                // Tells whether there is a handle but not its address, which would differ from run
                // to run.
                return {"set_usb_dev_handle", {c.handle ? QStringLiteral("handle") : QStringLiteral("null")}};
            },
            [](const UsbRelease &) -> Parts { return {"release_usb_dev_handle", {}}; },
            [](const RawReport &c) -> Parts { return {"send_usb_cmd", {bytes(c.bytes)}}; },
            [](const ExitReport &c) -> Parts { return {"send_exit_report", {bytes(c.bytes)}}; },
            [](const ReportPause &c) -> Parts { return {"send_usb_pause", {n(c.ms)}}; },
            [](const RefreshPicture &) -> Parts { return {"refresh_picture", {}}; },
            [](const SendFlag &c) -> Parts {
                // For example, zone Edge with on = true becomes "set_send_outside_cmd_flag(1)".
                return {by_zone(c.zone, "set_send_cmd_flag", "set_send_outside_cmd_flag"), {n(c.on)}};
            },
            [](const CanSync &c) -> Parts { return {"set_can_sync", {n(c.on)}}; },
            [](const SyncHold &c) -> Parts { return {"set_sync_hold", {n(c.on)}}; },
            [](const MouseSkin &c) -> Parts { return {"set_TrsMouseSkin", {n(c.skin)}}; },
            [](const FrameTimerStart &) -> Parts { return {"start_cmd_timer", {}}; },
            [](const FrameTimerStop &) -> Parts { return {"stop_timer", {}}; },
            [](const StopAll &) -> Parts { return {"all_timer_stop", {}}; },
            [](const StopZone &c) -> Parts {
                return {by_zone(c.zone, "inside_timer_stop", "outside_all_timer_stop"), {}};
            },
            [](const RegionTimerStop &c) -> Parts { return {"timer_stop_by_mode", {n(c.region)}}; },
            [](const MouseModeStop &c) -> Parts {
                return {"mouse_timer_stop_by_mode", {n(c.mode), n(c.region)}};
            },
            [](const ApplyCustomised &c) -> Parts {
                return {by_zone(c.zone, "customized_apply", "customized_outside_apply"), {}};
            },
            [](const FullColour &c) -> Parts {
                return {by_zone(c.zone, "set_full_static_color", "set_full_outside_color"), {n(c.r), n(c.g), n(c.b)}};
            },
            [](const RegionColour &c) -> Parts {
                // The region leads the colour: region 4 with colour 1, 2, 3 gives
                // "set_full_mouse_static_color(4,1,2,3)".
                return {"set_full_mouse_static_color", {n(c.region), n(c.r), n(c.g), n(c.b)}};
            },
            [](const LedFull &c) -> Parts { return {"set_led_full", {n(c.r), n(c.g), n(c.b)}}; },
            [](const LedFlush &) -> Parts { return {"set_led_flush", {}}; },
            [](const SyncClear &) -> Parts { return {"set_sync_clear", {}}; },
            [](const FanLink &) -> Parts { return {"mode_static_fan_link", {}}; },
            [](const ColourBar &c) -> Parts {
                // The size of the stop arrays is a constant, so the text is built without reading
                // c.stops; the same "[n]" stands for each of the four array arguments.
                const QString stops = QStringLiteral("[%1]").arg(kv::effects::kColourStopCount);
                return {"set_color_select_btn_rgb_array", {n(c.selector), stops, stops, stops, stops}};
            },
            [](const BroadcastFrame &c) -> Parts { return {"mode_wave_left", {list(c.r), list(c.g), list(c.b)}}; },
            [](const SyncColour &c) -> Parts { return {"receiveSyncSingleRGB", {n(c.r), n(c.g), n(c.b)}}; },
            [](const SyncFrame &c) -> Parts { return {"receiveSyncRGB", {list(c.r), list(c.g), list(c.b)}}; },
        },
        call);
}

} // namespace

// The Parts value is gone on return, but its name points to a string literal, so the pointer stays
// valid.
const char *device_call_name(const DeviceCall &call) { return parts(call).name; }

QString CallParts::text() const
{
    // An empty argument list joins to an empty string, so a call without arguments still gets its
    // brackets, as in "stop_timer()".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name), args.join(QLatin1Char(',')));
}

QString device_call_text(const DeviceCall &call)
{
    return parts(call).text();
}

} // namespace kv::pages
