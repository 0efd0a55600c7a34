// The Tarsis GT and Calder keyboard command objects behind the lighting page:
// a device handle reaches each and takes it over, and the current keyboard is
// the sync master.
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/keyboard_commands.h"
#include "lighting/commands/light_control_cmd_CalderKeyboard.h"
#include "lighting/commands/light_control_cmd_tarsisgt.h"

#include "fake_usb_transport.h"
#include "tests/lighting/pages/common/hub_root.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pages;

namespace {

// Builds the hub with command objects for types 5 and 12 on one shared fake transport, so the
// tests tell the two keyboards' traffic apart by device handle.
class KeyboardModelsHub : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());

        light_control_view_deps deps(session);
        deps.commands = [this](int type) -> std::unique_ptr<light_cmd_port> {
            std::unique_ptr<light_control_cmd_keyboard> cmd;
            if (type == 5)
                cmd = std::make_unique<light_control_cmd_tarsisgt>(&usb);
            else if (type == 12)
                cmd = std::make_unique<light_control_cmd_CalderKeyboard>(&usb);
            else
                return nullptr;
            // Keeps a plain pointer before ownership moves into the port. It is valid only as long
            // as the hub lives.
            keyboards[type] = cmd.get();
            return std::make_unique<light_cmd_family_port>(std::move(cmd), session);
        };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    }
    // The command objects hold the address of usb, so the hub that owns them goes first.
    void TearDown() override { hub.reset(); }

    // OUT reports written through one handle, in order.
    QVector<QByteArray> writesOf(libusb_device_handle *h) const
    {
        QVector<QByteArray> out;
        // Bit 7 of a USB endpoint address marks the IN direction, so reads are left out here.
        for (const auto &c : usb.callsOf(kv::test::FakeUsbTransport::Kind::Interrupt))
            if (c.handle == h && !(c.endpoint & 0x80))
                out.append(c.data);
        return out;
    }

    bool waitForWrites(libusb_device_handle *h, int count)
    {
        QElapsedTimer t;
        t.start();
        // qWait keeps the event loop running between polls. After 3 s the loop gives up, and the
        // return value tells whether enough reports came.
        while (writesOf(h).size() < count && t.elapsed() < 3000)
            QTest::qWait(5);
        return writesOf(h).size() >= count;
    }

    kv::pages::test::HubRoot root{5};
    kv::Session session = root.session;
    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_view> hub;
    std::map<int, light_control_cmd_keyboard *> keyboards;
};

TEST_F(KeyboardModelsHub, HandlesReachEachKeyboardAndTheCurrentOneIsTheSyncMaster)
{
    // The hub asks for both objects while it is built. Without this check, keyboards[5] on a
    // missing entry would insert a null pointer.
    ASSERT_EQ(keyboards.size(), 2u);
    libusb_device_handle *gt = usb.openFor(0x3026);
    libusb_device_handle *calder = usb.openFor(0x3033);
    hub->usb_dev_handle(5, gt);
    hub->usb_dev_handle(12, calder);
    for (libusb_device_handle *h : {gt, calder}) {
        // Must hold before w[i] is read, since the list could otherwise be shorter than the loop.
        ASSERT_TRUE(waitForWrites(h, kv::commands::kTakeOverCount));
        const QVector<QByteArray> w = writesOf(h);
        for (int i = 0; i < kv::commands::kTakeOverCount; ++i)
            EXPECT_EQ(w[i], kv::commands::takeOverReport(i)) << i;
    }

    hub->session().set_keyboard_can_sync();
    EXPECT_TRUE(keyboards[5]->sync_master().can_sync());
    EXPECT_FALSE(keyboards[12]->sync_master().can_sync());

    // Set on the fixture's session but read through the hub's: the test relies on both seeing the
    // same state. The second call must also take the role away from type 5.
    session.set_shown_type(12);
    hub->session().set_keyboard_can_sync();
    EXPECT_FALSE(keyboards[5]->sync_master().can_sync());
    EXPECT_TRUE(keyboards[12]->sync_master().can_sync());
}

} // namespace
