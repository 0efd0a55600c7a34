// The colour panel on the device pages: stops, the wheel, the fields, the
// styles drawn from the stops and the pattern list, each saved under the
// page's own folder.
#include "core/store_root.h"
#include "device_colour_fixture.h"
#include "tests/lighting/pages/common/colour_reports.h"

#include "lighting/pages/light_effect_color_label.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace device_colour_test {
namespace {

using kv_test::Colour;
using kv_test::reports;

// Collects the positions 0 to 10 whose used flag is set, in ascending order, so a test can compare
// the result with a plain list. A stop that holds a colour but is out of use does not appear.
QList<int> used_stops(const kv::effects::ColourStops &s)
{
    QList<int> used;
    for (int k = 0; k < 11; ++k) {
        if (s.used[k])
            used << k;
    }
    return used;
}

// Where each marker record stands, by stop position; -1 for a record without one.
QList<int> record_positions(ColourStopBar &bar)
{
    // The index in the returned list is the record number and the value is the stop, found by
    // looking the marker's x up in kStopX. An x that matches no stop gives the table's size, so a
    // marker left between two stops fails the comparison instead of passing as a neighbour.
    QList<int> at;
    for (int slot = 0; slot < ColourStopBar::kStops; ++slot) {
        QLabel *m = bar.marker(slot);
        at << (m ? int(std::find(ColourStopBar::kStopX.begin(), ColourStopBar::kStopX.end(), m->x()) -
                       ColourStopBar::kStopX.begin())
                 : -1);
    }
    return at;
}

// The gradient kRedGreenBlue must give: a stop k stands at k / 10, so stop 5 lands at 0.5. Stop 3
// is out of use and has no entry. The tests compare whole style sheets as text, so the spacing and
// the spellings "0.0" and "1" matter.
const QString kGradient = QStringLiteral("qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0.0 rgb(255,0,0), "
                                         "stop : 0.5 rgb(0,255,0), stop : 1 rgb(0,0,255)); ");

// Stops 0 red, 5 green, 10 blue in use; stop 3 holds a colour but is out of use.
const PatternText kRedGreenBlue{"255,0,0,7,0,0,0,0,0,0,0", "0,0,0,7,0,255,0,0,0,0,0", "0,0,0,7,0,0,0,0,0,0,255",
                                "255,0,0", "1,0,0,0,0,1,0,0,0,0,1"};

using ColourPanelTest = DeviceColourTest;

// Records are filled in the order the markers are made, not from left to right. Stops 0, 3 and 10
// load into records 0, 1 and 10; the added stop 1 then takes record 2, although it stands left of
// stop 3.
TEST_F(ColourPanelTest, AddTakesTheLowestFreeStopAndNextRecordAndSavesWithoutAReport)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        open_user_pattern(t, {"1,0,0,2,0,0,0,0,0,0,3", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0",
                              "1,0,0,1,0,0,0,0,0,0,1"});
        const QString groove = bar().slider()->styleSheet();
        // Both recorders are connected once the page has loaded its pattern, so whatever loading
        // reported is not counted and the empty lists below speak for the add alone.
        Reports sent(page.get());
        QSignalSpy colours(page.get(), &light_effect_view::effect_color_code);
        bar().color_add_btn_function();
        EXPECT_EQ(used_stops(bar().stops()), (QList<int>{0, 1, 3, 10}));
        EXPECT_EQ(record_positions(bar()), (QList<int>{0, 3, 1, -1, -1, -1, -1, -1, -1, -1, 10}));
        EXPECT_EQ(bar().marker(2)->styleSheet(), QStringLiteral("background-color:red; border:1px solid gray;"));
        // Entry 4 of a pattern read back is its list of used flags and entry 0 its reds. The added
        // stop is saved in use with red 255, and the colours of stops 0, 3 and 10 keep their
        // places.
        EXPECT_EQ(read_pattern(5).value(4), QStringLiteral("1,1,0,1,0,0,0,0,0,0,1"));
        EXPECT_EQ(read_pattern(5).value(0), QStringLiteral("1,255,0,2,0,0,0,0,0,0,3"));
        EXPECT_TRUE(sent.order.isEmpty());
        EXPECT_TRUE(colours.isEmpty());
        EXPECT_EQ(bar().slider()->styleSheet(), groove); // the groove shows it at its next rebuild
    }
}

TEST_F(ColourPanelTest, ElevenStopsTakeNoMore)
{
    open_user_pattern(16, {"1,2,3,4,5,6,7,8,9,10,11", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0",
                           "1,1,1,1,1,1,1,1,1,1,1"});
    // File numbers are one above the pattern index: pattern 5 is saved in pattern6.ini, the file
    // compared here and in the tests below.
    const QByteArray before = bytes(6);
    bar().color_add_btn_function();
    EXPECT_EQ(bytes(6), before);
    EXPECT_EQ(used_stops(bar().stops()).size(), 11);
}

TEST_F(ColourPanelTest, AMiddleStopDragsBetweenItsNeighboursAndDeletesOnce)
{
    for (int t : {16, 18}) {
        SCOPED_TRACE(t);
        // Stops 0, 2, 5, 8 and 10 are in use, so the one at 5 sits in record 2 with neighbours at
        // 2 and 8.
        open_user_pattern(t, {"9,0,1,0,0,50,0,0,2,0,3", "0,0,0,0,0,60,0,0,0,0,0", "0,0,0,0,0,70,0,0,0,0,0", "4,5,6",
                              "1,0,1,0,0,1,0,0,1,0,1"});
        // Pressed without a release: the moves below belong to one drag, which lasts until the
        // release at stop 6.
        press_stop(5);
        QLabel *marker = bar().marker(2);
        ASSERT_TRUE(marker);
        // The selected marker has a white border and the others a gray one.
        EXPECT_EQ(marker->styleSheet(), QStringLiteral("background-color:rgb(50,60,70); border:1px solid white"));
        EXPECT_EQ(bar().marker(1)->styleSheet(), QStringLiteral("background-color:rgb(1,0,0); border:1px solid gray;"));
        QList<int> reached;
        // The pointer passes every inner stop, and a stop counts only if the marker really
        // followed it there. The marker must stay one stop clear of its neighbours at 2 and 8,
        // which leaves 3 to 7.
        for (int k = 1; k <= 9; ++k) {
            move(ColourStopBar::kStopX[k] + 3, 410);
            const int at = record_positions(bar()).at(2);
            if (at == k)
                reached << k;
        }
        EXPECT_EQ(reached, (QList<int>{3, 4, 5, 6, 7}));

        // Moved from 5 to 6: the old place is saved as black and out of use.
        move(ColourStopBar::kStopX[6] + 3, 410);
        release(ColourStopBar::kStopX[6] + 3, 410);
        EXPECT_EQ(read_pattern(5).value(4), QStringLiteral("1,0,1,0,0,0,1,0,1,0,1"));
        // The red 50 has moved from place 5 to place 6 and place 5 is written as 0, while the
        // page's own copy still holds the 50 at stop 5.
        EXPECT_EQ(read_pattern(5).value(0), QStringLiteral("9,0,1,0,0,0,50,0,2,0,3"));
        EXPECT_EQ(read_pattern(5).value(3), QStringLiteral("4,5,6"));
        EXPECT_EQ(bar().stops().r[5], 50); // kept on the page, out of use

        // DEL saves without the stop and ends the selection; a second DEL does nothing.
        Reports sent(page.get());
        bar().color_del_btn_function();
        // Deferred deletes run only when their events are delivered, so they are sent here before
        // the state after DEL is checked.
        flush_deletes();
        EXPECT_EQ(read_pattern(5).value(4), QStringLiteral("1,0,1,0,0,0,0,0,1,0,1"));
        EXPECT_FALSE(bar().stop_selected());
        EXPECT_TRUE(sent.order.isEmpty());
        const QByteArray after = bytes(6);
        bar().color_del_btn_function();
        release(ColourStopBar::kStopX[6] + 3, 410);
        EXPECT_EQ(bytes(6), after);
        // A pick now changes only the current colour.
        page->light_effect_color_label_effect_set_color(0, 255, 0);
        // Stop 2 is still in use and was next to the deleted one; its green stays 0, which shows
        // that the selection did not pass on to a neighbour.
        EXPECT_EQ(bar().stops().g[2], 0);
        EXPECT_EQ(bytes(6), after);
    }
}

TEST_F(ColourPanelTest, TheWheelPicksThePressedPixelOfItsPicture)
{
    // The expected colours are read from the same picture in the program folder, so the test holds
    // no colour values of its own.
    const QImage wheel(session.app_dir() + QStringLiteral("Image/base/palette.png"));
    ASSERT_EQ(wheel.size(), QSize(140, 140));
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        make_page(t);
        QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
        const struct {
            QPoint at, pixel; // pixel (-1, -1): nothing picked
        } presses[] = {{{525, 476}, {1, 1}}, {{663, 614}, {139, 139}}, {{524, 500}, {-1, -1}}, {{600, 475}, {-1, -1}}};
        // The picture's pixel is the press less (524, 475): (525, 476) gives (1, 1) and (663, 614)
        // gives (139, 139). The last two presses fall on column 0 and row 0, which pick nothing.
        for (const auto &p : presses) {
            // Each press starts from the same colour, and the reports of setting it are cleared,
            // so an empty spy means that the press itself picked nothing.
            page->light_effect_color_label_effect_set_color(1, 2, 3);
            spy.clear();
            press(p.at.x(), p.at.y());
            release(p.at.x(), p.at.y());
            if (p.pixel.x() < 0) {
                EXPECT_TRUE(spy.isEmpty());
                continue;
            }
            const QRgb px = wheel.pixel(p.pixel);
            ASSERT_FALSE(spy.isEmpty());
            EXPECT_EQ(reports(spy).last(), (Colour{t, qRed(px), qGreen(px), qBlue(px)}));
            EXPECT_LE(spy.size(), 4);
        }
    }
    // A page of a session whose program folder lacks the picture picks nothing.
    session.set_folders(dir.path() + QStringLiteral("/nowhere/"), session.data_root());
    // The folder is changed before the page is built again. The press below would fall on pixel
    // (70, 70), the middle of the picture, so only the absent file can explain that nothing is
    // picked.
    make_page(type);
    QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
    press(594, 545);
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(ColourPanelTest, SwatchesFieldsAndTheCodeReportTheColourWithThePagesType)
{
    for (int t : kPageTypes) {
        SCOPED_TRACE(t);
        make_page(t);
        QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
        page->light_effect_color_label_effect_set_color(255, 0, 0);
        // The count of reports below depends on this start: green is 0 both in red and in the
        // swatch's blue, so it adds no report.
        EXPECT_EQ(picker().green_field()->text(), QStringLiteral("0"));

        spy.clear();
        QTest::mouseClick(picker().swatch(3), Qt::LeftButton);
        // From (255, 0, 0) the channels change one after the other: red falls to 0, then blue
        // rises to 255, and the finished colour is reported once more.
        EXPECT_EQ(reports(spy), (QList<Colour>{{t, 0, 0, 0}, {t, 0, 0, 255}, {t, 0, 0, 255}}));

        picker().code_field()->setText(QStringLiteral("F80"));
        spy.clear();
        QTest::keyClick(picker().code_field(), Qt::Key_Return);
        // A code of three digits has each digit doubled: F80 becomes ff8800, which is 255, 136, 0.
        EXPECT_EQ(reports(spy).last(), (Colour{t, 255, 136, 0}));
        EXPECT_EQ(picker().code_field()->text(), QStringLiteral("ff8800"));

        // Two digits per channel: the code names the colour it stands for.
        page->light_effect_color_label_effect_set_color(0, 15, 15);
        EXPECT_EQ(picker().code_field()->text(), QStringLiteral("000f0f"));
        spy.clear();
        QTest::keyClick(picker().code_field(), Qt::Key_Return);
        EXPECT_EQ(reports(spy).last(), (Colour{t, 0, 15, 15}));
        picker().code_field()->setText(QStringLiteral("ff00"));
        QTest::keyClick(picker().code_field(), Qt::Key_Return);
        // Four digits are neither a short nor a full code, and the colour reported is black.
        EXPECT_EQ(reports(spy).last(), (Colour{t, 0, 0, 0}));

        picker().red_field()->clear();
        // Cleared after the field is emptied, so only the typed digits count. Each key reports the
        // number so far, 1, 12 and 128, with green and blue still 0 from the black before.
        spy.clear();
        picker().red_field()->setFocus();
        QTest::keyClicks(picker().red_field(), QStringLiteral("128"));
        EXPECT_EQ(reports(spy), (QList<Colour>{{t, 1, 0, 0}, {t, 12, 0, 0}, {t, 128, 0, 0}}));
        EXPECT_EQ(picker().code_field()->text(), QStringLiteral("800000"));
    }
}

TEST_F(ColourPanelTest, TheStopsDrawTheBarTheListAndTheMapExactly)
{
    for (int t : {17, 20}) {
        SCOPED_TRACE(t);
        open_user_pattern(t, kRedGreenBlue);
        // The first rebuild names the handle under "Image/base/" on every page.
        EXPECT_EQ(bar().slider()->styleSheet(),
                  "QSlider::groove:horizontal {background:" + kGradient +
                      "height: 10px; margin: -5px 5px 0px 5px; left: 5px; right: 0px; top:-7px;} "
                      "QSlider::handle:horizontal {border-image: url(\"" + session.app_dir() +
                      "Image/base/bar_bright.png\"); width: 20px; height: 20px; margin: -10px -1px -15px -5px; "
                      "top:15px;}");
        EXPECT_EQ(page->pattern_selector()->styleSheet(),
                  "QComboBox{border: 1px solid gray;border-style: solid;background-color:" + kGradient +
                      "}QComboBox QAbstractItemView::item { min-height: 25px; min-width: 50px;}   "
                      "QComboBox::drop-down{border-color:white;}");
        // The entry in the open list is painted from a brush in the item's data, not from the
        // style sheet, so its gradient is checked separately.
        const QBrush entry = page->pattern_selector()->itemData(5, Qt::BackgroundRole).value<QBrush>();
        ASSERT_TRUE(entry.gradient());
        EXPECT_EQ(entry.gradient()->stops(),
                  (QGradientStops{{0.0, QColor(255, 0, 0)}, {0.5, QColor(0, 255, 0)}, {1.0, QColor(0, 0, 255)}}));

        const ini_group_map map = page->makeMapToProfile();
        ASSERT_EQ(map.keys(), QStringList{"pattern"});
        // Stop 3 is out of use, so its 7s leave the page as 0 in all three colour lists.
        const QMap<QString, QString> expected{{"RColor", "255,0,0,0,0,0,0,0,0,0,0"},
                                              {"GColor", "0,0,0,0,0,255,0,0,0,0,0"},
                                              {"BColor", "0,0,0,0,0,0,0,0,0,0,255"},
                                              {"VColor", "255,0,0"},
                                              {"YValue", "1,0,0,0,0,1,0,0,0,0,1"}};
        EXPECT_EQ(map.value("pattern"), expected);

        // The bar as drawn runs from red through green to blue.
        const QImage shot = bar().slider()->grab().toImage();
        // Gives the largest lead of one channel over the stronger of the other two, within columns
        // `from` up to but not including `to`. A pixel (200, 30, 20) scores 170 for red; white and
        // gray score 0, so the background cannot pass for a colour.
        auto strongest = [&shot](int from, int to, int channel) {
            int best = 0;
            for (int x = from; x < to; ++x) {
                for (int y = 0; y < shot.height(); ++y) {
                    const QColor c(shot.pixel(x, y));
                    const int v[3] = {c.red(), c.green(), c.blue()};
                    best = std::max(best, v[channel] - std::max(v[(channel + 1) % 3], v[(channel + 2) % 3]));
                }
            }
            return best;
        };
        const int w = shot.width();
        // For a width of 160 the samples are columns 0 to 19, 70 to 89 and 140 to 159. The limit
        // of 150 leaves room for the blending between stops.
        EXPECT_GT(strongest(0, w / 8, 0), 150);
        EXPECT_GT(strongest(w * 7 / 16, w * 9 / 16, 1), 150);
        EXPECT_GT(strongest(w - w / 8, w, 2), 150);
        EXPECT_LT(strongest(0, w / 8, 2), 50);
    }
}

TEST_F(ColourPanelTest, DeletingAPatternRenumbersTheFilesBehindIt)
{
    // Each pattern is written with colours of its own, so the byte comparisons can tell which file
    // moved where.
    make_page(9, 3); // eight items
    ASSERT_EQ(page->pattern_selector()->count(), 8);
    page->pattern_selector()->setCurrentIndex(5);
    press_stop(10);
    ASSERT_TRUE(bar().stop_selected());
    const QByteArray seventh = bytes(7);
    const QByteArray eighth = bytes(8);
    page->key_r_dle_insertcombo_function();
    // Index 5 was pattern6.ini: file 7 becomes 6, file 8 becomes 7, and number 8 is gone, so the
    // numbers stay without a gap.
    EXPECT_EQ(bytes(6), seventh);
    EXPECT_EQ(bytes(7), eighth);
    EXPECT_FALSE(QFile::exists(file(8)));
    EXPECT_EQ(page->pattern_selector()->count(), 7);
    // The last fixed pattern is now current, which is why the second delete below has no effect.
    EXPECT_EQ(page->pattern_selector()->currentIndex(), 4);
    EXPECT_FALSE(bar().stop_selected());

    // Fixed patterns stay.
    page->key_r_dle_insertcombo_function();
    EXPECT_EQ(page->pattern_selector()->count(), 7);
}

TEST_F(ColourPanelTest, AddAppendsBelowSixteenItemsOnly)
{
    make_page(4, 10); // fifteen items
    page->key_r_add_insertcombo_function();
    EXPECT_TRUE(QFile::exists(file(16)));
    EXPECT_EQ(page->pattern_selector()->count(), 16);
    EXPECT_EQ(page->pattern_selector()->currentIndex(), 15);
    // A new pattern starts with only its two end stops in use.
    EXPECT_EQ(read_pattern(15).value(4), QStringLiteral("1,0,0,0,0,0,0,0,0,0,1"));
    page->key_r_add_insertcombo_function();
    EXPECT_FALSE(QFile::exists(file(17)));
    EXPECT_EQ(page->pattern_selector()->count(), 16);
}

TEST_F(ColourPanelTest, LoadingAUserPatternBuildsItsMarkersInOrder)
{
    open_user_pattern(19, {"1,0,0,2,0,0,0,3,0,0,4", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0",
                           "1,0,0,1,0,0,0,1,0,0,1"});
    // Markers are removed by deferred deletion, so the queue is emptied before the records are
    // read. Stops 0, 3 and 7 fill records 0 to 2 from left to right, and stop 10 takes record 10.
    bar().re_clier_color(5);
    flush_deletes();
    EXPECT_EQ(record_positions(bar()), (QList<int>{0, 3, 7, -1, -1, -1, -1, -1, -1, -1, 10}));
    EXPECT_EQ(bar().marker(2)->styleSheet(), QStringLiteral("background-color:rgb(3,0,0); border:1px solid gray;"));
    EXPECT_TRUE(bar().add_button()->isVisibleTo(page.get()));

    // Index 4 is the last fixed pattern: it has no markers, and its add and delete buttons are
    // hidden.
    bar().re_clier_color(4);
    flush_deletes();
    EXPECT_EQ(record_positions(bar()), (QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(bar().add_button()->isVisibleTo(page.get()));
    EXPECT_FALSE(bar().del_button()->isVisibleTo(page.get()));
}

TEST_F(ColourPanelTest, ShortListsLoadAsZerosAndStrayFilesAreNoPatterns)
{
    use_type(3);
    // Only the first entries are given and the green list is empty; places without an entry read
    // as 0.
    write_pattern(5, {"200,5", "", "1", "4", "1,1"});
    QDir().mkpath(folder() + QStringLiteral("/pattern9.ini"));
    for (const char *name : {"notes.txt", "pattern.ini", "pattern0.ini", "pattern6.ini.bak"}) {
        QFile stray(folder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    }
    // The page is built after the stray names exist, so its list has to pass them over: five fixed
    // patterns and one user pattern make six.
    build_page();
    EXPECT_EQ(page->pattern_selector()->count(), 6);

    Reports sent(page.get());
    choose(4);
    page->pattern_selector()->setCurrentIndex(5);
    // The flags "1,1" cover stops 0 and 1 only; stop 10 is in use all the same, with the black of
    // its absent colour.
    EXPECT_EQ(used_stops(bar().stops()), (QList<int>{0, 1, 10}));
    EXPECT_EQ(bar().stops().r[0], 200);
    EXPECT_EQ(bar().stops().r[1], 5);
    EXPECT_EQ(bar().stops().r[10], 0);
    EXPECT_EQ(bar().stops().b[0], 1);
    EXPECT_EQ(page->vcolor(), (std::array<int, 3>{4, 0, 0}));
    // Choosing the effect may report as well, so only the last three reports are compared.
    EXPECT_EQ(sent.order.mid(sent.order.size() - 3), (QStringList{"stops", "flags", "count 5"}));

    // No file below number 1.
    EXPECT_FALSE(page->pattern_folder().write(-1, {}));
    // Index -1 would be file number 0, a name that exists here as an empty stray, so a write that
    // got through would show in its size.
    EXPECT_EQ(QFile(file(0)).size(), 0); // the stray pattern0.ini stays as it was
}

} // namespace
} // namespace device_colour_test
