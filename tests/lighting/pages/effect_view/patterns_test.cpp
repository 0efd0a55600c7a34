// The PATTERN area: listing the profile's pattern files, ADD, DEL, choosing,
// loading, saving and the hub's selection by index.
#include "core/store_root.h"
#include "effect_view_fixture.h"

#include "core/default_data_later.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace effect_view_test {
namespace {

using kv::effects::ColourStops;

// Drives the page's pattern list through the selector, the ADD and DEL buttons and the selection
// by index, then compares the list, the files on disk and the signals sent. Pattern files are
// mostly written before make_page(), because the page reads the folder while it is built; later
// changes on disk show up after key_r_insertcombo() or reload_pattern(). Entry i of the list
// stands for file i + 1. Entries 0 to 4 are the fixed patterns, so the first user pattern is entry
// 5 in pattern6.ini. User files carry rising red values from 100 as tags, which show where a file
// went after a deletion.
class PatternsTest : public EffectViewTest {
protected:
    int entries() const { return page->pattern_selector()->count(); }
    int current() const { return page->pattern_selector()->currentIndex(); }
    // The first red value of a pattern file: the tag add_user_patterns gave it.
    int tag(int number) const
    {
        // Reads the disk afresh instead of asking the page. The store counts files from 0, so
        // tag(6) asks for index 5 and takes the first number of its red row.
        readini store;
        return store.readini_light_pattern_file_by_device(QStringLiteral("Calder_KB"), number - 1,
                                                          QStringLiteral("PROFILE 1"))
            .value(0)
            .section(QLatin1Char(','), 0, 0)
            .toInt();
    }
};

TEST_F(PatternsTest, BuildingListsEveryPatternFileAndLoadsNone)
{
    add_user_patterns(3);
    // Two decoys for the listing: a file whose name merely starts like a pattern file, and below
    // it a folder with a perfectly valid pattern name.
    QFile stray(folder() + QStringLiteral("/pattern3.ini.corrupt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    QDir().mkpath(folder() + QStringLiteral("/pattern9.ini"));
    make_page();
    // Five fixed patterns and three user patterns; with either decoy counted this would be 9.
    EXPECT_EQ(entries(), 8);
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(page->pattern_caption()->text(), QStringLiteral("PATTERN"));
    EXPECT_EQ(page->pattern_caption()->geometry(), QRect(524, 312, 80, 11));
    EXPECT_EQ(page->pattern_selector()->geometry(), QRect(524, 333, 148, 18));
    EXPECT_EQ(page->pattern_add_button()->geometry(), QRect(708, 332, 64, 22));
    EXPECT_EQ(page->pattern_del_button()->geometry(), QRect(791, 332, 64, 22));
    // Nothing was loaded: no markers, the cover hidden.
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_EQ(page->stop_bar()->marker(slot), nullptr);
    EXPECT_FALSE(page->picker()->cover()->isVisible());
    const auto *gradient =
        static_cast<const QLinearGradient *>(page->pattern_selector()->itemData(7, Qt::BackgroundRole).value<QBrush>().gradient());
    ASSERT_TRUE(gradient);
    // Entry 7 is the third user pattern, tagged 100 + 2 = 102, which serves as the red of its
    // first stop and the blue of its last.
    EXPECT_EQ(gradient->stops(), (QGradientStops{{0.0, QColor(102, 0, 0)}, {1.0, QColor(0, 0, 102)}}));
}

// A first start builds its pages before its default files are in place: the
// first pattern is listed, with its colours, as once it is there.
TEST_F(PatternsTest, ANewInstallationsFirstPatternIsListedBeforeItsFileIsThere)
{
    // Removing the folder stands in for a first start, when no pattern file exists yet.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    DefaultDataLater later;
    ASSERT_FALSE(QFile::exists(file(1)));
    // Returns an empty list when the entry has no gradient, so the checks below fail cleanly
    // instead of following a null pointer.
    const auto stops = [&] {
        const QBrush brush = page->pattern_selector()->itemData(0, Qt::BackgroundRole).value<QBrush>();
        return brush.gradient() ? brush.gradient()->stops() : QGradientStops{};
    };
    make_page();
    ASSERT_EQ(entries(), 1);
    const QGradientStops pending = stops();
    EXPECT_FALSE(pending.isEmpty());

    // After this the default files are in place. Listing again must neither add a second entry nor
    // change the colours shown before.
    later.wait();
    ASSERT_TRUE(QFile::exists(file(1)));
    page->key_r_insertcombo();
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(stops(), pending);
}

TEST_F(PatternsTest, AddCreatesTheNextFileWithTheDefaultsAndChoosesIt)
{
    add_user_patterns(2);
    make_page();
    // Emits the button's signal directly, so the handler runs without a simulated mouse click.
    page->pattern_add_button()->released();
    EXPECT_EQ(entries(), 8);
    // Seven entries existed, so the new one is entry 7, stored as pattern8.ini, and it is selected
    // at once.
    EXPECT_EQ(current(), 7);
    QFile created(file(8));
    ASSERT_TRUE(created.open(QIODevice::ReadOnly));
    // Compared byte for byte, so key order, quotes and line ends count as well. Only stops 0 and
    // 10 are flagged as used, red and black.
    EXPECT_EQ(created.readAll(), QByteArray("[Setting]\nBColor=\"0,0,0,0,0,0,0,0,0,0,0\"\n"
                                            "GColor=\"0,0,0,0,0,0,0,0,0,0,0\"\nRColor=\"255,0,0,0,0,0,0,0,0,0,0\"\n"
                                            "VColor=\"255,0,0\"\nYValue=\"1,0,0,0,0,0,0,0,0,0,1\"\n"));
    // A red-to-black user pattern: two markers, the stop buttons and the picker free.
    EXPECT_NE(page->stop_bar()->marker(0), nullptr);
    EXPECT_NE(page->stop_bar()->marker(10), nullptr);
    EXPECT_TRUE(page->stop_bar()->add_button()->isVisible());
    EXPECT_FALSE(page->picker()->cover()->isVisible());

    add_user_patterns(11); // pattern6.ini .. pattern16.ini
    page->key_r_insertcombo();
    ASSERT_EQ(entries(), 16);
    // Sixteen entries, five fixed and eleven of the user's, are the limit: ADD then leaves both
    // the list and the folder as they are.
    page->pattern_add_button()->released();
    EXPECT_EQ(entries(), 16);
    EXPECT_FALSE(QFile::exists(file(17)));
}

TEST_F(PatternsTest, DelRemovesTheFileMovesTheLaterOnesDownAndChoosesThePreviousOne)
{
    add_user_patterns(4); // files 6..9 tagged 100..103
    make_page();
    // Entry 6 is pattern7.ini, tagged 101.
    page->pattern_selector()->setCurrentIndex(6);
    page->pattern_del_button()->released();
    EXPECT_EQ(entries(), 8);
    EXPECT_EQ(current(), 5);
    EXPECT_FALSE(QFile::exists(file(9)));
    // The tags of files 6 to 9 were 100, 101, 102, 103. With 101 gone, 102 moves down to file 7
    // and 103 to file 8, and no file 9 is left.
    EXPECT_EQ(tag(6), 100);
    EXPECT_EQ(tag(7), 102);
    EXPECT_EQ(tag(8), 103);
    EXPECT_FALSE(page->stop_bar()->stop_selected());

    // The last entry: nothing to rename.
    page->pattern_selector()->setCurrentIndex(7);
    // This removes tag 103 in pattern8.ini; tag 102 has to stay in file 7.
    page->pattern_del_button()->released();
    EXPECT_EQ(entries(), 7);
    EXPECT_EQ(current(), 6);
    EXPECT_EQ(tag(7), 102);

    // Entries 4 and 0 are the last and the first fixed pattern. DEL must leave them alone, and 4
    // guards the border to the user patterns at 5.
    for (int fixed : {4, 0}) {
        page->pattern_selector()->setCurrentIndex(fixed);
        page->pattern_del_button()->released();
        EXPECT_EQ(entries(), 7);
        EXPECT_TRUE(QFile::exists(file(fixed + 1)));
    }
}

TEST_F(PatternsTest, ChoosingCoversFixedPatternsAndReportsOnlyUnderAGradientEffect)
{
    add_user_patterns(2);
    make_page();
    StopRecorder sent(page.get());
    QSignalSpy count(page.get(), &light_effect_view::effect_r_base_layer_combo_count);

    // Entry 3 is a fixed pattern, whose colours may not be edited: the cover lies over the picker
    // and the wheel is off.
    page->pattern_selector()->setCurrentIndex(3);
    EXPECT_TRUE(page->picker()->cover()->isVisible());
    EXPECT_FALSE(page->picker()->wheel_enabled());
    page->pattern_selector()->setCurrentIndex(5);
    EXPECT_FALSE(page->picker()->cover()->isVisible());
    EXPECT_EQ(page->stop_bar()->stops().r[0], 100); // loaded under static all the same
    EXPECT_TRUE(sent.order.isEmpty());
    EXPECT_TRUE(count.isEmpty());
    // A choice made under an effect without a gradient is not remembered either.
    EXPECT_EQ(page->remembered_pattern_index(), 0);

    // The effects that use a gradient; under each of them one choice must give exactly one report.
    for (int id : {3, 4, 7, 8, 16, 17, 20}) {
        page->set_effect_mode_id(id);
        // Cleared after the effect change, so that only the report of the choice itself is
        // counted.
        count.clear();
        // Switches between the two user patterns, because a combo box reports no change when it is
        // set to the entry it already shows.
        page->pattern_selector()->setCurrentIndex(current() == 5 ? 6 : 5);
        ASSERT_EQ(count.size(), 1) << id;
        EXPECT_EQ(count.at(0).at(0).toInt(), current());
        EXPECT_EQ(page->remembered_pattern_index(), current());
    }
    // Seven effects with two signals each, the stops and then the flags.
    EXPECT_EQ(sent.order.size(), 14);
    EXPECT_EQ(sent.order.mid(0, 2), (QStringList{"stops", "flags"}));
    // The tag follows from the entry: for entry 6 it is 100 + 6 - 5 = 101.
    EXPECT_EQ(sent.stops.last().r[0], 100 + current() - 5);
}

TEST_F(PatternsTest, ShowingAndHidingFollowsTheEffectAndTheRememberedIndex)
{
    add_user_patterns(3);
    make_page();
    page->set_effect_mode_id(3);
    // Selecting by index also stores the index as the remembered one, which the rest of this test
    // relies on.
    page->change_pattern_cpountb_by_socker(7);
    // The argument reads the other way round from the name: true hides the pattern controls, false
    // shows them.
    page->set_pattern_show(true);
    EXPECT_FALSE(page->pattern_selector()->isVisible());
    EXPECT_FALSE(page->stop_bar()->slider()->isVisible());
    EXPECT_EQ(current(), 7); // a gradient effect keeps its pattern
    page->set_effect_mode_id(0);
    page->set_pattern_show(true);
    // Under effect 0 hiding puts the selector back to entry 0, but the remembered index stays 7,
    // and showing the controls again returns to it.
    EXPECT_EQ(current(), 0);
    page->set_pattern_show(false);
    EXPECT_TRUE(page->pattern_selector()->isVisible());
    EXPECT_TRUE(page->stop_bar()->caption()->isVisible());
    EXPECT_EQ(current(), 7);
    EXPECT_FALSE(page->picker()->cover()->isVisible());
}

TEST_F(PatternsTest, SelectingByIndexTakesOnlyAnExistingEntry)
{
    add_user_patterns(1);
    make_page();
    page->pattern_selector()->setCurrentIndex(2);
    // With six entries the valid indexes are 0 to 5, so 6 is the first one past the end. A refused
    // index changes neither the selection nor the remembered index.
    for (int bad : {-1, -7, 6, 99}) {
        page->change_pattern_cpountb_by_socker(bad);
        EXPECT_EQ(current(), 2) << bad;
        EXPECT_EQ(page->remembered_pattern_index(), 0) << bad;
    }
    page->change_pattern_cpountb_by_socker(5);
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(page->remembered_pattern_index(), 5);
}

TEST_F(PatternsTest, SavingWritesUnusedStopsAsZeroAndKeepsVColor)
{
    // Stop 4 has the colour 5, 15, 0 but its flag is 0; the other ten stops are in use.
    write_pattern(5, {"1,2,3,4,5,6,7,8,9,10,11", "11,12,13,14,15,16,17,18,19,20,21", "0,0,0,0,0,0,0,0,0,0,255",
                      "7,8,9", "1,1,1,1,0,1,1,1,1,1,1"});
    make_page();
    page->change_pattern_cpountb_by_socker(5);
    const QMap<QString, QString> map = page->makeMapToProfile().value(QStringLiteral("pattern"));
    // The fifth number, 5, is saved as 0 because its stop is unused. The same happens to the 15 in
    // the green row.
    EXPECT_EQ(map.value("RColor"), QStringLiteral("1,2,3,4,0,6,7,8,9,10,11"));
    EXPECT_EQ(map.value("GColor"), QStringLiteral("11,12,13,14,0,16,17,18,19,20,21"));
    EXPECT_EQ(map.value("BColor"), QStringLiteral("0,0,0,0,0,0,0,0,0,0,255"));
    EXPECT_EQ(map.value("YValue"), QStringLiteral("1,1,1,1,0,1,1,1,1,1,1"));
    EXPECT_EQ(map.value("VColor"), QStringLiteral("7,8,9"));
}

TEST_F(PatternsTest, AShortOrMissingFileLoadsAsZerosWithBothEndsInUse)
{
    // Each row is too short or empty, and the flag row even marks stop 0 as unused.
    write_pattern(5, {"9,9", "", "3", "", "0,1"});
    make_page();
    page->change_pattern_cpountb_by_socker(5);
    const ColourStops &s = page->stop_bar()->stops();
    EXPECT_EQ(s.r[0], 9);
    EXPECT_EQ(s.r[2], 0);
    EXPECT_EQ(s.b[0], 3);
    // The flags of stops 0 and 10 are forced on whatever the file says, since a gradient needs
    // both ends. Stop 1 is in use because its own flag is 1.
    EXPECT_TRUE(s.used[0]);
    EXPECT_TRUE(s.used[1]);
    EXPECT_TRUE(s.used[10]);
    EXPECT_EQ(page->vcolor(), (std::array<int, 3>{0, 0, 0}));
    const QMap<QString, QString> map = page->makeMapToProfile().value(QStringLiteral("pattern"));
    // Saving fills each row up to eleven numbers and writes the forced end flags out with them.
    EXPECT_EQ(map.value("YValue"), QStringLiteral("1,1,0,0,0,0,0,0,0,0,1"));
    EXPECT_EQ(map.value("VColor"), QStringLiteral("0,0,0"));
}

TEST_F(PatternsTest, AStrayFileIsNoPatternAndAddOverwritesNothing)
{
    add_user_patterns(1);
    const QString stray = folder() + QStringLiteral("/pattern6.ini.corrupt");
    QFile f(stray);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    make_page();
    EXPECT_EQ(entries(), 6);
    // Creates pattern7.ini, the first free number after the real pattern6.ini.
    page->pattern_add_button()->released();
    ASSERT_TRUE(QFile::remove(stray));
    page->reload_pattern();
    EXPECT_EQ(entries(), 7);
    page->pattern_add_button()->released();
    // The next ADD has to take number 8. Taking 7 again would keep the list at 7 entries and
    // overwrite the pattern just added.
    EXPECT_EQ(entries(), 8);
    EXPECT_EQ(tag(6), 100);
    // 255 is the first red value of a pattern made by ADD, and 100 above is the untouched tag of
    // the older file.
    EXPECT_EQ(tag(7), 255);
    EXPECT_TRUE(QFile::exists(file(8)));
}

TEST_F(PatternsTest, NoUsableProfileNameListsNothingAndWritesNothing)
{
    // Two dots mean the parent folder, not a profile, so the page must neither list nor create
    // patterns under that name.
    session.set_profile_name(kType, QStringLiteral(".."));
    make_page();
    EXPECT_EQ(entries(), 0);
    page->pattern_add_button()->released();
    EXPECT_EQ(entries(), 0);
    EXPECT_FALSE(QFile::exists(kv_store::root() + QStringLiteral("/Calder_KB/PROFILE/pattern1.ini")));
}

} // namespace
} // namespace effect_view_test
