// The phone app's change of effect on a device that runs a pulse: an effect
// of the device's own set replaces the pulse on the wire and in the light
// file; one the device cannot run is dropped, so the pulse keeps going out
// and the file keeps its record.
#include "page_behaviour.h"

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectZone;

namespace {

const LedModel *model_of(int type)
{
    for (const LedModel *m : led_models()) {
        if (m->type == type)
            return m;
    }
    return nullptr;
}

struct ModeRequest {
    int type;
    int modeId;
    bool runs;
};

void PrintTo(const ModeRequest &c, std::ostream *os) { *os << "type " << c.type << " mode " << c.modeId; }

const ModeRequest kRequests[] = {
    {4, 3, false},  // the pad: no wave
    {4, 2, false},  // nor flash
    {3, 7, false},  // the stand: no flow
    {16, 8, false}, // the Calder stand: no ripple
    {17, 3, false}, // the bungee: no wave
    {5, 13, false}, // the GT: no edge
    {4, 10, true},  // the pad's own Snake Marquee
    {16, 2, true},  // the Calder stand's own Blink
};

class RemoteModeChange : public PageBehaviour, public ::testing::WithParamInterface<ModeRequest> {};

TEST_P(RemoteModeChange, AnEffectTheDeviceCannotRunLeavesItsPulseAndItsRecord)
{
    constexpr int kPulse = 1;
    const ModeRequest &c = GetParam();
    const LedModel *m = model_of(c.type);
    ASSERT_NE(m, nullptr);
    open(*m);
    choose(kPulse);
    pick_colour(0, 96, 255);
    apply();
    const QString pulse = describe(section(section_of(EffectZone::Main)));
    ASSERT_TRUE(pulse.contains(QStringLiteral("effect=1 "))) << pulse.toStdString();
    settle();

    hub->socke_change_mode(c.type, c.modeId);

    const QString record = describe(section(section_of(EffectZone::Main)));
    if (c.runs) {
        EXPECT_TRUE(record.contains(QStringLiteral("effect=%1 ").arg(c.modeId))) << record.toStdString();
    } else {
        EXPECT_EQ(record.toStdString(), pulse.toStdString()) << "a dropped request rewrote the record";
        EXPECT_EQ(hub->session().light_control_view_mode(c.type), kPulse);
    }
    // The pulse, or the effect that replaced it, goes on reaching the wire.
    EXPECT_FALSE(first_lit(EffectZone::Main).isEmpty()) << "the device's effect stopped";
}

INSTANTIATE_TEST_SUITE_P(Requests, RemoteModeChange, ::testing::ValuesIn(kRequests));

} // namespace
