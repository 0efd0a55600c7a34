/*
 * Passes the colours of the running effect on to the other devices that follow this one.
 * wire_controller connects an effect's signal to one of three entry points: a single colour,
 * colour columns with brightness, or a music mode with levels. Each entry point drops the data
 * while m_canSync is false; otherwise it goes to every target whose served flag is set, and then
 * once through a general signal. The target table and sync_target::kServed share one index, so
 * their order must stay the same.
 */
#include "lighting/commands/sync_master.h"

#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/hello/light_hello_kv_cmd.h"
#include "lighting/effects/music/light_music_cmd.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/spectrum/light_spectrum_cmd.h"
#include "lighting/effects/static/light_static_cmd.h"
#include "lighting/effects/wave/light_wave_cmd.h"

namespace kv::commands {

namespace {

using M = SyncMaster;

// In the order of sync_target::kServed.
const M::SyncTarget kSyncTargets[M::kSyncTargetCount] = {
    {&M::return_full_all_sendCommandCustomSingle_KVRMousePad, &M::return_sendCommandCustomSingle_KVRMousePad,
     &M::return_sendCommandCustomMusic_KVRMousePad},
    {&M::return_full_all_sendCommandCustomSingle_KVRHeadsetStand, &M::return_sendCommandCustomSingle_KVRHeadsetStand,
     &M::return_sendCommandCustomMusic_KVRHeadsetStand},
    {&M::return_full_all_sendCommandCustomSingle_KVRDesk, &M::return_sendCommandCustomSingle_KVRDesk,
     &M::return_sendCommandCustomMusic_KVRDesk},
    {&M::return_full_all_sendCommandCustomSingle_KVRExMousePad, &M::return_sendCommandCustomSingle_KVRExMousePad,
     &M::return_sendCommandCustomMusic_KVRExMousePad},
    {&M::return_full_all_sendCommandCustomSingle_KVRTrsMouse, &M::return_sendCommandCustomSingle_KVRTrsMouse,
     &M::return_sendCommandCustomMusic_KVRTrsMouse},
    {&M::return_full_all_sendCommandCustomSingle_CalderMouse, &M::return_sendCommandCustomSingle_CalderMouse,
     &M::return_sendCommandCustomMusic_CalderMouse},
    {&M::return_full_all_sendCommandCustomSingle_CalderMousePad, &M::return_sendCommandCustomSingle_CalderMousePad,
     &M::return_sendCommandCustomMusic_CalderMousePad},
    {&M::return_full_all_sendCommandCustomSingle_CalderBungee, &M::return_sendCommandCustomSingle_CalderBungee,
     &M::return_sendCommandCustomMusic_CalderBungee},
    {&M::return_full_all_sendCommandCustomSingle_CalderHeadsetStand, &M::return_sendCommandCustomSingle_CalderHeadsetStand,
     &M::return_sendCommandCustomMusic_CalderHeadsetStand},
    {&M::return_full_all_sendCommandCustomSingle_CalderDesk, &M::return_sendCommandCustomSingle_CalderDesk,
     &M::return_sendCommandCustomMusic_CalderDesk},
};

} // namespace

SyncMaster::SyncMaster(QObject *parent) : QObject(parent) {}

// Points to the first of kSyncTargetCount entries; the position in the table is what identifies a
// target.
const M::SyncTarget *SyncMaster::sync_targets() { return kSyncTargets; }

// The controller must be of the class that belongs to kind, because the casts below are unchecked.
// Wiring the same controller twice would connect it twice and forward each colour twice. The
// connections are direct, so the entry points run in the thread that emits the signal.
void SyncMaster::wire_controller(EffectKind kind, QObject *controller)
{
    // Fan colours of the effects feed the master.
    switch (kind) {
    case EffectKind::Pulse:
        connect(static_cast<light_pulse_cmd *>(controller), &light_pulse_cmd::cmd_change_wirra_all_color, this,
                &M::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Flash:
        connect(static_cast<light_flash_cmd *>(controller), &light_flash_cmd::cmd_change_wirra_all_color, this,
                &M::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Static:
        connect(static_cast<light_static_cmd *>(controller), &light_static_cmd::cmd_change_wirra_all_color, this,
                &M::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    // Gyrate, Wave and Hello deliver vectors of colours rather than one colour, so they go to the
    // entry point that forwards whole frames.
    case EffectKind::Gyrate:
        connect(static_cast<light_gyrate_cmd *>(controller), &light_gyrate_cmd::cmd_wirra_compute_color_sand_cmd, this,
                &M::connect_cmd_wirra_compute_color_sand_cmd_function, Qt::DirectConnection);
        break;
    case EffectKind::Wave:
        connect(static_cast<light_wave_cmd *>(controller), &light_wave_cmd::cmd_wirra_compute_color_sand_cmd, this,
                &M::connect_cmd_wirra_compute_color_sand_cmd_function, Qt::DirectConnection);
        break;
    case EffectKind::Hello:
        connect(static_cast<light_hello_kv_cmd *>(controller), &light_hello_kv_cmd::cmd_wirra_compute_color_sand_cmd,
                this, &M::connect_cmd_wirra_compute_color_sand_cmd_function, Qt::DirectConnection);
        break;
    case EffectKind::Spectrum:
        connect(static_cast<light_spectrum_cmd *>(controller), &light_spectrum_cmd::cmd_change_wirra_full_color, this,
                &M::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    case EffectKind::Cpu:
        connect(static_cast<light_cpu_cmd *>(controller), &light_cpu_cmd::cmd_change_wirra_full_color, this,
                &M::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
        break;
    // Music forwards its mode and levels instead of finished colours, which leaves the drawing to
    // the receiver.
    case EffectKind::Music:
        connect(static_cast<light_music_cmd *>(controller), &light_music_cmd::cmd_change_wirra_music_color, this,
                &M::connect_cmd_sand_cmd_wirra_music_function, Qt::DirectConnection);
        break;
    // Kinds without a case, such as Rain and Marquee, are not connected, so they send nothing to
    // the followers.
    default:
        break;
    }
}

void SyncMaster::connect_cmd_sand_cmd_wirra_full_function(int r, int g, int b)
{
    // Effects that give one colour carry no brightness of their own, so it is fixed at 100 here.
    if (m_canSync)
        full_all_sendCommandCustomSingle(r, g, b, 100);
}

void SyncMaster::connect_cmd_wirra_compute_color_sand_cmd_function(QVector<int> r, QVector<int> g, QVector<int> b,
                                                                   QVector<float> brightness)
{
    if (m_canSync)
        sendCommandCustomSingle(r, g, b, brightness);
}

void SyncMaster::connect_cmd_sand_cmd_wirra_music_function(int mode, QVector<int> levels)
{
    // Leaving here also holds back the general signal at the end, not just the calls to the
    // targets.
    if (!m_canSync)
        return;
    for (int i = 0; i < kSyncTargetCount; ++i) {
        const SyncTarget &target = kSyncTargets[i];
        // The flag is read again for each step, so a target that is switched on while an effect
        // runs joins with the next one.
        if (sync_target::kServed[i]->load())
            (this->*target.music)(mode, levels);
    }
    // Emitted once per step whether or not any target is served.
    emit return_music_sendCommandCustomMusic(mode, levels);
}

// m_canSync is not tested here; the effect path checks it before calling. A direct caller such as
// set_sync_clear therefore gets through even when syncing is off.
void SyncMaster::full_all_sendCommandCustomSingle(int r, int g, int b, int v)
{
    for (int i = 0; i < kSyncTargetCount; ++i) {
        const SyncTarget &target = kSyncTargets[i];
        if (sync_target::kServed[i]->load())
            (this->*target.single)(r, g, b, v);
    }
    emit return_fullsendCommandCustomSingle(r, g, b, v);
}

void SyncMaster::sendCommandCustomSingle(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                         const QVector<float> &brightness)
{
    for (int i = 0; i < kSyncTargetCount; ++i) {
        const SyncTarget &target = kSyncTargets[i];
        // The targets receive the colours without the brightness; the general signal below is the
        // one that carries it.
        if (sync_target::kServed[i]->load())
            (this->*target.frame)(r, g, b);
    }
    emit return_sendCommandCustomSingle(r, g, b, brightness);
}

// Sends black with brightness 0, regardless of m_canSync. A target whose served flag is already
// off gets nothing, so the clear has to come before that flag is dropped.
void SyncMaster::set_sync_clear() { full_all_sendCommandCustomSingle(0, 0, 0, 0); }

} // namespace kv::commands
