#include "lighting/commands/light_control_cmd_mouse.h"

#include "lighting/commands/command_log.h"

#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/maps/light_effect_mouse_region.h"
#include "lighting/effects/maps/mouse_region_pace.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/spectrum/light_spectrum_cmd.h"
#include "lighting/effects/static/light_static_cmd.h"
#include "transport/mice/usb_drive_write_mouse.h"

#include <QByteArray>

using kv::commands::EffectKind;
using kv::effects::EffectZone;

namespace kv::commands {

MouseLibrarySource processMouseLibraries()
{
    return {[](kv::mice::WiredLibraryId id) { return kv::mice::processWiredMouseLibrary(id); },
            [] { return kv::mice::processWirelessMouseLibrary(); }};
}

} // namespace kv::commands

light_control_cmd_mouse::light_control_cmd_mouse(const kv::commands::MouseDescriptor &descriptor,
                                                 kv::commands::MouseLibrarySource libraries, QObject *parent)
    : light_control_cmd_base(descriptor.command, parent), m_mouse(descriptor),
      m_libraries(std::move(libraries))
{
    family_calls().mouse = this;
    const kv::commands::MouseLibrarySource process = kv::commands::processMouseLibraries();
    if (!m_libraries.wired)
        m_libraries.wired = process.wired;
    if (!m_libraries.wireless)
        m_libraries.wireless = process.wireless;
}

light_control_cmd_mouse::~light_control_cmd_mouse() { shutdown(); }

int light_control_cmd_mouse::write_report(const unsigned char *)
{
    // The library owns the mouse's traffic: nothing goes out as a report.
    return -1;
}

bool light_control_cmd_mouse::device_ready() const { return m_takenOver.load(); }

void light_control_cmd_mouse::init_extra()
{
    if (m_mouse.wrapperAtInit)
        on_own_thread([this] { make_wrapper(0); });
}

// ---------------------------------------------------------------- wrappers

void light_control_cmd_mouse::make_wrapper(int index)
{
    const kv::commands::MouseWrapperChoice *choice = m_mouse.skins[static_cast<std::size_t>(index)];
    auto &slot = m_wrappers[static_cast<std::size_t>(index)];
    if (slot || !choice || frames().closed())
        return;
    slot = choice->wireless ? new usb_drive_write_mouse(*choice->wrapper, m_libraries.wireless(), this)
                            : new usb_drive_write_mouse(*choice->wrapper, m_libraries.wired(choice->library), this);
    connect(slot, &usb_drive_write_mouse::return_ButtonClickReportCallBack, this,
            &light_control_cmd_mouse::return_ButtonClickReportCallBack_function);
    connect(slot, &usb_drive_write_mouse::return_SetFirmwareUpdateCallBack, this,
            &light_control_cmd_mouse::return_SetFirmwareUpdateCallBack_function);
    connect(slot, &usb_drive_write_mouse::return_ProfileDPICallBack, this,
            &light_control_cmd_mouse::return_ProfileDPICallBack_function);
    wrapper_made(*slot);
}

usb_drive_write_mouse *light_control_cmd_mouse::current_wrapper() const
{
    if (m_ownSkin < 0 || m_ownSkin >= static_cast<int>(m_wrappers.size()))
        return nullptr;
    return m_wrappers[static_cast<std::size_t>(m_ownSkin)];
}

void light_control_cmd_mouse::with_wrapper(std::function<void(usb_drive_write_mouse &)> f)
{
    on_own_thread([this, f = std::move(f)] {
        if (frames().closed())
            return;
        if (usb_drive_write_mouse *w = current_wrapper())
            f(*w);
        else
            qCDebug(lcCommands) << "device type" << device_type() << "has no mouse library for skin" << m_ownSkin;
    });
}

void light_control_cmd_mouse::set_TrsMouseSkin(int skin)
{
    m_skin = skin;
    on_own_thread([this, skin] {
        m_ownSkin = skin;
        make_wrapper(skin == 1 ? 1 : 0);
    });
}

// ---------------------------------------------------------------- hand-over

void light_control_cmd_mouse::set_usb_dev_handle()
{
    m_takenOver = true;
    remote_control();
    device_back();
}

void light_control_cmd_mouse::release_usb_dev_handle()
{
    m_takenOver = false;
    device_gone();
}

void light_control_cmd_mouse::remote_control()
{
    with_wrapper([this](usb_drive_write_mouse &w) { take_over(w); });
}

void light_control_cmd_mouse::take_over(usb_drive_write_mouse &w)
{
    w.SetUseDevice_function();
    w.LoadMouseProfileSetting_function();
    w.SetLedSycMode_function();
    w.Set_Mouse_Profile(0);
}

// ---------------------------------------------------------------- frame

void light_control_cmd_mouse::send_frame(const kv::commands::FrameSnapshot &frame)
{
    const int n = frame.size();
    const bool picture = this->picture().shown();
    kv::effects::PictureFrame colours;
    m_block.assign(static_cast<std::size_t>(3 * n), 0);
    for (int i = 0; i < n; ++i) {
        m_block[static_cast<std::size_t>(3 * i)] = frame.red(i);
        m_block[static_cast<std::size_t>(3 * i + 1)] = frame.green(i);
        m_block[static_cast<std::size_t>(3 * i + 2)] = frame.blue(i);
        if (picture)
            colours.leds.push_back({i, frame.red(i), frame.green(i), frame.blue(i)});
    }
    if (picture)
        this->picture().report(colours);
    // One library call carries the whole mouse.
    if (frames().picture_only() || !sends_to_library())
        return;
    if (usb_drive_write_mouse *w = current_wrapper())
        w->teeeeee_cmd(m_block.data());
}

void light_control_cmd_mouse::paint_region(int region, int r, int g, int b)
{
    // The regions' LEDs, end exclusive; a region the mouse lacks is empty.
    light_effect_mouse_region regions;
    const int first = regions.mouse_device_region_startkey(device_type(), region);
    const int end = regions.mouse_device_region_endkey(device_type(), region);
    if (region < 0 || region > kv::effects::kAllMouseRegions)
        return;
    m_frame.fill({first, end - 1}, r, g, b);
}

void light_control_cmd_mouse::set_full_mouse_static_color(int region, int r, int g, int b)
{
    paint_region(region, r, g, b);
    frames().ask_paint();
}

void light_control_cmd_mouse::set_led_full(int r, int g, int b)
{
    m_frame.fill({0, m_frame.size() - 1}, r, g, b);
    stop_timer();
    send_cmd_to_keyboard();
}

void light_control_cmd_mouse::customized_apply()
{
    if (light_static_cmd *s = effects().statics())
        s->customized_apply(device_type());
    stop_timer();
    send_cmd_to_keyboard();
}

// ---------------------------------------------------------------- sync target

void light_control_cmd_mouse::receiveSyncSingleRGB(int r, int g, int b) { m_frame.fill({0, m_frame.size() - 1}, r, g, b); }

void light_control_cmd_mouse::receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b)
{
    broadcast().mode_wave_left(r, g, b);
}

void light_control_cmd_mouse::setMusicMode(int mode)
{
    m_musicMode = mode;
    m_musicColours = kv::commands::defaultMusicColours();
}

void light_control_cmd_mouse::runMusicMode(QVector<int> levels)
{
    const int mode = m_mouse.musicLevelsInEveryMode ? 0 : m_musicMode;
    kv::commands::paintMusicFrame(m_mouse.music, mode, m_musicColours, levels, m_frame);
}

// ---------------------------------------------------------------- stops

void light_control_cmd_mouse::timer_stop_by_mode(int region)
{
    if (auto *pulse = effects().pulse())
        pulse->mode_mouse_plus_stop(region);
    if (auto *flash = effects().flash())
        flash->mode_mouse_flash_stop(region);
    if (auto *spectrum = static_cast<light_spectrum_cmd *>(effect(EffectKind::Spectrum)))
        spectrum->mode_mouse_spectrum_stop(region);
    for (int i = 0; i < m_mouse.otherStops.count; ++i) {
        if (kv::effects::EffectController *c = effect(m_mouse.otherStops.items[i]))
            c->stop(EffectZone::Main);
    }
}

void light_control_cmd_mouse::all_timer_stop() { timer_stop_by_mode(kv::effects::kAllMouseRegions); }

void light_control_cmd_mouse::mouse_timer_stop_by_mode(int pageMode, int region)
{
    switch (pageMode) {
    case 0:
    case 1:
    case 2:
    case 5:
        if (region == kv::effects::kAllMouseRegions) {
            for (int r = 0; r < kv::effects::kMouseRegionCount; ++r)
                timer_stop_by_mode(r);
        } else {
            timer_stop_by_mode(region);
        }
        return;
    case 6:
        if (m_mouse.pageMode6StopsAll)
            all_timer_stop();
        return;
    case 3:
    case 9:
    case 10:
    case 11:
    case 12:
        all_timer_stop();
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- device settings

void light_control_cmd_mouse::mouse_SetMacroFunction(int button, int mode, const MouseKeyEvents &events, int repeat)
{
    // The list crosses to the object's thread as a value; the library's
    // array lives only for its call there.
    with_wrapper([button, mode, events, repeat](usb_drive_write_mouse &w) {
        QVector<kv::mice::MouseMacroEvent> library;
        library.reserve(events.size());
        for (const MouseKeyEvent &e : events)
            library.append({e.mouseCode, e.action, e.delay});
        QVector<kv::mice::MouseMacroEvent *> pointers;
        for (kv::mice::MouseMacroEvent &e : library)
            pointers.append(&e);
        w.SetMacroFunction_function(button, mode, pointers.size(), pointers.data(), nullptr, repeat);
    });
}

void light_control_cmd_mouse::mouse_set_Button(int button, int function)
{
    with_wrapper([button, function](usb_drive_write_mouse &w) { w.set_Button_function(button, function); });
}

void light_control_cmd_mouse::mouse_WriteSetting()
{
    with_wrapper([](usb_drive_write_mouse &w) { w.Write_Setting_Mouse(); });
}

void light_control_cmd_mouse::mouse_change_profile_function(int pageProfile)
{
    const int p = m_mouse.libraryProfile ? m_mouse.libraryProfile(pageProfile) : pageProfile;
    with_wrapper([p](usb_drive_write_mouse &w) {
        w.Set_Mouse_Profile(p);
        w.Write_Setting_Mouse();
    });
}

void light_control_cmd_mouse::mouse_reset_profile_function(int pageProfile)
{
    with_wrapper([pageProfile](usb_drive_write_mouse &w) { w.SetMouseDefData_function(pageProfile); });
}

void light_control_cmd_mouse::mouse_performanceView_function(const int *settings)
{
    if (!settings) {
        qCWarning(lcCommands) << "device type" << device_type() << "performance settings: none given";
        return;
    }
    mouse_performanceView_function(QVector<int>(settings, settings + kv::commands::kPerformanceInts));
}

void light_control_cmd_mouse::mouse_performanceView_function(const QVector<int> &s)
{
    if (s.size() < kv::commands::kPerformanceInts) {
        qCWarning(lcCommands) << "device type" << device_type() << "performance settings refused:" << s.size()
                              << "values, not" << kv::commands::kPerformanceInts;
        return;
    }
    const int maxLevelOffset = m_mouse.maxLevelOffset;
    const bool writeFirst = m_mouse.writeBeforeSwitch;
    with_wrapper([s, maxLevelOffset, writeFirst](usb_drive_write_mouse &w) {
        for (int level = 0; level < 6; ++level) {
            const int x = s[2 * level];
            const int y = s[2 * level + 1];
            // -1: y follows x.
            w.SetDPI_function(level, x, y == -1 ? x : y);
        }
        w.SetAngleSnap_function(s[12] != 0);
        w.SetReportRate_function(s[13]);
        w.DeBounce_function(s[14]);
        w.SetDPIMaxLevel_function(s[15] + maxLevelOffset);
        if (writeFirst)
            w.Write_Setting_Mouse();
        w.SwitchDPIToLevel_function(s[16]);
        if (!writeFirst)
            w.Write_Setting_Mouse();
    });
}

void light_control_cmd_mouse::mouse_StartFirmwareUpdate()
{
    const bool answers = m_mouse.firmwareStartAnswers;
    on_own_thread([this, answers] {
        if (frames().closed())
            return;
        usb_drive_write_mouse *w = current_wrapper();
        const int result = w ? w->StartFirmwareUpdate_function() : 0;
        qCInfo(lcCommands) << "device type" << device_type() << "firmware update started:" << (result != 0)
                           << (w ? "" : "(no mouse library)");
        // A start that failed is always answered: nothing else would end the
        // update that waits for its progress.
        if (answers || result == 0)
            emit return_StartFirmwareUpdate_cmd(result);
    });
}

void light_control_cmd_mouse::mouse_CheckMouseFirmwareUpdate()
{
    with_wrapper([this](usb_drive_write_mouse &w) {
        emit return_CheckMouseFirmwareUpdate_cmd(w.CheckMouseFirmwareUpdate_function());
    });
}

// ---------------------------------------------------------------- library callbacks

void light_control_cmd_mouse::return_ButtonClickReportCallBack_function(int value)
{
    emit return_ButtonClickReportCallBack_cmd(value);
}

void light_control_cmd_mouse::return_SetFirmwareUpdateCallBack_function(int progress)
{
    emit return_SetFirmwareUpdateCallBack_cmd(progress);
}

void light_control_cmd_mouse::return_ProfileDPICallBack_function(int profile, int level)
{
    emit return_ProfileDPICallBack_cmd(profile, level);
}
