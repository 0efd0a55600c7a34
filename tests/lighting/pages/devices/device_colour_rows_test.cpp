// The colour panels of the device pages: each page's row against what the
// page builds, and the behaviour each column of the row decides.
#include "core/store_root.h"
#include "device_colour_fixture.h"

#include "lighting/pages/effect_view/pattern_folder.h"
#include "lighting/pages/light_effect_color_label.h"
#include "lighting/pages/panels/light_music_view.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace device_colour_test {
namespace {

using kv::pages::CoverRule;

// Builds the whole stylesheet string that a freshly built bar slider must carry. The comparison is
// on text, so a changed space or margin in the page's string fails the test. The groove runs from
// 255,0,0 to black because a page opens on red; the only part that varies is the handle image,
// given as a path below KV_BIN_DIR.
QString initial_slider(const char *handle)
{
    return QStringLiteral("QSlider::groove:horizontal {background:qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, "
                          "stop : 0 rgb(255,0,0), stop : 1 rgb(0,0,0)); height: 6px; margin: -5px 5px 0px 5px; "
                          "left: 5px; right: 0px; top:-7px;} QSlider::handle:horizontal {border-image: url(\"") +
           QStringLiteral(KV_BIN_DIR "/") + QLatin1String(handle) +
           QStringLiteral("\"); width: 20px; height: 20px; margin: -10px -1px -15px -5px; top:15px;}");
}

using ColourRowsTest = DeviceColourTest;

// The expected values are written out here instead of being read from the descriptor, so an
// accidental edit of a rule row shows up as a mismatch. Each type is checked twice: first the
// rules the descriptor holds, then the widgets built from them.
TEST_F(ColourRowsTest, EachRowHoldsItsPagesVariantsAndThePageBuildsThem)
{
    // The two handle images have the same file name and differ only in their folder, so a mixed-up
    // path would still look plausible.
    const char *base = "Image/base/bar_bright.png";
    const char *top = "Image/bar_bright.png";
    const struct {
        int type;
        const char *folder;
        int coverHeight;
        const char *fields;
        // step5 is compared with typedReachesPanels and step6 with typedReachesStop; types 2, 7
        // and 4 have the first without the second.
        bool step5, step6;
        // The smallest y at which a drag still moves a marker. With 406 the pointer has to stay
        // low on the page, with 106 it may wander 300 pixels higher.
        int dragTop;
        const char *handle;
        bool passesAlways;
        CoverRule cover;
        bool selectionLaysCover;
        bool darkBand;
    } rows[] = {
        {16, "Calder_Headset_Stand", 170, "BaseLineEdit", true, true, 406, base, false, CoverRule::EffectAndRow, false, false},
        {19, "Calder_Desk", 170, "BaseLineEdit", true, true, 406, base, false, CoverRule::EffectAndRow, false, false},
        {20, "Calder_HeadSet", 170, "BaseLineEdit_2", false, false, 406, base, true, CoverRule::RowOnly, false, false},
        {3, "headsetstand", 170, "BaseLineEdit", true, true, 406, base, false, CoverRule::EffectAndRow, false, false},
        {8, "KVR_WirraPro", 170, "BaseLineEdit_2", false, false, 406, base, true, CoverRule::RowOnly, false, false},
        {2, "KVR_DISK", 170, "BaseLineEdit", true, false, 406, top, true, CoverRule::None, false, false},
        {7, "KVR_ZaZivevUre", 170, "BaseLineEdit", true, false, 106, top, true, CoverRule::None, false, true},
        {9, "KVR_R540MousePad", 170, "BaseLineEdit", true, true, 106, top, true, CoverRule::None, false, false},
        {4, "KVR_mousepad", 170, "BaseLineEdit", true, false, 106, top, false, CoverRule::EffectAndRow, false, false},
        {17, "Calder_Bungee", 170, "BaseLineEdit", true, true, 106, top, false, CoverRule::EffectAndRow, false, false},
        {18, "KVR_MoravelMousePad", 190, "BaseLineEdit", true, true, 106, top, false, CoverRule::EffectAndRow, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        // The type is set before the folder is asked for, because the path is resolved through the
        // session's profile name for that type and has to end in PROFILE 1.
        use_type(row.type);
        const QString patterns = kv_store::root() + QLatin1Char('/') + QLatin1String(row.folder) +
                                 QStringLiteral("/PROFILE/PROFILE 1/lightfile/pattern");
        EXPECT_EQ(kv::pages::PatternFolder(row.type, [this](int t) { return session.profile_name(t); }).path(), patterns);
        make_page(row.type);
        const kv::pages::ColourPanelRules *rules = page->descriptor().colourRules;
        // Fatal on purpose: the pointer is dereferenced by the checks that follow, and it is null
        // on a page without colour rules.
        ASSERT_TRUE(rules);
        EXPECT_EQ(rules->coverHeight, row.coverHeight);
        EXPECT_STREQ(rules->fieldName, row.fields);
        EXPECT_EQ(rules->typedReachesPanels, row.step5);
        EXPECT_EQ(rules->typedReachesStop, row.step6);
        EXPECT_EQ(rules->dragTop, row.dragTop);
        EXPECT_STREQ(rules->firstHandle, row.handle);
        EXPECT_EQ(rules->passesAlways, row.passesAlways);
        EXPECT_EQ(rules->cover, row.cover);
        EXPECT_EQ(rules->selectionLaysCover, row.selectionLaysCover);
        EXPECT_EQ(rules->darkBand, row.darkBand);

        EXPECT_EQ(page->pattern_folder().path(), patterns);
        EXPECT_EQ(page->pattern_selector()->count(), 5);
        // The row's name applies to the three value fields only. The code field keeps BaseLineEdit
        // even on types 20 and 8, whose value fields are BaseLineEdit_2.
        for (QLineEdit *field : {picker().red_field(), picker().green_field(), picker().blue_field()})
            EXPECT_EQ(field->objectName(), QLatin1String(row.fields));
        EXPECT_EQ(picker().code_field()->objectName(), QStringLiteral("BaseLineEdit"));
        // Position and width are common to the pages; the height comes from the row, so type 18
        // gets 190 where the others get 170.
        EXPECT_EQ(picker().cover()->geometry(), QRect(490, 463, 440, row.coverHeight));
        EXPECT_EQ(bar().slider()->styleSheet(), initial_slider(row.handle));
    }
    // A keyboard page follows the keyboards' rules.
    make_page(12);
    // Null is a legal value here, so code that reads colourRules has to test it before use.
    EXPECT_EQ(page->descriptor().colourRules, nullptr);
}

// Checks the opening colour in each form it is kept: padded text (0 reads as 000), lower-case hex
// without a hash sign, the stop flags and the plain numbers.
TEST_F(ColourRowsTest, APageOpensOnRedWithTheCoverHidden)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        make_page(t);
        EXPECT_EQ(picker().red_field()->text(), QStringLiteral("255"));
        EXPECT_EQ(picker().green_field()->text(), QStringLiteral("000"));
        EXPECT_EQ(picker().blue_field()->text(), QStringLiteral("000"));
        EXPECT_EQ(picker().code_field()->text(), QStringLiteral("ff0000"));
        // isVisibleTo asks whether the widget would show if the page did, so the answer doesn't
        // depend on a window being on screen.
        EXPECT_FALSE(picker().cover()->isVisibleTo(page.get()));
        EXPECT_TRUE(picker().wheel_enabled());
        // Of the eleven stops only the two ends, 0 and 10, are in use at the start.
        EXPECT_EQ(bar().stops().used, (kv::pages::ColourStopFlags{true, false, false, false, false, false, false,
                                                                  false, false, false, true}));
        EXPECT_EQ(std::make_tuple(picker().red(), picker().green(), picker().blue()), std::make_tuple(255, 0, 0));
    }
}

// Typed values reach the Sound Control panel (step 5) and the selected stop
// (step 6) as the row says; a swatch reaches both on every page.
TEST_F(ColourRowsTest, TypedColoursGoWhereTheRowSays)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        // The first three lists put 40 at index 5, which is stop 5 in each colour channel, and the
        // last marks stops 0, 5 and 10 as used. A typed 77 can therefore be told from the stored
        // 40.
        open_user_pattern(t, {"0,0,0,0,0,40,0,0,0,0,0", "0,0,0,0,0,40,0,0,0,0,0", "0,0,0,0,0,40,0,0,0,0,0", "0,0,0",
                              "1,0,0,0,0,1,0,0,0,0,1"});
        // The this-> is needed: within its own initializer the new name already hides the member
        // function.
        const kv::pages::ColourPanelRules &rules = this->rules();
        press_stop(5);
        ASSERT_TRUE(bar().stop_selected());
        QSignalSpy colours(page.get(), &light_effect_view::effect_color_code);
        picker().red_field()->setText(QStringLiteral("77"));
        // One edit of the red field must give exactly one report, though three channels make up
        // the colour.
        ASSERT_EQ(colours.size(), 1);
        EXPECT_EQ(colours.at(0).at(0).toInt(), t);
        // Where typed values don't reach the stop, its stored 40 has to survive the edit.
        EXPECT_EQ(bar().stops().r[5], rules.typedReachesStop ? 77 : 40);
        QTest::mouseClick(picker().swatch(2), Qt::LeftButton);
        EXPECT_EQ(bar().stops().g[5], 255);

        if (!choose(11))
            continue;
        auto *music = page->panel<light_music_view>(11);
        ASSERT_TRUE(music);
        // The click goes to the panel at the swatch's centre, not to the swatch itself, so the
        // panel's own handling has to pick slot 0.
        QTest::mouseClick(music, Qt::LeftButton, {}, music->swatch(0)->geometry().center());
        ASSERT_EQ(music->selected_slot(), 0);
        picker().red_field()->setText(QStringLiteral("66"));
        // Comparing two truth values checks both directions: 66 must arrive where the row allows
        // it and must not arrive elsewhere.
        EXPECT_EQ(music->colours().r[0] == 66, rules.typedReachesPanels);
        QTest::mouseClick(picker().swatch(8), Qt::LeftButton);
        EXPECT_EQ(music->colours().g[0], 120);
    }
}

TEST_F(ColourRowsTest, ADragFollowsThePointerOverTheRowsOfItsPage)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        open_user_pattern(t, two_stops(255, 255));
        // Splits the pages by their drag limit: 106 gives true and 406 gives false.
        const bool tall = rules().dragTop <= 200;
        bar().color_add_btn_function(); // stop 1
        click_stop(1);
        press_stop(1);
        QLabel *marker = bar().marker(1);
        ASSERT_TRUE(marker);
        // One pixel above the 406 limit. Pages with the 106 limit follow to stop 2, the others
        // leave the marker on stop 1.
        move(ColourStopBar::kStopX[2] + 3, 405);
        EXPECT_EQ(marker->x(), ColourStopBar::kStopX[tall ? 2 : 1]);
        move(ColourStopBar::kStopX[3] + 3, 200);
        EXPECT_EQ(marker->x(), ColourStopBar::kStopX[tall ? 3 : 1]);
        move(ColourStopBar::kStopX[3] + 3, 105);
        EXPECT_EQ(marker->x(), ColourStopBar::kStopX[tall ? 3 : 1]);
        // The limit itself counts as inside, so at y 406 the marker moves to stop 4 on both kinds
        // of page.
        move(ColourStopBar::kStopX[4] + 3, 406);
        EXPECT_EQ(marker->x(), ColourStopBar::kStopX[4]);
        release(ColourStopBar::kStopX[4] + 3, 406);
        // Releasing the marker stores the move: in the flags, stop 1 is free again and stop 4 is
        // used, beside the two ends.
        EXPECT_EQ(read_pattern(5).value(4), QStringLiteral("1,0,0,0,1,0,0,0,0,0,1"));
    }
}

// Entry 6 (pattern7.ini) is passed on under Static only where the row says
// so, and under Spiral Rainbow on every page that offers it.
TEST_F(ColourRowsTest, AChosenPatternIsPassedOnAsTheRowSays)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        // Two user patterns follow the five fixed ones, which makes entries 5 and 6 selectable.
        make_page(t, 2);
        const bool always = rules().passesAlways;
        // Attached after the page is built, so reports sent during construction don't enter the
        // recorded order.
        Reports sent(page.get());
        page->pattern_selector()->setCurrentIndex(6);
        // The bar loads the entry whether or not it is passed on. The values name the entry: 16 is
        // 10 + 6 and 26 is 20 + 6.
        EXPECT_EQ(bar().stops().r[0], 16);
        EXPECT_EQ(bar().stops().b[10], 26);
        const QStringList passed{"stops", "flags", "count 6"};
        EXPECT_EQ(sent.order, always ? passed : QStringList());
        // The remembered index moves only together with the report; a choice that is not passed on
        // leaves it at 0.
        EXPECT_EQ(page->remembered_pattern_index(), always ? 6 : 0);

        if (!choose(4))
            continue;
        sent.order.clear();
        // Entry 5 is taken because 6 was the last choice, and a combo box reports no change when
        // it is set to its current index.
        page->pattern_selector()->setCurrentIndex(5);
        EXPECT_EQ(sent.order, (QStringList{"stops", "flags", "count 5"}));
        EXPECT_EQ(sent.stops.last().r[0], 15);
    }
}

TEST_F(ColourRowsTest, TheCoverFollowsThePatternAsTheRowSays)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        // The lambda looks up the page on each call, so it stays valid when make_page replaces the
        // page between the scenarios.
        const auto covered = [this] { return picker().cover()->isVisibleTo(page.get()); };

        // The pattern effect chosen on a fixed pattern.
        make_page(t, 1);
        const kv::pages::ColourPanelRules &rules = this->rules();
        if (choose(4)) {
            EXPECT_EQ(covered(), rules.cover == CoverRule::EffectAndRow);
        }
        // The pattern row shown by the lighting page.
        make_page(t, 1);
        // The argument reads backwards: false brings the pattern row up. RowOnly pages lay the
        // cover here although they don't when the effect is chosen.
        page->set_pattern_show(false);
        EXPECT_EQ(covered(), rules.cover != CoverRule::None);
        // Cover and wheel move together; a laid cover must also disable the wheel behind it.
        EXPECT_EQ(picker().wheel_enabled(), !covered());
        // The first load, then a user pattern chosen.
        make_page(t, 1);
        page->light_effect_fist_load();
        EXPECT_EQ(covered(), rules.selectionLaysCover);
        page->pattern_selector()->setCurrentIndex(5);
        EXPECT_FALSE(covered());
        // Entry 4 is the last fixed pattern. Where selectionLaysCover is false, as in each row of
        // the table above, going back to it leaves the cover lifted.
        page->pattern_selector()->setCurrentIndex(4);
        EXPECT_EQ(covered(), rules.selectionLaysCover);
        // The lighting page lays and lifts it on every page.
        page->set_color_window(true);
        EXPECT_TRUE(covered());
        EXPECT_FALSE(picker().wheel_enabled());
        page->set_color_window(false);
        EXPECT_FALSE(covered());
    }
}

TEST_F(ColourRowsTest, OnlyTheThreeZonePadPaintsItsLowerBandDark)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        make_page(t);
        // grab renders the page into a pixmap without showing a window, so the painted colours can
        // be read directly.
        const QImage shot = page->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(500, 450)) == QColor(15, 15, 15), rules().darkBand);
        EXPECT_EQ(QColor(shot.pixel(594, 468)), QColor(255, 0, 0)); // the ring above it
    }
}

// Each page lists and adds the patterns of its own device's bound profile,
// whatever profile another device (the headset stand, say) is on or whether it
// is bound at all.
TEST_F(ColourRowsTest, EachPagesPatternsAreThoseOfItsOwnBoundProfile)
{
    const QString own = QStringLiteral("PROFILE 2");
    for (const QString &others : {QString(), QStringLiteral("PROFILE 1")}) {
        for (int t : kPageTypes) {
            SCOPED_TRACE(QStringLiteral("type %1, the other devices on \"%2\"").arg(t).arg(others).toStdString());
            // The file helpers below take no type argument, so the fixture's own type has to be
            // set before they are called.
            type = t;
            for (int i = 0; i < 5; ++i)
                write_pattern(i, two_stops(10 + i, 20 + i));   // PROFILE 1's
            const QString ownFolder = kv_store::root() + QLatin1Char('/') + readini::get_device_folder(t) +
                                      QStringLiteral("/PROFILE/") + own + QStringLiteral("/lightfile/pattern");
            readini store;
            // Seven patterns here against five in PROFILE 1 make the count tell which profile was
            // listed, and make pattern8 the next name to be added.
            for (int i = 0; i < 7; ++i)
                ASSERT_TRUE(store.writeini_light_pattern_file(i, kv::pages::pattern_map({}), own, t));
            for (int other = 0; other <= 20; ++other)
                session.set_profile_name(other, others);
            // Has to follow the loop above, which also binds this page's own type to the others'
            // profile.
            session.set_profile_name(t, own);
            session.set_shown_type(t);
            build_page();
            EXPECT_EQ(page->pattern_selector()->count(), 7);
            const QByteArray first = bytes(1);
            page->pattern_add_button()->click();
            EXPECT_TRUE(QFile::exists(ownFolder + QStringLiteral("/pattern8.ini")));
            EXPECT_FALSE(QFile::exists(file(6)));
            EXPECT_EQ(bytes(1), first);
            // Without this the second round for the same type would start from the added file and
            // count eight patterns instead of seven.
            QDir(ownFolder).removeRecursively();
        }
    }
}

} // namespace
} // namespace device_colour_test
