#pragma once
// One emulated device on the testbed, found by the USB manager's scan and
// handed over as on a real start: the set-up the command objects' real-libusb
// tests share.
#include "tests/core/common/store_root_scope.h"
#include "platform/usb_transport.h"
#include "transport/sand_cmd.h"

#include "tests/support/umockdev/emulated_usb_device.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace kv::test {

// The scan's hand-over of the one emulated device.
struct Scanned {
    int type = -1;
    libusb_device_handle *handle = nullptr;
};

class ScannedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UmockdevBed::inMockEnvironment())
            GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
        ASSERT_TRUE(root.isValid());
        rootScope = std::make_unique<StoreRootScope>(root.path());
    }

    // Adds the emulated device and lets the USB manager's scan hand it over.
    // Other devices on the bus are handed over too, in the order libusb lists
    // them: the device is known by its address.
    Scanned addAndScan(const EmulatedUsbDeviceSpec &spec)
    {
        device = bed.addUsbDevice(spec, 1, kAddress);
        if (!device)
            return {};
        QObject::connect(&manager, &sand_cmd::return_usb_dev_handle, [this](int type, libusb_device_handle *h) {
            if (!h || libusb_get_device_address(libusb_get_device(h)) != kAddress)
                return;
            scanned.type = type;
            scanned.handle = h;
        });
        manager.set_usb_init();
        return scanned;
    }

    static constexpr int kAddress = 2;  // the device's; another one takes another

    UmockdevBed bed;  // the testbed first: it sets up the mock environment
    QTemporaryDir root;
    std::unique_ptr<StoreRootScope> rootScope;
    std::unique_ptr<EmulatedUsbDevice> device;
    // A second device a test puts on the bus before the scan; like the first
    // it outlives the manager's handles.
    std::unique_ptr<EmulatedUsbDevice> other;
    Scanned scanned;
    sand_cmd manager;
};

} // namespace kv::test
