/*
 * Puts one device command object behind the lighting page's port: calls go in as variants and are
 * dispatched to the family interface that has the method, and the object's reports come out as the
 * port's own signals. The constructor hands over the shared state and makes the connections,
 * start() initialises the object, and shutdown() ends and deletes it. call(), service() and
 * effect() refresh the device context first and do nothing once the object is gone. A device or
 * service call that the object has no method for is logged and dropped. Some reports are relayed
 * directly in the emitting thread, others are queued to the port's thread.
 */
#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"
#include "lighting/commands/light_control_cmd_WirraPro.h"
#include "lighting/commands/light_control_cmd_keyboard.h"
#include "lighting/commands/light_control_cmd_pad_library.h"
#include "lighting/commands/light_control_cmd_mouse.h"
#include "lighting/commands/light_control_cmd_sync_device.h"

#include "core/session.h"

#include <QDebug>
#include <QThread>

namespace kv::pages {

// Takes sole ownership of cmd, which must not be null. Reading device_type() from it in the base
// initialiser works because a base class is initialised before the members, so the pointer has not
// yet been moved into m_cmd.
light_cmd_family_port::light_cmd_family_port(std::unique_ptr<light_control_cmd_base> cmd, kv::Session session,
                                             QObject *parent)
    : light_cmd_port(cmd->device_type(), parent), m_cmd(std::move(cmd)), m_session(std::move(session))
{
    // The flags below are plain pointers into this state, so it has to outlive the command object
    // that receives them.
    kv::SharedState &shared = m_session.shared();
    // One set of pointers serves both the wireless mouse and the desk; each is handed the same
    // four flags.
    kv::commands::SharedFlags flags;
    flags.wirelessReceiver = &shared.wirelessReceiver;
    flags.wirelessCable = &shared.wirelessCable;
    flags.deskUpLimitChanged = &shared.deskUpLimitChanged;
    flags.deskDownLimitChanged = &shared.deskDownLimitChanged;
    // Gives the object a first context before any report is connected, since the watch below only
    // tells of later changes.
    hand_context();
    // A change on another thread (the profile store's) is handed in here.
    m_contextWatch = m_session.shown_watch().watch([this] {
        // thread() is the port's thread. There the context is handed over at once; from elsewhere
        // it is queued, because shutdown() clears m_cmd on the port's side. Qt drops the queued
        // call if the port is deleted before it runs.
        if (QThread::currentThread() == thread())
            hand_context();
        else
            QMetaObject::invokeMethod(this, [this] { hand_context(); }, Qt::QueuedConnection);
    });
    // A family pointer is null when the object lacks that interface. The tests in this constructor
    // are independent of each other, so an object with several interfaces gets the wiring of each.
    if (auto *wireless = m_cmd->family().wireless) {
        // The shared profile numbers are atomics: the mouse's thread may use them.
        const std::shared_ptr<kv::SharedState> numbers = m_session.shared_handle();
        // Both functions hold the shared_ptr by value, so the profile numbers live as long as the
        // mouse keeps the functions, whatever happens to the port.
        wireless->set_profile_record({[numbers](int type) { return numbers->profile_number(type); },
                                      [numbers](int type, int number) { numbers->set_profile_number(type, number); }});
        wireless->set_shared_flags(flags);
    }
    if (auto *desk = m_cmd->family().desk)
        desk->set_shared_flags(flags);
    // The direct relay adds no queue of its own. An automatic connection to the port's signal
    // still queues where needed, because Qt compares the emitting thread with the receiver's, not
    // with the port's.
    connect(&m_cmd->picture(), &kv::commands::PictureReports::sand_to_keyboard_view_colors, this,
            &light_cmd_port::sand_to_keyboard_view_colors, Qt::DirectConnection);
    if (auto *led = m_cmd->family().led)
        connect(led, &light_control_cmd_led_device::cmd_usb_fw_version, this, &light_cmd_port::cmd_usb_fw_version,
                Qt::DirectConnection);
    if (auto *keyboard = m_cmd->family().keyboard) {
        // In the keyboard's thread: the value is stored before the report goes on.
        std::atomic<int> *lastKey = &shared.lastKeyValue;
        // The lambda carries a copy of the pointer to the atomic, so the keyboard's thread does
        // not go through m_session. A receiver of return_key_flag can read the stored value and
        // find this key there, or a later one.
        connect(keyboard, &light_control_cmd_keyboard::return_key_flag, this,
                [this, lastKey](int type, int key) {
                    lastKey->store(key);
                    emit return_key_flag(type, key);
                },
                Qt::DirectConnection);
        connect(keyboard, &light_control_cmd_keyboard::light_trs_return_macro_array, this,
                &light_cmd_port::light_trs_return_macro_array, Qt::DirectConnection);
        connect_sync_master(keyboard);
    }
    if (auto *mouse = m_cmd->family().mouse) {
        // No connection type is given for the two update reports: raised in the mouse's thread
        // they are queued to the port's, unlike the direct click relay below.
        connect(mouse, &light_control_cmd_mouse::return_SetFirmwareUpdateCallBack_cmd, this,
                &light_cmd_port::return_SetFirmwareUpdateCallBack_cmd);
        connect(mouse, &light_control_cmd_mouse::return_StartFirmwareUpdate_cmd, this,
                &light_cmd_port::return_StartFirmwareUpdate_cmd);
        // A click of a button the computer handles (a launch), in the mouse's thread.
        connect(mouse, &light_control_cmd_mouse::return_ButtonClickReportCallBack_cmd, this,
                &light_cmd_port::return_ButtonClickReportCallBack_cmd, Qt::DirectConnection);
    }
    connect_service_reports();
    // The desk's height and limit reports use automatic connections too, so a report raised on a
    // command's own thread is delivered in the port's thread.
    if (auto *desk = m_cmd->family().desk) {
        connect(desk, &light_control_cmd_CalderDesk::emitCalderDeskNowHeight, this,
                &light_cmd_port::emitCalderDeskNowHeight);
        connect(desk, &light_control_cmd_CalderDesk::emitCalderDeskUpLimit, this,
                &light_cmd_port::emitCalderDeskUpLimit);
        connect(desk, &light_control_cmd_CalderDesk::emitCalderDeskDownLimit, this,
                &light_cmd_port::emitCalderDeskDownLimit);
    }
}

// Called once, by the constructor. A second call would duplicate the connections, and the page
// would get each answer twice.
void light_cmd_family_port::connect_service_reports()
{
    // The answers arrive on the objects' threads and reach the page queued.
    if (auto *headset = m_cmd->family().headset)
        connect(headset, &light_control_cmd_WirraPro::Read_KeyCode, this, &light_cmd_port::Read_KeyCode);
    if (auto *mouse = m_cmd->family().mouse) {
        connect(mouse, &light_control_cmd_mouse::return_ProfileDPICallBack_cmd, this,
                &light_cmd_port::return_ProfileDPICallBack_cmd);
        connect(mouse, &light_control_cmd_mouse::return_CheckMouseFirmwareUpdate_cmd, this,
                &light_cmd_port::CheckMouseFirmwareUpdate_value);
    }
    // The firmware check of the wireless object has its own port signal, so the page can tell its
    // answer from that of the plain mouse check above.
    if (auto *wireless = m_cmd->family().wireless) {
        using W = light_control_cmd_CalderMouseWIFI;
        connect(wireless, &W::BatteryValue, this, &light_cmd_port::BatteryValue);
        connect(wireless, &W::return_Get_BatteryLow_function, this, &light_cmd_port::return_Get_BatteryLow_function);
        connect(wireless, &W::return_GetSleepTime_function, this, &light_cmd_port::return_GetSleepTime_function);
        connect(wireless, &W::return_WirelessConnectedCallBackCC_cmd, this,
                &light_cmd_port::return_WirelessConnectedCallBackCC);
        connect(wireless, &W::return_CheckMouseFirmwareUpdateW_cmd, this,
                &light_cmd_port::CheckMouseFirmwareUpdateW_value);
    }
}

// Folds the master's separate signals per target into three port signals that carry the target's
// index. The index is the row in sync_targets(), so receivers depend on the order of that table:
// row 2 arrives as sync_single(2, ...), sync_frame(2, ...) or sync_music(2, ...).
void light_cmd_family_port::connect_sync_master(light_control_cmd_keyboard *keyboard)
{
    // The reports run on in the keyboard's thread; the page's relays only emit.
    using M = kv::commands::SyncMaster;
    M *master = &keyboard->sync_master();
    const M::SyncTarget *targets = M::sync_targets();
    // Each row holds three pointers to signals: one colour, a whole frame and music levels. The
    // lambdas copy i; a reference would dangle once the loop has ended, as they run much later.
    for (int i = 0; i < M::kSyncTargetCount; ++i) {
        connect(master, targets[i].single, this,
                [this, i](int r, int g, int b, int v) { emit sync_single(i, r, g, b, v); }, Qt::DirectConnection);
        // The vectors are passed by value, but QVector shares its data implicitly, so no elements
        // are copied on the way.
        connect(master, targets[i].frame, this,
                [this, i](QVector<int> r, QVector<int> g, QVector<int> b) { emit sync_frame(i, r, g, b); },
                Qt::DirectConnection);
        connect(master, targets[i].music, this,
                [this, i](int mode, QVector<int> levels) { emit sync_music(i, mode, levels); }, Qt::DirectConnection);
    }
    // The fan reports need no index: each has a port signal of its own and is connected to it
    // directly.
    connect(master, &M::return_fullsendCommandCustomSingle, this, &light_cmd_port::fan_single, Qt::DirectConnection);
    connect(master, &M::return_sendCommandCustomSingle, this, &light_cmd_port::fan_frame, Qt::DirectConnection);
    connect(master, &M::return_music_sendCommandCustomMusic, this, &light_cmd_port::fan_music,
            Qt::DirectConnection);
}

// The watch is removed first, so that later changes of the context no longer call into a port
// being destroyed. If shutdown() has already run, the second call returns at once.
light_cmd_family_port::~light_cmd_family_port()
{
    m_session.shown_watch().unwatch(m_contextWatch);
    shutdown();
}

// Takes the three values from the session anew and hands them over as one structure. It runs on
// each change the watch reports and again before each call, service or effect.
void light_cmd_family_port::hand_context()
{
    // A queued hand-over can arrive after shutdown() has deleted the object.
    if (!m_cmd)
        return;
    kv::commands::DeviceContext context;
    context.shownType = m_session.shown_type();
    context.keyboardLayout = m_session.layout();
    context.pictureOnScreen = m_session.picture_seen();
    m_cmd->set_device_context(context);
}

// Starts no thread itself: ownThread is only remembered and read when a UsbHandle call arrives.
// start() therefore has to come before the first handle.
void light_cmd_family_port::start(bool ownThread)
{
    if (!m_cmd)
        return;
    m_ownThread = ownThread;
    m_cmd->test_init();
}

// May be called repeatedly. The first run leaves m_cmd null, after which calls, services and
// effects are dropped without a warning and get_game_mode() gives false.
void light_cmd_family_port::shutdown()
{
    if (!m_cmd)
        return;
    // The work has to end before the reset below: the object must not be deleted while its own
    // thread may still be using it.
    m_cmd->shutdown();
    // shutdown() brought the object back to this thread; it is deleted here.
    m_cmd.reset();
}

bool light_cmd_family_port::get_game_mode()
{
    // False stands for three cases that the caller cannot tell apart: game mode off, a device that
    // is no keyboard, and a port already shut down.
    auto *keyboard = m_cmd ? m_cmd->family().keyboard : nullptr;
    return keyboard && keyboard->get_game_mode();
}

// A call the device does not support is no error for the caller: it leaves a warning with the type
// and the method name, and the program goes on.
void light_cmd_family_port::refuse(const char *name) const
{
    qWarning() << "device type" << device_type() << "has no" << name << "- refused";
}

// Each lambda returns whether the call was handed over. In "x && (x->f(), true)" a null interface
// gives false without a call; otherwise the comma operator discards the result of f() and gives
// true. True thus says nothing about success on the device. Calls on cmd itself need no such test,
// as the base class has those methods.
void light_cmd_family_port::call(const DeviceCall &c)
{
    light_control_cmd_base *cmd = m_cmd.get();
    if (!cmd)
        return;
    // A change seen on another thread may still be waiting in the queue; refreshing here makes the
    // call run with the session's present values.
    hand_context();
    using Zone = dev::Zone;
    const kv::commands::FamilyCalls &family = cmd->family();
    auto *keyboard = family.keyboard;
    auto *mouse = family.mouse;
    auto *led = family.led;
    auto *target = family.syncTarget;
    // Each answers false when the object has no such method.
    const bool taken = std::visit(
        Overload{
            [&](const dev::UsbHandle &h) {
                // The thread is started before the handle is set. UsbRelease goes the other way
                // round: the handle is let go first, then the thread is ended.
                if (m_ownThread)
                    cmd->start_thread();
                // A mouse's library finds the mouse; the page hands over no handle.
                if (mouse)
                    mouse->set_usb_dev_handle();
                else
                    cmd->set_usb_dev_handle(h.handle);
                return true;
            },
            [&](const dev::UsbRelease &) {
                // Has to make the same choice as UsbHandle, so that a handle is released by the
                // counterpart of the method that set it.
                if (mouse)
                    mouse->release_usb_dev_handle();
                else
                    cmd->release_usb_dev_handle();
                // Called without looking at m_ownThread, so it also runs when no thread was
                // started here.
                cmd->end_thread();
                return true;
            },
            [&](const dev::RawReport &r) { return led && (led->send_usb_cmd(r.bytes), true); },
            [&](const dev::ExitReport &r) { return led && (led->send_exit_report(r.bytes), true); },
            [&](const dev::ReportPause &p) { return led && (led->send_usb_pause(p.ms), true); },
            [&](const dev::RefreshPicture &) { return cmd->picture().refresh(), true; },
            [&](const dev::SendFlag &f) {
                // Here and in the other zone cases only Edge selects the outside method; any other
                // zone value takes the plain one.
                if (f.zone == Zone::Edge)
                    cmd->set_send_outside_cmd_flag(f.on);
                else
                    cmd->set_send_cmd_flag(f.on);
                return true;
            },
            [&](const dev::CanSync &f) { return keyboard && (keyboard->sync_master().set_can_sync(f.on), true); },
            [&](const dev::SyncHold &f) { return cmd->frames().set_hold(f.on), true; },
            [&](const dev::MouseSkin &s) { return mouse && (mouse->set_TrsMouseSkin(s.skin), true); },
            [&](const dev::FrameTimerStart &) { return cmd->start_cmd_timer(), true; },
            [&](const dev::FrameTimerStop &) { return cmd->stop_timer(), true; },
            [&](const dev::StopAll &) { return cmd->all_timer_stop(), true; },
            [&](const dev::StopZone &z) {
                // Ends the timers of one zone only, where StopAll above makes a single call for
                // the whole object.
                if (z.zone == Zone::Edge)
                    cmd->outside_all_timer_stop();
                else
                    cmd->inside_timer_stop();
                return true;
            },
            [&](const dev::RegionTimerStop &s) { return mouse && (mouse->timer_stop_by_mode(s.region), true); },
            [&](const dev::MouseModeStop &s) {
                // Narrower than RegionTimerStop: it names a mode as well as a region, and the mode
                // goes first.
                return mouse && (mouse->mouse_timer_stop_by_mode(s.mode, s.region), true);
            },
            [&](const dev::ApplyCustomised &a) {
                if (a.zone == Zone::Edge)
                    cmd->customized_outside_apply();
                else
                    cmd->customized_apply();
                return true;
            },
            [&](const dev::FullColour &f) {
                if (f.zone == Zone::Edge)
                    cmd->set_full_outside_color(f.r, f.g, f.b);
                else
                    cmd->set_full_static_color(f.r, f.g, f.b);
                return true;
            },
            [&](const dev::RegionColour &f) {
                // A mouse colours by region, so this is a call apart from FullColour, which knows
                // zones only.
                return mouse && (mouse->set_full_mouse_static_color(f.region, f.r, f.g, f.b), true);
            },
            [&](const dev::LedFull &f) { return cmd->set_led_full(f.r, f.g, f.b), true; },
            [&](const dev::LedFlush &) { return cmd->set_led_flush(), true; },
            [&](const dev::SyncClear &) { return keyboard && (keyboard->sync_master().set_sync_clear(), true); },
            [&](const dev::FanLink &) { return cmd->effects().mode_static_fan_link(), true; },
            [&](const dev::ColourBar &b) {
                return cmd->picture().set_color_select_btn_rgb_array(b.selector, b.stops), true;
            },
            [&](const dev::BroadcastFrame &f) { return cmd->broadcast().mode_wave_left(f.r, f.g, f.b), true; },
            // Relayed values are applied on the target's own thread.
            [&](const dev::SyncColour &s) {
                // The functor may run after call() has returned, so it holds copies of the pointer
                // and the colour. Qt runs it at once if the target lives in the current thread and
                // queues it otherwise; a target deleted in the meantime cancels it.
                if (target)
                    QMetaObject::invokeMethod(target, [target, s] { target->receiveSyncSingleRGB(s.r, s.g, s.b); });
                // True means that there is a target, not that the colour has been applied; the
                // call may still be queued.
                return target != nullptr;
            },
            [&](const dev::SyncFrame &f) {
                // Copied for the same reason as the single colour: the caller's frame may be gone
                // by the time the target runs this.
                if (target)
                    QMetaObject::invokeMethod(target, [target, f] { target->receiveSyncRGB(f.r, f.g, f.b); });
                return target != nullptr;
            },
        },
        c);
    // The name is looked up only for a refusal, so calls that are taken do not pay for it.
    if (!taken)
        refuse(device_call_name(c));
}

// Works like call(), for settings and device services. The headset cases can be refused for two
// reasons: no headset, or a panel without a row for that kind of value. A HeadsetLevel for
// Equalizer finds no row in kLevels, gives false and is logged under the name "?".
void light_cmd_family_port::service(const ServiceCall &c)
{
    light_control_cmd_base *cmd = m_cmd.get();
    if (!cmd)
        return;
    hand_context();
    // The mice run theirs on the mouse library's thread, the desk each height
    // command on its own.
    const kv::commands::FamilyCalls &family = cmd->family();
    // A null pointer here means that the device has no such interface, and the matching cases
    // below then give false.
    auto *headset = family.headset;
    auto *mouse = family.mouse;
    auto *wireless = family.wireless;
    auto *desk = family.desk;
    const bool taken = std::visit(
        Overload{
            [&](const svc::HeadsetSwitch &) { return headset && run_headset_service(*headset, c); },
            [&](const svc::HeadsetValues &) { return headset && run_headset_service(*headset, c); },
            [&](const svc::HeadsetLevel &) { return headset && run_headset_service(*headset, c); },
            [&](const svc::BatteryRead &) { return wireless && (wireless->GetBatteryValue(), true); },
            [&](const svc::SleepTimes &s) { return wireless && (wireless->SetSleepMode(s.sleep, s.low), true); },
            [&](const svc::MouseButton &b) { return mouse && (mouse->mouse_set_Button(b.button, b.key), true); },
            [&](const svc::MouseWrite &) { return mouse && (mouse->mouse_WriteSetting(), true); },
            [&](const svc::MouseMacro &m) {
                // The events come before the repeat count here, whereas the log text of the same
                // call lists the repeat count first.
                return mouse && (mouse->mouse_SetMacroFunction(m.button, m.mode, m.events, m.repeat), true);
            },
            [&](const svc::MouseProfile &p) {
                return mouse && (mouse->mouse_change_profile_function(p.profile), true);
            },
            [&](const svc::MouseProfileReset &p) {
                return mouse && (mouse->mouse_reset_profile_function(p.profile), true);
            },
            [&](const svc::MousePerformance &p) {
                return mouse && (mouse->mouse_performanceView_function(p.record), true);
            },
            [&](const svc::MouseFirmwareUpdate &) { return mouse && (mouse->mouse_StartFirmwareUpdate(), true); },
            [&](const svc::DeskHeight &h) {
                // The target height comes first, then the upper and the lower limit, in the same
                // order as in the log text.
                return desk && (desk->setCalderDeskValue(h.height, h.upper, h.lower), true);
            },
            [&](const svc::DeskMotion &m) {
                // Tested by itself because three different methods may follow.
                if (!desk)
                    return false;
                // Stop is the fallback: a move that is neither Up nor Down halts the desk instead
                // of setting it in motion.
                if (m.move == svc::DeskMove::Up)
                    desk->setCalderDeskMoveUp();
                else if (m.move == svc::DeskMove::Down)
                    desk->setCalderDeskMoveDown();
                else
                    desk->setCalderDeskMoveStop();
                return true;
            },
        },
        c);
    if (!taken)
        refuse(service_call_name(c));
}

// Has no refusal: effect_call() belongs to the base class, so any command object takes the call
// and decides itself what to do with it.
void light_cmd_family_port::effect(const kv::effects::EffectCall &c)
{
    if (!m_cmd)
        return;
    // Comes before the effect call, so that the effect starts with the shown type, layout and
    // picture state of this moment.
    hand_context();
    m_cmd->effect_call(c);
}

} // namespace kv::pages
