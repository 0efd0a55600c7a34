/*
 * Checks a panel that consists of two slider rows: its layout and starting values, the codes it
 * signals, and its captions after change_language. Each test builds its own panel, so slider
 * values do not carry over from one test to the next.
 */
#include "lighting/pages/panels/light_spectrum_view.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

QStringList texts(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        out << l->text();
    return out;
}

TEST(SpectrumPanel, TwoSliderRowsAtTheirPlaces)
{
    light_spectrum_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(texts(panel), (QStringList{"SPEED", "SLOW", "EXTREME", "BRIGHTNESS", "LOW", "BRIGHT"}));
    // A fatal check, because both pointers are dereferenced right below.
    ASSERT_TRUE(panel.slider(30));
    ASSERT_TRUE(panel.slider(40));
    EXPECT_EQ(panel.slider(30)->geometry(), QRect(250, 15, 130, 10));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 47, 130, 10));
    for (int base : {30, 40}) {
        EXPECT_EQ(panel.slider(base)->value(), 4);
        EXPECT_EQ(panel.slider(base)->maximum(), 4);
    }
    // Labels are picked by their order among the children: index 2 ends the speed row at y 15,
    // index 3 opens the brightness row at y 47.
    const QList<QLabel *> labels = panel.findChildren<QLabel *>();
    EXPECT_EQ(labels.at(2)->geometry(), QRect(386, 15, 70, 15));
    EXPECT_EQ(labels.at(3)->geometry(), QRect(38, 47, 80, 15));
}

TEST(SpectrumPanel, SlidersAndRestorersReportTheirCodes)
{
    light_spectrum_view panel;
    QSignalSpy spy(&panel, &light_spectrum_view::effect_spectrum_mode_change);
    // The slider starts at 4, so 1 is a real change and reports 30 + 1 = 31.
    panel.slider(30)->setValue(1);
    panel.set_brightness_slider(0);
    panel.set_speed_slider(1); // unchanged: nothing to report
    panel.set_speed_slider(3);
    panel.effect_brigtness_slider_function(2);
    QList<int> codes;
    for (const auto &args : spy)
        codes << args.at(0).toInt();
    EXPECT_EQ(codes, (QList<int>{31, 40, 33, 42}));
}

TEST(SpectrumPanel, RetranslationReadsFastAtTheFastEnd)
{
    light_spectrum_view panel;
    panel.change_language();
    EXPECT_EQ(texts(panel), (QStringList{"SPEED", "SLOW", "FAST", "BRIGHTNESS", "LOW", "BRIGHT"}));
}

} // namespace
