/*
 * Each case gets its own session and picture, and one key-map point is clicked on it twice: first
 * in assignment mode, then, on the same picture, in lighting mode. Signal spies are attached
 * before the first click, because a spy records just what is emitted after it exists. The lighting
 * spy must still be empty between the two clicks, so its content at the end comes from the second
 * click alone.
 */
#pragma once
// One point of a key map through a picture's real pointer handlers: what an
// assignment click reports (caption, code, number, or that nothing can be
// assigned) and what a custom-lighting click reports.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "picture_fixture.h"
#include "pictures/keyboard_picture.h"

namespace kvtest {

struct ClickCase {
    int layout;
    int language;
    int x, y;             // key-map coordinates
    const char *caption;  // assignment click; null: nothing can be assigned
    int code;             // stored code
    int number;           // stored number
    std::vector<int> reports;  // custom-lighting click
};

// Takes the first argument of each emission in order of arrival, so a comparison checks order and
// repeats as well as values.
inline std::vector<int> ints(const QSignalSpy &spy)
{
    std::vector<int> out;
    for (const QList<QVariant> &args : spy)
        out.push_back(args.at(0).toInt());
    return out;
}

template <class View>
void check_click_cases(const std::vector<ClickCase> &cases)
{
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " language " << c.language << " at (" << c.x
                                        << ", " << c.y << ")");
        const kv::Session session = picture_session(c.layout, c.language);
        View picture{session};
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
            // A failed ASSERT returns from the whole function: later cases are skipped, but at(0)
            // is not reached on an empty spy.
            ASSERT_EQ(title.size(), 1);
            EXPECT_EQ(title.at(0).at(0).toString(), QString::fromUtf8(c.caption));
            ASSERT_EQ(code.size(), 1);
            // The signal carries a char, which may be signed: code 144 would read as -112, and the
            // step through quint8 makes it 144 again.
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

} // namespace kvtest
