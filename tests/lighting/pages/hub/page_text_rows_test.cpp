// The pages' language-refresh rows and styles, and the hub's refresh reaching
// the current page.
#include "hub_fakes.h"

#include "lighting/pages/page_text_rows.h"

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

// Joins each effect's text and mode id into one string, such as "Blink 2", so a right text with a
// wrong id fails too. Entries past effectCount are not read.
QStringList texts(const PageTextRow &row)
{
    QStringList out;
    for (int i = 0; i < row.effectCount; ++i)
        out << QStringLiteral("%1 %2").arg(QLatin1String(row.effects[i].text)).arg(row.effects[i].modeId);
    return out;
}

TEST(PageTextRows, EffectListsOfTheRefilledPages)
{
    const QStringList desk = texts(*page_text_row(2));
    ASSERT_EQ(desk.size(), 8);
    EXPECT_EQ(desk.at(2), "Spiral Rainbow 4");

    const QStringList headset = texts(*page_text_row(20));
    ASSERT_EQ(headset.size(), 8);
    EXPECT_EQ(headset.last(), "System Temperature 12");
    // The filter matches part of a string, so the entry is ruled out under whatever id it might
    // have. The two spaces belong to the text searched for.
    EXPECT_TRUE(headset.filter("Sound  Control").isEmpty());

    EXPECT_EQ(texts(*page_text_row(9)).at(2), "Blink 2");
    EXPECT_TRUE(texts(*page_text_row(17)).contains("Raindrop 9"));
    EXPECT_TRUE(texts(*page_text_row(4)).contains("Randrop 9"));
    // The same text has id 11 here and 12 on type 20, so an id can't be worked out from the text
    // alone.
    EXPECT_EQ(texts(*page_text_row(0)).at(11), "System Temperature 11");
    EXPECT_EQ(QLatin1String(page_text_row(19)->pageClass), "light_effect_view_CalderDesk");

    // The keyboards with the popup and the mouse pages refill nothing.
    for (int type : {1, 5, 6, 12, 13, 14})
        EXPECT_EQ(page_text_row(type)->effectCount, 0) << type;
    // No row at all is different from a row with an effectCount of 0, which exists but has no
    // effect list to refill.
    for (int type : {10, 11, 15, 21, -1})
        EXPECT_EQ(page_text_row(type), nullptr) << type;
    EXPECT_EQ(page_text_row(1)->panelCount, 12);
    EXPECT_EQ(page_text_row(8)->panelCount, 4);
}

TEST(PageTextRows, StylesNameTheFontAndFolderInForce)
{
    // Both are globals that outlive the test, so they are put back at the end. The checks in
    // between are all EXPECT, which carry on after a failure and so let the restore run.
    const QString savedFont = ui_font_family, savedDir = app_dir;
    ui_font_family = QStringLiteral("Noto Sans");
    // The folder must end in a slash, because the styles append "Image/base/" straight to it.
    app_dir = QStringLiteral("/opt/kv/");
    EXPECT_EQ(apply_button_style(),
              "QPushButton {border-image: url(\"/opt/kv/Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png\"); "
              "color:white; background:transparent; font-family:Noto Sans; } QPushButton:pressed{color:red;}");
    // This differs from the apply button's style by a single space after "pressed{". The strings
    // are compared exactly, so the two can't share one expected text.
    EXPECT_EQ(led_reset_button_style(),
              "QPushButton {border-image: url(\"/opt/kv/Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png\"); "
              "color:white; background:transparent; font-family:Noto Sans; } QPushButton:pressed{ color:red;}");
    EXPECT_EQ(effect_combo_style(),
              "background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family:Noto Sans;");
    for (int type : {0, 6, 8, 13, 14})
        EXPECT_TRUE(page_text_row(type)->buttonStyles) << type;
    for (int type : {0, 8, 20})
        EXPECT_TRUE(page_text_row(type)->comboStyle) << type;
    EXPECT_FALSE(page_text_row(1)->buttonStyles);
    ui_font_family = savedFont;
    app_dir = savedDir;
}

using PageTextHub = HubTest;

TEST_F(PageTextHub, RefreshReachesTheCurrentPageOnly)
{
    make();
    hub->select_effect_view(2);
    log.clear();
    hub->change_language();
    EXPECT_EQ(log.of("page"), QStringList{"2:change_language()"});
    // The page of type 2 is still selected, but none of these types has a page of its own, so the
    // refresh must log nothing.
    for (int type : {10, 15, 25}) {
        setCurrent(type);
        log.clear();
        hub->change_language();
        EXPECT_TRUE(log.lines.isEmpty()) << type;
    }
}

} // namespace
