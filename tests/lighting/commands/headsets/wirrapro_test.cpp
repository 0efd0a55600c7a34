// The WirraPro headset: its colour and take-over reports as control
// transfers on the recording transport, its picture zones, and its keys.
#include "fake_usb_transport.h"

#include "lighting/commands/light_control_cmd_WirraPro.h"

#include "tests/lighting/commands/common/hand_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

using kv::test::FakeUsbTransport;

namespace {

// Reports have a fixed length of 16 bytes, so a short head is padded with zeros. The head must not
// be longer than 16, as the bytes are written by index.
QByteArray report16(std::initializer_list<int> head)
{
    QByteArray out(16, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(b);
    return out;
}

class WirraPro : public ::testing::Test {
protected:
    // The handle is opened but not yet given to the command object. Each test decides whether and
    // when to hand it over, because that step sends the take-over reports.
    void SetUp() override
    {
        handle = usb.openFor(0x5007);
        cmd = std::make_unique<light_control_cmd_WirraPro>(&usb);
        cmd->test_init();
    }
    // The object holds a pointer to the fake transport, so it is destroyed while the transport
    // still exists.
    void TearDown() override { cmd.reset(); }

    // The control transfers since the last clear, checked as the headsets'
    // SET_REPORTs to interface 3.
    QVector<QByteArray> reports() const
    {
        QVector<QByteArray> out;
        for (const auto &c : usb.callsOf(FakeUsbTransport::Kind::Control)) {
            // 0x21 is a host-to-device class request to an interface. In the value 0x02FF the high
            // byte means an output report and the low byte is the report number, the same 0xFF
            // that starts the data.
            EXPECT_EQ(c.requestType, 0x21);
            EXPECT_EQ(c.request, 9);
            EXPECT_EQ(c.value, 0x02FF);
            EXPECT_EQ(c.index, 3);
            EXPECT_EQ(c.timeoutMs, 20u);
            out.append(c.data);
        }
        return out;
    }

    // The session a port would hand the headset its context from.
    kv::Session session;
    FakeUsbTransport usb;
    libusb_device_handle *handle = nullptr;
    std::unique_ptr<light_control_cmd_WirraPro> cmd;
};

} // namespace

TEST_F(WirraPro, TakeOverThenEachFrameIsTheColourAndTheApplyReport)
{
    cmd->set_usb_dev_handle(handle);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports(), (QVector<QByteArray>{report16({0xFF, 0x02}), report16({0xFF, 0x03, 0x00, 0x01})}));

    // Drops the two take-over reports, so the next check sees one frame's traffic alone.
    usb.clearCalls();
    cmd->set_full_color(10, 20, 30);
    cmd->send_cmd_to_keyboard();
    QCoreApplication::processEvents();
    // The colour sits in bytes 4 to 6 (10, 20, 30 are 0x0A, 0x14, 0x1E), and the apply report has
    // to follow it.
    EXPECT_EQ(reports(), (QVector<QByteArray>{report16({0xFF, 0x04, 0x00, 0x00, 0x0A, 0x14, 0x1E}),
                                              report16({0xFF, 0x01})}));
}

TEST_F(WirraPro, PictureZonesTakeTheColourOnlyWhileTheHeadsetIsShown)
{
    cmd->set_usb_dev_handle(handle);
    QSignalSpy spy(&cmd->picture(), &kv::commands::PictureReports::sand_to_keyboard_view_colors);
    cmd->set_full_color(10, 20, 30);

    session.set_shown_type(1);

    // The session is handed over again after each change of the shown type, before the frame that
    // should follow it.
    kv::commands::test::handContext(*cmd, session);
    cmd->send_cmd_to_keyboard();
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);

    session.set_shown_type(8);

    kv::commands::test::handContext(*cmd, session);
    cmd->send_cmd_to_keyboard();
    QCoreApplication::processEvents();
    // One signal carries both zones; ASSERT guards the spy.at(0) below, which needs an entry.
    ASSERT_EQ(spy.count(), 1);
    const auto colours = spy.at(0).at(0).value<kv::effects::PictureFrame>();
    ASSERT_EQ(colours.leds.size(), 2);
    for (int zone = 0; zone < 2; ++zone) {
        EXPECT_EQ(colours.leds[zone].slot, zone);
        EXPECT_EQ(colours.leds[zone].r, 10);
        EXPECT_EQ(colours.leds[zone].b, 30);
    }
}

TEST_F(WirraPro, KeysOtherThanZeroReachTheProgramAndNoHandleSendsNothing)
{
    QSignalSpy keys(cmd.get(), &light_control_cmd_WirraPro::Read_KeyCode);
    cmd->Read_KeyCode_Function(0);
    cmd->Read_KeyCode_Function(5);
    // Two calls but one signal: the code 0 is swallowed.
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 5);

    // Before the USB manager hands the headset over nothing goes out.
    cmd->set_full_color(1, 2, 3);
    // SetUp opened a handle, but this object never received it, so the frame has nowhere to go.
    cmd->send_cmd_to_keyboard();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports().isEmpty());
}
