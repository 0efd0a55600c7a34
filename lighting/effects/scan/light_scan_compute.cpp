/*
 * Passes the controller's scan choices into the state that the frames read, each setter as one
 * locked update.
 */
#include "lighting/effects/scan/light_scan_compute.h"

using namespace kv::effects;

light_scan_outside_compute::light_scan_outside_compute(QObject *parent) : EffectComputer(parent) {}

void light_scan_outside_compute::set_strip(int deviceType)
{
    const ScanStrip *strip = scanStrip(deviceType);
    update([&](Settings &, State &st, RandomSource &) {
        // Comparing addresses is enough, as scanStrip returns entries of one constant table. Types
        // sharing an entry do not restart the bars.
        if (st.strip != strip)
            ScanEffect::reset(st, strip);
    });
}

void light_scan_outside_compute::set_scan_mode(int mode, int r, int g, int b, int bir)
{
    update([&](Settings &s, State &st, RandomSource &) {
        s.mode = mode;
        s.bir = bir;
        st.longColour = {r, g, b};
        st.shortColour = {r, g, b};
    });
}
