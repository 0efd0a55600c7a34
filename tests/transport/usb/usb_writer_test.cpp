// The write objects: endpoint, length, hello packets and results, byte for byte.
#include "transport/usb_drive_write.h"

#include "tests/support/usbfake/fake_usb_transport.h"

#include <gtest/gtest.h>

#include <array>

using kv::test::FakeUsbTransport;

namespace {

// Runs the write objects against a fake transport that records each call, so a test can compare
// endpoint, length and bytes with what the caller passed. One handle is opened on the fake for
// each test, and a writer gets it through set_usb_handle before a write is expected to succeed.
// Results are read back through calls() and writes(endpoint).
class UsbWriters : public ::testing::Test {
protected:
    FakeUsbTransport fake;
    // Initialised from fake, so it has to stay declared after it: members are initialised in
    // declaration order.
    libusb_device_handle *handle = fake.openFor(0x3017);
};

TEST_F(UsbWriters, CommandWriterSendsSixtyFourBytesToEndpointFour)
{
    usb_drive_write writer(&fake);
    std::array<unsigned char, 64> report{};
    report[0] = 0xC0;
    report[1] = 0x01;
    report[2] = 0x0F;
    report[63] = 0xAB;  // stale bytes travel as they are

    EXPECT_EQ(writer.write_cmd(report.data()), LIBUSB_ERROR_NO_DEVICE);  // no handle yet
    EXPECT_TRUE(fake.calls().isEmpty());

    writer.set_usb_handle(handle);
    EXPECT_TRUE(fake.calls().isEmpty());  // no hello
    EXPECT_EQ(writer.write_cmd(report.data()), 0);
    const auto writes = fake.writes(0x04);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0], QByteArray(reinterpret_cast<const char *>(report.data()), 64));
    const auto calls = fake.callsOf(FakeUsbTransport::Kind::Interrupt);
    EXPECT_GT(calls[0].timeoutMs, 0u);

    // The handle is still set, so the null report alone brings this error.
    EXPECT_EQ(writer.write_cmd(nullptr), LIBUSB_ERROR_INVALID_PARAM);
}

TEST_F(UsbWriters, FailedTransferIsReturnedAndNotRepeated)
{
    usb_drive_write writer(&fake);
    writer.set_usb_handle(handle);
    std::array<unsigned char, 64> report{};
    fake.unplug(handle);
    EXPECT_EQ(writer.write_cmd(report.data()), LIBUSB_ERROR_NO_DEVICE);
    // The failed attempt is recorded too: one entry means one try, and a retry would make it two.
    EXPECT_EQ(fake.writes(0x04).size(), 1);
}

TEST_F(UsbWriters, DeskWritersSendTheHelloBeforeAnyFrame)
{
    struct Case {
        std::function<int(libusb_device_handle *, unsigned char *)> run;
        unsigned char endpoint;
        int length;
    };
    usb_drive_write_CalderDesk calder(&fake);
    usb_drive_write_kvrdesk kvr(&fake);
    const QVector<Case> cases = {
        {[&](libusb_device_handle *h, unsigned char *p) { calder.set_usb_handle(h); return calder.teeeeee_cmd(p); }, 0x02, 600},
        {[&](libusb_device_handle *h, unsigned char *p) { kvr.set_usb_handle(h); return kvr.teeeeee_cmd(p); }, 0x01, 838},
    };
    for (const Case &c : cases) {
        // Emptied before run, which sets the handle and sends, so a hello sent by either step is
        // counted.
        fake.clearCalls();
        QByteArray frame(c.length, '\0');
        for (int i = 0; i < c.length; ++i)
            frame[i] = static_cast<char>(i * 7);
        EXPECT_EQ(c.run(handle, reinterpret_cast<unsigned char *>(frame.data())), 0);
        const auto writes = fake.writes(c.endpoint);
        ASSERT_EQ(writes.size(), 2);
        QByteArray hello(c.length, '\0');
        hello[0] = char(0xFE);
        hello[1] = char(0x33);
        EXPECT_EQ(writes[0], hello);
        EXPECT_EQ(writes[1], frame);
    }
}

} // namespace
