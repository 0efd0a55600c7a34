// The Tarsis and Tarsis GT key maps through the real pointer handlers, their
// label names per layout, language and skin, and the skin switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "click_cases.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_views.h"

namespace {

using namespace kvtest;

// Rows run layout, language, x, y, then what a click there should give: a key name or nullptr, a
// code, a number and the list of custom zones. Layouts 0 to 3 are US, UK, JP and KR. A miss
// carries nullptr, 255 and 300, yet the zone list may still be filled: US (50, 60) names no key
// but gives 104 and 105.
std::vector<ClickCase> tarsis_cases()
{
    // Neighbouring points pin the borders of ranges. In UK, (600, 195) is "+" with 96 and (600,
    // 196), one row lower, is Enter with 103; in KR, Space starts at x 156 and 155 gives nothing.
    // Where only the language differs, the name changes and the number stays: (72, 200) is "<"
    // under 3 and "|" under 4, both 56.
    std::vector<ClickCase> cases = {
        // US
        {0, 0, 42, 88, "Esc", 0x29, 0, {0}},
        {0, 0, 41, 88, nullptr, 255, 300, {}},
        {0, 0, 50, 60, nullptr, 255, 300, {104, 105}},
        {0, 0, 580, 95, nullptr, 255, 108, {108}},
        {0, 0, 600, 190, "+", 0x57, 94, {94}},
        {0, 0, 600, 200, nullptr, 255, 300, {}},
        {0, 0, 610, 60, nullptr, 255, 300, {110}},
        {0, 0, 390, 160, "\"", 0x31, 40, {40}},
        // UK: the lower Enter holds both ranges; the language keys
        {1, 4, 390, 150, "Enter", 0x28, 54, {54, 40}},
        {1, 4, 400, 180, "Enter", 0x28, 54, {54, 40}},
        {1, 4, 385, 175, nullptr, 255, 300, {}},
        {1, 3, 72, 200, "<", 0x64, 56, {56}},
        {1, 4, 72, 200, "|", 0x64, 56, {56}},
        {1, 0, 72, 200, "|", 0x64, 56, {56}},
        {1, 3, 440, 90, "Druck", 0x46, 76, {76}},
        {1, 4, 440, 90, "PrtSc", 0x46, 76, {76}},
        {1, 5, 440, 90, "Impr\u00E9cr", 0x46, 76, {76}},
        {1, 6, 440, 90, "Stamp", 0x46, 76, {76}},
        {1, 5, 50, 90, "Echap", 0x29, 0, {0}},
        {1, 4, 486, 90, nullptr, 255, 300, {}},
        {1, 4, 600, 195, "+", 0x57, 96, {96}},
        {1, 4, 600, 196, "Enter", 0x58, 103, {103}},
        {1, 4, 80, 230, nullptr, 255, 69, {69}},
        // JP
        {2, 0, 600, 195, "+", 0x57, 99, {99}},
        {2, 0, 600, 196, "Enter", 0x58, 106, {106}},
        {2, 0, 382, 150, "Enter", 0x28, 55, {55, 41}},
        {2, 0, 390, 180, "Enter", 0x28, 55, {55, 41}},
        {2, 0, 384, 175, nullptr, 255, 300, {}},
        {2, 0, 411, 180, nullptr, 255, 300, {}},
        {2, 0, 140, 230, "\u7121\u53D8\u63DB", 0x8B, 72, {72}},
        {2, 0, 290, 230, "\u53D8\u63DB", 0x8A, 74, {74}},
        {2, 0, 610, 60, nullptr, 255, 300, {115}},
        // KR
        {3, 0, 156, 222, "Space", 0x2C, 70, {70}},
        {3, 0, 155, 222, nullptr, 255, 300, {}},
        {3, 0, 278, 230, nullptr, 255, 300, {}},
        {3, 0, 140, 230, "\uD55C\uC790", 0x91, 69, {69}},
    };
    // Every layout: the shared ranges of the extra keys and the edge strip.
    for (int layout = 0; layout < 4; ++layout) {
        // These six points are added for each layout, always with language 4, so a layout whose
        // table loses a shared range fails on its own row.
        cases.push_back({layout, 4, 420, 100, nullptr, 255, 300, {134, 133}});
        cases.push_back({layout, 4, 10, 80, nullptr, 255, 300, {146}});
        // The strip that gives 146 at (10, 80) has ended by y 101.
        cases.push_back({layout, 4, 10, 101, nullptr, 255, 300, {}});
        cases.push_back({layout, 4, 67, 36, nullptr, 255, 300, {}});
        cases.push_back({layout, 4, 430, 220, nullptr, 255, 300, {}});
        cases.push_back({layout, 4, 650, 70, nullptr, 255, 300, {167, 168}});
    }
    return cases;
}

TEST(TarsisKeyMaps, AssignmentAndCustomClicksPerPoint) { check_click_cases<keyboard_tarsis_view>(tarsis_cases()); }

TEST(TarsisGtKeyMaps, AssignmentAndCustomClicksPerPoint)
{
    // The points mostly repeat those of the Tarsis table, because the numbers differ between the
    // two models: US (580, 95) is 108 there and 110 here, and (10, 80), 146 in every Tarsis
    // layout, gives nothing here in KR. The JP Enter ends between x 408 and 412, while the UK one
    // still answers at 412.
    check_click_cases<keyboard_tarsisgt_view>({
        // US: nothing above Esc has a range
        {0, 0, 50, 60, nullptr, 255, 300, {}},
        {0, 0, 580, 95, nullptr, 255, 110, {110}},
        {0, 0, 42, 88, "Esc", 0x29, 0, {0}},
        {0, 0, 610, 60, nullptr, 255, 300, {}},
        // JP
        {2, 0, 50, 60, nullptr, 255, 300, {109, 110}},
        {2, 0, 408, 180, "Enter", 0x28, 55, {55, 41}},
        {2, 0, 412, 180, nullptr, 255, 300, {}},
        {2, 0, 580, 90, nullptr, 255, 115, {115}},
        {2, 0, 610, 60, nullptr, 255, 300, {117}},
        // UK and KR
        {1, 4, 412, 180, "Enter", 0x28, 54, {54, 40}},
        {1, 4, 610, 60, nullptr, 255, 300, {114}},
        {3, 0, 610, 60, nullptr, 255, 300, {114}},
        {1, 4, 42, 122, "\u00AC", 0x35, 13, {13}},
        {1, 3, 42, 122, "\u1D0F", 0x35, 13, {13}},
        {1, 7, 42, 122, "\u00AC", 0x35, 13, {13}},
        {1, 4, 50, 60, nullptr, 255, 300, {106, 107}},
        {3, 0, 10, 80, nullptr, 255, 300, {}},
        {3, 0, 290, 230, "\uD55C/\uC601", 0x90, 71, {71}},
    });
}

// Each case presses at one point, drags to another with the left button held and releases, then
// compares the reported numbers in order and with their repeats. {104, 104, 105} therefore fails
// if 104 comes only once or after 105.
TEST(TarsisKeyMaps, BandsReportGroupsAndTheJpZoneAtTheTopRight)
{
    // The second and fourth fields of a case matter together: the drag from (415, 60) to (430,
    // 100) reports four numbers in layout 0 and none in layout 1.
    const struct {
        int layout;
        bool gt;
        QPoint from, to;
        std::vector<int> band;
    } cases[] = {
        {0, false, at(25, 50), at(40, 70), {104, 104, 105}},
        {2, false, at(600, 45), at(640, 55), {115}},
        {0, false, at(415, 60), at(430, 100), {134, 134, 133, 135}},
        {1, false, at(415, 60), at(430, 100), {}},
        {0, true, at(35, 80), at(45, 95), {0, 0, 104, 105, 106, 107}},
        {1, true, at(370, 140), at(380, 150), {40, 40, 54}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << (c.gt ? " GT" : " Tarsis"));
        const kv::Session session = picture_session(c.layout, 4);
        // Held through the base class, so that one loop body can drive both models.
        std::unique_ptr<keyboard_picture> picture;
        if (c.gt)
            picture = std::make_unique<keyboard_tarsisgt_view>(session);
        else
            picture = std::make_unique<keyboard_tarsis_view>(session);
        picture->set_light_can_touch(true);
        // Declared after the picture, so the spy is destroyed before the object it listens to.
        QSignalSpy left(picture.get(), &keyboard_picture::keyboard_customized_left);
        press(picture.get(), c.from);
        // Drops whatever the press itself reported; what is left in the spy at the end comes from
        // the move and the release.
        left.clear();
        move(picture.get(), c.to, Qt::LeftButton);
        release(picture.get(), c.to);
        EXPECT_EQ(ints(left), c.band);
    }
}

TEST(TarsisKeyMaps, ColourWalksReachExtraKeysAndEdge)
{
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        const kv::Session session = picture_session(layout, 4);
        keyboard_tarsis_view tarsis{session};
        tarsis.change_all_color(10, 20, 30, 255);
        // Runs after the walk over all keys on purpose: 125 and 135 still showing 10 proves that
        // this call leaves them alone, and 174 showing 40 proves that it reaches the edge.
        tarsis.change_outside_color(40, 50, 60, 255);
        EXPECT_EQ(tarsis.key_view(125)->red(), 10);
        EXPECT_EQ(tarsis.key_view(135)->red(), 10);
        EXPECT_EQ(tarsis.key_view(174)->red(), 40);
        // The plate above PrtSc-Pause holds no LED: no widget stands for it.
        EXPECT_EQ(tarsis.key_view(180), nullptr);
        // Numbers below zero, far too high, or without a widget, as 180 is. There is nothing to
        // compare afterwards: the calls have to return without touching a null view.
        for (int n : {-1, 120, 136, 175, 180, 181, 184, 300})
            tarsis.change_signle_color(n, 1, 2, 3);

        keyboard_tarsisgt_view gt{session};
        gt.change_all_color(10, 20, 30, 255);
        EXPECT_EQ(gt.key_view(0)->red(), 10);
        EXPECT_EQ(gt.key_view(120), nullptr);
        // Same check for the GT, where 120 already has no widget.
        for (int n : {-1, 120, 121, 124, 300})
            gt.change_signle_color(n, 1, 2, 3);
        gt.set_key_show_text(112, QStringLiteral("past the texts"));
    }
}

// A session of the layout and language whose keyboard skin is on or off.
kv::Session with_skin(int layout, int language, bool on)
{
    // The session is a local value, so a skin set for one case cannot leak into the next. Index 1
    // is the keyboard's skin; the mouse picture reads index 2.
    kv::Session session = picture_session(layout, language);
    session.set_skin(1, on);
    return session;
}

// Builds a picture only to read its label's object name, which the style sheet uses to choose the
// art. The name is returned by value and outlives the picture.
template <class View>
QString label_name(int layout, int language, bool skin = false)
{
    View picture{with_skin(layout, language, skin)};
    // A picture without a label gives a readable mismatch instead of a null dereference.
    return picture.picture_label() ? picture.picture_label()->objectName() : QStringLiteral("(none)");
}

TEST(TarsisKeyMaps, LabelNamesPerLayoutLanguageAndSkin)
{
    // The skin changes just one name here, the Tarsis in JP; the GT in JP and both models in KR
    // keep theirs with the skin on. Language 6 shares the British picture although the click table
    // expects its own key name, "Stamp".
    const struct {
        int layout, language;
        bool skin;
        const char *tarsis, *gt;
    } cases[] = {
        {0, 0, false, "DeviceImg_Trs", "DeviceImg_TrsGT"},
        {1, 3, false, "DeviceImg_Trs_GR", "DeviceImg_TrsGT_GR"},
        {1, 4, false, "DeviceImg_Trs_UK", "DeviceImg_TrsGT_UK"},
        {1, 5, false, "DeviceImg_Trs_FR", "DeviceImg_TrsGT_FR"},
        {1, 6, false, "DeviceImg_Trs_UK", "DeviceImg_TrsGT_UK"},
        // Languages without a keyboard of their own take the British picture.
        {1, 0, false, "DeviceImg_Trs_UK", "DeviceImg_TrsGT_UK"},
        {1, 8, false, "DeviceImg_Trs_UK", "DeviceImg_TrsGT_UK"},
        {2, 0, false, "DeviceImg_Trs_JP", "DeviceImg_TrsGT_JP"},
        {2, 0, true, "DeviceImg_Trs_JP_Sorra", "DeviceImg_TrsGT_JP"},
        {3, 0, true, "DeviceImg_Trs_KR", "DeviceImg_TrsGT_KR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " language " << c.language << " skin " << c.skin);
        EXPECT_EQ(label_name<keyboard_tarsis_view>(c.layout, c.language, c.skin), QString::fromLatin1(c.tarsis));
        EXPECT_EQ(label_name<keyboard_tarsisgt_view>(c.layout, c.language, c.skin), QString::fromLatin1(c.gt));
    }
}

// Switches the skin on a live picture. A new object name alone does not make Qt apply the rules
// for that name; the widget has to be polished again, and the label's text shows whether that
// happened.
TEST(TarsisKeyMaps, SkinViewRenamesAndRepolishesOnlyInJp)
{
    // The sheet belongs to the whole application, so it is kept here and put back at the end;
    // otherwise later tests would run under these two rules.
    const QString sheet = qApp->styleSheet();
    // A qproperty rule sets a Qt property when the widget is polished, which turns an applied rule
    // into text that can be compared.
    qApp->setStyleSheet(QStringLiteral("QLabel#DeviceImg_Trs_JP_Sorra { qproperty-text: \"skin\"; }"
                                       "QLabel#DeviceImg_Trs_JP { qproperty-text: \"plain\"; }"));
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        keyboard_tarsis_view picture{with_skin(layout, 4, false)};
        QLabel *label = picture.picture_label();
        const QString before = label->objectName();
        picture.setSkinView(true);
        if (layout == 2) {
            EXPECT_EQ(label->objectName(), QStringLiteral("DeviceImg_Trs_JP_Sorra"));
            EXPECT_EQ(label->text(), QStringLiteral("skin")) << "the new rule did not take effect";
            // Going back must polish again too, or the text would stay "skin".
            picture.setSkinView(false);
            EXPECT_EQ(label->objectName(), QStringLiteral("DeviceImg_Trs_JP"));
            EXPECT_EQ(label->text(), QStringLiteral("plain"));
        } else {
            EXPECT_EQ(label->objectName(), before);
            // Neither rule matches the names of the other layouts, so text here would mean that
            // the label had been renamed to a JP name.
            EXPECT_TRUE(label->text().isEmpty());
        }
    }
    // Reached even after a failed check, since EXPECT macros do not leave the function.
    qApp->setStyleSheet(sheet);
}

} // namespace
