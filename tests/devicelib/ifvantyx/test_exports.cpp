// The exports on simulated devices behind the HID backend seam: the library's own
// code (exports included) linked into the test, its application object built on
// the fake backend.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <mutex>
#include <numeric>

#include "devicelib/hidfake/fakehidbackend.h"
#include "devicelib/ifvantyx/cifvantyxapp.h"
#include "devicelib/ifvantyx/ifvantyx.h"
#include "devicelib/ifvantyx/vantyxinstance.h"
#include "vantyxsimulator.h"

using namespace ifvantyx;
using ifvantyx::test::VantyxDeviceSim;

namespace {

// Widening the bytes to int lets the tests compare reports with plain number lists and makes a
// failed comparison print plain numbers.
std::vector<int> ints(const std::vector<std::uint8_t> &v) { return std::vector<int>(v.begin(), v.end()); }

// The two node paths tell which interface a report went to, while sim is the one memory behind
// both. ledNode stays empty when the device was added without an LED interface.
struct SimulatedDevice
{
    std::shared_ptr<VantyxDeviceSim> sim;
    std::string controlNode;
    std::string ledNode;
};

// A test adds its devices, calls start(), drives the exports and then checks the reports the
// backend recorded or the bytes in the device's memory. Devices must be added before start() to be
// in the table at once; one added later is counted only after its arrival is passed on.
class VantyxExports : public ::testing::Test
{
protected:
    // The application object is shared by the whole process, so it is removed after each test;
    // otherwise the next test could still reach this test's backend.
    void TearDown() override { installApp(nullptr); }

    // One device of the family: a control interface (mouse or keyboard class) and
    // an LED interface, both answering the control reports from one memory.
    SimulatedDevice addDevice(std::uint16_t pid, std::uint16_t release, bool keyboard = false,
                              bool withLed = true)
    {
        SimulatedDevice device;
        device.sim = std::make_shared<VantyxDeviceSim>();
        // The number rises with each interface, so no two share a path: with LED interfaces, the
        // first device gets /dev/hidraw10 and 11, the second 12 and 13.
        device.controlNode = "/dev/hidraw" + std::to_string(m_nextNode++);
        kvhid::HidInterfaceInfo control;
        control.osPath = device.controlNode;
        control.vendorId = 0x264A;
        control.productId = pid;
        control.release = release;
        control.product = L"LED mouse";
        control.manufacturer = L"Kv";
        control.interfaceNumber = 0;
        // The collection is all that separates a keyboard class device from a mouse here, and the
        // library's choice of interface for control reports depends on it.
        control.collections = {keyboard ? kvhid::FakeHidBackend::collection(0x01, 0x06, 1, 9)
                                        : kvhid::FakeHidBackend::collection(0x01, 0x02, 3, 9)};
        attach(backend->addInterface(control), device.sim);
        if (withLed) {
            device.ledNode = "/dev/hidraw" + std::to_string(m_nextNode++);
            // The copy keeps the vendor, product and release numbers, so both interfaces look like
            // parts of one device; only path, interface number and collection differ.
            kvhid::HidInterfaceInfo led = control;
            led.osPath = device.ledNode;
            led.interfaceNumber = 1;
            led.collections = {kvhid::FakeHidBackend::collection(0x08, 0x4B, 0, 41)};
            attach(backend->addInterface(led), device.sim);
        }
        return device;
    }

    // Builds the application on the devices present now. The no-op pause keeps the tests fast, and
    // the key store points into the temporary folder so that no real settings are read.
    void start()
    {
        CIfVantyxApp::Options options;
        options.pause = [](int) {};
        options.launchKeys = LaunchKeyStore(storeFile);
        installApp(std::make_unique<CIfVantyxApp>(backend, std::move(options)));
        // Drops the calls made while the application was built, so a test sees only the traffic it
        // causes itself.
        backend->clearCalls();
    }

    std::vector<std::vector<int>> sentTo(const std::string &node) const
    {
        std::vector<std::vector<int>> out;
        for (const auto &report : backend->featureReportsSent(node))
            out.push_back(ints(report));
        return out;
    }

    std::vector<std::vector<int>> commandsTo(const std::string &node) const
    {
        std::vector<std::vector<int>> out;
        for (const auto &report : sentTo(node)) {
            // Memory writes are 9 bytes long too, but carry 0xDE in the second byte, so the test
            // for 0xC4 leaves them out.
            if (report.size() == 9 && report[1] == 0xC4)
                out.push_back(report);
        }
        return out;
    }

    std::shared_ptr<kvhid::FakeHidBackend> backend = std::make_shared<kvhid::FakeHidBackend>();
    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this path is
    // built from the folder's.
    QString storeFile = dir.filePath("IcKd58Dll.ini");

private:
    static void attach(const std::shared_ptr<kvhid::FakeHidInterface> &node,
                       const std::shared_ptr<VantyxDeviceSim> &sim)
    {
        // The lambda holds its own shared pointer, so the simulated device lives as long as the
        // node does. Returning the full length reports success to the caller.
        node->onSetFeature = [sim](const std::uint8_t *data, std::size_t length) {
            sim->take(data, length);
            return static_cast<int>(length);
        };
        node->onGetFeature = [sim](std::uint8_t *data, std::size_t length) {
            // A request the simulator does not answer comes back as -1, the way a failed transfer
            // would.
            return sim->answer(data, length) ? static_cast<int>(length) : -1;
        };
    }

    int m_nextNode = 10;
};

} // namespace

TEST_F(VantyxExports, WithOneDeviceActivatingTheSecondFailsAndFramesGoToTheLoadedOne)
{
    const SimulatedDevice device = addDevice(0x1234, 0x5501);
    start();
    ASSERT_EQ(getNumberOfConnectedDevices(), 1);
    // With one device in the table only index 0 exists, so 1 is just past the end and -1 just
    // before the start.
    EXPECT_EQ(activatingDevice(1), 0);
    EXPECT_EQ(activatingDevice(-1), 0);
    EXPECT_TRUE(backend->calls().empty()) << "a refused activation touches no device";

    std::vector<char> colours(30);
    std::iota(colours.begin(), colours.end(), 1);
    ASSERT_EQ(ledCtrl(colours.data(), 30), 1);
    const auto frames = sentTo(device.ledNode);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 35u);
    // The bytes 1 to 30 add up to 465, whose low byte is 209, so the checksum is 256 - 209 = 47.
    // The outer mask matters when the low byte is 0: 0x100 would then not fit in a byte and
    // becomes 0. The frame is 4 header bytes, 30 data bytes and one more, 35 in all.
    EXPECT_EQ((std::vector<int>(frames[0].begin(), frames[0].begin() + 4)),
              (std::vector<int>{0x0F, 0x00, 30, (0x100 - (465 & 0xFF)) & 0xFF}));
    EXPECT_TRUE(sentTo(device.controlNode).empty());
}

TEST_F(VantyxExports, FrameLengthFollowsTheDeviceType)
{
    SimulatedDevice device = addDevice(0x1234, 0x6901);
    start();
    std::vector<char> colours(30, 0x10);
    // Too many bytes for the type are refused as a whole, not cut to length. With the right 24
    // bytes the frame is 24 + 5 = 29 long.
    EXPECT_EQ(ledCtrl(colours.data(), 30), 0) << "0x6901 takes 24 bytes";
    EXPECT_TRUE(backend->featureReportsSent().empty());
    ASSERT_EQ(ledCtrl(colours.data(), 24), 1);
    EXPECT_EQ(sentTo(device.ledNode).at(0).size(), 29u);

    // The device is replaced by a 0x5501 one; the host passes the arrival on.
    backend->removeInterface(device.controlNode);
    backend->removeInterface(device.ledNode);
    device = addDevice(0x1234, 0x5501);
    // The arrival makes the library scan again, and the new device is used without a call to
    // activatingDevice. The scan's own calls are cleared afterwards so that only the LED frame is
    // looked at.
    ASSERT_EQ(processDeviceConnectionChanged(0x8000, 0), 1);
    backend->clearCalls();
    const char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(ledCtrl(ten, 10), 1);
    const std::vector<int> frame = sentTo(device.ledNode).at(0);
    ASSERT_EQ(frame.size(), 35u);
    EXPECT_EQ(frame[2], 30) << "30 data bytes";
    // Fewer bytes than the type takes are padded with zeros. 1 to 10 add up to 55 and the zeros
    // add nothing, so the checksum is 256 - 55 = 201.
    EXPECT_EQ(frame[3], 0x100 - 55) << "checksum over all 30 bytes";
    EXPECT_EQ(std::vector<int>(frame.begin() + 4, frame.begin() + 14),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(std::all_of(frame.begin() + 14, frame.end(), [](int b) { return b == 0; }));
}

TEST_F(VantyxExports, MemoryBytesOnTheMouseInterface)
{
    const SimulatedDevice device = addDevice(0x1234, 0x5501);
    start();
    // 0x2800 is the first address refused. The next write shows that 0x27FF still passes, and that
    // bit 15 may be set without counting towards the limit.
    EXPECT_EQ(writeMemoryByte(0x2800, 1), 0);
    EXPECT_TRUE(backend->calls().empty()) << "refused before any report";

    ASSERT_EQ(writeMemoryByte(0x8000 | 0x27FF, 5), 1);
    // The address goes out low byte first: 0x8000 | 0x27FF is 0xA7FF, sent as 0xFF, 0xA7, followed
    // by the value 5.
    EXPECT_EQ(sentTo(device.controlNode).at(0),
              (std::vector<int>{0x00, 0xDE, 0xFF, 0xA7, 5, 0, 0, 0, 0}));
    int value = 0;
    ASSERT_EQ(readMemoryByte(0x8000 | 0x27FF, &value), 1);
    EXPECT_EQ(value, 5);

    const char dword[4] = {9, 8, 7, 6};
    ASSERT_EQ(writeMemoryDoubleWord(0x40, dword), 1);
    char out[4] = {};
    ASSERT_EQ(readMemoryDoubleWord(0x40, out), 1);
    EXPECT_TRUE(std::equal(dword, dword + 4, out));
    EXPECT_EQ(backend->openDevices(), 0) << "every report closes its device";
}

TEST_F(VantyxExports, BrightnessOfAllZonesAndProfile)
{
    const SimulatedDevice device = addDevice(0x1234, 0x5501);
    device.sim->memory[25] = 0x10;
    start();
    ASSERT_EQ(ledBrightness(3, 10, 0), 1);
    // One call for zone 3 gives three commands, and the comparison covers their order as well as
    // their bytes.
    EXPECT_EQ(commandsTo(device.controlNode),
              (std::vector<std::vector<int>>{{0x00, 0xC4, 0x0F, 0x00, 13, 255, 0, 0, 0},
                                             {0x00, 0xC4, 0x0F, 0x00, 18, 255, 0, 0, 0},
                                             {0x00, 0xC4, 0x0F, 0x00, 20, 255, 0, 0, 0}}));
    EXPECT_EQ(getCurrentProfile(), 0);
    backend->clearCalls();
    // The refusal has to come before any traffic, which is why the recorded calls are cleared
    // first.
    EXPECT_EQ(setCurrentProfile(1, 0), 0);
    EXPECT_TRUE(backend->calls().empty());
}

TEST_F(VantyxExports, PlainFunctions)
{
    struct Case
    {
        const wchar_t *text;
        int value;
        int result;
    } cases[] = {{L"0xff", 255, 1}, {L"12 34", 34, 1}, {L"-42", -42, 1}, {L"12a", 0, 0}};
    for (const Case &c : cases) {
        // Starting from 99 shows that the function writes the value even when it fails: "12a"
        // returns 0 and leaves 0, not 99. In "12 34" the last number wins.
        int value = 99;
        EXPECT_EQ(stringToInteger(&value, c.text), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_GT(getOSVersion(), 0);
    EXPECT_EQ(enablingEnhancedPointer(1), 0);
}

TEST_F(VantyxExports, TableOfTheFamilyAndActivatingAnotherModel)
{
    addDevice(0x1234, 0x5501);
    const SimulatedDevice second = addDevice(0x2222, 0x6802);
    addDevice(0x3333, 0x0100); // not of the family
    start();
    // Three devices are attached, but the one with release 0x0100 is left out of the table, so
    // index 2 below is already past the end and gives 0xFFFF.
    EXPECT_EQ(getNumberOfConnectedDevices(), 2);
    EXPECT_EQ(scaningConnectedDevices(), 2);
    EXPECT_EQ(getDeviceType(0), 0x5501);
    EXPECT_EQ(getDeviceType(1), 0x6802);
    EXPECT_EQ(getDeviceType(2), 0xFFFF);
    EXPECT_EQ(getDeviceType(-1), 0xFFFF);

    ASSERT_EQ(activatingDevice(1), 1);
    backend->clearCalls();
    // The frame follows the activated type: 36 data bytes and 5 others make 41, and the first byte
    // is 0x09 where a 0x5501 frame has 0x0F.
    std::vector<char> colours(36, 1);
    ASSERT_EQ(ledCtrl(colours.data(), 36), 1) << "now a 0x6802 with 36 bytes a frame";
    const auto frames = sentTo(second.ledNode);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 41u);
    EXPECT_EQ(frames[0][0], 0x09);
    EXPECT_EQ(ledSpeed(20), 1);
    EXPECT_EQ(second.sim->memory[0x112], 20) << "control reports go to the activated device";
}

// Both devices have the same vendor, product and release numbers, so only their paths differ.
// Finding the interfaces again by these numbers would send reports to the wrong one.
TEST_F(VantyxExports, TwoOfTheSameModelAreToldApartByIndex)
{
    const SimulatedDevice first = addDevice(0x1234, 0x5501);
    const SimulatedDevice second = addDevice(0x1234, 0x5501);
    start();
    ASSERT_EQ(activatingDevice(1), 1);
    std::vector<char> colours(30, 1);
    ASSERT_EQ(ledCtrl(colours.data(), 30), 1);
    EXPECT_EQ(sentTo(second.ledNode).size(), 1u);
    EXPECT_TRUE(sentTo(first.ledNode).empty());
    ASSERT_EQ(writeMemoryByte(0x100, 3), 1);
    EXPECT_EQ(second.sim->memory[0x100], 3);
    EXPECT_EQ(first.sim->memory[0x100], 0);

    ASSERT_EQ(activatingDevice(0), 1);
    backend->clearCalls();
    ASSERT_EQ(ledCtrl(colours.data(), 30), 1);
    EXPECT_EQ(sentTo(first.ledNode).size(), 1u);
}

TEST_F(VantyxExports, KeyboardClassDevicesTakeControlReportsOnTheLedInterface)
{
    const SimulatedDevice device = addDevice(0x1234, 0x4401, true);
    start();
    ASSERT_EQ(getNumberOfConnectedDevices(), 1);
    ASSERT_EQ(writeMemoryByte(0x10, 1), 1);
    // On a keyboard class device the report starts with 0x0C, where a mouse gets 0x00 on its
    // control interface. The rest of the layout is the same.
    EXPECT_EQ(sentTo(device.ledNode).at(0), (std::vector<int>{0x0C, 0xDE, 0x10, 0x00, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(sentTo(device.controlNode).empty());
    EXPECT_EQ(ledTurnOn(2, 1, 1, 1), 0) << "0x4401 has LEDs 0 and 1";
    EXPECT_EQ(ledTurnOn(1, 1, 2, 3), 1);
}

TEST_F(VantyxExports, DeviceChangesRescanOnlyOnArrivalAndRemoval)
{
    addDevice(0x1234, 0x5501);
    start();
    const SimulatedDevice later = addDevice(0x2222, 0x6901);
    // The second device is already attached, so a count that stays at 1 proves that event 0x0007
    // did not cause a scan.
    EXPECT_EQ(processDeviceConnectionChanged(0x0007, 0), 0);
    EXPECT_EQ(getNumberOfConnectedDevices(), 1) << "no rescan";
    EXPECT_EQ(processDeviceConnectionChanged(0x8000, 0), 1);
    EXPECT_EQ(getNumberOfConnectedDevices(), 2);
    // Only the control interface goes away and the LED one stays, yet the device leaves the table:
    // a record needs its control interface.
    backend->removeInterface(later.controlNode);
    EXPECT_EQ(processDeviceConnectionChanged(0x8004, 0), 1);
    EXPECT_EQ(getNumberOfConnectedDevices(), 1);
}

TEST_F(VantyxExports, ConnectionStatusReachesTheHostsFunction)
{
    addDevice(0x1234, 0x5501);
    start();
    // The callback may run on another thread than the test, so the list is touched only under the
    // mutex.
    struct Events
    {
        std::mutex mutex;
        std::vector<std::uintptr_t> seen;
    } events;
    IfVantyxDeviceWindow window{[](void *context, std::uintptr_t event) {
                                    auto *e = static_cast<Events *>(context);
                                    std::lock_guard<std::mutex> lock(e->mutex);
                                    e->seen.push_back(event);
                                },
                                &events};
    EXPECT_EQ(monitorDeviceConnectionStatus(nullptr, 1), 0);
    ASSERT_EQ(monitorDeviceConnectionStatus(&window, 1), 1);
    const SimulatedDevice later = addDevice(0x2222, 0x6901);
    backend->removeInterface(later.controlNode);
    QElapsedTimer timer;
    timer.start();
    // Waits for two events or 3 seconds. The lock is released before the sleep; holding it there
    // would keep the callback from adding its event.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(events.mutex);
            if (events.seen.size() >= 2 || timer.elapsed() > 3000)
                break;
        }
        QThread::msleep(10);
    }
    {
        std::lock_guard<std::mutex> lock(events.mutex);
        // The added device has two interfaces but must give a single arrival, followed by one
        // removal.
        EXPECT_EQ(events.seen, (std::vector<std::uintptr_t>{0x8000, 0x8004}));
    }
    EXPECT_EQ(monitorDeviceConnectionStatus(&window, 0), 1);
    EXPECT_EQ(monitorDeviceConnectionStatus(&window, 0), 0) << "nothing left to unregister";
}

TEST_F(VantyxExports, LaunchKeyStartsTheStoredScript)
{
    const SimulatedDevice device = addDevice(0x1234, 0x5501);
    const QString marker = dir.filePath("marker");
    const QString script = dir.filePath("launch.sh");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // QSettings writes its changes to disk when it is destroyed, so the block makes sure the
        // file is complete before the library reads it.
        QSettings store(storeFile, QSettings::IniFormat);
        store.setValue("Launch_id264a1234_0_2", script);
    }
    start();
    int window = 0;
    ASSERT_EQ(monitorInfoReport(&window, 1), 1);
    EXPECT_EQ(sentTo(device.controlNode),
              (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x06, 0x02, 0, 0, 0, 0, 0}}));

    // The report lives only until the lambda returns, so the address handed back, which is read
    // further down, must belong to a copy kept by the library.
    const auto send = [](std::vector<std::uint8_t> report) {
        IfVantyxRawInput input{IFVANTYX_RAW_HID, 0x264A, 0x1234, 0x5501,
                               static_cast<std::uint32_t>(report.size()), 1, report.data()};
        return processInfoReport(0, &input);
    };
    EXPECT_NE(send({3, 0xA5, 1, 2}), 0);
    // Group 1 and key 5 are still accepted as input, hence the nonzero results, but must start
    // nothing. The sleep gives a wrongly started script time to leave its marker.
    EXPECT_NE(send({3, 0xA5, 0, 5}), 0);
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(marker));

    const std::intptr_t copy = send({3, 0xA5, 0, 2});
    ASSERT_NE(copy, 0);
    // The copy begins after the report id: 3 is gone and 0xA5 comes first.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t *>(copy)[0], 0xA5);
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(marker) && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));

    backend->clearCalls();
    EXPECT_EQ(monitorMouseReport(&window, 0), 1);
    EXPECT_EQ(sentTo(device.controlNode),
              (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x06, 0x00, 0, 0, 0, 0, 0}}));
}

TEST_F(VantyxExports, SelectingATypeFamilyAndTheReportKind)
{
    const SimulatedDevice first = addDevice(0x1234, 0x5501);
    const SimulatedDevice second = addDevice(0x2222, 0x6802);
    start();
    CIfVantyxApp &app = theApp();
    // The family is matched without the low byte: 0x6800 finds the 0x6802 device at index 1.
    ASSERT_EQ(app.selectByType(0x6800), 1);
    EXPECT_EQ(app.selectedIndex(), 1);
    EXPECT_EQ(app.io().deviceType(), 0x6802);
    ASSERT_EQ(writeMemoryByte(5, 1), 1);
    EXPECT_EQ(second.sim->memory[5], 1);

    // A failed search still changes the selection. It falls back to index 0, so the write below
    // reaches the first device and not the 0x6802 one.
    EXPECT_EQ(app.selectByType(0x4400), 0) << "no such family: the first record";
    EXPECT_EQ(app.selectedIndex(), 0);
    // Kind 1 moves control reports of a mouse class device to the LED interface with id 0x0C; kind
    // 0 brings back id 0x00.
    app.setReportKind(1);
    backend->clearCalls();
    ASSERT_EQ(writeMemoryByte(6, 2), 1);
    EXPECT_EQ(sentTo(first.ledNode).at(0), (std::vector<int>{0x0C, 0xDE, 6, 0, 2, 0, 0, 0, 0}));
    app.setReportKind(0);
    EXPECT_EQ(app.io().reportId(), 0x00);
}

TEST_F(VantyxExports, WithoutDevicesEveryCallFailsCleanly)
{
    addDevice(0x3333, 0x0100); // not of the family
    start();
    int window = 0;
    int value = 0;
    char dword[4] = {};
    const char colours[30] = {};
    EXPECT_EQ(getNumberOfConnectedDevices(), 0);
    EXPECT_EQ(scaningConnectedDevices(), 0);
    EXPECT_EQ(activatingDevice(0), 0);
    EXPECT_EQ(getDeviceType(0), 0xFFFF);
    EXPECT_EQ(readMemoryByte(25, &value), 0);
    EXPECT_EQ(writeMemoryByte(25, 1), 0);
    EXPECT_EQ(readMemoryDoubleWord(0, dword), 0);
    EXPECT_EQ(writeMemoryDoubleWord(0, dword), 0);
    // The failure value is -1 here, because 0 is a valid profile.
    EXPECT_EQ(getCurrentProfile(), -1);
    EXPECT_EQ(setCurrentProfile(0, 1), 0);
    EXPECT_EQ(ledCtrl(colours, 30), 0);
    EXPECT_EQ(ledTurnOn(255, 1, 2, 3), 0);
    EXPECT_EQ(ledBrightness(3, 10, 1), 0);
    EXPECT_EQ(rebootingDevice(), 0);
    EXPECT_EQ(theApp().selectByType(0x5500), 0);
    // Switching the monitor on succeeds even with an empty table, unlike the calls above that need
    // a device.
    EXPECT_EQ(monitorInfoReport(&window, 1), 1) << "no device to tell";
    EXPECT_TRUE(backend->featureReportsSent().empty());
}
