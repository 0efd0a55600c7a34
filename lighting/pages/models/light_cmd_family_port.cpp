#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"
#include "lighting/commands/light_control_cmd_keyboard.h"
#include "lighting/commands/light_control_cmd_pad_library.h"
#include "lighting/commands/light_control_cmd_mouse.h"
#include "lighting/commands/light_control_cmd_sync_device.h"

#include "core/process_globals.h"
#include "core/shown_device.h"
#include "core/singleton_profiledata.h"

#include <QDebug>
#include <QThread>

namespace kv::pages {

light_cmd_family_port::light_cmd_family_port(std::unique_ptr<light_control_cmd_base> cmd, QObject *parent)
    : light_cmd_port(cmd->device_type(), parent), m_cmd(std::move(cmd))
{
    hand_context();
    // A change on another thread (the profile store's) is handed in here.
    m_contextWatch = kv_core::ShownDeviceWatch::watch([this] {
        if (QThread::currentThread() == thread())
            hand_context();
        else
            QMetaObject::invokeMethod(this, [this] { hand_context(); }, Qt::QueuedConnection);
    });
    if (auto *wireless = qobject_cast<light_control_cmd_CalderMouseWIFI *>(m_cmd.get())) {
        // The record's profile numbers are atomics: the mouse's thread may use them.
        wireless->set_profile_record(
            {[](int type) { return Singleton_ProfileData::getInstance()->getProfileNumber(type); },
             [](int type, int number) { Singleton_ProfileData::getInstance()->setProfileNumber(type, number); }});
    }
    connect(m_cmd.get(), &light_control_cmd_base::sand_to_keyboard_view_colors, this,
            &light_cmd_port::sand_to_keyboard_view_colors, Qt::DirectConnection);
    if (auto *led = qobject_cast<light_control_cmd_led_device *>(m_cmd.get()))
        connect(led, &light_control_cmd_led_device::cmd_usb_fw_version, this, &light_cmd_port::cmd_usb_fw_version,
                Qt::DirectConnection);
    if (auto *keyboard = qobject_cast<light_control_cmd_keyboard *>(m_cmd.get())) {
        connect(keyboard, &light_control_cmd_keyboard::return_key_flag, this, &light_cmd_port::return_key_flag,
                Qt::DirectConnection);
        connect(keyboard, &light_control_cmd_keyboard::light_trs_return_macro_array, this,
                &light_cmd_port::light_trs_return_macro_array, Qt::DirectConnection);
        connect_sync_master(keyboard);
    }
    if (auto *mouse = qobject_cast<light_control_cmd_mouse *>(m_cmd.get())) {
        connect(mouse, &light_control_cmd_mouse::return_SetFirmwareUpdateCallBack_cmd, this,
                &light_cmd_port::return_SetFirmwareUpdateCallBack_cmd);
        connect(mouse, &light_control_cmd_mouse::return_StartFirmwareUpdate_cmd, this,
                &light_cmd_port::return_StartFirmwareUpdate_cmd);
        // A click of a button the computer handles (a launch), in the mouse's thread.
        connect(mouse, &light_control_cmd_mouse::return_ButtonClickReportCallBack_cmd, this,
                &light_cmd_port::return_ButtonClickReportCallBack_cmd, Qt::DirectConnection);
    }
    if (auto *desk = qobject_cast<light_control_cmd_CalderDesk *>(m_cmd.get())) {
        connect(desk, &light_control_cmd_CalderDesk::emitCalderDeskNowHeight, this,
                &light_cmd_port::emitCalderDeskNowHeight);
        connect(desk, &light_control_cmd_CalderDesk::emitCalderDeskUpLimit, this,
                &light_cmd_port::emitCalderDeskUpLimit);
        connect(desk, &light_control_cmd_CalderDesk::emitCalderDeskDownLimit, this,
                &light_cmd_port::emitCalderDeskDownLimit);
    }
}

void light_cmd_family_port::connect_sync_master(light_control_cmd_keyboard *keyboard)
{
    // The reports run on in the keyboard's thread; the page's relays only emit.
    using K = light_control_cmd_keyboard;
    const K::SyncTarget *targets = K::sync_targets();
    for (int i = 0; i < K::kSyncTargetCount; ++i) {
        connect(keyboard, targets[i].single, this,
                [this, i](int r, int g, int b, int v) { emit sync_single(i, r, g, b, v); }, Qt::DirectConnection);
        connect(keyboard, targets[i].frame, this,
                [this, i](QVector<int> r, QVector<int> g, QVector<int> b) { emit sync_frame(i, r, g, b); },
                Qt::DirectConnection);
        connect(keyboard, targets[i].music, this,
                [this, i](int mode, QVector<int> levels) { emit sync_music(i, mode, levels); }, Qt::DirectConnection);
    }
    connect(keyboard, &K::return_fullsendCommandCustomSingle, this, &light_cmd_port::fan_single, Qt::DirectConnection);
    connect(keyboard, &K::return_sendCommandCustomSingle, this, &light_cmd_port::fan_frame, Qt::DirectConnection);
    connect(keyboard, &K::return_music_sendCommandCustomMusic, this, &light_cmd_port::fan_music,
            Qt::DirectConnection);
}

bool light_cmd_family_port::sync_call(const CmdCall &c)
{
    light_control_cmd_base *cmd = m_cmd.get();
    if (c.op == CmdOp::set_sync_hold) {
        cmd->set_sync_hold(c.arg(0) != 0);
        return true;
    }
    if (c.op == CmdOp::set_color_select_btn_rgb_array) {
        kv::effects::ColourStops stops;
        for (int i = 0; i < kv::effects::kColourStopCount; ++i) {
            stops.r[i] = c.list(0).value(i);
            stops.g[i] = c.list(1).value(i);
            stops.b[i] = c.list(2).value(i);
            stops.used[i] = c.list(3).value(i) != 0;
        }
        cmd->set_color_select_btn_rgb_array(c.arg(0), stops);
        return true;
    }
    if (c.op == CmdOp::mode_wave_left) {
        cmd->mode_wave_left(c.list(0), c.list(1), c.list(2));
        return true;
    }
    auto *target = qobject_cast<light_control_cmd_sync_device *>(cmd);
    if (!target)
        return false;
    // Relayed values are applied on the target's own thread.
    switch (c.op) {
    case CmdOp::receiveSyncSingleRGB:
        QMetaObject::invokeMethod(target, [target, c] { target->receiveSyncSingleRGB(c.arg(0), c.arg(1), c.arg(2)); });
        return true;
    case CmdOp::receiveSyncRGB:
        QMetaObject::invokeMethod(target, [target, c] { target->receiveSyncRGB(c.list(0), c.list(1), c.list(2)); });
        return true;
    case CmdOp::setMusicMode:
        QMetaObject::invokeMethod(target, [target, c] { target->setMusicMode(c.arg(0)); });
        return true;
    case CmdOp::runMusicMode:
        QMetaObject::invokeMethod(target, [target, c] { target->runMusicMode(c.list(0)); });
        return true;
    default:
        return false;
    }
}

light_cmd_family_port::~light_cmd_family_port()
{
    kv_core::ShownDeviceWatch::unwatch(m_contextWatch);
    shutdown();
}

void light_cmd_family_port::hand_context()
{
    if (!m_cmd)
        return;
    kv::commands::DeviceContext context;
    context.shownType = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    context.keyboardLayout = keyboard_layout.load(std::memory_order_relaxed);
    context.pictureOnScreen = pictures_on_screen.load(std::memory_order_relaxed);
    m_cmd->set_device_context(context);
}

void light_cmd_family_port::start(bool ownThread)
{
    if (!m_cmd)
        return;
    m_ownThread = ownThread;
    m_cmd->test_init();
}

bool light_cmd_family_port::life_call(const CmdCall &c)
{
    if (c.op == CmdOp::set_usb_dev_handle && m_ownThread)
        m_cmd->start_thread();
    if (c.op != CmdOp::release_usb_dev_handle)
        return false;
    if (!mouse_call(c))
        m_cmd->release_usb_dev_handle();
    m_cmd->end_thread();
    return true;
}

void light_cmd_family_port::shutdown()
{
    if (!m_cmd)
        return;
    m_cmd->shutdown();
    // shutdown() brought the object back to this thread; it is deleted here.
    m_cmd.reset();
}

bool light_cmd_family_port::get_game_mode()
{
    auto *keyboard = qobject_cast<light_control_cmd_keyboard *>(m_cmd.get());
    return keyboard && keyboard->get_game_mode();
}

bool light_cmd_family_port::keyboard_call(const CmdCall &c)
{
    auto *keyboard = qobject_cast<light_control_cmd_keyboard *>(m_cmd.get());
    if (!keyboard)
        return false;
    switch (c.op) {
    case CmdOp::set_can_sync:
        keyboard->set_can_sync(c.arg(0) != 0);
        return true;
    case CmdOp::set_sync_clear:
        keyboard->set_sync_clear();
        return true;
    default:
        return false;
    }
}

bool light_cmd_family_port::mouse_call(const CmdCall &c)
{
    auto *mouse = qobject_cast<light_control_cmd_mouse *>(m_cmd.get());
    if (!mouse)
        return false;
    switch (c.op) {
    case CmdOp::set_usb_dev_handle:
        // The library finds the mouse; the page hands over no handle.
        mouse->set_usb_dev_handle();
        return true;
    case CmdOp::release_usb_dev_handle:
        mouse->release_usb_dev_handle();
        return true;
    case CmdOp::set_TrsMouseSkin:
        mouse->set_TrsMouseSkin(c.arg(0));
        return true;
    case CmdOp::timer_stop_by_mode:
        mouse->timer_stop_by_mode(c.arg(0));
        return true;
    case CmdOp::mouse_timer_stop_by_mode:
        mouse->mouse_timer_stop_by_mode(c.arg(0), c.arg(1));
        return true;
    case CmdOp::set_full_mouse_static_color:
        mouse->set_full_mouse_static_color(c.arg(0), c.arg(1), c.arg(2), c.arg(3));
        return true;
    // The button-assignment pages' calls; each runs on the object's thread.
    case CmdOp::mouse_SingleKey_function:
        mouse->mouse_set_Button(c.arg(0), c.arg(1));
        return true;
    case CmdOp::mouse_WriteMouse_function:
        mouse->mouse_WriteSetting();
        return true;
    case CmdOp::mouse_Macro_function:
        mouse->mouse_SetMacroFunction(c.arg(0), c.arg(1), c.events, c.arg(2));
        return true;
    case CmdOp::mouse_change_profile_function:
        mouse->mouse_change_profile_function(c.arg(0));
        return true;
    case CmdOp::mouse_reset_profile_function:
        mouse->mouse_reset_profile_function(c.arg(0));
        return true;
    case CmdOp::mouse_start_fw_update:
        mouse->mouse_StartFirmwareUpdate();
        return true;
    default:
        return false;
    }
}

bool light_cmd_family_port::desk_call(const CmdCall &c)
{
    // The desk runs each height command on its own thread.
    auto *desk = qobject_cast<light_control_cmd_CalderDesk *>(m_cmd.get());
    if (!desk)
        return false;
    switch (c.op) {
    case CmdOp::setCalderDeskValue:
        desk->setCalderDeskValue(c.arg(0), c.arg(1), c.arg(2));
        return true;
    case CmdOp::setCalderDeskMoveUp:
        desk->setCalderDeskMoveUp();
        return true;
    case CmdOp::setCalderDeskMoveDown:
        desk->setCalderDeskMoveDown();
        return true;
    case CmdOp::setCalderDeskMoveStop:
        desk->setCalderDeskMoveStop();
        return true;
    default:
        return false;
    }
}

void light_cmd_family_port::call(const CmdCall &c)
{
    light_control_cmd_base *cmd = m_cmd.get();
    if (!cmd)
        return;
    hand_context();
    if (life_call(c) || keyboard_call(c) || mouse_call(c) || desk_call(c) || sync_call(c))
        return;
    auto *led = qobject_cast<light_control_cmd_led_device *>(cmd);
    switch (c.op) {
    case CmdOp::set_usb_dev_handle: cmd->set_usb_dev_handle(c.handle); return;
    case CmdOp::release_usb_dev_handle: cmd->release_usb_dev_handle(); return;
    case CmdOp::send_usb_cmd:
        if (led)
            led->send_usb_cmd(c.bytes);
        return;
    case CmdOp::refresh_picture: cmd->refresh_picture(); return;
    case CmdOp::send_exit_report:
        if (led)
            led->send_exit_report(c.bytes);
        return;
    case CmdOp::send_usb_pause:
        if (led)
            led->send_usb_pause(c.arg(0));
        return;
    case CmdOp::set_send_cmd_flag: cmd->set_send_cmd_flag(c.arg(0) != 0); return;
    case CmdOp::set_send_outside_cmd_flag: cmd->set_send_outside_cmd_flag(c.arg(0) != 0); return;
    case CmdOp::start_cmd_timer: cmd->start_cmd_timer(); return;
    case CmdOp::stop_timer: cmd->stop_timer(); return;
    case CmdOp::all_timer_stop: cmd->all_timer_stop(); return;
    case CmdOp::inside_timer_stop: cmd->inside_timer_stop(); return;
    case CmdOp::outside_all_timer_stop: cmd->outside_all_timer_stop(); return;
    case CmdOp::customized_apply: cmd->customized_apply(); return;
    case CmdOp::customized_outside_apply: cmd->customized_outside_apply(); return;
    case CmdOp::set_full_static_color: cmd->set_full_static_color(c.arg(0), c.arg(1), c.arg(2)); return;
    case CmdOp::set_full_outside_color: cmd->set_full_outside_color(c.arg(0), c.arg(1), c.arg(2)); return;
    case CmdOp::set_led_full: cmd->set_led_full(c.arg(0), c.arg(1), c.arg(2)); return;
    case CmdOp::set_led_flush: cmd->set_led_flush(); return;
    case CmdOp::mode_static_fan_link: cmd->mode_static_fan_link(); return;
    case CmdOp::mode_reactive: cmd->mode_reactive(c.arg(0), c.arg(1)); return;
    case CmdOp::mode_reactive_outside: cmd->mode_reactive_outside(); return;
    case CmdOp::mode_socket_reactive: cmd->mode_socket_reactive(c.arg(0)); return;
    case CmdOp::mode_ripple: cmd->mode_ripple(c.arg(0), c.arg(1)); return;
    case CmdOp::mode_arrow: cmd->mode_arrow(c.arg(0), c.arg(1)); return;
    case CmdOp::mode_arrow_outside: cmd->mode_arrow_outside(c.arg(0), c.arg(1)); return;
    default:
        qWarning() << "device type" << device_type() << "has no" << cmd_op_name(c.op) << "- refused";
        return;
    }
}

void light_cmd_family_port::effect(const kv::effects::EffectCall &c)
{
    if (!m_cmd)
        return;
    hand_context();
    m_cmd->effect_call(c);
}

} // namespace kv::pages
