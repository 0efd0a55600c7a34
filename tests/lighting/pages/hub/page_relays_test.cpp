// The hub's page state relays, the customised-colour reset and the pattern
// reload, on recording pages.
#include "hub_fakes.h"

#include <QCoreApplication>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class PageRelaysTest : public HubTest {
protected:
    void show(int type)
    {
        hub->select_effect_view(type);
        log.clear();
    }
    // The settings a panel shows.
    static EffectRecord shown(int mode, int mode2, int bir, int speed)
    {
        EffectRecord s;
        s.mode = mode;
        s.mode2 = mode2;
        s.bir = bir;
        s.speed = speed;
        return s;
    }
    QString profileFile(int type, const char *name) const
    {
        return path(kv_catalogue::device_folder(type) + "/PROFILE/PROFILE 1/lightfile/" + name);
    }
};

TEST_F(PageRelaysTest, RelaysReachOnlyThePagesWithThePanel)
{
    make();
    show(8);
    hub->relay().light_effect_view_light_change_pattern_cpountb_by_socker(1);
    EXPECT_TRUE(pageLog(8).isEmpty());
    hub->relay().light_effect_view_light_reload_pattern();
    EXPECT_EQ(pageLog(8), (QStringList{"reload_pattern()"}));

    // Edge panels only on the keyboards with an edge.
    show(5);
    hub->session().light_effect_view_light_set_effect_view(15, shown(1, 0, 4, 2));
    hub->session().light_effect_view_light_set_effect_view(18, shown(0, 0, 2, 1));
    EXPECT_TRUE(pageLog(5).isEmpty());
    show(12);
    hub->session().light_effect_view_light_set_effect_view(15, shown(1, 0, 4, 2));
    EXPECT_EQ(pageLog(12), QStringList{"flash_outside_view(1,2)"});

    // A wave panel the pad has not.
    show(4);
    hub->session().light_effect_view_light_set_effect_view(3, shown(1, 0, 2, 3));
    hub->session().light_effect_view_light_set_effect_view(0, shown(1, 0, 4, 0));
    EXPECT_EQ(pageLog(4), QStringList{"static_view(1,4)"});
}

TEST_F(PageRelaysTest, APanelReachesThePagesOfTheTypesWhoseSetHasItsEffectButThoseOfferingItWithout)
{
    make();
    const struct {
        int type;
        int modeId;
        bool reaches;
    } rows[] = {
        // Blink: on the Tarsis mouse, the motorised desk and the Calder headset;
        // the GT, the pads, the headset, the Calder mouse, stand and bungee offer
        // it without its panel.
        {6, 2, true}, {19, 2, true}, {20, 2, true}, {14, 2, true},
        {5, 2, false}, {7, 2, false}, {8, 2, false}, {9, 2, false}, {13, 2, false}, {16, 2, false},
        {17, 2, false}, {18, 2, false},
        // Spiral rainbow: not on the extended and R540 pads nor the motorised desk.
        {2, 4, true}, {20, 4, true}, {7, 4, false}, {9, 4, false}, {19, 4, false},
        // Snake marquee: not on the extended and R540 pads.
        {6, 10, true}, {19, 10, true}, {7, 10, false}, {9, 10, false},
        // Sound control: not on the headset, nor where the set has none.
        {9, 11, true}, {8, 11, false}, {19, 11, false},
        // The derived ones: wave, reactive, flow, ripple, raindrops, by the sets.
        {13, 3, true}, {4, 3, false}, {14, 6, true}, {2, 6, false}, {5, 7, true}, {6, 7, false},
        {12, 8, true}, {14, 9, false}, {20, 9, true},
        // Edge panels on the keyboards with an edge only; the static on every page.
        {1, 24, true}, {5, 24, false}, {8, 0, true},
    };
    for (const auto &row : rows) {
        show(row.type);
        ASSERT_NE(page(row.type), nullptr) << row.type;
        page(row.type)->otherPanelShows = 0;
        hub->session().light_effect_view_light_set_effect_view(row.modeId, shown(1, 0, 2, 3));
        const bool reached = !pageLog(row.type).isEmpty() || page(row.type)->otherPanelShows > 0;
        EXPECT_EQ(reached, row.reaches) << row.type << " id " << row.modeId;
    }
}

TEST_F(PageRelaysTest, MusicPanelReloadsColoursOnEveryTypeButTheOldestKeyboard)
{
    make();
    show(0);
    hub->session().light_effect_view_light_set_effect_view(11, shown(2, 0, 4, 4));
    EXPECT_EQ(pageLog(0), QStringList{"music_view(2)"});
    show(1);
    hub->session().effect_settings(1, 11).colours.r[0] = 11;
    hub->session().effect_settings(1, 11).colours.g[0] = 12;
    hub->session().effect_settings(1, 11).colours.b[0] = 13;
    hub->session().light_effect_view_light_set_effect_view(11, shown(2, 0, 4, 4));
    EXPECT_EQ(pageLog(1), (QStringList{"music_view(2)", "reload_music_color(11,12,13)"}));
    // The large pad has no sound panel.
    show(8);
    hub->session().light_effect_view_light_set_effect_view(11, shown(2, 0, 4, 4));
    EXPECT_TRUE(pageLog(8).isEmpty());
}

TEST_F(PageRelaysTest, EffectChoiceReachesItsTypeAndNoRelayADeletedPage)
{
    make();
    show(3);
    show(1);
    hub->relay().light_effect_view_light_set_effect_control_count(1, 4);
    EXPECT_EQ(pageLog(1), QStringList{"set_effect_control_count(4)"});

    // Type 3's page went with the swap: nothing reaches it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page(3), nullptr);
    hub->relay().light_effect_view_light_set_effect_control_count(3, 2);
    show(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page(1), nullptr);
    log.clear();
    setCurrent(1);
    hub->session().light_effect_view_light_set_effect_view(0, shown(1, 0, 1, 4));
    hub->relay().light_effect_view_light_reload_pattern();
    hub->session().light_effect_view_light_set_effect_view(11, shown(1, 0, 4, 4));
    EXPECT_TRUE(pageLog(1).isEmpty());
    EXPECT_TRUE(pageLog(3).isEmpty());
}

TEST_F(PageRelaysTest, ResetBlacksTheCurrentTypesColoursAndSavesThem)
{
    make();
    show(19);
    hub->session().customized_colours(19).r[3] = 200;
    hub->session().customized_colours(12).r[3] = 200;
    hub->reset_customized_color();
    QStringList zeros;
    for (int i = 0; i < 30; ++i)
        zeros << QStringLiteral("0");
    const QByteArray list = "\"" + zeros.join(QLatin1Char(',')).toUtf8() + "\"";
    EXPECT_EQ(contents(profileFile(19, "CUSTOMIZED.ini")),
              "[Setting]\ncolor_b=" + list + "\ncolor_g=" + list + "\ncolor_r=" + list + "\n");
    EXPECT_EQ(hub->session().customized_colours(19).size(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(hub->session().customized_colours(19).isBlack(i)) << i;
    EXPECT_EQ(hub->session().customized_colours(12).red(3), 200);
}

TEST_F(PageRelaysTest, PatternReloadReachesTheCurrentPageOnly)
{
    make();
    show(3);
    show(1);
    hub->reload_pattern();
    EXPECT_EQ(log.of("page"), QStringList{"1:reload_pattern()"});
}

} // namespace
