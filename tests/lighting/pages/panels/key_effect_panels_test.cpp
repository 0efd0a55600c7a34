// The panels of the spectrum, reactive, ripple and scan effects: widget
// rows, the values they report, their restorers and retranslation.
#include "lighting/pages/panels/light_reactive_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_spectrum_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "tests/lighting/pages/panels/panel_test_support.h"

#include <gtest/gtest.h>

using namespace kv::effects::test;

namespace {

TEST(SpectrumPanel, TwoSliderRowsAtTheirPlaces)
{
    light_spectrum_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(texts(panel), (QStringList{"SPEED", "SLOW", "EXTREME", "BRIGHTNESS", "LOW", "BRIGHT"}));
    // A null slider must stop the test here, since the lines below dereference both pointers.
    ASSERT_TRUE(panel.slider(30));
    ASSERT_TRUE(panel.slider(40));
    EXPECT_EQ(panel.slider(30)->geometry(), QRect(250, 15, 130, 10));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 47, 130, 10));
    // 30 and 40 are the keys of the speed and brightness sliders; both begin at their maximum, so
    // setting either to 4 on a fresh panel would be no change.
    for (int base : {30, 40}) {
        EXPECT_EQ(panel.slider(base)->value(), 4);
        EXPECT_EQ(panel.slider(base)->maximum(), 4);
    }
    // Indexes follow the text order above: 2 is EXTREME, whose x of 386 clears the slider's right
    // end at 250 + 130 = 380, and 3 is BRIGHTNESS, which opens the second row at y 47.
    const QList<QLabel *> labels = panel.findChildren<QLabel *>();
    EXPECT_EQ(labels.at(2)->geometry(), QRect(386, 15, 70, 15));
    EXPECT_EQ(labels.at(3)->geometry(), QRect(38, 47, 80, 15));
}

TEST(SpectrumPanel, SlidersAndRestorersReportTheirCodes)
{
    light_spectrum_view panel;
    QSignalSpy spy(&panel, &light_spectrum_view::effect_spectrum_mode_change);
    panel.slider(30)->setValue(1);
    panel.set_brightness_slider(0);
    panel.set_speed_slider(1); // unchanged: nothing to report
    panel.set_speed_slider(3);
    panel.effect_brigtness_slider_function(2);
    // Five calls leave four values. The speed slider goes from 4 to 1, stays at 1 without a
    // report, then goes to 3; the last value comes from calling the brightness handler directly
    // with 2, without setting the slider first.
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{speed(1), brightness(0), speed(3), brightness(2)}));
}

TEST(SpectrumPanel, RetranslationReadsFastAtTheFastEnd)
{
    light_spectrum_view panel;
    panel.change_language();
    EXPECT_EQ(texts(panel), (QStringList{"SPEED", "SLOW", "FAST", "BRIGHTNESS", "LOW", "BRIGHT"}));
}

TEST(ReactivePanel, RowsCodesRestorersAndRetranslation)
{
    light_reactive_view panel;
    panel.show();
    EXPECT_EQ(texts(panel), (QStringList{"ZONES", "SINGLE", "CUSTOMIZED", "RGB", "SPEED", "SLOW", "EXTREME"}));
    EXPECT_EQ(panel.optionButton(2)->geometry(), QRect(207, 43, 20, 20));
    EXPECT_EQ(panel.slider(30)->geometry(), QRect(250, 75, 130, 10));
    EXPECT_EQ(panel.findChildren<QSlider *>().size(), 1); // no brightness row

    QSignalSpy spy(&panel, &light_reactive_view::effect_reactive_mode_change);
    QTest::mouseClick(panel.optionButton(2), Qt::LeftButton);
    panel.effect_zones_customized_btn_function();
    // The restorer moves the check from option 1 to option 0 without a signal, which is why no
    // mode(0) appears in the list below.
    panel.reactive_change_function(0);
    EXPECT_EQ(panel.checkedOption(), 0);
    // The time slider is the one kept under 30 and reports in the speed codes: position 1 gives
    // speed(1).
    panel.set_time_slider(1);
    panel.effect_time_slider_function(3);
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{mode(2), mode(1), speed(1), speed(3)}));

    panel.change_language();
    // Retranslation swaps three texts, SINGLE, RGB and EXTREME; the others read the same before
    // and after.
    EXPECT_EQ(texts(panel), (QStringList{"ZONES", "FULL", "CUSTOMIZED", "RANDOM", "SPEED", "SLOW", "FAST"}));
}

TEST(RipplePanel, RowsCodesAndItsReportingRestorer)
{
    light_ripple_view panel;
    panel.show();
    EXPECT_EQ(texts(panel), (QStringList{"ZONE", "SINGLE", "CUSTOMIZED", "SPEED", "SLOW", "EXTREME", "BRIGHTNWSS",
                                         "LOW", "BRIGHT"}));
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(343, 15, 20, 20));
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 81, 130, 10));

    QSignalSpy spy(&panel, &light_ripple_view::effect_ripple_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton); // one code per click
    panel.ripple_change_function(0);                          // the restorer reports
    panel.ripple_change_function(5);                          // out of range: quiet, both unchecked
    EXPECT_EQ(panel.checkedOption(), -1);
    panel.set_speed_slider(2);
    panel.set_brightness_slider(1);
    // The click and the restorer's 0 give one mode value each, the restorer's 5 gives none, and
    // the two slider moves close the list. Order matters, because the lists are compared element
    // by element.
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{mode(1), mode(0), speed(2), brightness(1)}));

    panel.change_language();
    EXPECT_EQ(texts(panel), (QStringList{"ZONE", "FULL", "CUSTOMIZED", "SPEED", "SLOW", "FAST", "BRIGHTNWSS", "LOW",
                                         "BRIGHT"}));
}

TEST(ScanPanel, OptionsAndTwoSliderRows)
{
    light_scan_view panel;
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 475, 220));
    EXPECT_EQ(texts(panel), (QStringList{"ZONES", "SINGLE", "RGB", "SPEED", "SLOW", "EXTREME", "BRIGHTNWSS", "LOW", "BRIGHT"}));
    EXPECT_EQ(panel.optionButton(1)->geometry(), QRect(343, 13, 20, 20));
    EXPECT_TRUE(panel.optionButton(0)->isChecked());
    EXPECT_EQ(panel.slider(40)->geometry(), QRect(250, 111, 130, 10));
}

TEST(ScanPanel, ChoicesReportCodesAndRestorersStayQuietButForSliders)
{
    light_scan_view panel;
    panel.show();
    QSignalSpy spy(&panel, &light_scan_view::effect_scan_mode_change);
    QTest::mouseClick(panel.optionButton(1), Qt::LeftButton);
    panel.slider(30)->setValue(2);
    panel.effect_brigtness_slider_function(1);
    // Unlike the ripple panel's restorer, this one changes the check without reporting, both for a
    // valid code and for 7, which matches neither option and leaves -1.
    panel.scan_change_function(0);
    EXPECT_EQ(panel.checkedOption(), 0);
    panel.scan_change_function(7);
    EXPECT_EQ(panel.checkedOption(), -1);
    panel.set_brightness_slider(3);
    panel.set_speed_slider(2); // unchanged
    // speed(2) appears once because the slider already stood at 2 from the setValue above.
    // brightness(1) comes from the handler called directly, and brightness(3) from the restorer
    // moving the slider.
    EXPECT_EQ(valuesOf(spy), (QList<FieldValue>{mode(1), speed(2), brightness(1), brightness(3)}));
}

} // namespace
