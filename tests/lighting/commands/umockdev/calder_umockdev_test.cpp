// The Calder keyboard on the real libusb path: the emulated keyboard is found
// by the scan, handed to its command object, taken over, and receives its
// frames byte for byte.
#include "lighting/commands/frame_layout.h"
#include "lighting/commands/keyboard_commands.h"
#include "lighting/commands/light_control_cmd_CalderKeyboard.h"

#include "core/process_globals.h"
#include "transport/sand_cmd.h"

#include "tests/support/umockdev/emulated_usb_device.h"
#include "tests/support/umockdev/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

using namespace kv::test;

namespace {

int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }

TEST(CalderUmockdev, ScannedKeyboardIsTakenOverAndReceivesWholeRedFrames)
{
    UmockdevBed bed;  // the testbed first: it sets up the mock environment
    if (!UmockdevBed::inMockEnvironment())
        GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    data_root = root.path();
    keyboard_layout = 0;
    std::unique_ptr<EmulatedUsbDevice> keyboard = bed.addUsbDevice(calderKeyboardSpec(), 1, 2);
    ASSERT_TRUE(keyboard);

    sand_cmd manager;
    libusb_device_handle *handle = nullptr;
    int handedType = -1;
    QObject::connect(&manager, &sand_cmd::return_usb_dev_handle, [&](int type, libusb_device_handle *h) {
        handedType = type;
        handle = h;
    });
    manager.set_usb_init();
    ASSERT_EQ(handedType, 12);
    ASSERT_NE(handle, nullptr);

    {
        light_control_cmd_CalderKeyboard calder;
        calder.start_thread();
        calder.test_init();
        calder.set_usb_dev_handle(handle);
        ASSERT_TRUE(keyboard->waitForReceived(0x04, kv::commands::kTakeOverCount, 3000));
        calder.set_full_static_color(255, 0, 0);
        // The keys' full colour leaves the edge; the edge has its own painter.
        calder.set_full_outside_color(255, 0, 0);
        calder.start_timer();
        constexpr int kFrameReports = 11;
        ASSERT_TRUE(waitUntil([&] {
            return keyboard->received(0x04).size() >= kv::commands::kTakeOverCount + 3 * kFrameReports;
        }));
        calder.shutdown();
    }

    const QVector<QByteArray> got = keyboard->received(0x04);
    for (int i = 0; i < kv::commands::kTakeOverCount; ++i)
        EXPECT_EQ(got[i], kv::commands::takeOverReport(i)) << i;

    QSet<int> usIds;
    for (const kv::commands::SendStep &s :
         kv::commands::buildSendPlan(kv::commands::calderKeyboardDescriptor().command.frame, 12, 0))
        if (s.ledId >= 0)
            usIds.insert(s.ledId);
    ASSERT_EQ(usIds.size(), 160);

    // Every frame: eleven reports, 160 entries, each LED once and red.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        QSet<int> seen;
        int entries = 0;
        for (int k = 0; k < 11; ++k) {
            const QByteArray &r = got[kv::commands::kTakeOverCount + 11 * frame + k];
            ASSERT_EQ(r.size(), 64);
            EXPECT_EQ(byteAt(r, 0), 0xC0);
            EXPECT_EQ(byteAt(r, 1), 0x01);
            const int n = byteAt(r, 2);
            EXPECT_EQ(n, k < 10 ? 15 : 10);
            for (int e = 1; e <= n && e <= 15; ++e) {
                ++entries;
                seen.insert(byteAt(r, 4 * e));
                EXPECT_EQ(byteAt(r, 4 * e + 1), 255);
                EXPECT_EQ(byteAt(r, 4 * e + 2), 0);
                EXPECT_EQ(byteAt(r, 4 * e + 3), 0);
            }
        }
        EXPECT_EQ(entries, 160);
        EXPECT_EQ(seen, usIds);
    }
}

} // namespace
