#include "lighting/commands/light_control_cmd_keyboard.h"

#include "lighting/commands/command_log.h"
#include "core/sync_target_flags.h"

#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "core/process_globals.h"

#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/hello/light_hello_kv_cmd.h"
#include "lighting/effects/music/light_music_cmd.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/spectrum/light_spectrum_cmd.h"
#include "lighting/effects/static/light_static_cmd.h"
#include "lighting/effects/wave/light_wave_cmd.h"
#include "transport/usb_drive_read.h"

using kv::commands::EffectKind;

namespace {

using K = light_control_cmd_keyboard;

using SyncTarget = K::SyncTarget;

// In the order of sync_target::kServed.
const SyncTarget kSyncTargets[K::kSyncTargetCount] = {
    {&K::return_full_all_sendCommandCustomSingle_KVRMousePad, &K::return_sendCommandCustomSingle_KVRMousePad,
     &K::return_sendCommandCustomMusic_KVRMousePad},
    {&K::return_full_all_sendCommandCustomSingle_KVRHeadsetStand, &K::return_sendCommandCustomSingle_KVRHeadsetStand,
     &K::return_sendCommandCustomMusic_KVRHeadsetStand},
    {&K::return_full_all_sendCommandCustomSingle_KVRDesk, &K::return_sendCommandCustomSingle_KVRDesk,
     &K::return_sendCommandCustomMusic_KVRDesk},
    {&K::return_full_all_sendCommandCustomSingle_KVRExMousePad, &K::return_sendCommandCustomSingle_KVRExMousePad,
     &K::return_sendCommandCustomMusic_KVRExMousePad},
    {&K::return_full_all_sendCommandCustomSingle_KVRTrsMouse, &K::return_sendCommandCustomSingle_KVRTrsMouse,
     &K::return_sendCommandCustomMusic_KVRTrsMouse},
    {&K::return_full_all_sendCommandCustomSingle_CalderMouse, &K::return_sendCommandCustomSingle_CalderMouse,
     &K::return_sendCommandCustomMusic_CalderMouse},
    {&K::return_full_all_sendCommandCustomSingle_CalderMousePad, &K::return_sendCommandCustomSingle_CalderMousePad,
     &K::return_sendCommandCustomMusic_CalderMousePad},
    {&K::return_full_all_sendCommandCustomSingle_CalderBungee, &K::return_sendCommandCustomSingle_CalderBungee,
     &K::return_sendCommandCustomMusic_CalderBungee},
    {&K::return_full_all_sendCommandCustomSingle_CalderHeadsetStand, &K::return_sendCommandCustomSingle_CalderHeadsetStand,
     &K::return_sendCommandCustomMusic_CalderHeadsetStand},
    {&K::return_full_all_sendCommandCustomSingle_CalderDesk, &K::return_sendCommandCustomSingle_CalderDesk,
     &K::return_sendCommandCustomMusic_CalderDesk},
};

} // namespace

light_control_cmd_keyboard::light_control_cmd_keyboard(const kv::commands::KeyboardDescriptor &descriptor,
                                                       kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(descriptor.command, {descriptor.makeReader, false}, transport, parent),
      m_codes(descriptor.codes)
{
    family_calls().keyboard = this;
}

light_control_cmd_keyboard::~light_control_cmd_keyboard()
{
    // The reader thread is joined here, while this class still exists.
    shutdown();
}

void light_control_cmd_keyboard::wire_reader(KeyboardReportReader *r)
{
    connect(r, &KeyboardReportReader::read_keyboard_data, this, &K::read_keyboard_data_function,
            Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_macro_data, this, &K::read_macro_data_function, Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_game_type, this, &K::read_game_type_function, Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_win_lock_type, this, &K::read_win_lock_type_function,
            Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_key_fn_type, this, &K::read_key_fn_type_function, Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_function_set_type, this, &K::read_function_set_type_function,
            Qt::DirectConnection);
}

void light_control_cmd_keyboard::wire_controller(EffectKind kind, QObject *controller)
{
    // Fan colours of the effects feed the sync master.
    switch (kind) {
    case EffectKind::Pulse:
        connect(static_cast<light_pulse_cmd *>(controller), &light_pulse_cmd::cmd_change_wirra_all_color, this,
                &K::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Flash:
        connect(static_cast<light_flash_cmd *>(controller), &light_flash_cmd::cmd_change_wirra_all_color, this,
                &K::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Static:
        connect(static_cast<light_static_cmd *>(controller), &light_static_cmd::cmd_change_wirra_all_color, this,
                &K::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Gyrate:
        connect(static_cast<light_gyrate_cmd *>(controller), &light_gyrate_cmd::cmd_wirra_compute_color_sand_cmd, this,
                &K::connect_cmd_wirra_compute_color_sand_cmd_function, Qt::DirectConnection);
        break;
    case EffectKind::Wave:
        connect(static_cast<light_wave_cmd *>(controller), &light_wave_cmd::cmd_wirra_compute_color_sand_cmd, this,
                &K::connect_cmd_wirra_compute_color_sand_cmd_function, Qt::DirectConnection);
        break;
    case EffectKind::Hello:
        connect(static_cast<light_hello_kv_cmd *>(controller), &light_hello_kv_cmd::cmd_wirra_compute_color_sand_cmd,
                this, &K::connect_cmd_wirra_compute_color_sand_cmd_function, Qt::DirectConnection);
        break;
    case EffectKind::Spectrum:
        connect(static_cast<light_spectrum_cmd *>(controller), &light_spectrum_cmd::cmd_change_wirra_full_color, this,
                &K::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Cpu:
        connect(static_cast<light_cpu_cmd *>(controller), &light_cpu_cmd::cmd_change_wirra_full_color, this,
                &K::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Music:
        connect(static_cast<light_music_cmd *>(controller), &light_music_cmd::cmd_change_wirra_music_color, this,
                &K::connect_cmd_sand_cmd_wirra_music_function, Qt::DirectConnection);
        break;
    default:
        break;
    }
}

void light_control_cmd_keyboard::set_usb_dev_handle(libusb_device_handle *handle)
{
    if (!handle)
        return;
    light_control_cmd_led_device::set_usb_dev_handle(handle);
    remote_control();
}

// ---------------------------------------------------------------- commands

void light_control_cmd_keyboard::write_commands(const QVector<QByteArray> &reports)
{
    // One queued call keeps the reports of one step back to back.
    on_own_thread([this, reports] {
        for (const QByteArray &r : reports)
            frames().write_command(reinterpret_cast<const unsigned char *>(r.constData()));
    });
}

void light_control_cmd_keyboard::remote_control()
{
    QVector<QByteArray> reports;
    for (int i = 0; i < kv::commands::kTakeOverCount; ++i)
        reports.append(kv::commands::takeOverReport(i));
    write_commands(reports);
}

void light_control_cmd_keyboard::set_game_type_cmd()
{
    QMutexLocker lock(&m_stateMutex);
    write_commands({m_state.gameModeReport(), m_state.functionSetReport()});
}

void light_control_cmd_keyboard::set_win_lock_type_cmd()
{
    QMutexLocker lock(&m_stateMutex);
    write_commands({m_state.functionSetReport()});
}

bool light_control_cmd_keyboard::get_game_mode() const
{
    QMutexLocker lock(&m_stateMutex);
    return !m_state.game;
}

kv::commands::KeyboardModeState light_control_cmd_keyboard::mode_state() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state;
}

void light_control_cmd_keyboard::read_function_set_type_function(QByteArray report)
{
    QMutexLocker lock(&m_stateMutex);
    if (!m_state.readFunctionSet(report))
        qCWarning(lcCommands) << "device type" << device_type() << "short function-set data ignored:"
                              << report.toHex(' ');
}

void light_control_cmd_keyboard::read_game_type_function(int code)
{
    if (kv::commands::hasCode(m_codes.gameKeys, code)) {
        toggle(m_state.game);
        set_game_type_cmd();
    } else if (kv::commands::hasCode(m_codes.lockKeysOfGame, code)) {
        toggle(m_state.winLock);
        set_win_lock_type_cmd();
    }
}

void light_control_cmd_keyboard::read_win_lock_type_function(int code)
{
    if (!kv::commands::hasCode(m_codes.lockKeys, code))
        return;
    toggle(m_state.winLock);
    set_win_lock_type_cmd();
}

void light_control_cmd_keyboard::toggle(bool &flag)
{
    QMutexLocker lock(&m_stateMutex);
    flag = !flag;
}

void light_control_cmd_keyboard::read_key_fn_type_function(bool pressed) { m_fn = pressed; }

void light_control_cmd_keyboard::read_keyboard_data_function(int key)
{
    key_value_global.store(key);
    emit return_key_flag(device_type(), key);
}

void light_control_cmd_keyboard::read_macro_data_function(QByteArray report)
{
    emit light_trs_return_macro_array(device_type(), report);
}

// ---------------------------------------------------------------- single entries

void light_control_cmd_keyboard::set_led_single_add(int, int led, int r, int g, int b)
{
    on_own_thread([this, led, r, g, b] {
        if (!is_shut_down())
            frames().place_entry(led, r, g, b);
    });
}

void light_control_cmd_keyboard::set_led_single_sand()
{
    on_own_thread([this] {
        if (!is_shut_down())
            frames().close_report();
    });
}

// ---------------------------------------------------------------- sync master

const K::SyncTarget *light_control_cmd_keyboard::sync_targets() { return kSyncTargets; }

void light_control_cmd_keyboard::set_can_sync(bool on) { m_canSync = on; }

void light_control_cmd_keyboard::connect_cmd_sand_cmd_wirra_full_function(int r, int g, int b)
{
    if (m_canSync)
        full_all_sendCommandCustomSingle(r, g, b, 100);
}

void light_control_cmd_keyboard::connect_cmd_wirra_compute_color_sand_cmd_function(QVector<int> r, QVector<int> g,
                                                                                   QVector<int> b,
                                                                                   QVector<float> brightness)
{
    if (m_canSync)
        sendCommandCustomSingle(r, g, b, brightness);
}

void light_control_cmd_keyboard::connect_cmd_sand_cmd_wirra_music_function(int mode, QVector<int> levels)
{
    if (!m_canSync)
        return;
    for (int i = 0; i < kSyncTargetCount; ++i) {
        const SyncTarget &target = kSyncTargets[i];
        if (sync_target::kServed[i]->load())
            (this->*target.music)(mode, levels);
    }
    emit return_music_sendCommandCustomMusic(mode, levels);
}

void light_control_cmd_keyboard::full_all_sendCommandCustomSingle(int r, int g, int b, int v)
{
    for (int i = 0; i < kSyncTargetCount; ++i) {
        const SyncTarget &target = kSyncTargets[i];
        if (sync_target::kServed[i]->load())
            (this->*target.single)(r, g, b, v);
    }
    emit return_fullsendCommandCustomSingle(r, g, b, v);
}

void light_control_cmd_keyboard::sendCommandCustomSingle(const QVector<int> &r, const QVector<int> &g,
                                                         const QVector<int> &b, const QVector<float> &brightness)
{
    for (int i = 0; i < kSyncTargetCount; ++i) {
        const SyncTarget &target = kSyncTargets[i];
        if (sync_target::kServed[i]->load())
            (this->*target.frame)(r, g, b);
    }
    emit return_sendCommandCustomSingle(r, g, b, brightness);
}

void light_control_cmd_keyboard::set_sync_clear() { full_all_sendCommandCustomSingle(0, 0, 0, 0); }
