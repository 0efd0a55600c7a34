// The panel widgets the slider table leaves out: the mode and direction
// buttons. Chosen on the page, each reaches the effect's record and, after
// APPLY, the light file and the wire; the next start sends what the file
// holds and the page shows the choice again.
#include "page_behaviour.h"

#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_music_view.h"

#include "core/device_catalogue.h"
#include "core/ini_file.h"
#include "core/readini.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectZone;

namespace {

// The first headset stand of the models.
const LedModel &headset_stand() { return led_model(3); }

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

// A colour slot of Sound Control: picked on its panel and given the page's
// colour, it is the slot's colour in the device's music file after APPLY, and
// the next start keeps it. (The effect lights nothing without a sound.)
struct SlotCase {
    const char *name;
    const LedModel &(*model)();
    int slot;
};

void PrintTo(const SlotCase &c, std::ostream *os) { *os << c.name; }

const SlotCase kSlotCases[] = {
    {"TarsisSlot3", &tarsis_keyboard, 2},
    {"CalderSlot6", &calder_keyboard, 5},
    {"StandSlot1", &headset_stand, 0},
};

class MusicSlotOnPage : public PageBehaviour, public ::testing::WithParamInterface<SlotCase> {
protected:
    light_music_view *music() const { return qobject_cast<light_music_view *>(panel_of(11)); }
    // The music file's colour lists: r, g and b, six values each.
    QList<QStringList> music_file() const
    {
        const QString path = readini::device_file_path(kv_catalogue::device_folder(model->type),
                                                       QStringLiteral("music_file.ini"));
        QList<QStringList> out;
        for (const QString &list : kv_ini::read_texts(path, {QStringLiteral("/Setting/r"), QStringLiteral("/Setting/g"),
                                                             QStringLiteral("/Setting/b")}))
            out << list.split(QLatin1Char(','));
        return out;
    }
};

TEST_P(MusicSlotOnPage, TheSlotsColourReachesTheMusicFileAndTheNextStart)
{
    const SlotCase &c = GetParam();
    open(c.model());
    choose(11);
    ASSERT_NE(music(), nullptr);
    QTest::mousePress(music(), Qt::LeftButton, {}, music()->swatch(c.slot)->geometry().center());
    ASSERT_EQ(music()->selected_slot(), c.slot);
    pick_colour(0, 200, 40);
    apply();

    const QList<QStringList> file = music_file();
    ASSERT_EQ(file.size(), 3);
    for (const QStringList &list : file)
        ASSERT_EQ(list.size(), 6) << list.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ((QStringList{file[0][c.slot], file[1][c.slot], file[2][c.slot]}), (QStringList{"0", "200", "40"}));
    // The other slots keep their colours.
    const kv::effects::ColourSet defaults = default_music_colours();
    for (int k = 0; k < 6; ++k) {
        if (k != c.slot) {
            EXPECT_EQ(file[0][k].toInt(), defaults.r[k]) << "slot " << k;
        }
    }

    // The next start reads the colours back: its APPLY writes them again.
    restart();
    apply();
    EXPECT_EQ(music_file(), file);
}

INSTANTIATE_TEST_SUITE_P(Slots, MusicSlotOnPage, ::testing::ValuesIn(kSlotCases),
                         [](const ::testing::TestParamInfo<SlotCase> &info) { return std::string(info.param.name); });

} // namespace
