// Every sub-page drawn with the program's style sheet: dark page, white titles,
// lists that show their first item. The pictures land in KV_SCREENSHOT_DIR when
// it is set.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QResource>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "keys/assign/home_gameing_view.h"
#include "keys/assign/home_launch_application_view.h"
#include "keys/assign/home_macro_view.h"
#include "keys/assign/home_media_view.h"
#include "keys/assign/home_mouse_view.h"
#include "keys/assign/home_os_hotkey_view.h"
#include "keys/assign/home_signle_view.h"

namespace {

// Builds the key-assignment sub-pages from a table of named factories and judges how they are
// drawn by counting pixels in grabbed images. Each factory returns a new widget that the calling
// test must own: the first test holds it in a unique_ptr, the second gives it a parent. The style
// sheet is set on the whole application, so each test clears it again at its end. The last test
// uses no sub-page, only a bare label carrying the panel's object name.
struct Screen {
    const char *name;
    std::function<QWidget *()> make;
};

// An unreadable file gives an empty string, so the caller goes on unstyled and no failure is
// reported here.
QString read_style_sheet()
{
    QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/quel_qss.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The difference from 15 must stay below 4, so each channel may be 12 to 18: (18, 18, 18) counts,
// (19, 15, 15) does not.
bool is_page_background(QRgb pixel)
{
    return qAbs(qRed(pixel) - 15) < 4 && qAbs(qGreen(pixel) - 15) < 4 && qAbs(qBlue(pixel) - 15) < 4;
}

// A grey value of 151 or more counts, so the brighter part of a letter's smoothed edge is counted
// along with its white core.
bool is_light(QRgb pixel)
{
    return qGray(pixel) > 150;
}

// The sub-pages, made on the window's session.
std::vector<Screen> sub_pages(const kv::Session &session)
{
    // Each lambda captures the session by copy, so it can still be called after the reference
    // passed in has gone.
    return {
        {"single_key",
         [session] {
             auto *page = new home_signle_view(session);
             page->set_oldkey_text(QStringLiteral("Esc"));
             return page;
         }},
        {"macro",
         [session] {
             auto *page = new home_macro_view(session);
             // The second combo box is the repeat list; its item 1, "Multiple Times", brings the
             // count field into the picture.
             page->findChildren<QComboBox *>()[1]->setCurrentIndex(1);
             return page;
         }},
        {"media", [session] { return new home_media_view(session); }},
        {"key_function",
         [session] {
             auto *page = new home_os_hotkey_view(session);
             // 205 is item 5 of the group whose codes start at 200, so both lists show a stored
             // choice.
             page->set_os_code(205);
             return page;
         }},
        {"launch_application", [session] { return new home_launch_application_view(session); }},
        {"mouse_function", [session] { return new home_mouse_view(session); }},
        {"gaming_profile",
         [session] {
             auto *page = new home_gameing_view(session);
             page->set_gameing_code(739);
             return page;
         }},
    };
}

TEST(SubPageScreens, EverySubPageDrawsWithTheStyleSheet)
{
    kv::Session session;
    session.set_folders(QStringLiteral(KV_BIN_DIR), QString());
    session.set_font_family(QStringLiteral("Arial Unicode MS"));
    // Set before the pages are made, and on the application, so it reaches each of them without a
    // parent window.
    qApp->setStyleSheet(read_style_sheet());

    // Without KV_SCREENSHOT_DIR the pictures go here and are deleted with this object at the end
    // of the test; saving is checked either way.
    QTemporaryDir fallback;
    const QString out = qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR") ? qEnvironmentVariable("KV_SCREENSHOT_DIR")
                                                                        : fallback.path();
    const std::vector<Screen> screens = sub_pages(session);
    // Only on X11 does the test wait for exposure and take a desktop picture; elsewhere handling
    // the pending events is enough for a grab.
    const bool realWindows = QGuiApplication::platformName() == QLatin1String("xcb");
    for (const Screen &screen : screens) {
        std::unique_ptr<QWidget> page(screen.make());
        page->setWindowTitle(QString::fromLatin1(screen.name));
        page->show();
        if (realWindows) {
            page->move(40, 40);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get())) << screen.name;
            QTest::qWait(300);
        }
        QApplication::processEvents();
        if (auto *single = qobject_cast<home_signle_view *>(page.get())) {
            // A key captured after the page got the focus: both fields filled.
            QKeyEvent key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 105, 0, 0);
            // 105 is the X11 key code of the right Ctrl key. The event is handled before sendEvent
            // returns, so it may live on the stack.
            QCoreApplication::sendEvent(single, &key);
            QApplication::processEvents();
        }
        const QImage image = page->grab().toImage();
        // Nothing could be saved or counted from a null image, so the test stops here.
        ASSERT_FALSE(image.isNull()) << screen.name;
        EXPECT_TRUE(image.save(out + "/" + screen.name + ".png")) << screen.name;
        if (realWindows) {
            // Window 0 means the whole screen, so this picture also shows what surrounds the page.
            // It is for viewing only and is not checked.
            const QPixmap desktop = QGuiApplication::primaryScreen()->grabWindow(0);
            desktop.save(out + "/" + screen.name + "_desktop.png");
        }

        int background = 0;
        int light = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                background += is_page_background(pixel) ? 1 : 0;
                light += is_light(pixel) ? 1 : 0;
            }
        }
        const int area = image.width() * image.height();
        // For a 340 by 235 image, more than 39950 of its 79900 pixels must be dark.
        EXPECT_GT(background, area / 2) << screen.name;  // the dark page
        EXPECT_GT(light, 40) << screen.name;              // white titles and items
    }

    qApp->setStyleSheet(QString());
}

// In the window a sub-page lies over the key page's panel: its captions show
// that ground round their text, with no dark box of their own beside it.
TEST(SubPageScreens, CaptionsSitOnTheGroundBeneathThePage)
{
    kv::Session session;
    session.set_folders(QStringLiteral(KV_BIN_DIR), QString());
    qApp->setStyleSheet(read_style_sheet());
    // 48 lies well outside the 12 to 18 that is_page_background accepts, so the panel itself can't
    // be counted as a dark box.
    const QColor panel(48, 48, 48);
    for (const Screen &screen : sub_pages(session)) {
        QWidget ground;
        ground.setObjectName(QStringLiteral("panel"));
        ground.setAttribute(Qt::WA_StyledBackground);
        // The #panel selector keeps the colour on this widget; without a selector the children
        // would take it too.
        ground.setStyleSheet(QStringLiteral("QWidget#panel { background-color: %1; }").arg(panel.name()));
        ground.resize(340, 235);
        QWidget *page = screen.make();
        // The ground now owns the page and deletes it at the end of each round. This must come
        // before ground.show(), as a child added to a visible parent stays hidden until it is
        // shown itself.
        page->setParent(&ground);
        // With the page at (0, 0), a position in the page is the same position in the grabbed
        // image, which the label geometry below relies on.
        page->move(0, 0);
        ground.show();
        QApplication::processEvents();
        const QImage image = ground.grab().toImage();
        int captions = 0;
        for (QLabel *label : page->findChildren<QLabel *>()) {
            // Captions, not the fields, whose picture is their ground.
            if (label->isHidden() || label->text().isEmpty() || label->styleSheet().contains("border-image"))
                continue;
            ++captions;
            int boxed = 0;
            const QRect r = label->geometry();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    boxed += is_page_background(image.pixel(x, y)) ? 1 : 0;
            EXPECT_EQ(boxed, 0) << screen.name << " \"" << label->text().toStdString() << "\"";
        }
        // Without this, a page whose labels were all skipped would pass with nothing checked.
        EXPECT_GT(captions, 0) << screen.name;
    }
    qApp->setStyleSheet(QString());
}

// The key pages' panel under the sub-pages is whole: nothing of the ground
// beneath it shows through (no opening for a colour wheel, which these pages
// have not).
TEST(SubPageScreens, TheKeyPagesPanelHasNoOpening)
{
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(KV_BIN_DIR "quelmar.rcc")));
    qApp->setStyleSheet(read_style_sheet());
    QWidget page;
    page.setObjectName(QStringLiteral("ground"));
    page.setAttribute(Qt::WA_StyledBackground);
    // Pure green serves as a marker. The comparison below is exact, so it counts pixels the panel
    // leaves wholly uncovered, not blended ones.
    page.setStyleSheet(QStringLiteral("QWidget#ground { background-color: #00ff00; }"));
    page.resize(960, 620);
    auto *panel = new QLabel(&page);
    // The name is what ties the label to the style sheet; a bare QLabel without text would draw
    // nothing of its own.
    panel->setObjectName(QStringLiteral("LabelHomeViewBackgroundImge"));
    panel->setGeometry(120, 300, 660, 240);
    page.show();
    QApplication::processEvents();
    const QImage image = page.grab().toImage();
    int ground = 0;
    for (int y = panel->y(); y < panel->y() + panel->height(); ++y)
        for (int x = panel->x(); x < panel->x() + panel->width(); ++x)
            ground += image.pixel(x, y) == qRgb(0, 255, 0) ? 1 : 0;
    EXPECT_EQ(ground, 0);
    qApp->setStyleSheet(QString());
    QResource::unregisterResource(QStringLiteral(KV_BIN_DIR "quelmar.rcc"));
}

} // namespace
