// The hidapi layer answers cleanly when the device is not there, and the
// process-wide transport can be replaced by a fake.
#include "platform/hid_transport.h"
#include "platform/hidapi_transport.h"

#include "tests/support/hidfake/fake_hid_transport.h"

#include <gtest/gtest.h>

namespace {

TEST(HidapiTransport, AbsentDeviceAndUnknownHandlesFailCleanly)
{
    kv::HidTransport &hid = kv::HidapiTransport::instance();
    // A vendor id no device carries.
    EXPECT_TRUE(hid.enumerate(0xFFFE, 0xFFFE).empty());
    EXPECT_EQ(hid.open(0xFFFE, 0xFFFE), kv::HidTransport::kNoHandle);
    EXPECT_EQ(hid.openPath("/dev/does-not-exist"), kv::HidTransport::kNoHandle);
    EXPECT_EQ(hid.openPath(QByteArray()), kv::HidTransport::kNoHandle);

    unsigned char buffer[65] = {};
    EXPECT_EQ(hid.write(kv::HidTransport::kNoHandle, buffer, sizeof buffer), -1);
    EXPECT_EQ(hid.write(12345, buffer, sizeof buffer), -1);
    EXPECT_EQ(hid.read(12345, buffer, 64, 10), -1);
    hid.close(12345);
    EXPECT_FALSE(hid.lastError(12345).isEmpty());
}

TEST(HidTransport, ProcessWideTransportCanBeReplaced)
{
    kv::test::FakeHidTransport fake;
    fake.addDevice(0x2329);
    {
        kv::test::ScopedHidTransport scoped(fake);
        EXPECT_EQ(&kv::hidTransport(), &fake);
        EXPECT_NE(kv::hidTransport().open(0x264A, 0x2329), kv::HidTransport::kNoHandle);
    }
    EXPECT_EQ(&kv::hidTransport(), &kv::HidapiTransport::instance());
}

} // namespace
