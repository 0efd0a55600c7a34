// The page's picture counts as seen only while the page is shown in a window
// that is neither hidden nor minimised; coming into view asks for the current
// frame once.
#include "lighting/pages/picture_visibility.h"

#include "core/session.h"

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
    kv::Session session;
    new kv::pages::PictureVisibility(page, session, [&] { ++asked; });
    EXPECT_FALSE(session.picture_seen()) << "built, never shown";

    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(session.picture_seen());
    EXPECT_EQ(asked, 1);

    // Another page in front: the lighting page is hidden.
    page->hide();
    other->show();
    EXPECT_FALSE(session.picture_seen());
    page->show();
    EXPECT_TRUE(session.picture_seen());
    EXPECT_EQ(asked, 2);

    window.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_FALSE(session.picture_seen());
    window.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_TRUE(session.picture_seen());
    EXPECT_EQ(asked, 3);

    // Closed to the tray.
    window.hide();
    EXPECT_FALSE(session.picture_seen());
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(session.picture_seen());
    EXPECT_EQ(asked, 4);
}

} // namespace
