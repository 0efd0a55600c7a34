/*
 * Takes one reactive panel through a click, direct handler calls, restorers and a retranslation,
 * and compares its texts and the integers carried by its signal with fixed lists.
 */
#include "lighting/pages/panels/light_reactive_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Filtering on the object name leaves out labels not called LabelWhite, and the order of
// findChildren makes the comparisons sensitive to the order of the child widgets.
QStringList texts(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>(QStringLiteral("LabelWhite")))
        out << l->text();
    return out;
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
    panel.reactive_change_function(0);
    EXPECT_EQ(panel.checkedOption(), 0);
    panel.set_time_slider(1);
    panel.effect_time_slider_function(3);
    QList<int> codes;
    for (const auto &args : spy)
        codes << args.at(0).toInt();
    // Options report their own code, 2 and 1, while the slider reports 30 plus its position: 1
    // gives 31 and 3 gives 33. Restoring option 0 adds no entry.
    EXPECT_EQ(codes, (QList<int>{2, 1, 31, 33}));

    panel.change_language();
    EXPECT_EQ(texts(panel), (QStringList{"ZONES", "FULL", "CUSTOMIZED", "RANDOM", "SPEED", "SLOW", "FAST"}));
}

} // namespace
