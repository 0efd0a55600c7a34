// Every effect a keyboard's picker offers, in each zone it lights, chosen on
// the page with its sliders moved off their defaults and a colour picked, then
// APPLY: the first lit frame on the wire and the record in the light file are
// those captured for it.
#include "page_behaviour.h"

#include "lighting/effects/framework/effect_sets.h"

#include "core/device_traits.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/colour_picker.h"

#include <QButtonGroup>
#include <QSlider>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectRow;
using kv::effects::EffectZone;

namespace {

// The zone stays dark until a key or a sound drives it: frames go out, none lit.
const char *const kDark = "dark";
// Lit where its random draws fall: a lit frame goes out, its LEDs vary.
const char *const kRandom = "random";

struct Golden {
    int type;
    int modeId;
    const char *frame;  // digest of the zone's entries of the first lit frame
    const char *record; // the zone's section of the light file
};

// clang-format off
const Golden kGolden[] = {
    {1, 0, "ff1dcda8f1c393c1", "bir=2 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 1, "e89754e8cf18fb67", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 2, "e89754e8cf18fb67", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 3, "d3a7e8ec6bbe058c", "bir=2 color_b=255 color_g=96 color_r=0 effect=3 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 4, "ac7370b393413d97", "bir=2 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 5, "af484f95766e2e1a", "bir=2 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 7, kDark, "bir=2 color_b=255 color_g=96 color_r=0 effect=7 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 6, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=6 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 8, kDark, "bir=2 color_b=255 color_g=96 color_r=0 effect=8 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 9, kRandom, "bir=2 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 10, "83d079649544e633", "bir=2 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 12, "0b24554d463fe8d0", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 13, "349a5b54260a004f", "bir=2 color_b=255 color_g=96 color_r=0 effect=13 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 14, "2e4e1a26164c43f7", "bir=4 color_b=255 color_g=96 color_r=0 effect=14 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 15, "2e4e1a26164c43f7", "bir=4 color_b=255 color_g=96 color_r=0 effect=15 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 16, "8f0405f9ff40e865", "bir=2 color_b=255 color_g=96 color_r=0 effect=16 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 17, "8d2aba66d5f1b404", "bir=2 color_b=255 color_g=96 color_r=0 effect=17 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 18, "ba0f05bee8801ab6", "bir=2 color_b=255 color_g=96 color_r=0 effect=18 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 19, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=19 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 20, kDark, "bir=2 color_b=255 color_g=96 color_r=0 effect=20 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 21, kRandom, "bir=2 color_b=255 color_g=96 color_r=0 effect=21 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 22, "8197aa53467fd144", "bir=2 color_b=255 color_g=96 color_r=0 effect=22 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 23, "a22ce93d5ab420e2", "bir=2 color_b=255 color_g=96 color_r=0 effect=23 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
    {1, 24, "a10ea26ae5850167", "bir=2 color_b=255 color_g=96 color_r=0 effect=24 mode=0 mode2=0 pattern=0 speed=2 sync=0"},
};
// clang-format on

struct ApplyCase {
    const KeyboardModel *model;
    const EffectRow *row;
};

void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.model->name << " mode " << c.row->modeId; }

// The effects the picker of each model offers: the rows of its effect set
// with a picker button, in the zones the model lights.
std::vector<ApplyCase> cases()
{
    std::vector<ApplyCase> out;
    for (const KeyboardModel *m : {&tarsis_keyboard()}) {
        const bool edge = kv_catalogue::kDeviceTraits[std::size_t(m->type)].hasEdge();
        for (const EffectRow &row : kv::effects::kEffectRows) {
            if (!kv::effects::has_effect(m->type, row.kind) || row.popup.column < 0)
                continue;
            if (row.zone == EffectZone::Edge && !edge)
                continue;
            out.push_back({m, &row});
        }
    }
    return out;
}

std::string name_of(const ::testing::TestParamInfo<ApplyCase> &info)
{
    return std::string(info.param.model->name) + "_" + info.param.row->name +
           (info.param.row->zone == EffectZone::Edge ? "_edge" : "_keys");
}

const Golden *golden_of(int type, int modeId)
{
    for (const Golden &g : kGolden) {
        if (g.type == type && g.modeId == modeId)
            return &g;
    }
    return nullptr;
}

class EffectOnPage : public PageBehaviour, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(EffectOnPage, FirstFrameAndRecordAreTheEffectsWithItsSettings)
{
    const ApplyCase &c = GetParam();
    open(*c.model);
    choose(c.row->modeId);
    set_sliders(c.row->modeId, 2);
    pick_colour(0, 96, 255);
    apply();

    const Golden *g = golden_of(c.model->type, c.row->modeId);
    if (g && g->frame == kDark) {
        EXPECT_TRUE(stays_dark(c.row->zone, 4));
        EXPECT_EQ(describe(section(section_of(c.row->zone))), QLatin1String(g->record));
        return;
    }
    const Frame frame = first_lit(c.row->zone);
    const QString record = describe(section(section_of(c.row->zone)));
    ASSERT_NE(g, nullptr) << "{" << c.model->type << ", " << c.row->modeId << ", \"" << digest(frame).toStdString()
                          << "\", \"" << record.toStdString() << "\"},";
    if (g->frame == kRandom) {
        EXPECT_FALSE(frame.isEmpty()) << "no lit frame reached the wire";
    } else {
        EXPECT_EQ(digest(frame), QLatin1String(g->frame)) << describe(frame).toStdString();
    }
    EXPECT_EQ(record, QLatin1String(g->record));
}

// The files of that APPLY read by the next start: the same first frame, and
// the page shows the effect with the stored settings.
TEST_P(EffectOnPage, TheNextStartRestoresTheFrameAndThePanel)
{
    const ApplyCase &c = GetParam();
    const Golden *g = golden_of(c.model->type, c.row->modeId);
    ASSERT_NE(g, nullptr);
    open(*c.model);
    choose(c.row->modeId);
    set_sliders(c.row->modeId, 2);
    pick_colour(0, 96, 255);
    apply();
    ASSERT_TRUE(g->frame == kDark || !first_lit(c.row->zone).isEmpty());

    restart();
    if (g->frame == kDark) {
        EXPECT_TRUE(stays_dark(c.row->zone, 4));
    } else {
        const Frame frame = first_lit(c.row->zone);
        if (g->frame == kRandom)
            EXPECT_FALSE(frame.isEmpty()) << "no lit frame reached the wire";
        else
            EXPECT_EQ(digest(frame), QLatin1String(g->frame)) << describe(frame).toStdString();
    }
    EXPECT_EQ(describe(section(section_of(c.row->zone))), QLatin1String(g->record)) << "the start rewrote the record";

    // The page shows the key area's stored effect, and the effect's panel its stored settings.
    const int shown = c.row->zone == EffectZone::Main ? c.row->modeId : 0;
    EXPECT_EQ(page->effect_mode_id(), shown);
    EXPECT_EQ(page->effect_popup()->group()->checkedId(), shown);
    for (QSlider *s : page->panel_widget(c.row->modeId)->findChildren<QSlider *>())
        EXPECT_EQ(s->value(), 2) << "slider at y " << s->y();
}

INSTANTIATE_TEST_SUITE_P(Keyboards, EffectOnPage, ::testing::ValuesIn(cases()), name_of);

} // namespace
