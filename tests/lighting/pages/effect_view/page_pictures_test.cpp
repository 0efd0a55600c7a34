// The keyboard pages under the program's style sheet and pictures. Set
// KV_SCREENSHOT_DIR to keep a picture of each page there.
#include "core/store_root.h"
#include "effect_view_fixture.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"
#include "lighting/pages/z7/light_effect_view_z7.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QResource>

#include <functional>
#include <memory>

namespace effect_view_test {
namespace {

// Draws real lighting pages inside one 960 x 640 window and checks pixels of the grabbed picture.
// SetUp registers the resource file and styles the window first, so a page that a test then builds
// as its child takes on that style. A test picks an effect or a pattern, takes a picture with
// shot(), and either reads single pixels or lets coloured() count the strongly coloured ones in an
// area. The expected positions are fixed pixels, so moving a control on a page means changing them
// here too.
class PagePicturesTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        // Registered before the style sheet is applied, so that pictures the sheet names by a
        // resource path can be found.
        ASSERT_TRUE(QResource::registerResource(session.app_dir() + QStringLiteral("quelmar.rcc")));
        QFile qss(session.app_dir() + QStringLiteral("quel_qss.qss"));
        ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
        // Set on the window and not on the application: child pages inherit it, while other tests
        // in the same run stay unstyled.
        window.setStyleSheet(QString::fromUtf8(qss.readAll()));
        window.resize(960, 640);
        window.setAutoFillBackground(true);
        QPalette dark = window.palette();
        // A near-black grey has saturation 0, so bare window background adds nothing to the counts
        // of coloured().
        dark.setColor(QPalette::Window, QColor(12, 12, 12));
        window.setPalette(dark);
        session.set_profile_name(1, QStringLiteral("PROFILE 1"));
    }
    void TearDown() override
    {
        // Needs the same path as in SetUp, because Qt finds the registration to drop by its file
        // name.
        QResource::unregisterResource(session.app_dir() + QStringLiteral("quelmar.rcc"));
        EffectViewTest::TearDown();
    }
    // The picture is returned whether or not it is also saved. The result of save() is not
    // checked, and save() creates no folder, so the one named by the variable has to exist
    // already.
    QImage shot(const char *name)
    {
        const QImage image = window.grab().toImage();
        const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }
    // Pixels of strong colour (the wheel, the gradients) in an area.
    static int coloured(const QImage &image, const QRect &area)
    {
        // Saturation runs from 0 for greys to 255 for pure colours; the limit of 120 leaves out
        // greys and pale tints.
        int n = 0;
        // Both bounds are inclusive because QRect::bottom() is top + height - 1: an area at y 480
        // with height 128 ends at 607.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += QColor(image.pixel(x, y)).hsvSaturation() > 120 ? 1 : 0;
        return n;
    }
    // As a fixture member it outlives the pages that tests hold locally. A page is thus destroyed
    // first and leaves its parent, and the window does not delete it a second time.
    QWidget window;
};

TEST_F(PagePicturesTest, TheCalderPageShowsTheWheelAndAUserPatternsGradient)
{
    // The texts are red, green, blue, VColor and the used flags, with one number per stop in the
    // colour and flag rows. Here stop 0 is red, stop 5 green and stop 10 blue, and only those
    // three are flagged as used.
    write_pattern(5, {"255,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,255,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,255", "0,0,0",
                      "1,0,0,0,0,1,0,0,0,0,1"});
    kv::pages::light_effect_view_CalderKeyboard page(session, &window);
    window.show();
    page.set_effect_control_count(3);
    page.change_pattern_cpountb_by_socker(5);
    const QImage image = shot("calder_keyboard_page");
    // The area holds 128 x 128 = 16384 pixels, and a full disc in it about 12900, so 8000 leaves
    // room for soft edges but not for a missing wheel.
    EXPECT_GT(coloured(image, QRect(530, 480, 128, 128)), 8000); // the wheel
    EXPECT_EQ(QColor(image.pixel(594, 468)), QColor(255, 0, 0));  // the ring of the current colour
    // The area has 360 x 8 = 2880 pixels. Blends of red with green and of green with blue keep one
    // channel at 0, so they stay fully saturated along the whole bar.
    EXPECT_GT(coloured(image, QRect(540, 398, 360, 8)), 1500);   // the stop bar's gradient
    // Three markers: red, green, blue.
    EXPECT_EQ(QColor(image.pixel(529, 410)), QColor(255, 0, 0));
    // The samples are marker centres: a marker is 11 pixels square, so one whose corner is at
    // (718, 405) has its centre at (723, 410).
    EXPECT_EQ(QColor(image.pixel(723, 410)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(image.pixel(917, 410)), QColor(0, 0, 255));
}

TEST_F(PagePicturesTest, TheTarsisPageWithThePopupOpen)
{
    kv::pages::light_effect_view_tarsis page(session, &window);
    window.show();
    page.set_effect_control_count(0);
    QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
    const QImage image = shot("tarsis_keyboard_page");
    EXPECT_TRUE(page.effect_popup()->isVisible());
    // The popup lies over the panel and the wheel, painted in its own grey.
    EXPECT_LT(coloured(image, QRect(530, 480, 70, 70)), 100);
    EXPECT_EQ(QColor(image.pixel(60, 590)), QColor(50, 50, 50));
    // A click elsewhere on the page closes the popup. The strong count that follows shows that the
    // low count before came from the popup covering the wheel, not from a wheel that was never
    // drawn.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_GT(coloured(shot("tarsis_keyboard_page_closed"), QRect(530, 480, 128, 128)), 8000);
}

TEST_F(PagePicturesTest, TheListPagesShowTheirListAndPanels)
{
    // One row per page: the picture's name, a factory whose result the caller owns, and the y
    // expected for effect panel 3.
    struct Page {
        const char *name;
        std::function<light_effect_view *(const kv::Session &, QWidget *)> make;
        int panelY;
    };
    const Page pages[] = {
        {"tarsisgt_page", [](const kv::Session &s, QWidget *w) { return new kv::pages::light_effect_view_tarsisgt(s, w); }, 358},
        {"tarsismouse_page", [](const kv::Session &s, QWidget *w) { return new kv::pages::light_effect_view_tarsismouse(s, w); }, 442},
        {"moravel_mouse_page", [](const kv::Session &s, QWidget *w) { return new kv::pages::light_effect_view_MoravelMouse(s, w); }, 442},
        {"calder_mouse_wifi_page", [](const kv::Session &s, QWidget *w) { return new kv::pages::light_effect_view_CalderMouseWIFI(s, w); }, 442},
    };
    for (const Page &p : pages) {
        // All the types used by the table get a name on each pass, before the page is built, so a
        // row need not say which type its page reads.
        for (int type : {5, 6, 13, 14})
            session.set_profile_name(type, QStringLiteral("PROFILE 1"));
        // Owned here although the window is its parent: the page goes at the end of the pass, so
        // the next one is not drawn together with it.
        std::unique_ptr<light_effect_view> page(p.make(session, &window));
        window.show();
        // From the second pass on the window is already visible, and Qt leaves a child added to a
        // visible parent hidden until it is shown itself.
        page->show();
        page->set_effect_control_count(3);
        const QImage image = shot(p.name);
        EXPECT_GT(coloured(image, QRect(530, 480, 128, 128)), 8000) << p.name;
        EXPECT_EQ(page->effect_panel(3)->y(), p.panelY);
        EXPECT_EQ(page->effect_list()->currentText(), QStringLiteral("Wave"));
    }
}

TEST_F(PagePicturesTest, TheOldestKeyboardsPageWithAUserPattern)
{
    // The name of type 0 is changed for this test only and put back at the end.
    const QString saved = session.profile_name(0);
    session.set_profile_name(0, QStringLiteral("PROFILE 1"));
    session.set_shown_type(0);
    const QString folder = kv_store::root() + QStringLiteral("/PROFILE/PROFILE 1/lightfile/pattern");
    readini store;
    // The file index counts from 0, so the last pass writes index 5, the user pattern chosen
    // below. All six files get the same three-colour content.
    for (int i = 0; i < 6; ++i) {
        const QMap<QString, QString> group{{"RColor", "255,0,0,0,0,0,0,0,0,0,0"},
                                           {"GColor", "0,0,0,0,0,255,0,0,0,0,0"},
                                           {"BColor", "0,0,0,0,0,0,0,0,0,0,255"},
                                           {"VColor", "0,0,0"},
                                           {"YValue", "1,0,0,0,0,1,0,0,0,0,1"}};
        ASSERT_TRUE(store.writeini_light_pattern_file_in(folder, i, {{QStringLiteral("pattern"), group}}));
    }
    kv::pages::light_effect_view_z7 page(session, &window);
    page.resize(960, 640);
    window.show();
    page.effect_list()->setCurrentIndex(2);
    page.change_pattern_cpountb_by_socker(5);
    const QImage image = shot("z7_page");
    EXPECT_GT(coloured(image, QRect(530, 180, 128, 128)), 8000); // the wheel, 300 px higher
    EXPECT_EQ(QColor(image.pixel(594, 168)), QColor(255, 0, 0)); // its ring
    EXPECT_GT(coloured(image, QRect(540, 98, 360, 8)), 1500);   // the stop bar's gradient
    EXPECT_EQ(QColor(image.pixel(529, 110)), QColor(255, 0, 0)); // the three markers
    EXPECT_EQ(QColor(image.pixel(723, 110)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(image.pixel(917, 110)), QColor(0, 0, 255));
    // The window behind is (12, 12, 12), so a value of 15 shows that the page painted this spot
    // itself.
    EXPECT_EQ(QColor(image.pixel(300, 620)), QColor(15, 15, 15)); // its own background
    session.set_profile_name(0, saved);
}

} // namespace
} // namespace effect_view_test
