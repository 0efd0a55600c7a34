// The mice's button table, the captions of stored rows and the Single Key extra.
#include <gtest/gtest.h>

#include "keys/assign/mouse_button_table.h"

#include <QStringList>

using namespace kv_mouse_assign;

namespace {

// Row order is not code order: code 144 sits at row 2, between 137 and 138. Rows 0 to 5 default to
// their own code, while rows 6 to 9 share the function 161.
TEST(MouseButtonTable, CodesAndDefaultFunctions)
{
    const int codes[] = {136, 137, 144, 138, 139, 145, 141, 140, 143, 142};
    for (int i = 0; i < kButtonCount; ++i) {
        EXPECT_EQ(buttonIndexOfCode(codes[i]), i);
        EXPECT_EQ(buttonAt(i)->defaultFunction, i < 6 ? codes[i] : 161) << i;
    }
    // 135 and 146 lie just outside the codes 136 to 145, and 161 is a default function but no
    // button, so a lookup by code must answer -1 for it.
    for (int code : {0, 135, 146, 161})
        EXPECT_EQ(buttonIndexOfCode(code), -1) << code;
    EXPECT_EQ(buttonAt(-1), nullptr);
    EXPECT_EQ(buttonAt(10), nullptr);
}

TEST(MouseButtonTable, CaptionsOfAStoredTable)
{
    // Row 0 has type 2 and takes the text handed in, "M1". The type 0 rows show their own default
    // caption, so row 5 reads PROFILE and row 6 MOUSE BUTTON. Row 9 has type 8 and reads
    // "disable".
    const QStringList types{"2", "0", "0", "0", "0", "0", "0", "0", "0", "8"};
    const QStringList expected{"M1",      "RIGHT CLICK",  "SCROLL CLICK", "SCROLL UP",    "SCROLL DOWN",
                               "PROFILE", "MOUSE BUTTON", "MOUSE BUTTON", "MOUSE BUTTON", "disable"};
    for (int i = 0; i < kButtonCount; ++i) {
        QString caption;
        ASSERT_TRUE(captionOfRow(i, types[i], i == 0 ? QStringLiteral("M1") : QString(), &caption)) << i;
        EXPECT_EQ(caption, expected[i]) << i;
    }
    const char *words[] = {"media", "hotkey", "file", "game", "mouse"};
    // Types 3 to 7 have a fixed word each, picked here as words[t - 3]; the text "x" handed in
    // must not show up.
    for (int t = 3; t <= 7; ++t) {
        QString caption;
        ASSERT_TRUE(captionOfRow(1, QString::number(t), QStringLiteral("x"), &caption));
        EXPECT_EQ(caption, QString::fromLatin1(words[t - 3])) << t;
    }
    // A refused type leaves the caller's caption untouched, which the preset "kept" proves.
    for (const char *bad : {"9", "-1", "", "a"}) {
        QString caption = QStringLiteral("kept");
        EXPECT_FALSE(captionOfRow(0, QString::fromLatin1(bad), QString(), &caption)) << bad;
        EXPECT_EQ(caption, QStringLiteral("kept"));
    }
    // Row 10 is one past the last row, so even the valid type 0 is refused.
    QString caption;
    EXPECT_FALSE(captionOfRow(10, QStringLiteral("0"), QString(), &caption));
}

TEST(MouseButtonTable, SingleKeyExtraIsASignedByte)
{
    struct Case {
        int usage;
        const char *extra;
    };
    // The extra is the usage read as a signed byte: up to 0x7F it stays as it is, above that 256
    // is taken off, so 0xE0 = 224 becomes -32. Both directions are checked, since a stored -32 has
    // to come back as 224.
    const Case cases[] = {{0x04, "4"}, {0x36, "54"}, {0x7F, "127"}, {0x80, "-128"}, {0xE0, "-32"}, {0xFF, "-1"}};
    for (const Case &c : cases) {
        EXPECT_EQ(singleKeyExtra(c.usage), QString::fromLatin1(c.extra)) << c.usage;
        EXPECT_EQ(usageOfSingleKeyExtra(QString::fromLatin1(c.extra)), c.usage) << c.extra;
    }
}

} // namespace
