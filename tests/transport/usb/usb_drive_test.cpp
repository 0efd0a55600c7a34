// The USB manager's scans against a recording transport.
#include "tests/core/common/store_root_scope.h"
#include "transport/sand_cmd.h"
#include "transport/usb_drive.h"

#include "core/shared_state.h"
#include "transport/usb_process_state.h"

#include "tests/support/usbfake/fake_usb_transport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

using kv::test::FakeUsbTransport;
using Kind = FakeUsbTransport::Kind;

namespace {

// Runs the full bus scan, set_usb_init(), and the single-type open, add_usb_init_type(), on a fake
// bus and checks what gets opened, claimed, closed and signalled. The fixture turns three manager
// signals into one list of text lines, so a test can check their order across signals as well as
// their values. Devices and forced results have to be set on the fake before the call that should
// meet them. The two table tests skip the manager and drive a USB_drive on a bus of their own, one
// per row. Trace entries are read back from a settings file under a temporary root.
class UsbScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store root and the trace file both depend on this directory, so a test stops here if
        // it could not be made.
        ASSERT_TRUE(root.isValid());
        rootScope = std::make_unique<StoreRootScope>(root.path());
        // Connected without a context object, so the line is added while the signal is being
        // emitted. A handle is written as its product id in hex, for example "handle 1 3017", and
        // a missing one as "null".
        QObject::connect(&manager, &sand_cmd::return_usb_dev_handle, [this](int type, libusb_device_handle *h) {
            events << QStringLiteral("handle %1 %2").arg(type).arg(h ? QString::number(fake.productOf(h), 16) : "null");
        });
        QObject::connect(&manager, &sand_cmd::return_usb_drive_connect, [this](bool connected) {
            events << QStringLiteral("connect %1").arg(connected ? "true" : "false");
        });
        QObject::connect(&manager, &sand_cmd::return_usb_drive_fw_is_death, [this] { events << "fw_is_death"; });
    }

    // Gives the product ids in the order of the open calls, which is how the tests see which of
    // two candidates was chosen.
    QVector<uint16_t> openedProducts() const
    {
        QVector<uint16_t> out;
        for (const auto &call : fake.callsOf(Kind::Open))
            out << call.productId;
        return out;
    }

    QString trace(const QString &key) const
    {
        // Opened anew on each call; a key that was never written comes back as an empty string.
        QSettings ini(root.path() + "/system/z7_log.ini", QSettings::IniFormat);
        return ini.value("Setting/" + key).toString();
    }

    // Declared before rootScope so that the scope is destroyed first, while the directory still
    // exists.
    QTemporaryDir root;
    std::unique_ptr<StoreRootScope> rootScope;
    FakeUsbTransport fake;
    // The session's shared state the manager writes the skins and flags to.
    std::shared_ptr<kv::SharedState> shared = std::make_shared<kv::SharedState>();
    // Has to follow fake and shared, which it is built from. The order also matters at the end:
    // the manager closes its remaining handles through the fake when it is destroyed, so the fake
    // must outlive it.
    sand_cmd manager{nullptr, &fake, shared};
    QStringList events;
};

TEST_F(UsbScan, CableIdentityWinsOverReceiverAndBothFlagsEndUpSet)
{
    // The receiver is listed first on purpose: 0x1027 must be chosen whatever the bus order, and
    // 0x1026 must still leave its flag set although it is never opened.
    fake.addDevice(0x1026);
    fake.addDevice(0x1027);
    manager.set_usb_init();

    EXPECT_EQ(openedProducts(), QVector<uint16_t>{0x1027});
    EXPECT_EQ(events, (QStringList{"handle 14 null", "connect true"}));
    EXPECT_TRUE(shared->wirelessReceiver.load());
    EXPECT_TRUE(shared->wirelessCable.load());
    EXPECT_TRUE(fake.callsOf(Kind::Claim).isEmpty());
}

TEST_F(UsbScan, ReceiverAloneIsOpenedAsWirelessMouse)
{
    fake.addDevice(0x1026);
    manager.set_usb_init();
    EXPECT_EQ(openedProducts(), QVector<uint16_t>{0x1026});
    EXPECT_EQ(events, (QStringList{"handle 14 null", "connect true"}));
    EXPECT_TRUE(shared->wirelessReceiver.load());
    EXPECT_FALSE(shared->wirelessCable.load());
}

TEST_F(UsbScan, SecondProductIdOfTheSameTypeIsPassedOver)
{
    // Here bus order does decide, unlike for the wireless pair. 0x1029 and 0x1028 are both type
    // 13, 0x3027 and 0x3023 both type 5, and the first one listed of each is opened.
    fake.addDevice(0x1029);
    fake.addDevice(0x1028);
    fake.addDevice(0x3027);
    fake.addDevice(0x3023);
    manager.set_usb_init();
    EXPECT_EQ(openedProducts(), (QVector<uint16_t>{0x1029, 0x3027}));
    EXPECT_EQ(events, (QStringList{"handle 13 null", "handle 5 3027", "connect true"}));
}

TEST_F(UsbScan, BrokenFirmwareKeyboardEndsTheScanAtOnce)
{
    fake.addDevice(0x3017);
    fake.addDevice(0x3012);
    fake.addDevice(0x8002);
    manager.set_usb_init();
    EXPECT_EQ(openedProducts(), QVector<uint16_t>{0x3017});
    // The "connect true" belongs to 0x3017, not to the end of the scan. The closing one is absent
    // because 0x3012 cuts the scan short, which is also why 0x8002 is never opened.
    EXPECT_EQ(events, (QStringList{"connect true", "handle 1 3017", "fw_is_death"}));
}

TEST_F(UsbScan, BrokenFirmwareKeyboardFirstOpensNothing)
{
    fake.addDevice(0x3012);
    fake.addDevice(0x3017);
    manager.set_usb_init();
    EXPECT_TRUE(openedProducts().isEmpty());
    // Not even the closing "connect true" is sent, so a listener must not count on a connect
    // signal after each scan.
    EXPECT_EQ(events, QStringList{"fw_is_death"});
}

TEST_F(UsbScan, ConnectSignalsFollowOpensClaimsAndTheEnd)
{
    fake.addDevice(0x3017);                    // claimed: connect(true) before its hand-over
    fake.addDevice(0x8002);                    // fails to open
    fake.failOpen(0x8002);
    fake.addDevice(0x07D1);                    // opens, claim fails
    fake.setClaimResult(0x07D1, LIBUSB_ERROR_BUSY);
    fake.addDevice(0x1234, 0x046D);            // another vendor
    fake.addDevice(0x4444);                    // unknown product
    fake.addDevice(0, 0, false);               // unreadable descriptor
    fake.addDevice(0x9005);
    manager.set_usb_init();

    // The two false lines match the failed open and the failed claim; the foreign, unknown and
    // unreadable devices add nothing. Note that "connect true" precedes the hand-over of 0x3017
    // but not that of 0x9005, whose only true is the one that ends the scan.
    EXPECT_EQ(events, (QStringList{"connect true", "handle 1 3017", "connect false", "connect false",
                                   "handle 4 9005", "connect true"}));
    // The handle whose claim failed was never handed over: it is closed at once.
    const auto closes = fake.callsOf(Kind::Close);
    // Exactly one close also shows that the handles of 0x3017 and 0x9005 stay open after the scan.
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(closes[0].productId, 0x07D1);
}

TEST_F(UsbScan, TraceKeepsTheLastOpenAndClaimResult)
{
    fake.addDevice(0x3017);
    fake.setClaimResult(0x3017, LIBUSB_ERROR_BUSY);
    manager.set_usb_init();
    // Opening and claiming have separate keys, so the open still reads as found although the claim
    // that followed it failed.
    EXPECT_EQ(trace("log_init_lib_usb"), "log_init_lib_usb_ok_found");
    EXPECT_EQ(trace("libusb_claim_interface_x"), "libusb_claim_interface_xxxxLIBUSB_ERROR_BUSY");

    manager.add_usb_init_type(2);  // nothing of type 2 on the bus
    EXPECT_EQ(trace("log_init_lib_usb"), "log_init_lib_usb_not_found");
    // A library-driven type is never claimed: its trace names error -1.
    fake.addDevice(0x5008);
    // The claim key still holds the BUSY text from above, so reading a different name proves this
    // open wrote the key again.
    manager.add_usb_init_type(20);
    EXPECT_EQ(trace("libusb_claim_interface_x"), "libusb_claim_interface_xxxxLIBUSB_ERROR_IO");
}

TEST_F(UsbScan, CharacterEditionsSetTheirSkinFlags)
{
    fake.addDevice(0x3029);
    manager.set_usb_init();
    // The skin number does not follow the type number: 0x3029, type 11, sets skin 1, while 0x1024,
    // type 10, sets skin 2.
    EXPECT_TRUE(shared->skin(1));
    EXPECT_FALSE(shared->skin(2));
    fake.addDevice(0x1024);
    manager.set_usb_init();
    EXPECT_TRUE(shared->skin(2));
}

TEST_F(UsbScan, EmptyBusAndFailedListStillEndWithConnected)
{
    manager.set_usb_init();
    // Nothing was opened, so this signal marks the end of a scan and does not prove that a device
    // is there.
    EXPECT_EQ(events, QStringList{"connect true"});

    // Lines pile up over the whole test, so the list is emptied before the second scan.
    events.clear();
    fake.setDeviceListResult(LIBUSB_ERROR_NO_MEM);
    fake.addDevice(0x3017);
    manager.set_usb_init();
    EXPECT_EQ(events, QStringList{"connect true"});
    EXPECT_TRUE(openedProducts().isEmpty());
}

TEST_F(UsbScan, FailedInitIsLoggedAndTheScanGoesOn)
{
    fake.setInitResult(LIBUSB_ERROR_OTHER);
    fake.addDevice(0x3017);
    manager.set_usb_init();
    EXPECT_EQ(openedProducts(), QVector<uint16_t>{0x3017});
    const auto debug = fake.callsOf(Kind::SetDebug);
    // The debug level is still set, once and to 3, although init reported an error.
    ASSERT_EQ(debug.size(), 1);
    EXPECT_EQ(debug[0].number, 3);
}

// Every product of the full scan: its device type and the interface claimed.
struct ScanCase {
    uint16_t productId;
    int type;
    int interfaceNumber;  // -1: library-driven, null handle, no claim
};
// Types 5, 6, 13 and 14 have two products each. Type 15 has no row because the scan reports 0x1027
// as type 14; only the single-type open knows 15.
constexpr ScanCase kScanCases[] = {
    {0x3017, 1, 1},  {0x07D1, 2, 0},  {0x8002, 3, 1},  {0x9005, 4, 1},   {0x3023, 5, 1},
    {0x3027, 5, 1},  {0x1018, 6, -1}, {0x1020, 6, -1}, {0x9007, 7, 0},   {0x5007, 8, 3},
    {0x9009, 9, 0},  {0x1024, 10, -1}, {0x3029, 11, 1}, {0x3033, 12, 1}, {0x1028, 13, -1},
    {0x1029, 13, -1}, {0x1026, 14, -1}, {0x1027, 14, -1}, {0x8022, 16, 1}, {0x8020, 17, 1},
    {0x9011, 18, 1}, {0x8025, 19, 0},  {0x5008, 20, -1},
};

TEST_F(UsbScan, EveryProductGetsItsTypeAndInterface)
{
    for (const ScanCase &c : kScanCases) {
        SCOPED_TRACE(QString::number(c.productId, 16).toStdString());
        // Each row needs a bus of its own: with 0x1028 and 0x1029 on one bus, the second would be
        // passed over as a duplicate of type 13.
        FakeUsbTransport bus;
        bus.addDevice(c.productId);
        USB_drive drive(nullptr, &bus);
        QVector<QPair<int, libusb_device_handle *>> handed;
        QObject::connect(&drive, &USB_drive::usb_drive_dev_handle,
                         [&](int type, libusb_device_handle *h) { handed << qMakePair(type, h); });
        drive.init_lib_usb();

        // Stops the test before handed[0] is read when nothing, or more than one device, was
        // handed over.
        ASSERT_EQ(handed.size(), 1);
        EXPECT_EQ(handed[0].first, c.type);
        const auto claims = bus.callsOf(Kind::Claim);
        if (c.interfaceNumber < 0) {
            EXPECT_EQ(handed[0].second, nullptr);
            EXPECT_TRUE(claims.isEmpty());
        } else {
            // Looks the product up from the handle, so a handle that belongs to another device
            // would be caught.
            EXPECT_EQ(bus.productOf(handed[0].second), c.productId);
            ASSERT_EQ(claims.size(), 1);
            EXPECT_EQ(claims[0].number, c.interfaceNumber);
        }
    }
}

// Single-type open: type -> product opened, type handed over, interface claimed.
struct OpenCase {
    int type;
    uint16_t productId;
    // Differs from type in one row: asking for type 15 opens 0x1027 but hands it over as 14, so
    // listeners see a single wireless type.
    int handedType;
    int interfaceNumber;
};
constexpr OpenCase kOpenCases[] = {
    {1, 0x3017, 1, 1},  {2, 0x07D1, 2, 0},  {3, 0x8002, 3, 1},   {4, 0x9005, 4, 1},
    {5, 0x3023, 5, 1},  {6, 0x1020, 6, -1}, {7, 0x9007, 7, 0},   {8, 0x5007, 8, 3},
    {9, 0x9009, 9, 0},  {10, 0x1024, 10, -1}, {11, 0x3029, 11, 1}, {12, 0x3033, 12, 1},
    {13, 0x1028, 13, -1}, {14, 0x1026, 14, -1}, {15, 0x1027, 14, -1}, {16, 0x8022, 16, 1},
    {17, 0x8020, 17, 1}, {18, 0x9011, 18, 1}, {19, 0x8025, 19, 0}, {20, 0x5008, 20, -1},
};

TEST_F(UsbScan, SingleTypeOpenTable)
{
    for (const OpenCase &c : kOpenCases) {
        SCOPED_TRACE(c.type);
        FakeUsbTransport bus;
        bus.addDevice(c.productId);
        USB_drive drive(nullptr, &bus);
        QStringList seen;
        QObject::connect(&drive, &USB_drive::usb_drive_dev_handle, [&](int type, libusb_device_handle *h) {
            seen << QStringLiteral("handle %1 %2").arg(type).arg(h ? QString::number(bus.productOf(h), 16) : "null");
        });
        // The bool is formatted as a number here, so this test expects "connect 1" where the
        // fixture writes "connect true".
        QObject::connect(&drive, &USB_drive::usb_drive_connect,
                         [&](bool connected) { seen << QStringLiteral("connect %1").arg(connected); });
        drive.add_usb_init_type(c.type);

        const auto opens = bus.callsOf(Kind::Open);
        ASSERT_EQ(opens.size(), 1);
        EXPECT_EQ(opens[0].productId, c.productId);
        const auto claims = bus.callsOf(Kind::Claim);
        if (c.interfaceNumber < 0) {
            // Library-driven: handed over without a handle, no connection signal.
            EXPECT_EQ(seen, QStringList{QStringLiteral("handle %1 null").arg(c.handedType)});
            EXPECT_TRUE(claims.isEmpty());
            EXPECT_EQ(drive.handle_of(c.handedType), nullptr);
        } else {
            // In a single-type open the hand-over comes before the connect signal, the reverse of
            // what the full scan does for 0x3017.
            EXPECT_EQ(seen, (QStringList{QStringLiteral("handle %1 %2").arg(c.handedType).arg(c.productId, 0, 16),
                                         "connect 1"}));
            ASSERT_EQ(claims.size(), 1);
            EXPECT_EQ(claims[0].number, c.interfaceNumber);
        }
    }
}

TEST_F(UsbScan, SingleTypeOpenFailures)
{
    // The Calder desk has its row: it opens product 0x8025.
    fake.addDevice(0x8025);
    manager.add_usb_init_type(19);
    EXPECT_EQ(events, (QStringList{"handle 19 8025", "connect true"}));

    // A type without a row looks for its own number, which no device has.
    events.clear();
    manager.add_usb_init_type(0);
    EXPECT_EQ(events, QStringList{"connect false"});
    events.clear();
    manager.add_usb_init_type(42);
    EXPECT_EQ(events, QStringList{"connect false"});

    // A failed claim: no hand-over, no connection signal, the handle closed.
    events.clear();
    fake.addDevice(0x3017);
    fake.setClaimResult(0x3017, LIBUSB_ERROR_ACCESS);
    manager.add_usb_init_type(1);
    // A failed claim is silent here, while a product that is not found gives "connect false"; a
    // caller waiting for a signal gets none in this case.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(manager.usb_drive()->handle_of(1), nullptr);
    const auto closes = fake.callsOf(Kind::Close);
    ASSERT_FALSE(closes.isEmpty());
    EXPECT_EQ(closes.last().productId, 0x3017);

    // A failed device list returns without a signal.
    events.clear();
    // 0x8025 is still on the bus and opened at the start of this test, so the silence comes from
    // the failed list. A full scan with a failed list would still end with "connect true".
    fake.setDeviceListResult(LIBUSB_ERROR_IO);
    manager.add_usb_init_type(19);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(UsbScan, SingleTypeOpenOfWirelessMouseSetsItsFlag)
{
    fake.addDevice(0x1026);
    fake.addDevice(0x1027);
    // Both products are present, yet asking for type 14 opens only the receiver and leaves the
    // cable flag alone; the preference for the cable belongs to the full scan.
    manager.add_usb_init_type(14);
    EXPECT_TRUE(shared->wirelessReceiver.load());
    EXPECT_FALSE(shared->wirelessCable.load());
    manager.add_usb_init_type(15);
    EXPECT_TRUE(shared->wirelessCable.load());
    EXPECT_EQ(events, (QStringList{"handle 14 null", "handle 14 null"}));
}

TEST_F(UsbScan, HandlesAreClosedOnlyAtReleaseOrExit)
{
    fake.addDevice(0x3017);
    fake.addDevice(0x8002);
    libusb_device_handle *first = nullptr;
    {
        // The fixture's own manager opens nothing in this test, so each open the fake recorded
        // comes from this one.
        sand_cmd scoped(nullptr, &fake);
        scoped.set_usb_init();
        first = scoped.usb_drive()->handle_of(1);
        ASSERT_NE(first, nullptr);
        // A re-open of the same type replaces the entry but keeps the old handle
        // open: the objects that got it may still use it.
        scoped.add_usb_init_type(1);
        libusb_device_handle *second = scoped.usb_drive()->handle_of(1);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_FALSE(fake.isClosed(first));

        // Releasing a type closes its replaced handle along with the current one, and leaves other
        // types, here 3, open.
        scoped.release_usb_type(1);
        EXPECT_TRUE(fake.isClosed(first));
        EXPECT_TRUE(fake.isClosed(second));
        EXPECT_EQ(scoped.usb_drive()->handle_of(1), nullptr);
        EXPECT_FALSE(fake.isClosed(scoped.usb_drive()->handle_of(3)));
    }
    // Everything still open is closed when the manager goes.
    for (const auto &open : fake.callsOf(Kind::Open))
        EXPECT_TRUE(fake.isClosed(open.handle));
}

TEST_F(UsbScan, LibraryDrivenHandlesAreNotKeptAfterTheScan)
{
    fake.addDevice(0x1028);
    manager.set_usb_init();
    const auto opens = fake.callsOf(Kind::Open);
    ASSERT_EQ(opens.size(), 1);
    // The device is opened although its listener only ever gets a null handle. That handle is
    // closed while the manager is still alive, not at its end.
    EXPECT_TRUE(fake.isClosed(opens[0].handle));
}

} // namespace
