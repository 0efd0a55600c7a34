/*
 * Lights a two-zone mouse either from host frames or through the mouse's own effects, as two
 * process-wide presence flags decide. Effect calls arrive in effect_taken, which translates page
 * values into device codes in the zone records m_zones; write_zone_settings then sends a copy of
 * the records through the wrapper and finishes with one settings write. Most settings calls only
 * change the records and rely on a later Start to write them, while static, flash and pulse
 * colours are written at once. The remaining methods pass battery, profile, sleep and connection
 * matters between the wrapper and the page's signals.
 */
#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"

#include "lighting/commands/command_log.h"
#include "lighting/commands/mouse_music.h"

#include "core/process_globals.h"
#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/maps/mouse_region_pace.h"
#include "transport/mice/usb_drive_write_mouse.h"

#include <array>
#include <iterator>

namespace kv::commands {

namespace {

const MouseWrapperChoice kWireless{&kv::mice::kCalderMouseWirelessWrapper, {}, true};

constexpr EffectKind kWirelessOtherStops[] = {EffectKind::Wave, EffectKind::Reactive};

MouseDescriptor makeWirelessMouse()
{
    MouseDescriptor d{};
    d.command.deviceType = 14;
    d.command.pictureType = 14;
    d.command.frame.frameSlots = kWirelessZones;
    d.command.frame.insideExtra = {0, kWirelessZones - 1};
    d.command.framePeriodMs = 40;
    // A broadcast frame leaves the zones as they are.
    d.command.waveMapBase = -1;
    d.skins = {&kWireless, nullptr};
    d.wrapperAtInit = true;
    d.maxLevelOffset = 0;
    d.writeBeforeSwitch = false;
    d.otherStops = {kWirelessOtherStops, static_cast<int>(std::size(kWirelessOtherStops))};
    d.pageMode6StopsAll = true;
    d.musicLevelsInEveryMode = true;
    d.music = mouseMusicDisplay(kWirelessZones, {});
    return d;
}

// Entries 0..4 answer the page's values and entry 5 everything else, negatives included. With the
// brightness table, 1 gives 50, 4 gives 255 and 9 gives 255.
int codeOf(const std::array<int, 6> &codes, int value)
{
    return value >= 0 && value < 5 ? codes[static_cast<std::size_t>(value)] : codes[5];
}

} // namespace

const MouseDescriptor &calderMouseWirelessDescriptor()
{
    static const MouseDescriptor d = makeWirelessMouse();
    return d;
}

int wirelessSpeedCode(int value) { return codeOf({12, 10, 8, 6, 4, 4}, value); }
int wirelessFlashSpeedCode(int value) { return codeOf({900, 700, 500, 350, 200, 4}, value); }
int wirelessBrightnessCode(int value) { return codeOf({20, 50, 100, 200, 255, 255}, value); }

} // namespace kv::commands

using kv::commands::EffectKind;
using kv::commands::ZoneLight;
namespace fx = kv::effects;

light_control_cmd_CalderMouseWIFI::light_control_cmd_CalderMouseWIFI(kv::commands::MouseLibrarySource libraries,
                                                                     QObject *parent)
    : light_control_cmd_mouse(kv::commands::calderMouseWirelessDescriptor(), std::move(libraries), parent)
{
    family_calls().wireless = this;
}

// The cable wins: with receiver and cable both present this is false. The flags are read anew at
// each call, so a caller that needs one answer throughout keeps the result, as effect_taken does.
bool light_control_cmd_CalderMouseWIFI::hardware_mode()
{
    return wireless_receiver_flag.load() && !wireless_cable_flag.load();
}

// Passes each addressed record by reference with its zone index, which callers use to pick that
// zone's colour. A region that is neither 0, 1 nor the all-regions value matches nothing, and the
// records stay as they are.
template <class F>
void light_control_cmd_CalderMouseWIFI::for_zones(int region, F f)
{
    // Records exist for zones 0 and 1 only.
    for (int z = 0; z < kv::commands::kWirelessZones; ++z) {
        if (region == kv::effects::kAllMouseRegions || region == z)
            f(m_zones[static_cast<std::size_t>(z)], z);
    }
}

void light_control_cmd_CalderMouseWIFI::write_zone_settings()
{
    // The lambda below carries this copy, so a later change to m_zones can't mix into a write
    // already handed over.
    const kv::commands::ZoneLights zones = m_zones;
    // The mouse shows a static zone's colour itself; the host frame, which in
    // this mode only the picture draws, takes it too, so that the picture
    // shows every zone as the mouse was sent it.
    for (int z = 0; z < kv::commands::kWirelessZones; ++z) {
        const ZoneLight &zone = zones[static_cast<std::size_t>(z)];
        if (zone.mode == kv::commands::kStaticZoneMode)
            m_frame.fill({z, z}, zone.r, zone.g, zone.b);
    }
    with_wrapper([zones](usb_drive_write_mouse &w) {
        for (int z = 0; z < kv::commands::kWirelessZones; ++z) {
            const ZoneLight &zone = zones[static_cast<std::size_t>(z)];
            // The wave takes its colours from the pattern.
            if (zone.mode != 4)
                w.Set_Light_Color_function(z, zone.r, zone.g, zone.b);
            w.Set_Light_Mode_function(z, zone.mode, zone.parameter);
            w.Set_Light_Brightness_function(z, zone.brightness);
            w.Set_Light_Speed_function(z, zone.speed);
        }
        // Once, after both zones, so that the two zones' settings go out in a single write.
        w.Write_Setting_Mouse();
    });
}

// The order counts: the device is selected before its profile settings are loaded, and the profile
// choice and LED mode are set before the one write that sends them. The sleep and battery values
// are read last and reported as signals.
void light_control_cmd_CalderMouseWIFI::take_over(usb_drive_write_mouse &w)
{
    w.SetUseDevice_function();
    w.LoadMouseProfileSetting_function();
    // Host-driven LEDs only while the mouse is on its cable.
    if (wireless_cable_flag.load())
        w.SetLedSycMode_function();
    // The page's first profile.
    w.Set_Mouse_Profile(1);
    w.Write_Setting_Mouse();
    emit return_GetSleepTime_function(w.GetSleepTime_function());
    emit return_Get_BatteryLow_function(w.Get_BatteryLow_function());
}

void light_control_cmd_CalderMouseWIFI::wrapper_made(usb_drive_write_mouse &w)
{
    // With this object as the receiver, Qt runs the slot in the object's thread and drops the
    // connection when either side is destroyed.
    connect(&w, &usb_drive_write_mouse::return_WirelessConnectedCallBackCC, this,
            &light_control_cmd_CalderMouseWIFI::return_WirelessConnectedCallBackCC_function);
}

void light_control_cmd_CalderMouseWIFI::set_full_mouse_static_color(int region, int r, int g, int b)
{
    // Other regions change no record, but the base call below still gets them, in both modes.
    const bool zoneRegion = region == 0 || region == 1 || region == kv::effects::kAllMouseRegions;
    if (hardware_mode() && zoneRegion) {
        for_zones(region, [=](ZoneLight &zone, int) { zone = ZoneLight{kv::commands::kStaticZoneMode, 0, 100, 255, r, g, b}; });
        write_zone_settings();
    }
    light_control_cmd_mouse::set_full_mouse_static_color(region, r, g, b);
}

// Settings calls fill the records and a Start writes them, so the settings have to come first.
// Zones other than Main are ignored.
void light_control_cmd_CalderMouseWIFI::effect_taken(const fx::EffectCall &call)
{
    using kv::commands::wirelessBrightnessCode;
    using kv::commands::wirelessFlashSpeedCode;
    using kv::commands::wirelessSpeedCode;
    // Read once, so that one call is handled in one mode even if the cable is plugged in
    // meanwhile.
    const bool hw = hardware_mode();
    const fx::EffectSettings &s = call.settings;
    if (call.zone != fx::EffectZone::Main)
        return;
    if (call.verb == fx::EffectVerb::Start) {
        switch (call.kind) {
        case EffectKind::Spectrum:
        case EffectKind::Wave:
        case EffectKind::Flash:
        case EffectKind::Pulse:
        case EffectKind::Reactive:
            if (hw)
                write_zone_settings();
            return;
        default:
            return;
        }
    }
    // The records the pulse changes in either mode.
    if (const auto *p = std::get_if<fx::PulseRegionSettings>(&s)) {
        for_zones(p->region, [&](ZoneLight &z, int) {
            z = ZoneLight{2, p->mode == 2 ? 0 : p->mode, wirelessSpeedCode(p->speed), 255, p->r, p->g, p->b};
        });
        return;
    }
    if (!hw)
        return;
    if (const auto *f = std::get_if<fx::FlashRegionSettings>(&s)) {
        for_zones(f->region, [&](ZoneLight &z, int) {
            z = ZoneLight{3, f->mode == 2 ? 0 : f->mode, wirelessFlashSpeedCode(f->speed), 255, f->r, f->g, f->b};
        });
    } else if (const auto *sp = std::get_if<fx::SpectrumRegion>(&s)) {
        // Sets single fields instead of a whole record, so the zone's colour survives the
        // spectrum.
        for_zones(sp->region, [&](ZoneLight &z, int) {
            z.mode = 6;
            z.parameter = 0;
            z.speed = wirelessSpeedCode(sp->speed);
            z.brightness = wirelessBrightnessCode(sp->bir);
        });
    } else if (const auto *wv = std::get_if<fx::WaveSettings>(&s)) {
        // The wrapper gets bare pointers into the stops, so the lambda owns a copy that lives as
        // long as the call does.
        const fx::ColourStops stops = wv->stops;
        with_wrapper([stops](usb_drive_write_mouse &w) {
            w.Set_Light_Pattern_function(stops.r.data(), stops.g.data(), stops.b.data());
        });
        for_zones(kv::effects::kAllMouseRegions, [&](ZoneLight &z, int) {
            z.mode = 4;
            // Page mode 2 gives parameter 0, any other mode 1.
            z.parameter = wv->mode == 2 ? 0 : 1;
            z.speed = wirelessSpeedCode(wv->speed);
            z.brightness = wirelessBrightnessCode(wv->bir);
        });
    } else if (const auto *re = std::get_if<fx::ReactiveSettings>(&s)) {
        for_zones(kv::effects::kAllMouseRegions, [&](ZoneLight &z, int) {
            // Page mode 2 becomes parameter 1, the value the colours branch below looks for.
            z = ZoneLight{7, re->mode == 2 ? 1 : re->mode, wirelessSpeedCode(re->speed),
                          wirelessBrightnessCode(re->bir), re->r, re->g, re->b};
        });
    } else if (const auto *rc = std::get_if<fx::ReactiveColours>(&s)) {
        for_zones(kv::effects::kAllMouseRegions, [&](ZoneLight &z, int i) {
            // Only a reactive zone with parameter 1 takes these colours, and taking them sets the
            // parameter to 0. A second colours call therefore changes nothing until new reactive
            // settings arrive.
            if (z.mode == 7 && z.parameter == 1) {
                z.parameter = 0;
                z.r = rc->colours.red(i);
                z.g = rc->colours.green(i);
                z.b = rc->colours.blue(i);
            }
        });
    } else if (const auto *st = std::get_if<fx::StaticRegionColours>(&s)) {
        const int speed = st->region == kv::effects::kAllMouseRegions ? 50 : 5;
        for_zones(st->region, [&](ZoneLight &z, int i) {
            z = ZoneLight{kv::commands::kStaticZoneMode, 0, speed, 255, st->colours.red(i), st->colours.green(i), st->colours.blue(i)};
        });
        // Static is not among the kinds a Start writes, so the records go out here.
        write_zone_settings();
    } else {
        const fx::LedColours *colours = nullptr;
        int region = -1;
        if (const auto *fc = std::get_if<fx::FlashRegionColours>(&s)) {
            colours = &fc->colours;
            region = fc->region;
        } else if (const auto *pc = std::get_if<fx::PulseRegionColours>(&s)) {
            colours = &pc->colours;
            region = pc->region;
        }
        if (!colours)
            return;
        // Only the colours are replaced; mode, parameter, speed and brightness stay as the
        // settings call left them.
        for_zones(region, [&](ZoneLight &z, int i) {
            z.r = colours->red(i);
            z.g = colours->green(i);
            z.b = colours->blue(i);
        });
        write_zone_settings();
    }
}

void light_control_cmd_CalderMouseWIFI::receiveSyncRGB(QVector<int>, QVector<int>, QVector<int>) {}

void light_control_cmd_CalderMouseWIFI::return_ProfileDPICallBack_function(int profile, int level)
{
    const int type = device_type();
    const bool kept = m_profiles.number && m_profiles.store;
    // The stored number is 1-based and the report 0-based: stored 2 matches reported 1. With
    // nothing stored the number is 0, which compares as -1 and matches no reported profile from 0
    // up.
    if (device_context().shownType == type || (kept && m_profiles.number(type) - 1 == profile)) {
        emit return_ProfileDPICallBack_cmd(profile, level);
        return;
    }
    if (!kept) {
        qCInfo(lcCommands) << "device type" << type << "reports profile" << profile << "while not shown: no record";
        return;
    }
    // The record holds 1-based numbers: the reported profile becomes the stored one.
    qCInfo(lcCommands) << "device type" << type << "reports profile" << profile << "while not shown: stored";
    // Reported profile 2 is stored as 3.
    m_profiles.store(type, profile + 1);
}

void light_control_cmd_CalderMouseWIFI::return_WirelessConnectedCallBackCC_function(bool connected)
{
    emit return_WirelessConnectedCallBackCC_cmd(connected);
}

void light_control_cmd_CalderMouseWIFI::GetBatteryValue()
{
    // The answer comes as a signal from inside the wrapper call; nothing is returned to the
    // caller.
    with_wrapper([this](usb_drive_write_mouse &w) { emit BatteryValue(w.Get_Battery_Level_function()); });
}

void light_control_cmd_CalderMouseWIFI::mouse_GetWirelessConnected()
{
    with_wrapper(
        [this](usb_drive_write_mouse &w) { emit return_GetWirelessConnected_cmd(w.GetWirelessConnected_function()); });
}

void light_control_cmd_CalderMouseWIFI::mouse_CheckMouseFirmwareUpdateW()
{
    with_wrapper([this](usb_drive_write_mouse &w) {
        emit return_CheckMouseFirmwareUpdateW_cmd(w.CheckMouseFirmwareUpdateW_function());
    });
}

void light_control_cmd_CalderMouseWIFI::SetSleepMode(int sleep, int low)
{
    // Setting and write share one wrapper call, so the write follows the sleep values it is to
    // send.
    with_wrapper([sleep, low](usb_drive_write_mouse &w) {
        w.SetSleepMode_function(sleep, low);
        w.Write_Setting_Mouse();
    });
}
