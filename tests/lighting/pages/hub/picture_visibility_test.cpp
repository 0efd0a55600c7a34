// The page's picture counts as seen only while the page is shown in a window
// that is neither hidden nor minimised; coming into view asks for the current
// frame once.
#include "lighting/pages/picture_visibility.h"

#include "core/process_globals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

TEST(PictureVisibility, FollowsThePageAndItsWindow)
{
    QWidget window;
    window.resize(200, 100);
    auto *page = new QWidget(&window);
    auto *other = new QWidget(&window);
    int asked = 0;
    new kv::pages::PictureVisibility(page, [&] { ++asked; });
    EXPECT_FALSE(pictures_on_screen.load()) << "built, never shown";

    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(pictures_on_screen.load());
    EXPECT_EQ(asked, 1);

    // Another page in front: the lighting page is hidden.
    page->hide();
    other->show();
    EXPECT_FALSE(pictures_on_screen.load());
    page->show();
    EXPECT_TRUE(pictures_on_screen.load());
    EXPECT_EQ(asked, 2);

    window.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_FALSE(pictures_on_screen.load());
    window.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(pictures_on_screen.load());
    EXPECT_EQ(asked, 3);

    // Closed to the tray.
    window.hide();
    EXPECT_FALSE(pictures_on_screen.load());
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(pictures_on_screen.load());
    EXPECT_EQ(asked, 4);
    pictures_on_screen = true;
}

} // namespace
