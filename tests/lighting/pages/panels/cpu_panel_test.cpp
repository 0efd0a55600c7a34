// The temperature panel: its legend, the unit switch, slot picking on the
// swatches and the colour code it reports, and a rendering to look at.
#include "lighting/pages/panels/light_cpu_view.h"


#include "tests/lighting/pages/panels/panel_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::effects::test;

namespace {

// The press is sent to the panel, not to the swatch, because the panel works out the slot from the
// position. The swatch's geometry is relative to its parent, so its centre is already a point in
// the panel. No release follows; the press alone picks.
void pressSwatch(light_cpu_view &panel, int slot)
{
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, panel.swatch(slot)->geometry().center());
}

TEST(CpuPanel, LegendAndUnitSwitch)
{
    // Only the style sheet text is compared in this test, so the folder does not have to exist.
    const QString folder = QStringLiteral("/opt/kv-engine/");
    light_cpu_view panel(folder);
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(texts(panel), (QStringList{"TEMPERATURE 1", "TEMPERATURE 2", "TEMPERATURE 3", "TEMPERATURE 4",
                                         "TEMPERATURE 5", "TEMPERATURE 6"}));
    const QRect swatches[] = {{38, 50, 24, 24}, {168, 50, 24, 24}, {298, 50, 24, 24},
                              {38, 125, 24, 24}, {168, 125, 24, 24}, {298, 125, 24, 24}};
    for (int slot = 0; slot < light_cpu_view::kSlots; ++slot) {
        EXPECT_EQ(panel.swatch(slot)->geometry(), swatches[slot]);
        // Each reading sits 30 to the right of its swatch and is 76 wider: slot 0 at (38, 50) with
        // width 24 gives a label at (68, 50) with width 100.
        EXPECT_EQ(panel.temperature_label(slot)->geometry(), swatches[slot].translated(30, 0).adjusted(0, 0, 76, 0));
    }
    EXPECT_EQ(panel.caption(4)->geometry(), QRect(168, 90, 150, 24));
    EXPECT_EQ(panel.swatch(1)->styleSheet(), "background : rgb(0,255,255);");
    EXPECT_EQ(panel.temperature_label(0)->text(), QString::fromUtf8("40 \u00B0C"));
    EXPECT_TRUE(panel.temperature_label(0)->styleSheet().startsWith("color:white;  font-family:"));
    EXPECT_EQ(panel.unit_button()->geometry(), QRect(415, 20, 52, 20));
    // The style is kept so that switching back can be checked against exactly the same text.
    const QString celsius = panel.unit_button()->styleSheet();
    EXPECT_EQ(celsius, "border-image: url(\"" + folder +
                           "Image/base/UI-Design-2017_VI-Redurez-Z7-RGB_SYNCHRONIZE_316.469.png\"); "
                           "background:transparent;");

    QTest::mouseClick(panel.unit_button(), Qt::LeftButton);
    EXPECT_TRUE(panel.fahrenheit());
    EXPECT_EQ(panel.temperature_label(0)->text(), QString::fromUtf8("104 \u00B0F"));
    // Slot 3 shows that fractions are kept: 58 °C times 1.8 plus 32 is 136.4 °F.
    EXPECT_EQ(panel.temperature_label(3)->text(), QString::fromUtf8("136.4 \u00B0F"));
    EXPECT_TRUE(panel.unit_button()->styleSheet().contains("SYNCHRONIZE_2_316.469.png"));
    // Calling the slot directly toggles the unit as a click does, so this second switch returns to
    // Celsius.
    panel.effect_cpu_temperature_btn_function();
    EXPECT_EQ(panel.unit_button()->styleSheet(), celsius);
    EXPECT_EQ(panel.temperature_label(5)->text(), QString::fromUtf8("70 \u00B0C"));
}

TEST(CpuPanel, APickedSlotTakesThePickerColourAndReportsIt)
{
    light_cpu_view panel{QString()};
    panel.show();
    QSignalSpy spy(&panel, &light_cpu_view::effect_cpu_mode_change);
    panel.set_select_color(1, 2, 3); // nothing picked: nothing happens
    EXPECT_EQ(spy.count(), 0);

    pressSwatch(panel, 2);
    EXPECT_EQ(panel.selected_slot(), 2);
    EXPECT_EQ(panel.swatch(2)->styleSheet(), "background-color:rgb(0,255,0); border:1px solid white");
    EXPECT_EQ(panel.swatch(0)->styleSheet(), "background-color:rgb(0,0,255);");
    panel.set_select_color(9, 8, 7);
    // The report names the slot whose colour changed; the colour itself is checked on the swatch.
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{slot(2)}));
    EXPECT_EQ(panel.swatch(2)->styleSheet(), "background-color:rgb(9,8,7); border:1px solid white");

    pressSwatch(panel, 5); // slot 5 has its place too
    EXPECT_EQ(panel.selected_slot(), 5);
    pressSwatch(panel, 5); // a second press lets it go
    EXPECT_EQ(panel.selected_slot(), light_cpu_view::kNoSlot);
    // The swatches cover y 50 to 73 and 125 to 148, so a press at y 90 falls between the rows and
    // must pick nothing.
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(160, 90)); // between the swatches
    EXPECT_EQ(panel.selected_slot(), light_cpu_view::kNoSlot);
    panel.set_select_color(1, 1, 1);
    // The colour set after the slot was let go adds no report, so the count stays at the one from
    // slot 2.
    EXPECT_EQ(spy.count(), 1);

    panel.change_language();
    EXPECT_EQ(panel.caption(0)->text(), "TEMPERATURE 1");
}

// The unit button's two pictures ship beside the program: the button shows
// which unit is on, the lit half moving from the left (°C) to the right (°F).
TEST(CpuPanel, UnitButtonShowsItsStateFromTheProgramsPictures)
{
    // The panel puts the folder directly in front of "Image/", so the path needs its closing
    // slash.
    light_cpu_view panel(QCoreApplication::applicationDirPath() + QStringLiteral("/"));
    panel.show();
    QPushButton *unit = panel.unit_button();
    // The button is 52 wide, so x 16 samples its left half and x 31 its right half. Each call
    // grabs it afresh, after any switch.
    const auto halves = [&] {
        const QImage image = unit->grab().toImage();
        return std::make_pair(image.pixelColor(16, 10), image.pixelColor(31, 14));
    };
    // Lit means strongly red with little green, which leaves room for small differences in
    // rendering.
    const auto lit = [](const QColor &c) { return c.red() > 150 && c.green() < 80; };
    const auto [celsiusLeft, celsiusRight] = halves();
    EXPECT_TRUE(lit(celsiusLeft)) << celsiusLeft.name().toStdString();
    EXPECT_FALSE(lit(celsiusRight)) << celsiusRight.name().toStdString();
    // A missing picture would also count as unlit, so the unlit half must be brighter than black
    // as well.
    EXPECT_GT(celsiusRight.value(), 20) << "no picture: a black box";
    QTest::mouseClick(unit, Qt::LeftButton);
    const auto [fahrenheitLeft, fahrenheitRight] = halves();
    EXPECT_FALSE(lit(fahrenheitLeft)) << fahrenheitLeft.name().toStdString();
    EXPECT_GT(fahrenheitLeft.value(), 20) << "no picture: a black box";
    EXPECT_TRUE(lit(fahrenheitRight)) << fahrenheitRight.name().toStdString();
    EXPECT_NE(fahrenheitLeft, celsiusLeft);
}

// Rendered for a person to look at (KV_SCREENSHOT_DIR).
TEST(CpuPanel, Renders)
{
    // The real picture folder is used here so that the rendering includes the unit button's image.
    light_cpu_view panel(QCoreApplication::applicationDirPath() + QStringLiteral("/"));
    EXPECT_EQ(renderPanel(panel, "cpu_panel.png"), QSize(475, 220));
}

} // namespace
