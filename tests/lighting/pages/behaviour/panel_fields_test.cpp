// The panel widgets the slider table leaves out: the mode and direction
// buttons. Chosen on the page, each reaches the effect's record and, after
// APPLY, the light file and the wire; the next start sends what the file
// holds and the page shows the choice again.
#include "page_behaviour.h"

#include "lighting/pages/panels/effect_panel.h"

#include <QPushButton>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectZone;

namespace {

// The first headset stand of the models.
const LedModel &headset_stand()
{
    for (const LedModel *m : led_models()) {
        if (m->type == 3)
            return *m;
    }
    return tarsis_keyboard();
}

struct FieldCase {
    const char *name;
    const LedModel &(*model)();
    int modeId;
    EffectZone zone;
    int option;                // the option's number
    const char *key;           // the record's key it changes
    const char *value;         // and its value there
    const char *defaultFrame;  // the digest of the first lit frame without the change (apply_test's)
    bool sameAfterStart;       // the next start's first lit frame is the APPLY's (no random draws)
};

void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.name; }

// clang-format off
const FieldCase kCases[] = {
    {"TarsisWaveDirection", &tarsis_keyboard, 3, EffectZone::Main, 2, "mode", "2", "dea70fc3f3008854", true},
    {"TarsisSpiralCounterclockwise", &tarsis_keyboard, 4, EffectZone::Main, 1, "mode", "1", "7e5513839e2cf22c", true},
    {"TarsisMarqueeUp", &tarsis_keyboard, 10, EffectZone::Main, 11, "mode2", "1", "b1a795f2d4c0b263", true},
    {"TarsisEdgeMarqueeUp", &tarsis_keyboard, 24, EffectZone::Edge, 11, "mode2", "1", "c1d20ed404072d3c", true},
    {"TarsisStreamerDown", &tarsis_keyboard, 23, EffectZone::Edge, 11, "mode2", "1", "dc527ca3cd561b5f", true},
    {"TarsisScanRandom", &tarsis_keyboard, 22, EffectZone::Edge, 1, "mode", "1", "41747f6b6dae2fb4", false},
    {"CalderMarqueeUp", &calder_keyboard, 10, EffectZone::Main, 11, "mode2", "1", "dd713394c60f5b9c", true},
    {"StandSpiralCounterclockwise", &headset_stand, 4, EffectZone::Main, 1, "mode", "1", "8d4d88fc7e8b6779", true},
};
// clang-format on

class PanelFieldOnPage : public PageBehaviour, public ::testing::WithParamInterface<FieldCase> {
protected:
    kv::effects::EffectPanel *panel() const
    {
        return qobject_cast<kv::effects::EffectPanel *>(panel_of(GetParam().modeId));
    }
};

// As apply_test's table drives the page (sliders at 3, the same colour),
// with the option chosen too.
TEST_P(PanelFieldOnPage, TheChoiceReachesTheFileAndTheWireAndTheNextStart)
{
    const FieldCase &c = GetParam();
    open(c.model());
    choose(c.modeId);
    set_sliders(c.modeId, 3);
    pick_colour(0, 96, 255);
    ASSERT_NE(panel(), nullptr);
    QPushButton *button = panel()->optionButton(c.option);
    ASSERT_NE(button, nullptr);
    button->click();
    apply();

    const Frame after = first_lit(c.zone);
    ASSERT_FALSE(after.isEmpty()) << "the effect lit nothing";
    EXPECT_NE(digest(after), QLatin1String(c.defaultFrame)) << "the wire shows the effect without the change";
    const QMap<QString, QString> record = section(section_of(c.zone));
    EXPECT_EQ(record.value(QLatin1String(c.key)), QLatin1String(c.value)) << describe(record).toStdString();

    // The next start sends what the file holds and shows the choice again.
    restart();
    const Frame restored = first_lit(c.zone);
    ASSERT_FALSE(restored.isEmpty());
    if (c.sameAfterStart) {
        EXPECT_EQ(digest(restored), digest(after)) << describe(restored).toStdString();
    }
    EXPECT_EQ(describe(section(section_of(c.zone))), describe(record)) << "the start rewrote the record";
    if (c.zone == EffectZone::Main) {
        const int row = c.option >= kv::effects::kDirectionBase ? 1 : 0;
        EXPECT_EQ(panel()->checkedOption(row), c.option);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, PanelFieldOnPage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

} // namespace
