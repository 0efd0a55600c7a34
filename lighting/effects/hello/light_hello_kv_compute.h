// Frame computer of the greeting show; it owns the show's script.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/hello/hello_effect.h"

class light_hello_kv_compute : public kv::effects::EffectComputer<kv::effects::HelloEffect> {
public:
    explicit light_hello_kv_compute(QObject *parent = nullptr);

    // Takes a copy of the script; the position stays where it was.
    void mode_hello_kv_set();

private:
    HelloKV *script_;
};
