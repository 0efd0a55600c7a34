/*
 * Loads the greeting script into the effect's settings through update(), so frames are computed
 * from the settings' own shared copy.
 */
#include "lighting/effects/hello/light_hello_kv_compute.h"

using namespace kv::effects;

light_hello_kv_compute::light_hello_kv_compute(QObject *parent) : EffectComputer(parent), script_(new HelloKV(this)) {}

void light_hello_kv_compute::mode_hello_kv_set()
{
    const QVector<HelloFrame> frames = script_->getUserScriptList();
    update([&](Settings &s, State &, RandomSource &) { s.frames = frames; });
}
