// LED RESET after a green Static on a keyboard's page: the colour panel shows
// the colour the keyboard goes to, the frames after the reset are that
// colour's, the light file holds the reset records, and a static result goes
// out once (a span of event processing after it passes without a report).
#include "page_behaviour.h"

#include "lighting/pages/effect_view/colour_picker.h"

#include "core/device_traits.h"

#include <QLineEdit>
#include <QSlider>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectZone;

namespace {

// The records the reset writes: Static in red at level 4 in both zones.
const char *const kResetKeys =
    "bir=4 color_b=0 color_g=0 color_r=255 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0";
const char *const kResetEdge =
    "bir=4 color_b=0 color_g=0 color_r=255 effect=13 mode=0 mode2=0 pattern=0 speed=4 sync=0";

bool all_of_colour(const Frame &frame, int r, int g, int b)
{
    for (const LedEntry &e : frame) {
        if (e.r != r || e.g != g || e.b != b)
            return false;
    }
    return !frame.isEmpty();
}

class LedReset : public PageBehaviour, public ::testing::WithParamInterface<const LedModel *> {
protected:
    // The frames from the first one of that colour on; empty when none came.
    QVector<Frame> from_first_of(int r, int g, int b)
    {
        QVector<Frame> out;
        wait_for([&] {
            const QVector<Frame> sent = frames();
            for (int i = 0; i < sent.size(); ++i) {
                if (all_of_colour(sent[i], r, g, b)) {
                    out = sent.mid(i);
                    return true;
                }
            }
            return false;
        });
        return out;
    }
    // Whether nothing more is written while the events of a short span are processed.
    bool stays_quiet() { return reports_over(30) == 0; }

    // The colour panel shows the colour the keyboard goes to; the page shows
    // Static with its slider at the default.
    void expect_reset_panel()
    {
        EXPECT_EQ(page->picker()->red_field()->text(), QStringLiteral("255"));
        EXPECT_EQ(page->picker()->green_field()->text(), QStringLiteral("0"));
        EXPECT_EQ(page->picker()->blue_field()->text(), QStringLiteral("0"));
        EXPECT_EQ(page->picker()->code_field()->text(), QStringLiteral("ff0000"));
        EXPECT_EQ(page->effect_mode_id(), 0);
        for (QSlider *s : panel_of(0)->findChildren<QSlider *>())
            EXPECT_EQ(s->value(), 4) << "slider at y " << s->y();
    }
    // Every LED of both zones goes red in one frame, and nothing is painted after it.
    void expect_one_red_frame()
    {
        const QVector<Frame> red = from_first_of(255, 0, 0);
        ASSERT_FALSE(red.isEmpty()) << "no all-red frame after the reset";
        EXPECT_TRUE(stays_quiet()) << "frame reports go on after the reset";
        EXPECT_EQ(from_first_of(255, 0, 0).size(), 1) << "frames after the red one";
    }
};

TEST_P(LedReset, AfterAGreenStaticThePanelTheWireAndTheFileGoBackToRed)
{
    open(*GetParam());
    choose(0);
    pick_colour(0, 255, 0);
    apply();
    const Frame green = first_lit(EffectZone::Main);
    ASSERT_TRUE(all_of_colour(green, 0, 255, 0)) << describe(green).toStdString();
    // A static result goes out once.
    EXPECT_EQ(frames().size(), 1);
    EXPECT_TRUE(stays_quiet()) << "frame reports go on after a Static APPLY";

    usb.clearCalls();
    led_reset();
    expect_reset_panel();
    EXPECT_EQ(chosen(), 0);
    expect_one_red_frame();
    EXPECT_EQ(describe(section(section_of(EffectZone::Main))), QLatin1String(kResetKeys));
    EXPECT_EQ(describe(section(section_of(EffectZone::Edge))), QLatin1String(kResetEdge));
}

// A running Wave in the zone the page shows (the key area, or the edge on a
// keyboard with one): the reset paints every LED red, and then nothing more
// goes out (the Wave's frame timer used to go on sending red frames).
TEST_P(LedReset, ARunningWaveStopsAtTheReset)
{
    const LedModel &m = *GetParam();
    const bool edge = kv_catalogue::kDeviceTraits[std::size_t(m.type)].hasEdge();
    const int wave = edge ? 16 : 3;
    open(m);
    choose(wave);
    set_sliders(wave, 3);
    apply();
    ASSERT_FALSE(first_lit(edge ? EffectZone::Edge : EffectZone::Main).isEmpty());

    usb.clearCalls();
    led_reset();
    expect_reset_panel();
    expect_one_red_frame();
    EXPECT_EQ(describe(section(section_of(EffectZone::Main))), QLatin1String(kResetKeys));
    EXPECT_EQ(describe(section(section_of(EffectZone::Edge))), QLatin1String(kResetEdge));
}

std::string name_of(const ::testing::TestParamInfo<const LedModel *> &info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(Keyboards, LedReset, ::testing::ValuesIn(keyboard_models()), name_of);

} // namespace
