// What the Calder and Tarsis GT pages do differently from the Tarsis page,
// the launch keys of each, and the firmware profile change.
#include "keyboard_page_fixture.h"

#include "keys/tables/key_table_select.h"

#include <QTemporaryDir>

using namespace kv_assign;
using namespace kv_assign::test;

namespace {

TEST_F(KeyboardPageTest, CalderPaintsBothHalvesOfTheSplitEnter)
{
    // Painting either half has to colour both, whichever is named. The pair depends on the layout:
    // 40 and 54 in layout 1, 41 and 55 in layout 2.
    const struct Case {
        int layout;
        int half;
        int other;
    } cases[] = {{1, 40, 54}, {1, 54, 40}, {2, 41, 55}, {2, 55, 41}};
    for (const Case &c : cases) {
        // Set before the page is built, so that the page starts in this layout. A new page per
        // case also keeps the red of the previous case out of the picture.
        session.set_layout(c.layout);
        auto pg = page(12);
        pg->keyboard_view_home_change_signle_color(c.half, 255, 0, 0);
        EXPECT_EQ(colour(*pg, c.half), QColor(255, 0, 0)) << c.layout << " " << c.half;
        EXPECT_EQ(colour(*pg, c.other), QColor(255, 0, 0)) << c.layout << " " << c.half;
        // The neighbouring key stays black, which shows that the second half is found by its
        // number and not by painting a run of keys.
        EXPECT_EQ(colour(*pg, c.half + 1), QColor(0, 0, 0)) << c.layout << " " << c.half;
    }
}

TEST_F(KeyboardPageTest, CalderKeyResetClears118EntriesAndPaintsTheLayoutsKeysOnly)
{
    auto pg = page(12);
    // Every entry gets a type other than 0, so an entry the reset passes over shows up. The table
    // has more entries (118) than the picture has keys in this layout (110).
    for (int key = 0; key < 118; ++key)
        pg->commands().table().set(key, {"7", "", ""});
    for (int key = 0; key < 110; ++key)
        pg->picture()->change_signle_color(key, 255, 0, 0);
    // The picture's keys end at 109, so 110 is the first number without a key; the call has to be
    // harmless.
    pg->keyboard_view_home_change_signle_color(110, 9, 9, 9); // outside the US layout: nothing
    pg->reset_button()->click();
    for (int key = 0; key < 118; ++key)
        EXPECT_EQ(pg->commands().table().row(key).type, "0") << key;
    for (int key = 0; key < 110; ++key)
        EXPECT_EQ(colour(*pg, key), QColor(0, 0, 0)) << key;
    // The file keeps 108 entries although the table has 118. Comparing whole items counts exact
    // zeros, not digits inside other values.
    EXPECT_EQ(storedLists(12).value(0).split(',').count("0"), 108);
}

TEST_F(KeyboardPageTest, CalderBindsATextMacroWithItsRepeatOption)
{
    textMacro("T", {"4", "5"});
    // Option 1 binds with 0x9C and the typed count of 5. Option 3 binds with 0x7C and a count of
    // 0, although 5 was read there as well.
    const struct Case {
        int option;
        QByteArray bind;
    } cases[] = {{1, p::bind(0, 0x2C, 0x9C, 5)}, {3, p::bind(0, 0x2C, 0x7C, 0)}};
    for (const Case &c : cases) {
        auto pg = page(12);
        pick(*pg, 30, 0x2C);
        choose(*pg, KeyType::Macro);
        pg->home_macro_macro_combo_count_function("T");
        pg->home_macro_repeat_combo_count_function(c.option);
        pg->read_mult_time_count_function(5);
        take();
        // The Macro sub-page reports its own count field on APPLY: 5 typed there.
        QObject::disconnect(pg->macro_page(), nullptr, pg.get(), nullptr);
        pg->apply_button()->click();
        const QVector<QByteArray> out = take();
        // first() on an empty list is not allowed, so the test stops here if nothing was sent.
        ASSERT_FALSE(out.isEmpty());
        EXPECT_EQ(out.first(), c.bind) << c.option;
    }
    // The Tarsis page binds a text macro once.
    auto tarsis = page(1);
    pick(*tarsis, 30, 0x2C);
    choose(*tarsis, KeyType::Macro);
    tarsis->home_macro_macro_combo_count_function("T");
    // The same option 3 that gave 0x7C on the Calder page has no effect here: the bind keeps 0x3C
    // and a count of 0.
    tarsis->home_macro_repeat_combo_count_function(3);
    take();
    tarsis->apply_button()->click();
    EXPECT_EQ(take().value(0), p::bind(0, 0x2C, 0x3C, 0));
}

TEST_F(KeyboardPageTest, CalderStoresUnderItsOwnTypeAndProfile)
{
    // Replaces the "PROFILE 1" of the fixture. If the page stored under a fixed profile name or
    // under type 1, one of the two checks at the end would fail.
    session.set_profile_name(12, QStringLiteral("PROFILE 3"));
    auto pg = page(12);
    pick(*pg, 30, 0x2C);
    choose(*pg, KeyType::Disable);
    pg->apply_button()->click();
    EXPECT_EQ(store.readini_macro_system_file(12, QStringLiteral("PROFILE 3")).value(0).split(',').value(30), "7");
    EXPECT_TRUE(storedLists(1).value(0).isEmpty());
}

TEST_F(KeyboardPageTest, GtSendsTheTarsisBytesAndPaintsWhateverDeviceIsCurrent)
{
    auto gt = page(5);
    // Some of these numbers may have no key in the picture; colour() then gives QColor(), and that
    // is what is expected for them.
    for (int zone : {104, 105, 125, 130, 135})
        EXPECT_EQ(colour(*gt, zone), gt->picture()->key_view(zone) ? QColor(0, 0, 0) : QColor()) << zone;
    // Building the Tarsis page makes type 1 current. On its picture 104 is white from the start,
    // where the GT has black.
    auto tarsis = page(1);
    EXPECT_EQ(colour(*tarsis, 104), QColor(255, 255, 255));

    QVector<QByteArray> bytes[2];
    int i = 0;
    for (keyboard_assign_page *pg : {gt.get(), tarsis.get()}) {
        // Each page is used with its own type current, since the second page built left type 1 in
        // force.
        session.set_shown_type(pg->device_type());
        pick(*pg, 30, 0x2C);
        choose(*pg, KeyType::KeyFunction);
        pg->home_os_combo_count_function(302);
        take();
        pg->apply_button()->click();
        bytes[i++] = take();
    }
    EXPECT_EQ(bytes[0], bytes[1]);
    // Two empty recordings would also be equal, so the comparison above needs this check to mean
    // anything.
    EXPECT_FALSE(bytes[0].isEmpty());
    EXPECT_EQ(gt->commands().table().row(30).type, "4");
    EXPECT_EQ(storedLists(5).value(0).split(',').value(30), "4");

    // With type 6 current the Tarsis page leaves its picture alone, while the GT page goes on
    // painting.
    session.set_shown_type(6);
    gt->change_profile();
    EXPECT_EQ(colour(*gt, 0), QColor(0, 0, 0));
    gt->keyboard_view_home_change_signle_color(3, 255, 0, 0);
    EXPECT_EQ(colour(*gt, 3), QColor(255, 0, 0));
}

TEST_F(KeyboardPageTest, TopMenuProfileChangeOnTheGtBlanksThenSelectsReadsAndAsks)
{
    auto gt = page(5);
    // Keys 0 to 103 start red, so the black expected below can come only from the profile change.
    for (int key = 0; key < 104; ++key)
        gt->picture()->change_signle_color(key, 255, 0, 0);
    gt->change_fw_profile(2);
    gt->read_fw_macro_and_set_array();
    for (int key = 0; key < 104; ++key)
        EXPECT_EQ(colour(*gt, key), QColor(0, 0, 0)) << key;
    // The order is fixed: the profile is selected first, so that both reads that follow concern
    // the new one.
    EXPECT_EQ(take(), (QVector<QByteArray>{p::select_profile(2), p::read_profile(), p::read_slot_array()}));
    // Type 5 is the GT's own type; with any of these three current it asks for nothing.
    for (int other : {0, 1, 12}) {
        session.set_shown_type(other);
        gt->read_fw_macro_and_set_array();
        EXPECT_TRUE(take().isEmpty()) << other;
    }
    auto tarsis = page(1);
    // The Tarsis page asks with type 0 current as well as with its own type 1, but not with the
    // GT's type 5.
    for (int current : {0, 1}) {
        session.set_shown_type(current);
        tarsis->read_fw_macro_and_set_array();
        EXPECT_EQ(take(), QVector<QByteArray>{p::read_slot_array()}) << current;
    }
    session.set_shown_type(5);
    tarsis->read_fw_macro_and_set_array();
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(KeyboardPageTest, LaunchKeysRunOnTheirOwnPageOnly)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("run");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A real file with the execute right, so that the page has an existing program to launch.
        // The inner block closes it before any page uses it. The script itself never runs, because
        // the starter only records.
        f.write("#!/bin/sh\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The key under matrix index 0x21 on each keyboard's US table.
    const struct Case {
        int type;
        KeyAssignment key;
        QStringList started;
        QStringList opened;
    } cases[] = {
        {1, {"5", program, "0"}, {program + " [] 0"}, {}},
        {5, {"5", "http://example.org/x", "1"}, {}, {"http://example.org/x"}},
        {12, {"5", "file:///etc/passwd", "1"}, {}, {}},
        {1, {"5", "javascript:alert(1)", "1"}, {}, {}},
    };
    for (const Case &c : cases) {
        // Both recorders live as long as the test, so the launches of the previous case have to be
        // removed.
        starter.calls.clear();
        opener.urls.clear();
        auto pg = page(c.type);
        const int key = kv::keys::keyEventKeyNumberLookup(c.type, 0)(0x21);
        // The lookup must give a real key number before the table is written with it; 300 is not
        // accepted as one.
        ASSERT_NE(key, 300);
        pg->commands().table().set(key, c.key);
        // Another keyboard's event reaches no launch on this page.
        for (int other : {1, 5, 12})
            if (other != c.type)
                pg->home_start_function_by_key(other, 2, 1);
        // Checked before the page's own event, because afterwards the lists may rightly hold an
        // entry.
        EXPECT_TRUE(starter.calls.isEmpty() && opener.urls.isEmpty()) << c.type;
        // The arguments 2 and 1 are the two hex digits of matrix index 0x21, from which the key
        // number was looked up above.
        pg->home_start_function_by_key(c.type, 2, 1);
        EXPECT_EQ(starter.calls, c.started) << c.type;
        EXPECT_EQ(opener.urls, c.opened) << c.type;
    }
}

} // namespace
