// Gaming Profile sub-page: titles, function lists and the game codes it reports.
#include <gtest/gtest.h>

#include "keys/assign/home_gameing_view.h"
#include "sub_page_probe.h"

namespace {

// Checks the two linked lists of the Gaming Profile page and the codes it reports. A code is 100
// times the title's row, plus 100, plus the function's row, so each title has its own hundred.
// Choosing a title empties and refills the function list, and the empty list's index of -1 is
// reported too, as the base less one. Each test starts with a new page.
struct GamePage : ::testing::Test {
    home_gameing_view page{kv::Session{}};
    QComboBox *titles = nth_child<QComboBox>(&page, 0);
    QComboBox *functions = nth_child<QComboBox>(&page, 1);
    Reports<int> codes{&page, &home_gameing_view::home_gameing_combo_count};
};

TEST_F(GamePage, StartsOnTheFirstTitleAndItsFirstFunction)
{
    ASSERT_EQ(titles->count(), 11);
    EXPECT_EQ(titles->currentText(), "Battlefield Hardline");
    EXPECT_EQ(functions->currentText(), "Crouch (Hold)");
    EXPECT_EQ(functions->count(), 32);
    EXPECT_EQ(titles->itemText(10), "Starcraft");
}

TEST_F(GamePage, ChoosingATitleReportsTheEmptyListThenTheFirstFunction)
{
    // Row 10 has base 1100: the emptied list reports 1099, the first function 1100. The last
    // function's 1131 means 32 rows.
    titles->setCurrentIndex(10);
    EXPECT_EQ(codes.values, (QVector<int>{1099, 1100}));
    functions->setCurrentIndex(functions->count() - 1);
    EXPECT_EQ(functions->currentText(), "Terran - Yamato (BC)");
    EXPECT_EQ(codes.last(), 1131);
}

TEST_F(GamePage, StoredCodesShowTheirTitleAndFunction)
{
    struct Case {
        int code;
        const char *title;
        const char *function;
        int functionCount;
    };
    // 739 is title row 6, function row 39. 150 asks for row 50 of a list of 32, so the title shows
    // without a function, while 650 finds row 50 in a list of 51. 1250 would be title row 11, one
    // past the last.
    const Case cases[] = {
        {739, "Overwatch", "Toggle Sound", 43},
        {944, "Tom Clancy's The Division", "Zoom In/Melee", 45},
        {150, "Battlefield Hardline", "", 32},
        {1250, "", "", 0},
        {1000, "Guild Wars 2", "Auto-Run", 41},
        {650, "League of Legends", "Use Item 6", 51},
    };
    for (const Case &c : cases) {
        page.set_gameing_code(c.code);
        EXPECT_EQ(titles->currentText(), c.title) << c.code;
        EXPECT_EQ(functions->currentText(), c.function) << c.code;
        EXPECT_EQ(functions->count(), c.functionCount) << c.code;
    }
    // Follows a valid code, so both selections must really be cleared.
    page.set_gameing_code(1250);
    EXPECT_EQ(titles->currentIndex(), -1);
    EXPECT_EQ(functions->currentIndex(), -1);
}

TEST_F(GamePage, TitlesOutsideTheTableLeaveTheListEmpty)
{
    for (int title : {11, -1, 100}) {
        page.home_gameing_main_select_function(title);
        EXPECT_EQ(functions->count(), 0) << title;
    }
}

TEST_F(GamePage, DefaultGoesBackToTheFirstTitle)
{
    titles->setCurrentIndex(7);
    codes.values.clear();
    page.home_gameing_set_def();
    EXPECT_EQ(titles->currentIndex(), 0);
    EXPECT_EQ(functions->currentText(), "Crouch (Hold)");
    EXPECT_EQ(codes.last(), 100);

    // The title is already row 0 and its box reports no change, so the page must refill the
    // functions itself, and just once.
    codes.values.clear();
    page.home_gameing_set_def();
    EXPECT_EQ(codes.values, (QVector<int>{99, 100})); // one refill
}

TEST_F(GamePage, ChangeLanguageKeepsTheLists)
{
    titles->setCurrentIndex(3);
    codes.values.clear();
    // Only the labels are set anew; title row 3 and its 27 functions stay, with no report.
    page.change_language();
    EXPECT_TRUE(codes.values.isEmpty());
    EXPECT_EQ(nth_child<QLabel>(&page, 0)->text(), "SELECT GAME ");
    EXPECT_EQ(nth_child<QLabel>(&page, 1)->text(), "GAME FUNCTION");
    EXPECT_EQ(functions->count(), 27);
}

} // namespace
