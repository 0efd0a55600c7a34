// Controller of Sound Control, one per device command object. It builds one
// music compute per device kind that has one; the compute of its own device
// type runs on the main zone every 50 ms while the effect is on (type 0's
// never). The sub-mode and colours go to the compute of the device shown now;
// the frames' colours go to the command object (with the Tarsis twins while
// the Tarsis keyboard is shown), a keyboard frame's levels to the fans.
#pragma once

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/music/light_music_compute.h"

#include <array>

class light_music_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    static constexpr int kTypes = kv_catalogue::kTypeCount;

    // Without makers: the devices' own computes and the levels of an
    // analyser on the process's capture backend.
    explicit light_music_cmd(QObject *parent = nullptr, kv::effects::MusicComputeMaker computes = {},
                             kv::effects::MusicLevelSourceMaker levels = {});

    // The compute of a device type (that of the type whose LED maps it draws),
    // or null for types without one.
    kv::effects::light_music_frame_compute *compute(int type) const;
    int recorded_type() const { return recordedType_; }

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    void start(kv::effects::EffectZone zone, int periodMs) override;
    void stop(kv::effects::EffectZone zone) override;

public slots:
    void mode_music_mode_compute_start();
    void mode_music_mode_compute_stop();
    void set_music_color(int mode, const kv::effects::ColourSet &colours);
    void set_mode_music(int flag);

signals:
    void cmd_change_wirra_music_color(int mode, QVector<int> levels);

protected:
    void deliverMusicLevels(int mode, const QVector<int> &levels) override;

private:
    // The compute of the own type on the main zone (made on the first start:
    // the own type is set after construction).
    kv::effects::light_music_frame_compute *ownCompute();

    std::array<kv::effects::light_music_frame_compute *, kTypes> computes_{};
    bool attached_ = false;
    int recordedType_ = 0;
};
