// A family member that adds nothing to the LED device (as the stands, pads and
// bungee do): destroying it lets its thread finish what was queued while the
// member is still whole.
#include "lighting/commands/light_control_cmd_led_device.h"

#include "fake_usb_transport.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace kv::commands;

namespace {

const CommandDescriptor &plainDescriptor()
{
    static const CommandDescriptor d = [] {
        CommandDescriptor c;
        c.deviceType = 3;
        c.pictureType = 3;
        c.frame.frameSlots = 25;
        c.frame.insideExtra = {0, 24};
        return c;
    }();
    return d;
}

class PlainLedDevice : public light_control_cmd_led_device {
public:
    explicit PlainLedDevice(kv::UsbTransport *usb) : light_control_cmd_led_device(plainDescriptor(), usb) {}
};

} // namespace

TEST(MemberLifetime, DestroyingAMemberWritesTheQueuedCommandsWhileItIsWhole)
{
    kv::test::FakeUsbTransport usb;
    auto *device = new PlainLedDevice(&usb);
    device->start_thread();
    device->test_init();
    device->set_usb_dev_handle(usb.openFor(0x1020));
    // Holds the member's thread, so that the command is still queued when the member goes.
    QMetaObject::invokeMethod(device, [] { QThread::msleep(200); }, Qt::QueuedConnection);
    device->send_usb_cmd(QByteArray::fromHex("4103"));
    delete device;

    const QVector<QByteArray> writes = usb.writes(0x04);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].left(2), QByteArray::fromHex("4103"));
}
