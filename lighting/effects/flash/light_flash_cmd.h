// Controller of the flash effect, one per device command object.
#pragma once

#include "lighting/effects/flash/light_flash_compute.h"
#include "lighting/effects/framework/effect_controller.h"

#include <array>

// The main and the edge zone run independently, each with its own computer, settings and period.
// Set the mode and colours, then call the run slot; new settings also reach a zone already
// running.
class light_flash_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_flash_cmd(QObject *parent = nullptr);

    light_flash_compute *compute() const { return compute_; }
    light_flash_outside_compute *outside_compute() const { return outsideCompute_; }

    // Returns false, with nothing changed, for settings that the zone does not take.
    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;

public slots:
    void set_flash_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    void set_flash_customized_color(const kv::effects::LedColours &colours);
    void set_flash_outside_mode_flag(int device, int r, int g, int b, bool flag, int mode);
    void set_flash_outside_customized_color(const kv::effects::LedColours &colours);
    // Here mode is the region's own; the computer as a whole goes to mode 5.
    void set_flash_mouse_mode_flag(int device, int region, int mode, int speed, int r, int g, int b);

    // Each frame flips the phase, so a period of 500 means one second for lit and dark together.
    void mode_flash_run(int periodMs);
    void mode_flash_stop();
    void mode_flash_outside_run(int periodMs);
    void mode_flash_outside_stop();
    void mode_mouse_flash_stop(int region);

signals:
    void cmd_change_wirra_all_color(int r, int g, int b);

protected:
    void deliverFan(int r, int g, int b) override;

private:
    light_flash_compute *compute_;
    light_flash_outside_compute *outsideCompute_;
    // Regions now flashing; the main zone stops when a region stop leaves none.
    kv::effects::MouseRegionFlags regions_;
};
