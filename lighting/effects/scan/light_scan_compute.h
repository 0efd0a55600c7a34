// The scan effect's strip computer; the strip it draws is the keyboard
// type's (scan_effect.cpp). Setters run under the computer's lock.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/scan/scan_effect.h"

class light_scan_outside_compute : public kv::effects::EffectComputer<kv::effects::ScanEffect> {
public:
    explicit light_scan_outside_compute(QObject *parent = nullptr);

    // Draws the strip of this keyboard type from its start (a type without
    // a strip draws nothing). The same type again keeps the bars.
    void set_strip(int deviceType);
    // Mode, both colours and brightness; the bars stay where they are.
    void set_scan_mode(int mode, int r, int g, int b, int bir);
};
