// The Calder picture's key maps through the real pointer handlers: what an
// assignment click reports (caption, code, number or that nothing can be
// assigned) and what a custom-lighting click reports, point by point.
#include <gtest/gtest.h>

#include <QLabel>

#include "click_cases.h"
#include "pictures/keyboard_views.h"

namespace {

using namespace kvtest;

// Each row gives layout, language, point, then the caption, code and number an assignment click
// reports, then the numbers a custom-lighting click reports. A point on no key expects nullptr,
// 255 and 300; a key without a code keeps its own number, as 108 does. Points at a border pin the
// ranges: Esc answers at x = 31 and x = 54 but not at 30 or 55. Numbers belong to a layout: (80,
// 230) is 67 on US and 69 on UK. Both parts of the UK Enter give 54, while the JP parts give 41
// and 55, each reporting itself first.
const std::vector<ClickCase> kCases = {
    // US
    {0, 0, 31, 74, "Esc", 0x29, 0, {0}},
    {0, 0, 54, 97, "Esc", 0x29, 0, {0}},
    {0, 0, 30, 80, nullptr, 255, 300, {}},
    {0, 0, 55, 80, nullptr, 255, 300, {}},
    {0, 0, 40, 58, nullptr, 255, 300, {104, 105}},
    {0, 0, 650, 150, nullptr, 255, 300, {163}},
    {0, 0, 615, 255, nullptr, 255, 300, {167}},
    {0, 0, 26, 40, nullptr, 255, 300, {}},
    {0, 0, 560, 80, nullptr, 255, 300, {}},
    {0, 0, 616, 190, nullptr, 255, 300, {}},
    {0, 0, 616, 140, "+", 0x57, 94, {94}},
    {0, 0, 616, 240, "Enter", 0x58, 101, {101}},
    {0, 0, 590, 60, nullptr, 255, 108, {108}},
    {0, 0, 400, 150, "\"", 0x31, 40, {40}},
    {0, 0, 80, 230, nullptr, 255, 67, {67}},
    // UK: the two-part Enter, the language keys, the zone above Esc
    {1, 0, 400, 150, "Enter", 0x28, 54, {54, 40}},
    {1, 0, 400, 175, "Enter", 0x28, 54, {54, 40}},
    {1, 0, 394, 175, nullptr, 255, 300, {}},
    {1, 3, 350, 177, "\u00C4", 0x34, 52, {52}},
    {1, 0, 350, 177, "@", 0x34, 52, {52}},
    {1, 5, 40, 120, "\u00B2", 0x35, 13, {13}},
    {1, 6, 70, 200, "\u00A7", 0x64, 56, {56}},
    {1, 8, 375, 177, "~", 0x32, 53, {53}},
    {1, 0, 50, 58, nullptr, 255, 300, {106, 109}},
    {1, 0, 80, 230, nullptr, 255, 69, {69}},
    // JP
    {2, 0, 400, 150, "enter", 0x31, 41, {41, 55}},
    {2, 0, 386, 175, "Enter", 0x28, 55, {55, 41}},
    {2, 0, 383, 175, "}", 0x32, 54, {54}},
    {2, 0, 340, 200, "?", 0x38, 66, {66}},
    {2, 0, 360, 200, "_", 0x87, 67, {67}},
    {2, 0, 130, 230, "\u7121\u53D8\u63DB", 0x8B, 72, {72}},
    {2, 0, 10, 40, nullptr, 255, 300, {141}},
    {2, 0, 650, 95, nullptr, 255, 300, {162}},
    {2, 0, 540, 60, nullptr, 255, 111, {111}},
    // KR
    {3, 0, 140, 230, "\uD55C\uC790", 0x91, 69, {69}},
    {3, 0, 290, 230, "\uD55C/\uC601", 0x90, 71, {71}},
    {3, 0, 400, 150, "|", 0x31, 40, {40}},
    {3, 0, 10, 40, nullptr, 255, 300, {141}},
    {3, 0, 650, 90, nullptr, 255, 300, {161}},
    {0, 0, 650, 90, nullptr, 255, 300, {}},
    {3, 0, 515, 80, "Pause", 0x48, 78, {78}},
    {0, 0, 515, 80, nullptr, 255, 300, {}},
};

// The helper gets just the view type and the table, so whatever a case depends on has to stand in
// its row.
TEST(CalderKeyMaps, AssignmentAndCustomClicksPerPoint) { check_click_cases<keyborad_CalderKB_view>(kCases); }

TEST(CalderKeyMaps, LabelNamesPerLayoutAndLanguage)
{
    // The UK rows with languages 3 and 5 expect the same name as language 0: the layout chooses
    // the name, and the language does not. A Qt style sheet can select a widget by its object
    // name, so a changed name would miss such a rule.
    const struct {
        int layout;
        int language;
        const char *name;
    } cases[] = {{0, 0, "DeviceImg_CalderKB"},    {1, 0, "DeviceImg_CalderKB_UK"}, {1, 3, "DeviceImg_CalderKB_UK"},
                 {1, 5, "DeviceImg_CalderKB_UK"}, {2, 0, "DeviceImg_CalderKB_JP"}, {3, 0, "DeviceImg_CalderKB_KR"}};
    for (const auto &c : cases) {
        const kv::Session session = picture_session(c.layout, c.language);
        keyborad_CalderKB_view picture{session};
        // The label is null when the layout has no map, so this must stop the test before the
        // label is used below.
        ASSERT_NE(picture.picture_label(), nullptr);
        EXPECT_EQ(picture.picture_label()->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(picture.picture_label()->geometry(), QRect(144, 0, 659, 292));
    }
}

} // namespace
