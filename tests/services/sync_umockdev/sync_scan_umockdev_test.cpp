// The SYNC page's scan with the real hidapi: an emulated mouse pad of the
// maker gives its row; a device of another vendor with a listed product id
// gives none.
#include "emulated_hidraw.h"
#include "services/kv_sync_view.h"
#include "services/main_sync_view.h"

#include <gtest/gtest.h>

namespace {

// A vendor-page descriptor with one 64-byte input report.
const char kDescriptor[] = {'\x06', '\x00', '\xFF', '\x09', '\x01', '\xA1', '\x01', '\x15', '\x00', '\x26',
                            '\xFF', '\x00', '\x75', '\x08', '\x95', '\x40', '\x09', '\x01', '\x81', '\x02', '\xC0'};

class SyncScanUmockdev : public ::testing::Test {
protected:
    void SetUp() override
    {
        testbed = umockdev_testbed_new();
        if (!umockdev_in_mock_environment())
            GTEST_SKIP() << "needs the umockdev preload";
    }
    void TearDown() override
    {
        if (testbed)
            g_object_unref(testbed);
    }
    void add(uint16_t vendor, uint16_t product, int number)
    {
        kv::test::EmulatedHidrawSpec spec;
        spec.vendorId = vendor;
        spec.productId = product;
        spec.number = number;
        spec.descriptor = QByteArray(kDescriptor, sizeof kDescriptor);
        ASSERT_FALSE(kv::test::add_emulated_hidraw(testbed, spec).isEmpty());
    }

    UMockdevTestbed *testbed = nullptr;
};

TEST_F(SyncScanUmockdev, TheMousePadOfTheMakerGivesOneRow)
{
    add(0x264A, 0x9005, 3);
    add(0x1234, 0x2329, 4);  // another vendor, the power supply's product id
    main_sync_view page{kv::Session{}};
    ASSERT_EQ(page.rows().size(), 1);
    EXPECT_EQ(page.rows()[0]->sync_id(), 10);
    EXPECT_EQ(page.rows()[0]->device_name(), QStringLiteral("TARSIS MOUSE PAD"));
}

} // namespace
