// The hub's port hands its command object the device context from the GUI
// thread: when it is made, when the shown type changes (on any thread) and
// when the page's picture comes into or goes out of view.
#include "common/tarsis_fixture.h"

#include "lighting/pages/models/light_cmd_family_port.h"
#include "lighting/pages/picture_visibility.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <thread>

namespace kv::commands::test {
namespace {

class ContextPort : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        session.set_layout(3);
        port = std::make_unique<kv::pages::light_cmd_family_port>(std::move(cmd), session);
        object = port->object();
    }
    void TearDown() override
    {
        port.reset();
        TarsisFixture::TearDown();
    }

    std::unique_ptr<kv::pages::light_cmd_family_port> port;
    light_control_cmd_base *object = nullptr;
};

TEST_F(ContextPort, TheShownTypeReachesTheObjectFromWhicheverThreadItChanges)
{
    EXPECT_EQ(object->device_context(), (DeviceContext{1, 3, true}));

    session.set_shown_type(12);
    EXPECT_EQ(object->device_context().shownType, 12) << "on the GUI thread: at once";

    // The profile store makes a type current on its own thread: the port
    // hands the change in on the GUI thread.
    std::thread store([s = session]() mutable { s.set_shown_type(5); });
    store.join();
    EXPECT_EQ(object->device_context().shownType, 12);
    QCoreApplication::processEvents();
    EXPECT_EQ(object->device_context().shownType, 5);
}

TEST_F(ContextPort, ThePictureComingIntoViewAndGoingReachesTheObject)
{
    QWidget page;
    kv::pages::PictureVisibility visibility(&page, session, {});
    EXPECT_FALSE(object->device_context().pictureOnScreen) << "a page not yet shown";
    page.show();
    EXPECT_TRUE(object->device_context().pictureOnScreen);
    page.hide();
    EXPECT_FALSE(object->device_context().pictureOnScreen);
}

// A port watches its own session: a second window's session changing what it
// shows reaches none of this one's objects.
TEST_F(ContextPort, AnotherSessionsChangesAreNotHandedIn)
{
    kv::Session other;
    other.set_layout(1);
    other.set_shown_type(12);
    other.set_picture_seen(false);
    std::thread elsewhere([other]() mutable { other.set_shown_type(5); });
    elsewhere.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(object->device_context(), (DeviceContext{1, 3, true}));

    session.set_shown_type(12);
    EXPECT_EQ(object->device_context(), (DeviceContext{12, 3, true}));
}

TEST_F(ContextPort, AGoneWatcherIsNotCalled)
{
    port.reset();
    // The port's watcher went with it: nothing is handed to a deleted object.
    session.set_shown_type(12);
    std::thread store([s = session]() mutable { s.set_shown_type(5); });
    store.join();
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace
} // namespace kv::commands::test
