// The colour picker: swatches, fields, the colour code, the wheel and the cover.
#include "core/store_root.h"
#include "effect_view_fixture.h"
#include "tests/lighting/pages/common/colour_reports.h"

#include "lighting/pages/light_effect_color_label.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace effect_view_test {
namespace {

using kv_test::Colour;
using kv_test::reports;

// The texts are compared as they stand in the boxes, not as numbers, so "000" and "0" count as
// different. The order is red, green, blue, code.
QStringList fields(kv::pages::ColourPicker &p)
{
    return {p.red_field()->text(), p.green_field()->text(), p.blue_field()->text(), p.code_field()->text()};
}

using PickerTest = EffectViewTest;

// A swatch writes red, green and blue in turn, and each field whose text really changes reports
// the colour as it is at that moment. One closing report follows, so the number of reports depends
// on what the fields held before the click.
TEST_F(PickerTest, SwatchesReportOncePerChangedFieldAndOnceMore)
{
    make_page();
    EXPECT_EQ(fields(picker()), (QStringList{"255", "000", "000", "ff0000"}));
    QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
    QTest::mouseClick(picker().swatch(1), Qt::LeftButton);
    // The colour is red before and after, yet there are three reports: the text "000" turns into
    // "0" in green and in blue, which makes two, and the closing one is the third. Red stays "255"
    // and adds none.
    EXPECT_EQ(reports(spy), (QList<Colour>{{12, 255, 0, 0}, {12, 255, 0, 0}, {12, 255, 0, 0}}));
    EXPECT_EQ(fields(picker()), (QStringList{"255", "0", "0", "ff0000"}));

    spy.clear();
    QTest::mouseClick(picker().swatch(8), Qt::LeftButton);
    // From 255, 0, 0 to 255, 120, 0 just the green text changes: one report for it and the closing
    // one.
    EXPECT_EQ(reports(spy), (QList<Colour>{{12, 255, 120, 0}, {12, 255, 120, 0}}));
    EXPECT_EQ(fields(picker()), (QStringList{"255", "120", "0", "ff7800"}));

    // A partial colour goes out while the fields are set one by one.
    spy.clear();
    QTest::mouseClick(picker().swatch(3), Qt::LeftButton);
    // From 255, 120, 0 to 0, 0, 255 all three fields change. Red drops first and gives 0, 120, 0,
    // then green gives 0, 0, 0, then blue gives the final colour, which is repeated at the close.
    // A listener must therefore take the last report as the chosen colour.
    EXPECT_EQ(reports(spy), (QList<Colour>{{12, 0, 120, 0}, {12, 0, 0, 0}, {12, 0, 0, 255}, {12, 0, 0, 255}}));
}

TEST_F(PickerTest, TypingInAFieldReportsEveryStep)
{
    make_page();
    QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
    picker().red_field()->setFocus();
    picker().red_field()->clear();
    QTest::keyClicks(picker().red_field(), QStringLiteral("128"));
    // The cleared field counts as 0 and reports at once; the digits then give 1, 12 and 128. Green
    // and blue still hold "000", which reads as 0.
    EXPECT_EQ(reports(spy), (QList<Colour>{{12, 0, 0, 0}, {12, 1, 0, 0}, {12, 12, 0, 0}, {12, 128, 0, 0}}));
    EXPECT_EQ(picker().code_field()->text(), QStringLiteral("800000"));

    // Three digits above 255 stand in the field and count as 255.
    picker().green_field()->setText(QStringLiteral("999"));
    // Setting the text from code reports just as typing does. The limit shows in the report and in
    // the code, where green becomes ff.
    EXPECT_EQ(reports(spy).last(), (Colour{12, 128, 255, 0}));
    EXPECT_EQ(picker().code_field()->text(), QStringLiteral("80ff00"));
}

TEST_F(PickerTest, TheColourCodeTakesThreeOrSixHexDigitsAndAnythingElseIsBlack)
{
    struct Case {
        const char *code;
        Colour colour;
        const char *shown;
    };
    // Three digits are each doubled: f80 becomes ff, 88, 00, that is 255, 136, 0. Upper case is
    // accepted and shown again in lower case. "12345" has the wrong length, and "0x1" has three
    // characters but x is no hex digit, so both end as black.
    const Case cases[] = {
        {"00ff80", {12, 0, 255, 128}, "00ff80"}, {"f80", {12, 255, 136, 0}, "ff8800"},
        {"A0B0C0", {12, 160, 176, 192}, "a0b0c0"}, {"12345", {12, 0, 0, 0}, "000000"},
        {"xyz", {12, 0, 0, 0}, "000000"},        {"0x1", {12, 0, 0, 0}, "000000"},
        {"", {12, 0, 0, 0}, "000000"},
    };
    make_page();
    for (const Case &c : cases) {
        // Each case starts from a colour that none of them expects, so a result left over from the
        // case before cannot pass. It is set before the spy exists, which keeps its own reports
        // out of the count.
        page->light_effect_color_label_effect_set_color(9, 9, 9);
        QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
        picker().code_field()->setText(QLatin1String(c.code));
        QTest::keyClick(picker().code_field(), Qt::Key_Return);
        ASSERT_FALSE(spy.isEmpty()) << c.code;
        // The last report is compared, since partial colours may go out while the fields are being
        // filled.
        EXPECT_EQ(reports(spy).last(), c.colour) << c.code;
        EXPECT_EQ(picker().code_field()->text(), QLatin1String(c.shown)) << c.code;
    }
    picker().code_field()->setText(QStringLiteral("00ff80"));
    QTest::keyClick(picker().code_field(), Qt::Key_Return);
    // The code also fills the three number fields, in decimal and without leading zeros.
    EXPECT_EQ(fields(picker()), (QStringList{"0", "255", "128", "00ff80"}));
}

// A page point maps to a picture pixel by taking away (524, 475): the press at (594, 545) reads
// pixel (70, 70).
TEST_F(PickerTest, TheWheelReadsItsPictureAtThePressedPixel)
{
    make_page();
    const QImage wheel(session.app_dir() + QStringLiteral("Image/base/palette.png"));
    ASSERT_EQ(wheel.size(), QSize(140, 140));
    EXPECT_EQ(qAlpha(wheel.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(wheel.pixel(70, 70)), 255);

    QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
    struct Press {
        QPoint at;
        QPoint pixel; // (-1, -1): no wheel press
    };
    // The pickable pixels run from 1 to 139 both ways. (525, 476) is pixel (1, 1) and (663, 614)
    // is (139, 139). A press at x 524 or y 475 would be pixel 0, and one at x 664 or y 615 would
    // be pixel 140, past the picture's edge; these four must report nothing.
    const Press presses[] = {{{525, 476}, {1, 1}},   {{663, 614}, {139, 139}}, {{594, 545}, {70, 70}},
                             {{524, 500}, {-1, -1}}, {{664, 500}, {-1, -1}},   {{600, 475}, {-1, -1}},
                             {{600, 615}, {-1, -1}}};
    for (const Press &p : presses) {
        page->light_effect_color_label_effect_set_color(1, 2, 3);
        // Cleared after the starting colour is set, so that whatever is left in the spy comes from
        // the press.
        spy.clear();
        QTest::mouseClick(page.get(), Qt::LeftButton, {}, p.at);
        if (p.pixel.x() < 0) {
            EXPECT_TRUE(spy.isEmpty()) << p.at.x() << "," << p.at.y();
            continue;
        }
        const QRgb px = wheel.pixel(p.pixel);
        ASSERT_FALSE(spy.isEmpty());
        EXPECT_EQ(reports(spy).last(), (Colour{12, qRed(px), qGreen(px), qBlue(px)})) << p.at.x() << "," << p.at.y();
    }
    // The transparent corner still carries a colour, and it is what was picked.
    EXPECT_NE(wheel.pixel(1, 1) & 0xffffff, 0u);

    // A page of a session whose program folder lacks the picture picks nothing.
    session.set_folders(dir.path() + QStringLiteral("/nowhere/"), session.data_root());
    // The page is made after the folder has changed, so it has the folder without the picture from
    // its beginning.
    make_page();
    QSignalSpy lost(page.get(), &light_effect_view::effect_color_code);
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(594, 545));
    EXPECT_TRUE(lost.isEmpty());
}

// Two windows' pages, each on a session of its own: each reads the wheel's
// picture under its own session's program folder.
TEST_F(PickerTest, EachWindowsPageReadsTheWheelUnderItsOwnSessionsFolder)
{
    kv::Session elsewhere;
    elsewhere.set_folders(dir.path() + QStringLiteral("/nowhere/"), elsewhere.data_root());
    // If giving one session a folder also moved the other's, both pages would look in the same
    // place and the comparison would say nothing, so the test is skipped instead of failing.
    if (session.app_dir() == elsewhere.app_dir())
        GTEST_SKIP() << "the sessions still share one program folder";
    HostPage here(session);
    HostPage there(elsewhere);
    for (HostPage *page : {&here, &there}) {
        page->show();
        page->light_effect_color_label_effect_set_color(1, 2, 3);
    }
    QSignalSpy herePicked(&here, &light_effect_view::effect_color_code);
    QSignalSpy therePicked(&there, &light_effect_view::effect_color_code);
    // Both pages exist before either is pressed. A picture or path shared between them would make
    // them answer alike, while here one must pick and the other must not.
    QTest::mouseClick(&here, Qt::LeftButton, {}, QPoint(594, 545));
    QTest::mouseClick(&there, Qt::LeftButton, {}, QPoint(594, 545));
    const QRgb px = QImage(session.app_dir() + QStringLiteral("Image/base/palette.png")).pixel(70, 70);
    ASSERT_FALSE(herePicked.isEmpty());
    EXPECT_EQ(reports(herePicked).last(), (Colour{kType, qRed(px), qGreen(px), qBlue(px)}));
    EXPECT_TRUE(therePicked.isEmpty());
}

TEST_F(PickerTest, TheCoverBlocksTheWheelFieldsAndSwatches)
{
    make_page();
    // The clicks below go to the native window, which has to be on screen to receive them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->set_color_window(true);
    EXPECT_TRUE(picker().cover()->isVisible());
    QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
    for (QWidget *w : {static_cast<QWidget *>(picker().swatch(1)), static_cast<QWidget *>(picker().swatch(10)),
                       static_cast<QWidget *>(picker().red_field()), static_cast<QWidget *>(picker().code_field()),
                       static_cast<QWidget *>(picker().wheel())}) {
        // geometry() is in the parent's coordinates and childAt() takes the page's, so the same
        // point serves both as long as these widgets sit directly on the page.
        const QPoint centre = w->geometry().center();
        EXPECT_EQ(page->childAt(centre), picker().cover());
        // The click goes through the window so that Qt itself finds the widget under the pointer.
        // Sent straight to the swatch or field, it would bypass the cover and prove nothing.
        QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, page->mapTo(page->window(), centre));
    }
    EXPECT_TRUE(spy.isEmpty());
    // The stop bar stays free.
    page->set_pattern_on_off(false);
    // childAt() passes over hidden children, so this holds just when the slider is showing and the
    // cover does not lie over it.
    EXPECT_EQ(page->childAt(QPoint(700, 400)), page->stop_bar()->slider());

    page->set_color_window(false);
    EXPECT_EQ(page->childAt(picker().swatch(1)->geometry().center()), picker().swatch(1));
    QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, picker().swatch(1)->geometry().center());
    // Three reports, as for a first click on this swatch: green and blue still held "000", so the
    // clicks on the cover changed no field.
    EXPECT_EQ(spy.size(), 3);
}

// The colour of a chosen effect's setting is reported once and shown in the
// fields and the code: what the panel shows is what APPLY sends.
TEST_F(PickerTest, ChangeColorInitReportsAndShowsTheColourInTheFields)
{
    make_page();
    QSignalSpy spy(page.get(), &light_effect_view::effect_color_code);
    page->change_color_init(0, 0, 255);
    // All three field texts change here, yet one report goes out and no partial colour, unlike a
    // click on a swatch.
    EXPECT_EQ(reports(spy), (QList<Colour>{{12, 0, 0, 255}}));
    EXPECT_EQ(fields(picker()), (QStringList{"0", "0", "255", "0000ff"}));
    // The fields must still report by themselves afterwards; a single edit of blue keeps the red
    // and green just set.
    picker().blue_field()->setText(QStringLiteral("7"));
    EXPECT_EQ(reports(spy).last(), (Colour{12, 0, 0, 7}));
}

} // namespace
} // namespace effect_view_test

namespace effect_view_test {
namespace {

// The wheel's centre is at (594, 545) on the page and its picture reaches 70 pixels from there.
// Both sampled points lie 77 pixels out, one above and one to the left, so they hit the ring and
// not the wheel.
TEST_F(PickerTest, TheRingAroundTheWheelShowsTheCurrentColour)
{
    make_page();
    page->change_color_init(0, 0, 255);
    const QImage shot = page->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(594, 468)), QColor(0, 0, 255)); // top of the ring
    EXPECT_EQ(QColor(shot.pixel(517, 545)), QColor(0, 0, 255)); // its left side
    // The second way of setting a colour must repaint the ring too.
    page->light_effect_color_label_effect_set_color(0, 255, 0);
    EXPECT_EQ(QColor(page->grab().toImage().pixel(594, 468)), QColor(0, 255, 0));
}

TEST_F(PickerTest, ALanguageChangeSetsTheTextsAgainAndDelStopTakesTheButtonFace)
{
    make_page();
    // Taken before the language change, so that the check below can tell that ADD keeps its look
    // while DEL STOP gets a new one.
    const QString addLook = page->stop_bar()->add_button()->styleSheet();
    page->change_colour_panel_language();
    const QString face = QStringLiteral("\"" KV_BIN_DIR "/Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png\"");
    // The style sheet is compared as exact text, spacing included. The same picture serves the
    // normal and the pressed state; what differs is the text colour, white or red.
    EXPECT_EQ(page->stop_bar()->del_button()->styleSheet(),
              "QPushButton{border-image: url(" + face + ");font-family:Arial Unicode MS; color:white;}"
              "QPushButton:pressed{border-image: url(" + face + ");font-family:Arial Unicode MS; color:red;}");
    EXPECT_EQ(page->stop_bar()->add_button()->styleSheet(), addLook);
    EXPECT_EQ(page->stop_bar()->caption()->text(), QStringLiteral("STOPS CONTROL"));
    EXPECT_EQ(page->stop_bar()->del_button()->text(), QStringLiteral("DEL STOP"));
    EXPECT_EQ(picker().code_caption()->text(), QStringLiteral("COLOR CODE :"));
}

} // namespace
} // namespace effect_view_test
