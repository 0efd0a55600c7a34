// The oldest keyboard's page on the older template: its list in the older
// numbering, the stop-bar backing in place of hiding, its own styles, the
// colour panel 300 px higher and its patterns under the data root.
#include "core/store_root.h"
#include "effect_view_fixture.h"

#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_arrow_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "lighting/pages/z7/light_effect_view_z7.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace effect_view_test {
namespace {

using kv::pages::light_effect_view_z7;

// The text opens a double quote that it does not close, because every style string below appends a
// file name and the closing quote itself. The paths stay quoted inside url( ), and dropping the
// quote here would unbalance all of them.
const QString kPicture = QStringLiteral("\"" KV_BIN_DIR "/Image/base/");

// Takes the first argument of each emission in the order they came, so a whole sequence such as -1
// then 0 can be compared at once. The spied signal must have at least one argument.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}

// Works on type 0 under a fixed profile name with five patterns already on disk. A test adds
// further patterns or changes the name and font first, then calls make_z7, so that the page finds
// them when it is built.
class Z7PageTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        savedZ7Profile = session.profile_name(0);
        session.set_profile_name(0, QStringLiteral("PROFILE 1"));
        session.set_shown_type(0);
        // Writes indices 0 to 4, with colour values rising by 10 from 0 to 40. Tests that add
        // patterns therefore start at index 5, and the counts they expect include these five.
        for (int i = 0; i < 5; ++i)
            write_z7_pattern(i, two_stops(10 * i, 0, 0, 0, 0, 10 * i));
    }
    void TearDown() override
    {
        // The page was built on the session, so it is destroyed first, while the session still
        // stands as the test left it. The profile name goes back before the base class tears down.
        z7.reset();
        session.set_profile_name(0, savedZ7Profile);
        EffectViewTest::TearDown();
    }
    // The profile name is spelled out here and must match the one set in SetUp. It does not follow
    // a test that later gives the session another name.
    QString z7_folder() const { return kv_store::root() + QStringLiteral("/PROFILE/PROFILE 1/lightfile/pattern"); }
    void write_z7_pattern(int index, const PatternText &t)
    {
        QMap<QString, QString> group{{"RColor", t.r}, {"GColor", t.g}, {"BColor", t.b}, {"VColor", t.v}, {"YValue", t.y}};
        readini store;
        // A failed ASSERT returns from this helper alone. The test is marked as failed, but its
        // body still runs on with the pattern absent.
        ASSERT_TRUE(store.writeini_light_pattern_file_in(z7_folder(), index, {{QStringLiteral("pattern"), group}}));
    }
    // The fixture owns the page and the caller gets a reference, which a second call would leave
    // dangling because it replaces the page. The size of 960 by 640 holds all the frames checked
    // below, the widest reaching x 930.
    light_effect_view_z7 &make_z7()
    {
        z7 = std::make_unique<light_effect_view_z7>(session);
        z7->resize(960, 640);
        z7->show();
        return *z7;
    }
    // isVisibleTo asks whether the backing would show if the page did, so the answer depends on
    // the hide and show calls made below the page and not on the state of the window.
    bool backing_shown() const { return z7->stop_backing()->isVisibleTo(z7.get()); }

    std::unique_ptr<light_effect_view_z7> z7;
    QString savedZ7Profile;
};

TEST_F(Z7PageTest, TheFrameLies300PxHigherWithTwelveRowsAndNoPicture)
{
    light_effect_view_z7 &page = make_z7();
    QComboBox *list = page.effect_list();
    ASSERT_TRUE(list);
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->itemText(i);
    // The texts are compared letter for letter, including the two spaces in "Sound  Control". The
    // order matters as much, since the other tests address effects by their row in this list.
    EXPECT_EQ(rows, (QStringList{"Static", "Pulse", "Wave", "Spiral Rainbow", "Spectrum Cycling", "Reactive", "Flow",
                                 "Ripple", "Randrop", "Snake Marquee", "Sound  Control", "System Temperature"}));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(shown_panels(page), QList<int>{0});
    EXPECT_EQ(page.picture(), nullptr);
    EXPECT_EQ(page.effect_panel(2), nullptr); // no Flash
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("LabelHomeViewBackgroundImge")), nullptr);

    struct Place {
        const char *what;
        QWidget *widget;
        QRect frame;
    };
    // geometry() is relative to the parent widget, so moving one of these into a displaced
    // container changes its numbers even if it looks the same on screen.
    const Place places[] = {
        {"list", list, {38, 33, 175, 23}},
        {"apply", page.apply_button(), {138, 293, 96, 22}},
        {"led reset", page.led_reset_button(), {253, 293, 96, 22}},
        {"static panel", page.panel_widget(0), {0, 58, 475, 220}},
        {"pattern caption", page.pattern_caption(), {524, 12, 80, 11}},
        {"pattern list", page.pattern_selector(), {524, 33, 148, 18}},
        {"pattern add", page.pattern_add_button(), {708, 32, 64, 22}},
        {"pattern del", page.pattern_del_button(), {791, 32, 64, 22}},
        {"stop caption", page.stop_bar()->caption(), {539, 73, 150, 13}},
        {"stop bar", page.stop_bar()->slider(), {529, 96, 392, 16}},
        {"add stop", page.stop_bar()->add_button(), {708, 133, 96, 22}},
        {"backing", page.stop_backing(), {520, 12, 410, 150}},
        {"wheel", page.picker()->wheel(), {524, 175, 140, 140}},
        {"red box", page.picker()->red_field(), {731, 190, 42, 21}},
        {"code box", page.picker()->code_field(), {722, 293, 96, 22}},
        {"cover", page.picker()->cover(), {490, 163, 440, 170}},
    };
    for (const Place &p : places) {
        // Stops the test before a missing widget is dereferenced on the next line, and names the
        // entry that was missing.
        ASSERT_TRUE(p.widget) << p.what;
        EXPECT_EQ(p.widget->geometry(), p.frame) << p.what;
        EXPECT_TRUE(p.widget->objectName().isEmpty()) << p.what << " " << qPrintable(p.widget->objectName());
    }
    // The backing spans x 520 to 930 and y 12 to 162, which takes in the pattern list, its buttons
    // and the stop bar. On Static, the first row, it is up from the start.
    EXPECT_TRUE(backing_shown());
}

TEST_F(Z7PageTest, ThePageStylesItsOwnWidgets)
{
    // At construction this font reaches the effect list alone among the styles compared here. The
    // captions and frame buttons start with Arial Unicode MS whatever the session says.
    session.set_font_family(QStringLiteral("Noto Sans"));
    light_effect_view_z7 &page = make_z7();
    const QString text = QStringLiteral("color:white;  font-family:Arial Unicode MS");
    EXPECT_EQ(page.styleSheet(), QStringLiteral("QWidget{background-color: rgb(15, 15, 15);}"));
    EXPECT_EQ(page.effect_list()->styleSheet(),
              QStringLiteral("background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family:Noto Sans;"));
    const QString frameButton = QStringLiteral("QPushButton {border-image: url(") + kPicture +
                                QStringLiteral("UI-Design-2016_Keyboard_out2_132_373.641.png\"); color:white; "
                                               "background:transparent; font-family:Arial Unicode MS; } "
                                               "QPushButton:pressed{ color:red;}");
    EXPECT_EQ(page.apply_button()->styleSheet(), frameButton);
    EXPECT_EQ(page.led_reset_button()->styleSheet(), frameButton);
    EXPECT_EQ(page.pattern_caption()->styleSheet(), text);
    EXPECT_EQ(page.pattern_add_button()->styleSheet(), page.button_style());
    EXPECT_EQ(page.stop_bar()->caption()->styleSheet(), text);
    EXPECT_EQ(page.stop_bar()->del_button()->styleSheet(), page.button_style());
    EXPECT_EQ(page.picker()->wheel()->styleSheet(),
              QStringLiteral("border-image: url(") + kPicture + QStringLiteral("palette.png\"); background:transparent;"));
    EXPECT_EQ(page.picker()->green_field()->styleSheet(), QStringLiteral("border-image: url(") + kPicture +
                                                                QStringLiteral("UI-Design-2016_Keyboard_out_295_1022.549.png\"); color:white"));
    EXPECT_EQ(page.picker()->code_caption()->styleSheet(), text);
    EXPECT_EQ(page.stop_backing()->styleSheet(), QStringLiteral("background-color : rgb(15,15,15);"));
    // Compares just the tail of the slider's style, from the handle picture onwards, so the
    // earlier part may change without failing here.
    EXPECT_TRUE(page.stop_bar()->slider()->styleSheet().endsWith(
        QStringLiteral("url(") + kPicture + QStringLiteral("bar_bright.png\"); width: 20px; height: 20px; margin: -10px -1px -15px -5px; top:15px;}")));
}

TEST_F(Z7PageTest, RowsReportTheOlderIdsAndTheBackingFollowsTheEffect)
{
    light_effect_view_z7 &page = make_z7();
    // The spy is attached after the page is built, so what construction emits is not counted.
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    struct Case {
        int row;
        int panel;
        bool backing;
    };
    // Rows and panel ids part after row 1, because id 2 has no panel: row 2 shows panel 3 and row
    // 11 shows panel 12. The signal carries the row. The backing is down for rows 2 and 3, the two
    // that use the colour stops. Row 0 comes last so that the checks after the loop start from it.
    for (const Case &c : {Case{2, 3, false}, Case{3, 4, false}, Case{4, 5, true}, Case{6, 7, true}, Case{11, 12, true},
                          Case{0, 0, true}}) {
        count.clear();
        page.effect_list()->setCurrentIndex(c.row);
        EXPECT_EQ(ints(count), QList<int>{c.row});
        EXPECT_EQ(shown_panels(page), QList<int>{c.panel}) << c.row;
        EXPECT_EQ(backing_shown(), c.backing) << c.row;
    }
    // A panel reports under its row's id.
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    // Row 0 is current here, so the 3 in the report comes from the panel itself and not from the
    // list's selection.
    page.panel<light_wave_view>(3)->set_speed_slider(1);
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(3, speed(1))}));

    QSignalSpy apply(&page, &light_effect_view::effect_apply_signals);
    QTest::mouseClick(page.apply_button(), Qt::LeftButton);
    EXPECT_EQ(ints(apply), QList<int>{0});
}

TEST_F(Z7PageTest, TheFlowZoneLiftsTheBackingOnlyForTheCustomisedZone)
{
    light_effect_view_z7 &page = make_z7();
    page.effect_list()->setCurrentIndex(6);
    ASSERT_TRUE(backing_shown());
    auto *flow = page.panel<light_arrow_view>(7);
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    QTest::mouseClick(flow->optionButton(1), Qt::LeftButton);
    EXPECT_FALSE(backing_shown());
    // A speed change inside the customised zone must leave the backing down. It is the choice of
    // zone that moves it, as the click on the first option then shows.
    flow->set_speed_slider(2);
    EXPECT_FALSE(backing_shown());
    QTest::mouseClick(flow->optionButton(0), Qt::LeftButton);
    EXPECT_TRUE(backing_shown());
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(7, mode(1)), on(7, speed(2)), on(7, mode(0))}));
}

TEST_F(Z7PageTest, RestoringTheCurrentRowEmitsNothingAndAnUnknownIdOnlyMinusOne)
{
    // The row is chosen before the spy exists, so asking for the same row again has to produce
    // silence, while row 9 produces exactly one report and shows panel 10.
    light_effect_view_z7 &page = make_z7();
    page.effect_list()->setCurrentIndex(2);
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    page.set_effect_control_count(2);
    EXPECT_TRUE(count.isEmpty());
    page.set_effect_control_count(9);
    EXPECT_EQ(ints(count), QList<int>{9});
    EXPECT_EQ(shown_panels(page), QList<int>{10});
    count.clear();
    // The list has rows 0 to 11, so 20 selects nothing. The page reports -1 and hides every panel
    // instead of keeping the last one.
    page.set_effect_control_count(20);
    EXPECT_EQ(ints(count), QList<int>{-1});
    EXPECT_EQ(shown_panels(page), QList<int>{});
}

TEST_F(Z7PageTest, ALanguageChangeRefillsTheListAndEndsOnStatic)
{
    session.set_font_family(QStringLiteral("Noto Sans"));
    light_effect_view_z7 &page = make_z7();
    page.effect_list()->setCurrentIndex(7);
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    page.change_language();
    // Emptying the list reports -1 and selecting the first row reports 0, so a listener sees both.
    // The row chosen before, 7, is not restored.
    EXPECT_EQ(ints(count), (QList<int>{-1, 0}));
    EXPECT_EQ(page.effect_list()->count(), 12);
    EXPECT_EQ(page.effect_list()->currentIndex(), 0);
    EXPECT_EQ(shown_panels(page), QList<int>{0});
    // Stops right after the opening brace because the two buttons differ from there on by a single
    // space. The font is now the session's, where construction had used the fixed one.
    const QString face = QStringLiteral("QPushButton {border-image: url(") + kPicture +
                         QStringLiteral("UI-Design-2016_Keyboard_out2_132_373.641.png\"); color:white; "
                                        "background:transparent; font-family:Noto Sans; } QPushButton:pressed{");
    EXPECT_EQ(page.apply_button()->styleSheet(), face + "color:red;}");
    EXPECT_EQ(page.led_reset_button()->styleSheet(), face + " color:red;}");
    EXPECT_EQ(page.stop_bar()->add_button()->styleSheet(), page.button_style());
    EXPECT_EQ(page.stop_bar()->del_button()->styleSheet(), page.button_style());
    EXPECT_EQ(page.effect_list()->styleSheet(),
              QStringLiteral("background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family:Noto Sans;"));
}

TEST_F(Z7PageTest, TheWheelLies300PxHigher)
{
    light_effect_view_z7 &page = make_z7();
    const QImage wheel(session.app_dir() + QStringLiteral("Image/base/palette.png"));
    ASSERT_FALSE(wheel.isNull());
    QSignalSpy code(&page, &light_effect_view::effect_color_code);
    // The wheel covers x 524 to 664 and y 175 to 315, and its border lines do not count as hits.
    // The first four points each lie on one border, and the last is well below the wheel.
    for (const QPoint miss : {QPoint(524, 200), QPoint(664, 200), QPoint(600, 175), QPoint(600, 315), QPoint(600, 500)}) {
        code.clear();
        QTest::mouseClick(&page, Qt::LeftButton, {}, miss);
        EXPECT_TRUE(code.isEmpty()) << miss.x() << "," << miss.y();
    }
    // One pixel inside both edges is the first point that hits. It reads picture pixel 525 - 524 =
    // 1, 176 - 175 = 1, so the picture is sampled without scaling.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(525, 176));
    ASSERT_FALSE(code.isEmpty());
    const QRgb px = wheel.pixel(1, 1);
    EXPECT_EQ(code.last(), (QList<QVariant>{0, qRed(px), qGreen(px), qBlue(px)}));
}

TEST_F(Z7PageTest, StopsSitAtY105AndTypingLeavesTheSelectedStop)
{
    write_z7_pattern(5, two_stops(100, 0, 0, 0, 0, 200));
    light_effect_view_z7 &page = make_z7();
    page.change_pattern_cpountb_by_socker(5);
    ColourStopBar &stops = *page.stop_bar();
    ASSERT_TRUE(stops.marker(0));
    EXPECT_EQ(stops.marker(0)->geometry(), QRect(524, 105, 11, 11));
    // The press window is 106..120.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(ColourStopBar::kStopX[10] + 3, 105));
    // Row 105 is the top row of the marker itself, yet it lies one above the press window, so the
    // click selects nothing. Row 120 is the last that does.
    EXPECT_FALSE(stops.stop_selected());
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(ColourStopBar::kStopX[10] + 3, 120));
    ASSERT_TRUE(stops.stop_selected());
    page.picker()->green_field()->setText(QStringLiteral("77"));
    // Text put into the field does not reach the stop, whose green stays 0. The colour call below
    // does reach it and stores its second value, 2, as green.
    EXPECT_EQ(stops.stops().g[10], 0);
    page.light_effect_color_label_effect_set_color(1, 2, 3);
    EXPECT_EQ(stops.stops().g[10], 2);
}

TEST_F(Z7PageTest, ThePatternsLieUnderTheDataRootAndTheFirstSixStay)
{
    write_z7_pattern(5, two_stops(100, 0, 0, 0, 0, 100));
    write_z7_pattern(6, two_stops(110, 0, 0, 0, 0, 110));
    light_effect_view_z7 &page = make_z7();
    // Five patterns from SetUp and the two written above give indices 0 to 6, which makes 7 the
    // first index to be refused.
    ASSERT_EQ(page.pattern_selector()->count(), 7);
    QSignalSpy chosen(&page, &light_effect_view::effect_r_base_layer_combo_count);
    // Every choice is reported and none covers the colour panel.
    page.change_pattern_cpountb_by_socker(2);
    EXPECT_EQ(ints(chosen), QList<int>{2});
    EXPECT_FALSE(page.picker()->cover()->isVisibleTo(&page));
    page.change_pattern_cpountb_by_socker(7); // past the entries: refused
    EXPECT_EQ(page.pattern_selector()->currentIndex(), 2);

    page.change_pattern_cpountb_by_socker(5);
    // Emits the button's released signal directly, so the delete handler runs without a mouse
    // event. Index 5 is the sixth pattern, kept in pattern6.ini, and is still protected.
    page.pattern_del_button()->released();
    EXPECT_EQ(page.pattern_selector()->count(), 7);
    EXPECT_TRUE(QFile::exists(z7_folder() + QStringLiteral("/pattern6.ini")));
    page.change_pattern_cpountb_by_socker(6);
    page.pattern_del_button()->released();
    EXPECT_EQ(page.pattern_selector()->count(), 6);
    EXPECT_FALSE(QFile::exists(z7_folder() + QStringLiteral("/pattern7.ini")));
    // Index 6 was the last entry, so after its removal the selection falls back to the new last
    // one.
    EXPECT_EQ(page.pattern_selector()->currentIndex(), 5);

    // The hub's show and hide of the pattern group lays and lifts the backing.
    page.set_pattern_show(false);
    // The argument tells whether the backing is up: false lifts it and uncovers the pattern group,
    // true lays it over the group again.
    EXPECT_FALSE(backing_shown());
    page.set_pattern_show(true);
    EXPECT_TRUE(backing_shown());
}

TEST_F(Z7PageTest, NoUsableProfileNameListsNothingAndWritesNothing)
{
    // The name is set before the page is built. The patterns from SetUp still lie under PROFILE 1,
    // so an empty list also shows that the page does not fall back to them. As a path part, ".."
    // would climb out of the profile folder, hence the two places checked at the end.
    session.set_profile_name(0, QStringLiteral(".."));
    light_effect_view_z7 &page = make_z7();
    EXPECT_EQ(page.pattern_selector()->count(), 0);
    page.pattern_add_button()->released();
    EXPECT_EQ(page.pattern_selector()->count(), 0);
    EXPECT_FALSE(QFile::exists(kv_store::root() + QStringLiteral("/PROFILE/pattern1.ini")));
    EXPECT_FALSE(QFile::exists(kv_store::root() + QStringLiteral("/pattern1.ini")));
}

} // namespace
} // namespace effect_view_test
