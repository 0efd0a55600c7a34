/*
 * Routes Sound Control settings, starts and stops to a set of per-type music computes, which the
 * constructor builds from one table. Two device types matter: the controller's own type picks the
 * compute that runs on the main zone, while the shown type picks the compute that receives the
 * colours. Settings arrive through apply and are stored in a compute, whose later frames use them.
 * Fan levels come back through deliverMusicLevels and leave as a signal.
 */
#include "lighting/effects/music/light_music_cmd.h"

#include "core/device_models.h"
#include "core/device_traits.h"
#include "lighting/effects/framework/effect_log.h"
#include "lighting/effects/music/device_music_compute.h"
#include "lighting/effects/music/music_audio.h"

#include <QDebug>

using kv::effects::ColourSet;
using kv::effects::EffectSettings;
using kv::effects::EffectZone;
using kv::effects::light_music_frame_compute;

namespace {

struct MusicComputeRow {
    int type;
    bool runs;            // type 0's compute is never started
    bool relaysFanLevels; // the keyboards' frames feed the fans
};

// The device types with a music compute: which ones run and relay is the
// music's own (its computes are drawn per device), held here by type. A model
// that draws another's LED maps (kv_catalogue::led_maps_of) takes that type's
// compute.
constexpr MusicComputeRow kMusicComputes[] = {
    {0, false, true}, {1, true, true},   {2, true, false},  {3, true, false},  {4, true, false},
    {5, true, true},  {6, true, false},  {7, true, false},  {9, true, false},  {12, true, true},
    {13, true, false}, {16, true, false}, {17, true, false}, {18, true, false},
};

const MusicComputeRow *rowOf(int type)
{
    for (const MusicComputeRow &row : kMusicComputes) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// The shown types whose flag reaches the type-0 compute: the oldest keyboard
// and the one its music page was taken from; the music's own rule, no row's.
constexpr int kFlagTypes[] = {0, 1};

// Stands in when a maker returns null, so that a table row still gets a compute. It keeps the
// default draws, which is true, so a frame with colours set still takes a reading and can relay
// fan levels, but adds no LED colours.
class NoDrawing : public kv::effects::MusicCompute {
public:
    void computeFrame(const kv::effects::MusicFrameInput &, kv::effects::LedFrame &) override {}
};

} // namespace

light_music_cmd::light_music_cmd(QObject *parent, kv::effects::MusicComputeMaker computes,
                                 kv::effects::MusicLevelSourceMaker levels)
    : EffectController(kv::effects::EffectKind::Music, parent)
{
    if (!levels)
        levels = &kv::effects::makeAnalyserLevelSource;
    if (!computes)
        computes = &kv::effects::makeDeviceMusicCompute;
    // A type without a row, such as 8, keeps the null that computes_ starts with. Each compute is
    // given the level maker, not a finished source, and so makes a source of its own.
    for (const MusicComputeRow &row : kMusicComputes) {
        std::unique_ptr<kv::effects::MusicCompute> drawing = computes ? computes(row.type) : nullptr;
        if (!drawing)
            drawing = std::make_unique<NoDrawing>();
        auto *c = new light_music_frame_compute(std::move(drawing), levels, row.relaysFanLevels, this);
        computes_[row.type] = c;
    }
}

light_music_frame_compute *light_music_cmd::compute(int type) const
{
    // The range check turns an answer that is no index, such as -1, into null; a type in range but
    // without a table row gives null as well.
    const int maps = kv_catalogue::led_maps_of(type);
    return maps >= 0 && maps < kTypes ? computes_[std::size_t(maps)] : nullptr;
}

light_music_frame_compute *light_music_cmd::ownCompute()
{
    // The own type is looked up at each call. For type 0 the row exists but runs is false, so
    // nothing is attached or started.
    const MusicComputeRow *row = rowOf(kv_catalogue::led_maps_of(deviceType()));
    if (!row || !row->runs)
        return nullptr;
    // The flag keeps a second start from attaching the computer again.
    if (!attached_) {
        attachComputer(EffectZone::Main, computes_[row->type]);
        attached_ = true;
    }
    return computes_[row->type];
}

void light_music_cmd::mode_music_mode_compute_start()
{
    qDebug() << "mode_music_mode_compute_start()" << deviceType();
    if (ownCompute())
        startZone(EffectZone::Main, rowPeriodMs(EffectZone::Main, 0));
}

void light_music_cmd::mode_music_mode_compute_stop()
{
    // Until a start has attached a compute, the main zone has nothing to stop.
    if (attached_)
        stopZone(EffectZone::Main);
}

void light_music_cmd::set_music_color(int mode, const ColourSet &colours)
{
    qDebug() << "light_music_cmd_set_music_color()";
    recordedType_ = shownType();
    qDebug() << "current device type" << recordedType_;
    const bool twins = kv_catalogue::has_companion_leds(recordedType_);
    // Every compute gets the twin setting, because the one that runs belongs to the own type and
    // may differ from the shown type's compute, which alone receives the colours below.
    for (light_music_frame_compute *c : computes_) {
        if (c)
            c->setTarsisTwins(twins);
    }
    if (light_music_frame_compute *c = compute(recordedType_))
        c->set_music_color(mode, colours);
}

void light_music_cmd::set_mode_music(int flag)
{
    const int current = shownType();
    // Compares the shown type itself, without led_maps_of. Both types lead to compute 0, which
    // exists because the table has a row for it.
    for (int type : kFlagTypes) {
        if (current == type)
            computes_[0]->set_mode_music(flag);
    }
}

void light_music_cmd::deliverMusicLevels(int mode, const QVector<int> &levels)
{
    qDebug() << "light_music_cmd_set_wirra_music_color()";
    emit cmd_change_wirra_music_color(mode, levels);
}

bool light_music_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    if (zone != EffectZone::Main)
        return false;
    if (const auto *c = std::get_if<kv::effects::MusicColours>(&settings)) {
        set_music_color(c->mode, c->colours);
        return true;
    }
    if (const auto *f = std::get_if<kv::effects::MusicSync>(&settings)) {
        set_mode_music(f->on ? 1 : 0);
        return true;
    }
    return false;
}

void light_music_cmd::start(EffectZone zone, int)
{
    if (zone == EffectZone::Main)
        mode_music_mode_compute_start();
}

void light_music_cmd::stop(EffectZone zone)
{
    if (zone == EffectZone::Main)
        mode_music_mode_compute_stop();
}

kv::effects::EffectController *kv::effects::make_music_controller(QObject *owner)
{
    return new light_music_cmd(owner);
}
