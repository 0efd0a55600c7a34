/*
 * Builds one ripple panel, compares its captions and widget places, then drives it by a mouse
 * click and by direct calls. A single signal spy runs from the click to the last slider call, so
 * the order of those calls is the order of the expected codes.
 */
#include "lighting/pages/panels/light_ripple_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList texts(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        out << l->text();
    return out;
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
    QList<int> codes;
    for (const auto &args : spy)
        codes << args.at(0).toInt();
    // An option reports its bare index, a slider its row's base plus its value: speed 2 gives 30 +
    // 2 = 32, brightness 1 gives 40 + 1 = 41.
    EXPECT_EQ(codes, (QList<int>{1, 0, 32, 41}));

    panel.change_language();
    EXPECT_EQ(texts(panel), (QStringList{"ZONE", "FULL", "CUSTOMIZED", "SPEED", "SLOW", "FAST", "BRIGHTNWSS", "LOW",
                                         "BRIGHT"}));
}

} // namespace
