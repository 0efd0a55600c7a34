// The effect pages of the stands, desks, headset, pads and bungee: their
// lists, panels and pictures, what they emit when built, chosen and restored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lighting/pages/devices/device_effect_pages.h"
#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_rain_view.h"
#include "pictures/devices/device_picture.h"

namespace {

using kv::pages::light_effect_view;

std::unique_ptr<light_effect_view> page_of(int type)
{
    return std::unique_ptr<light_effect_view>(
        dynamic_cast<light_effect_view *>(kv::pages::default_page_factory()(type, nullptr)));
}

QStringList rows_of(const light_effect_view &page)
{
    QStringList rows;
    for (int i = 0; i < page.effect_list()->count(); ++i)
        rows << page.effect_list()->itemText(i);
    return rows;
}

QList<int> panels_of(const light_effect_view &page, bool shownOnly)
{
    QList<int> ids;
    for (int id = 0; id < kv::pages::kEffectModeCount; ++id) {
        auto *panel = page.effect_panel(id);
        if (panel && (!shownOnly || panel->isVisibleTo(&page)))
            ids << id;
    }
    return ids;
}

const QStringList kStand{"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Raindrop",
                         "Snake Marquee", "Sound  Control", "System Temperature"};
const QStringList kDisk{"Static", "Pulse", "Spiral Rainbow", "Spectrum Cycling", "Randrop", "Snake Marquee",
                        "Sound  Control", "System Temperature"};
const QStringList kZones{"Static", "Pulse", "Blink", "Spectrum Cycling", "Randrop", "Sound  Control",
                         "System Temperature"};
const QStringList kBungee{"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Randrop",
                          "Snake Marquee", "Sound  Control", "System Temperature"};

TEST(DeviceEffectPages, EachPageHasItsListPanelsAndPicture)
{
    // The panels that exist today (System Temperature joins with its panel).
    const struct {
        int type;
        const char *page;
        const char *picture;
        QStringList rows;
        QList<int> panels;
    } cases[] = {
        {16, "light_effect_view_calder_headset_stand", "calder_headset_stand_view", kStand, {0, 1, 2, 4, 5, 9, 10, 11}},
        {19, "light_effect_view_CalderDesk", "keyboard_CalderDesk_view",
         {"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Raindrop", "Snake Marquee",
          "System Temperature"},
         {0, 1, 2, 4, 5, 9, 10}},
        {20, "light_effect_view_CalderHeadset", "Calder_headset_view",
         {"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Randrop", "Snake Marquee",
          "System Temperature"},
         {0, 1, 2, 4, 5, 9, 10}},
        {3, "light_effect_view_headsetstand", "headsetstand_view",
         {"Static", "Pulse", "Spiral Rainbow", "Spectrum Cycling", "Raindrop", "Snake Marquee", "Sound  Control",
          "System Temperature"},
         {0, 1, 4, 5, 9, 10, 11}},
        {2, "light_effect_view_kvrdisk", "kvrdisk_view", kDisk, {0, 1, 4, 5, 9, 10, 11}},
        {7, "light_effect_view_ZaZivevUre", "keyboard_ZaZivevUre_view", kZones, {0, 1, 2, 5, 9, 11}},
        {9, "light_effect_view_R540mousepad", "keyboard_R540mousepad_view", kZones, {0, 1, 2, 4, 5, 9, 10, 11}},
        {4, "light_effect_view_mousepad", "keyboard_mousepad_view", kDisk, {0, 1, 2, 3, 4, 5, 9, 10, 11}},
        {17, "light_effect_view_moravelBungee", "keyboard_moravelBungee_view", kBungee, {0, 1, 2, 4, 5, 9, 10, 11}},
        {18, "light_effect_view_moravelmousepad", "keyboard_moravelmousepad_view", kBungee,
         {0, 1, 2, 3, 4, 5, 9, 10, 11}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        auto page = page_of(c.type);
        ASSERT_TRUE(page);
        EXPECT_STREQ(page->metaObject()->className(), (std::string("kv::pages::") + c.page).c_str());
        EXPECT_STREQ(page->translation_context(), c.page);
        EXPECT_EQ(page->device_type(), c.type);
        ASSERT_TRUE(page->effect_list());
        EXPECT_EQ(page->effect_selector(), nullptr);
        EXPECT_EQ(rows_of(*page), c.rows);
        EXPECT_EQ(panels_of(*page, false), c.panels);
        auto *adapter = dynamic_cast<kv::pages::device_page_picture *>(page->picture());
        ASSERT_TRUE(adapter);
        EXPECT_STREQ(adapter->picture()->metaObject()->className(), c.picture);
        QSignalSpy apply(page.get(), &light_effect_view::effect_apply_signals);
        page->apply_button()->click();
        ASSERT_EQ(apply.size(), 1);
        EXPECT_EQ(apply.at(0).at(0).toInt(), c.type);
    }
}

TEST(DeviceEffectPages, AfterConstructionOnlyStaticShows)
{
    for (int type : {2, 3, 4, 7, 9, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE(type);
        auto *page = dynamic_cast<light_effect_view *>(kv::pages::default_page_factory()(type, nullptr));
        ASSERT_TRUE(page);
        std::unique_ptr<light_effect_view> owner(page);
        EXPECT_EQ(page->effect_list()->currentIndex(), 0);
        EXPECT_EQ(panels_of(*page, true), QList<int>{0});
        EXPECT_FALSE(page->pattern_selector()->isVisibleTo(page));
    }
}

TEST(DeviceEffectPages, ChoosingAndRestoringMapRowsToModeIds)
{
    auto page = page_of(16);
    QSignalSpy count(page.get(), &light_effect_view::effect_control_count);
    QSignalSpy modes(page.get(), &light_effect_view::effect_mode_set);

    // A stored Spiral Rainbow stands on its row and shows the pattern row.
    page->set_effect_control_count(4);
    EXPECT_EQ(page->effect_list()->currentIndex(), 3);
    ASSERT_FALSE(count.isEmpty());
    EXPECT_EQ(count.last().at(0).toInt(), 4);
    EXPECT_EQ(panels_of(*page, true), QList<int>{4});
    EXPECT_TRUE(page->pattern_selector()->isVisibleTo(page.get()));

    // Wave is not offered here: the page falls back on its first row.
    count.clear();
    page->set_effect_control_count(3);
    EXPECT_EQ(page->effect_list()->currentIndex(), 0);
    EXPECT_EQ(panels_of(*page, true), QList<int>{0});

    // Raindrop restored: its panel reports under mode id 9.
    page->set_effect_control_count(9);
    modes.clear();
    page->set_effect_rain_view(1, 2, 3);
    ASSERT_FALSE(modes.isEmpty());
    for (const QList<QVariant> &m : modes)
        EXPECT_EQ(m.at(0).toString(), QStringLiteral("9"));
    EXPECT_EQ(panels_of(*page, true), QList<int>{9});
}

TEST(DeviceEffectPages, OnlyThePagesRestoreMethodsReachTheirPanels)
{
    // Flash restored on a page without its restorer leaves the panel as it shows.
    const struct {
        int type;
        bool flash, gyrate;
    } cases[] = {{16, false, true}, {19, true, false}, {20, true, true}, {9, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        auto page = page_of(c.type);
        QSignalSpy modes(page.get(), &light_effect_view::effect_mode_set);
        page->set_effect_flash_view(1, 3);
        EXPECT_EQ(!modes.isEmpty(), c.flash);
        modes.clear();
        page->set_effect_gyrate_view(1, 2, 3);
        EXPECT_EQ(!modes.isEmpty(), c.gyrate);
    }
}

TEST(DeviceEffectPages, EdgeAndFlowCodesBecomePairsAndMoveThePatternRow)
{
    auto page = page_of(18);
    QSignalSpy modes(page.get(), &light_effect_view::effect_mode_set);
    const struct {
        int id, code;
        bool rowShown;
    } cases[] = {
        {7, 1, true},    // Flow's pattern code shows the row
        {7, -3, false},  // any other Flow code hides it
        {8, 33, false},  // Ripple outside the pattern range leaves it
        {13, 40, false}, {26, 72, false}, {22, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        modes.clear();
        page->report_panel_code(c.id, c.code);
        ASSERT_EQ(modes.size(), 1);
        EXPECT_EQ(modes.at(0).at(0).toString(), QString::number(c.id));
        EXPECT_EQ(modes.at(0).at(1).toString(), QString::number(c.code));
        EXPECT_EQ(page->pattern_selector()->isVisibleTo(page.get()), c.rowShown);
    }
}

TEST(DeviceEffectPages, DeskPageSwapsItsDrawing)
{
    auto page = page_of(2);
    auto *adapter = dynamic_cast<kv::pages::device_page_picture *>(page->picture());
    ASSERT_TRUE(adapter);
    page->set_disk_view(false);
    EXPECT_EQ(adapter->picture()->picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk2"));
    page->set_disk_view(true);
    EXPECT_EQ(adapter->picture()->picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk"));
}

} // namespace
