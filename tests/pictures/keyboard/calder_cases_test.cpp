// The Calder picture's key maps through the real pointer handlers: what an
// assignment click reports (caption, code, number or that nothing can be
// assigned) and what a custom-lighting click reports, point by point.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <vector>

#include "picture_fixture.h"
#include "pictures/keyboard_views.h"

namespace {

using namespace kvtest;

struct Case {
    int layout;
    int language;
    int x, y;             // key-map coordinates
    const char *caption;  // assignment click; null: nothing can be assigned
    int code;             // stored code
    int number;           // stored number
    std::vector<int> reports;  // custom-lighting click
};

const Case kCases[] = {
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

std::vector<int> ints(const QSignalSpy &spy)
{
    std::vector<int> out;
    for (const QList<QVariant> &args : spy)
        out.push_back(args.at(0).toInt());
    return out;
}

TEST(CalderKeyMaps, AssignmentAndCustomClicksPerPoint)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " language " << c.language << " at (" << c.x
                                        << ", " << c.y << ")");
        ScopedKeyboard keyboard(c.layout, c.language);
        keyborad_CalderKB_view picture;
        QSignalSpy title(&picture, &keyboard_picture::keyboard_press_title);
        QSignalSpy code(&picture, &keyboard_picture::keyboard_press_key_code);
        QSignalSpy number(&picture, &keyboard_picture::keyboard_press_key_number);
        QSignalSpy refused(&picture, &keyboard_picture::keyboard_can_not_touch);
        QSignalSpy left(&picture, &keyboard_picture::keyboard_customized_left);

        picture.set_home_can_touch(true);
        click(&picture, at(c.x, c.y));
        EXPECT_EQ(int(picture.current_key_code()), c.code);
        EXPECT_EQ(picture.current_key_number(), c.number);
        if (c.caption) {
            ASSERT_EQ(title.size(), 1);
            EXPECT_EQ(title.at(0).at(0).toString(), QString::fromUtf8(c.caption));
            ASSERT_EQ(code.size(), 1);
            EXPECT_EQ(int(quint8(code.at(0).at(0).value<char>())), c.code);
            ASSERT_EQ(number.size(), 1);
            EXPECT_EQ(number.at(0).at(0).toInt(), c.number);
            EXPECT_EQ(refused.size(), 0);
        } else {
            EXPECT_EQ(title.size() + code.size() + number.size(), 0);
            EXPECT_EQ(refused.size(), 1);
            EXPECT_EQ(picture.keyboard_key_select(true, c.x, c.y), QStringLiteral("NULL"));
        }
        EXPECT_TRUE(left.isEmpty()) << "assignment mode reported a custom pick";

        picture.set_home_can_touch(false);
        picture.set_light_can_touch(true);
        click(&picture, at(c.x, c.y));
        EXPECT_EQ(ints(left), c.reports);
    }
}

TEST(CalderKeyMaps, LabelNamesPerLayoutAndLanguage)
{
    const struct {
        int layout;
        int language;
        const char *name;
    } cases[] = {{0, 0, "DeviceImg_CalderKB"},    {1, 0, "DeviceImg_CalderKB_UK"}, {1, 3, "DeviceImg_CalderKB_UK"},
                 {1, 5, "DeviceImg_CalderKB_UK"}, {2, 0, "DeviceImg_CalderKB_JP"}, {3, 0, "DeviceImg_CalderKB_KR"}};
    for (const auto &c : cases) {
        ScopedKeyboard keyboard(c.layout, c.language);
        keyborad_CalderKB_view picture;
        ASSERT_NE(picture.picture_label(), nullptr);
        EXPECT_EQ(picture.picture_label()->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(picture.picture_label()->geometry(), QRect(144, 0, 659, 292));
    }
}

} // namespace
