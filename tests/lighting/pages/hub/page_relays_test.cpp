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
    QString profileFile(int type, const char *name) const
    {
        return path(kv_catalogue::device_folder(type) + "/PROFILE/PROFILE 1/lightfile/" + name);
    }
};

TEST_F(PageRelaysTest, RelaysReachOnlyThePagesWithThePanel)
{
    make();
    show(8);
    hub->light_effect_view_light_change_pattern_cpountb_by_socker(1);
    EXPECT_TRUE(pageLog(8).isEmpty());
    hub->light_effect_view_light_init_pattern();
    hub->light_effect_view_light_reload_pattern();
    EXPECT_EQ(pageLog(8), (QStringList{"key_r_insertcombo()", "key_r_base_layer_combo_function(0)", "reload_pattern()"}));

    // Edge panels only on the keyboards with an edge.
    show(5);
    hub->light_effect_view_light_set_effect_flash_outside_view(1, 2);
    hub->light_effect_view_light_set_effect_spectrum_outside_view(1, 2);
    EXPECT_TRUE(pageLog(5).isEmpty());
    show(12);
    hub->light_effect_view_light_set_effect_flash_outside_view(1, 2);
    EXPECT_EQ(pageLog(12), QStringList{"flash_outside_view(1,2)"});

    // A wave panel the pad has not.
    show(4);
    hub->light_effect_view_light_set_effect_wave_view(1, 2, 3);
    hub->light_effect_view_light_set_effect_static_view(1, 4);
    EXPECT_EQ(pageLog(4), QStringList{"static_view(1,4)"});
}

TEST_F(PageRelaysTest, MusicPanelReloadsColoursOnEveryTypeButTheOldestKeyboard)
{
    make();
    show(0);
    hub->light_effect_view_light_set_effect_music_view(2);
    EXPECT_EQ(pageLog(0), QStringList{"music_view(2)"});
    show(1);
    hub->effect_settings(1, 11).colours.r[0] = 11;
    hub->effect_settings(1, 11).colours.g[0] = 12;
    hub->effect_settings(1, 11).colours.b[0] = 13;
    hub->light_effect_view_light_set_effect_music_view(2);
    EXPECT_EQ(pageLog(1), (QStringList{"music_view(2)", "reload_music_color(11,12,13)"}));
    // The large pad has no sound panel.
    show(8);
    hub->light_effect_view_light_set_effect_music_view(2);
    EXPECT_TRUE(pageLog(8).isEmpty());
}

TEST_F(PageRelaysTest, EffectChoiceReachesItsTypeAndNoRelayADeletedPage)
{
    make();
    show(3);
    show(1);
    hub->light_effect_view_light_set_effect_control_count(1, 4);
    EXPECT_EQ(pageLog(1), QStringList{"set_effect_control_count(4)"});

    // Type 3's page went with the swap: nothing reaches it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page(3), nullptr);
    hub->light_effect_view_light_set_effect_control_count(3, 2);
    show(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page(1), nullptr);
    log.clear();
    setCurrent(1);
    hub->light_effect_view_light_set_effect_static_view(1, 1);
    hub->light_effect_view_light_reload_pattern();
    hub->light_effect_view_light_set_effect_music_view(1);
    EXPECT_TRUE(pageLog(1).isEmpty());
    EXPECT_TRUE(pageLog(3).isEmpty());
}

TEST_F(PageRelaysTest, ResetBlacksTheCurrentTypesColoursAndSavesThem)
{
    make();
    show(19);
    hub->customized_colours(19).r[3] = 200;
    hub->customized_colours(12).r[3] = 200;
    hub->reset_customized_color();
    QStringList zeros;
    for (int i = 0; i < 30; ++i)
        zeros << QStringLiteral("0");
    const QByteArray list = "\"" + zeros.join(QLatin1Char(',')).toUtf8() + "\"";
    EXPECT_EQ(contents(profileFile(19, "CUSTOMIZED.ini")),
              "[Setting]\ncolor_b=" + list + "\ncolor_g=" + list + "\ncolor_r=" + list + "\n");
    EXPECT_EQ(hub->customized_colours(19).size(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(hub->customized_colours(19).isBlack(i)) << i;
    EXPECT_EQ(hub->customized_colours(12).red(3), 200);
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
