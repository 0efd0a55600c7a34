// Event lists of recorded and text macros for the mice, and the repeat modes.
#include <gtest/gtest.h>

#include "keys/assign/mouse_macro_events.h"
#include "keys/tables/key_table_devices.h"

using namespace kv_mouse_assign;

namespace {

int mouseCode(int usage) { return key_table_mousepad::key_fw_code_to_mouse_code(usage); }

TEST(MouseMacroEvents, RecordedMacroDelayModes)
{
    // Each event is four numbers: type, delay high, delay low, key. "60,0,50,4" is a press (0)
    // after 50, and "92,1,44,4" is a release (1) after 1 * 256 + 44 = 300.
    const QString cmd = QStringLiteral("60,0,50,4,92,1,44,4");
    struct Case {
        int delayMode;
        int userDelay;
        int first;
        int second;
    };
    // Mode 0 keeps the recorded delays 50 and 300. In modes 1 and 2 both events carry one and the
    // same delay, here 50 and 10.
    const Case cases[] = {{0, 0, 50, 300}, {1, 40, 50, 50}, {2, 40, 10, 10}};
    for (const Case &c : cases) {
        QVector<MouseKeyEvent> events;
        ASSERT_TRUE(recordedMacroEvents(cmd, 2, c.delayMode, c.userDelay, &events)) << c.delayMode;
        const QVector<MouseKeyEvent> expected{{5, 0, c.first}, {5, 1, c.second}};
        EXPECT_EQ(events, expected) << c.delayMode;
    }
    // Explains the key 5 in the expected events: the string holds usage 4, and the events carry
    // the mouse's code for it.
    EXPECT_EQ(mouseCode(4), 5);
}

TEST(MouseMacroEvents, RecordedMacroKeepsOnlyCompleteEvents)
{
    struct Case {
        const char *cmd;
        int count;
        int expected;
    };
    // The result is the smaller of the count asked for and the complete events at the start of the
    // list. A short, broken or empty list is no failure: the call still returns true, with fewer
    // events or none, and a count of -1 gives none.
    const Case cases[] = {
        {"60,0,50,4,92,0,50,4", 5, 2},      // count beyond the list
        {"60,0,50,4,92,0,50", 2, 1},        // last event cut short
        {"60,0,50,4,x,0,50,4", 2, 1},       // not a number ends the list
        {"", 3, 0},
        {"60,0,50,4,92,0,50,4", -1, 0},
        {"60,0,50,4,92,0,50,4", 1, 1},
    };
    for (const Case &c : cases) {
        QVector<MouseKeyEvent> events;
        ASSERT_TRUE(recordedMacroEvents(QString::fromLatin1(c.cmd), c.count, 0, 0, &events)) << c.cmd;
        EXPECT_EQ(events.size(), c.expected) << c.cmd << " " << c.count;
    }
}

TEST(MouseMacroEvents, UnknownDelayModeSendsNothing)
{
    for (int mode : {-1, 3, 9}) {
        // The list starts with one event in it, so finding it empty shows that the refusal cleared
        // it and left no old event to be sent.
        QVector<MouseKeyEvent> events{{1, 0, 1}};
        EXPECT_FALSE(recordedMacroEvents(QStringLiteral("60,0,50,4"), 1, mode, 0, &events)) << mode;
        EXPECT_TRUE(events.isEmpty());
    }
}

TEST(MouseMacroEvents, TextMacroPairsWithStartAndEndKeys)
{
    // The expected codes come from the same usage table as above, so this test checks the order
    // and the pairs, not the codes themselves.
    const int a = mouseCode(4), b = mouseCode(5), shift = mouseCode(224), enter = mouseCode(40);
    struct Case {
        const char *start;
        const char *end;
        QVector<MouseKeyEvent> expected;
    };
    // Each key gives a press and a release with delay 100. The start key goes before the text and
    // the end key after it; both "0" and an empty string mean no such key. With start 224 the two
    // keys of "4,5" grow from four events to six.
    const Case cases[] = {
        {"0", "0", {{a, 0, 100}, {a, 1, 100}, {b, 0, 100}, {b, 1, 100}}},
        {"224", "0", {{shift, 0, 100}, {shift, 1, 100}, {a, 0, 100}, {a, 1, 100}, {b, 0, 100}, {b, 1, 100}}},
        {"", "40", {{a, 0, 100}, {a, 1, 100}, {b, 0, 100}, {b, 1, 100}, {enter, 0, 100}, {enter, 1, 100}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(textMacroEvents(QStringLiteral("4,5"), 2, QString::fromLatin1(c.start), QString::fromLatin1(c.end)),
                  c.expected)
            << c.start << " " << c.end;
    }
    // A count beyond the list plays the keys there are.
    EXPECT_EQ(textMacroEvents(QStringLiteral("4,5"), 9, QStringLiteral("0"), QStringLiteral("0")).size(), 4);
}

TEST(MouseMacroEvents, RepeatOptionsToModeAndCount)
{
    struct Case {
        int option;
        int mode;
        int count;
    };
    // Of these options, 1 alone passes on the given count of 7; the others send 1. Options 4 and
    // -1, outside 0 to 3, fall back to the result of option 0.
    const Case cases[] = {{0, 0, 1}, {1, 3, 7}, {2, 1, 1}, {3, 2, 1}, {4, 0, 1}, {-1, 0, 1}};
    for (const Case &c : cases) {
        const MacroSend send = macroSendOf(c.option, 7);
        EXPECT_EQ(send.mode, c.mode) << c.option;
        EXPECT_EQ(send.repeatCount, c.count) << c.option;
    }
}

} // namespace
