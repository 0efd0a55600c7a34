// The updater's HID layer over a simulated backend: numbering, notices,
// report framing, suspend and resume.
#include "tests/updater/sim/fake_hid_backend.h"
#include "updater/hid/hid_device_access.h"

#include <gtest/gtest.h>

#include <QMutex>

namespace {

// The lock guards both lists against notices that come in on another thread while a test reads.
class RecordingOwner : public HidNoticeOwner
{
public:
    void onHidNotice(int message, const HidDeviceNotice &n) override
    {
        QMutexLocker lock(&mutex);
        messages.append(message);
        notices.append(n);
    }
    // Returns a copy made under the lock, so the caller can index it while further notices arrive.
    QVector<HidDeviceNotice> all()
    {
        QMutexLocker lock(&mutex);
        return notices;
    }
    QMutex mutex;
    QVector<int> messages;
    QVector<HidDeviceNotice> notices;
};

// Keeps the whole callback buffer in bytes and the reported length beside it, so tests can also
// check what lies behind the received data.
struct Report
{
    int deviceId;
    QByteArray bytes;
    int length;
    unsigned slot;
};
// Guards both lists below. They are global because the callbacks are plain functions and cannot
// carry a pointer to the test.
QMutex g_reportMutex;
QVector<Report> g_reports;
QVector<Report> g_reportsB;

// Copies the full buffer size whatever the length says, and so relies on the layer always passing
// a buffer that large.
void recordA(int id, const unsigned char *r, int length, unsigned slot)
{
    QMutexLocker lock(&g_reportMutex);
    g_reports.append({id, QByteArray(reinterpret_cast<const char *>(r), kHidReportBufferSize), length, slot});
}
void recordB(int id, const unsigned char *r, int length, unsigned slot)
{
    QMutexLocker lock(&g_reportMutex);
    g_reportsB.append({id, QByteArray(reinterpret_cast<const char *>(r), kHidReportBufferSize), length, slot});
}
// Takes the lock itself. QMutex is not recursive, so calling this while holding the lock would
// hang; the tests therefore lock only after their wait is over.
int reportCount(const QVector<Report> &v)
{
    QMutexLocker lock(&g_reportMutex);
    return v.size();
}

// Accepts one usage pair, usage 1 on page 0xFF00, together with the given product id.
HidDeviceFilter vendorFilter(uint16_t pid)
{
    HidDeviceFilter f;
    f.vendorId = 0x264A;
    f.productId = pid;
    f.usageCount = 1;
    f.pairs[0] = {1, 0xFF00};
    return f;
}

class HidLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backend = installFakeHidBackend();
        QMutexLocker lock(&g_reportMutex);
        g_reports.clear();
        g_reportsB.clear();
    }
    // Slots are addressed by number through free functions, so a running slot or a reduced slot
    // count would carry over into the next test. Stopping here also happens while the owner still
    // exists.
    void TearDown() override
    {
        for (unsigned s = 0; s < 20; ++s)
            HidDevice_Stop(s);
        HidDevice_SetSlotCount(20);
    }
    std::shared_ptr<FakeHidBackend> backend;
    RecordingOwner owner;
};

TEST_F(HidLayer, StartWithNothingSendsOneAllZeroNoticeAndReturnsZero)
{
    HidDevice_SetFilter(vendorFilter(0x1101), 3);
    // The message number given here comes back unchanged with the notice. The result is 0 because
    // no device was added.
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 3), 0);
    ASSERT_EQ(owner.all().size(), 1);
    const HidDeviceNotice n = owner.all().first();
    EXPECT_EQ(n.event, 0);
    EXPECT_EQ(n.deviceId, 0);
    EXPECT_EQ(n.vendorId, 0);
    EXPECT_EQ(n.productId, 0);
    EXPECT_EQ(n.usage, 0);
    EXPECT_EQ(n.usagePage, 0);
    EXPECT_EQ(owner.messages.first(), 0x502);
}

TEST_F(HidLayer, MatchesVendorProductAndUsagePairOnly)
{
    // Shares path, vendor and product with the wanted collection and differs only in its usage
    // pair, so it shows that the pair is checked as well.
    HidCollectionInfo keyboard = vendorCollection("/dev/hidraw1", 0x264A, 0x1101);
    keyboard.usage = 6;
    keyboard.usagePage = 1;
    backend->plug(keyboard, nullptr);
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    backend->plug(vendorCollection("/dev/hidraw2", 0x264A, 0x9999), nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    // The result is the next free id, not the number of devices.
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 0), 2); // one device added: next id 2
    ASSERT_EQ(owner.all().size(), 1);
    EXPECT_EQ(owner.all()[0].event, 1);
    EXPECT_EQ(owner.all()[0].deviceId, 1);
    EXPECT_EQ(owner.all()[0].productId, 0x1101);
    EXPECT_EQ(owner.all()[0].usagePage, 0xFF00);
}

TEST_F(HidLayer, DevicesAreNumberedInOrderAndIdsAreNotReusedUntilStop)
{
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 0), 2);
    backend->plug(vendorCollection("/dev/hidraw2", 0x264A, 0x1101), nullptr);
    ASSERT_TRUE(waitUntil([&] { return owner.all().size() == 2; }));
    EXPECT_EQ(owner.all()[1].deviceId, 2);
    backend->unplug("/dev/hidraw2");
    ASSERT_TRUE(waitUntil([&] { return owner.all().size() == 3; }));
    EXPECT_EQ(owner.all()[2].event, 0);
    EXPECT_EQ(owner.all()[2].deviceId, 2);
    // Id 2 is free again after the removal, yet the new device gets 3.
    backend->plug(vendorCollection("/dev/hidraw3", 0x264A, 0x1101), nullptr);
    ASSERT_TRUE(waitUntil([&] { return owner.all().size() == 4; }));
    EXPECT_EQ(owner.all()[3].deviceId, 3);

    // A stop closes without notices and starts the numbering again.
    HidDevice_Stop(0);
    EXPECT_EQ(owner.all().size(), 4);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    // Two devices are still plugged in, hidraw1 and hidraw3, so they get ids 1 and 2 and the
    // result is 3.
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 0), 3);
    EXPECT_EQ(owner.all()[4].deviceId, 1);
    EXPECT_EQ(owner.all()[5].deviceId, 2);
}

TEST_F(HidLayer, WriteFramesTheOutputReport)
{
    HidCollectionInfo c = vendorCollection("/dev/hidraw1", 0x264A, 0x1101);
    c.outputReportId = 5;
    backend->plug(c, nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    ASSERT_EQ(HidDevice_Start(&owner, 0x502, 0), 2);

    // The values 1 to 64 are all different and none is zero, so a shifted, cut or padded byte
    // shows up in the comparison.
    QByteArray full(64, '\0');
    for (int i = 0; i < 64; ++i)
        full[i] = char(i + 1);
    struct Case
    {
        QByteArray data;
        QByteArray expectedTail; // bytes 1..64
    } cases[] = {
        {full, full},
        {full + QByteArray(10, 'x'), full},                                   // cut to 64
        {QByteArray("\x11\x22", 2), QByteArray("\x11\x22", 2) + QByteArray(62, '\0')}, // padded
    };
    for (const Case &k : cases) {
        backend->clearWrites();
        EXPECT_EQ(HidDevice_Write(1, k.data.constData(), k.data.size(), 0), 1);
        ASSERT_EQ(backend->writes().size(), 1);
        const QByteArray sent = backend->writes()[0].report;
        ASSERT_EQ(sent.size(), 65);
        EXPECT_EQ(uint8_t(sent[0]), 5);
        EXPECT_EQ(sent.mid(1), k.expectedTail);
    }
}

TEST_F(HidLayer, WriteFailsForUnknownIdsMissingOutputAndRefusals)
{
    // Plugged in second and therefore given id 2. It is opened and numbered like the other one;
    // only writing to it fails.
    HidCollectionInfo noOut = vendorCollection("/dev/hidraw9", 0x264A, 0x1101);
    noOut.outputReportLength = 0;
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    backend->plug(noOut, nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    ASSERT_EQ(HidDevice_Start(&owner, 0x502, 0), 3);
    const char data[4] = {1, 2, 3, 4};
    EXPECT_EQ(HidDevice_Write(0, data, 4, 0), 0);
    EXPECT_EQ(HidDevice_Write(7, data, 4, 0), 0);
    EXPECT_EQ(HidDevice_Write(1, data, 4, 4), 0); // slot without monitor
    EXPECT_EQ(HidDevice_Write(2, data, 4, 0), 0); // no output report
    backend->refuseWrites = true;
    EXPECT_EQ(HidDevice_Write(1, data, 4, 0), 0);
    backend->refuseWrites = false;
    // A refused write leaves the device open, so the same id works again once the backend accepts
    // writes.
    EXPECT_EQ(HidDevice_Write(1, data, 4, 0), 1);
}

TEST_F(HidLayer, ReportsReachTheCallbackInAZeroFilledBufferWithTheCollectionLength)
{
    HidCollectionInfo c = vendorCollection("/dev/hidraw1", 0x264A, 0x1101);
    // Only 3 bytes are sent below, but the callback must report 33, the length the collection
    // declares, with zeros after the data.
    c.inputReportLength = 33;
    backend->plug(c, nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 7);
    // Set before the start, because a device takes the callback that is in force when it is added.
    HidDevice_SetCallback(recordA, 7);
    ASSERT_EQ(HidDevice_Start(&owner, 0x502, 7), 2);
    backend->sendInput("/dev/hidraw1", 1, 0xFF00, QByteArray("\x00\xAB\xCD", 3));
    ASSERT_TRUE(waitUntil([] { return reportCount(g_reports) == 1; }));
    QMutexLocker lock(&g_reportMutex);
    EXPECT_EQ(g_reports[0].deviceId, 1);
    EXPECT_EQ(g_reports[0].length, 33);
    EXPECT_EQ(g_reports[0].slot, 7u);
    // The explicit size is needed: the data begins with a zero byte, and a plain string would end
    // there.
    EXPECT_EQ(g_reports[0].bytes.left(3), QByteArray("\x00\xAB\xCD", 3));
    EXPECT_EQ(g_reports[0].bytes.mid(3), QByteArray(kHidReportBufferSize - 3, '\0'));
}

TEST_F(HidLayer, InputReportsLongerThanTheBufferAreBounded)
{
    HidCollectionInfo c = vendorCollection("/dev/hidraw1", 0x264A, 0x1101);
    // Above the buffer size, so both the copy and the reported length have to stop at
    // kHidReportBufferSize.
    c.inputReportLength = 4000;
    backend->plug(c, nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    HidDevice_SetCallback(recordA, 0);
    ASSERT_EQ(HidDevice_Start(&owner, 0x502, 0), 2);
    backend->sendInput("/dev/hidraw1", 1, 0xFF00, QByteArray(4000, 'z'));
    ASSERT_TRUE(waitUntil([] { return reportCount(g_reports) == 1; }));
    QMutexLocker lock(&g_reportMutex);
    EXPECT_EQ(g_reports[0].length, kHidReportBufferSize);
}

TEST_F(HidLayer, ChangingTheCallbackReachesOnlyDevicesAddedLater)
{
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    HidDevice_SetCallback(recordA, 0);
    ASSERT_EQ(HidDevice_Start(&owner, 0x502, 0), 2);
    // The first device is already open and keeps recordA; only the one plugged in next gets
    // recordB.
    HidDevice_SetCallback(recordB, 0);
    backend->plug(vendorCollection("/dev/hidraw2", 0x264A, 0x1101), nullptr);
    ASSERT_TRUE(waitUntil([&] { return owner.all().size() == 2; }));
    backend->sendInput("/dev/hidraw1", 1, 0xFF00, QByteArray(65, '\1'));
    backend->sendInput("/dev/hidraw2", 1, 0xFF00, QByteArray(65, '\2'));
    ASSERT_TRUE(waitUntil([] { return reportCount(g_reports) == 1 && reportCount(g_reportsB) == 1; }));
    QMutexLocker lock(&g_reportMutex);
    EXPECT_EQ(g_reports[0].deviceId, 1);
    EXPECT_EQ(g_reportsB[0].deviceId, 2);
}

TEST_F(HidLayer, SuspendClosesWithNoticesRefusesWritesAndResumeNumbersFromOne)
{
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    backend->plug(vendorCollection("/dev/hidraw2", 0x264A, 0x1101), nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    ASSERT_EQ(HidDevice_Start(&owner, 0x502, 0), 3);
    backend->suspend();
    // Two arrivals from the start plus one removal for each open device make four.
    ASSERT_TRUE(waitUntil([&] { return owner.all().size() == 4; }));
    EXPECT_EQ(owner.all()[2].event, 0);
    EXPECT_EQ(owner.all()[3].event, 0);
    const char d[1] = {1};
    EXPECT_EQ(HidDevice_Write(1, d, 1, 0), 0);
    backend->plug(vendorCollection("/dev/hidraw3", 0x264A, 0x1101), nullptr); // ignored while suspended
    // Nothing should happen here, so there is no condition to wait for. The pause and the event
    // round give a wrong notice time to show up before the count is checked.
    QThread::msleep(150);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.all().size(), 4);
    backend->resume();
    // Resume reports all three devices, including the one plugged in meanwhile, which brings four
    // notices to seven. Numbering starts again at 1, so ids kept from before the suspend may now
    // mean another device.
    ASSERT_TRUE(waitUntil([&] { return owner.all().size() == 7; }));
    QVector<int> ids;
    for (int i = 4; i < 7; ++i) {
        EXPECT_EQ(owner.all()[i].event, 1);
        ids.append(owner.all()[i].deviceId);
    }
    EXPECT_EQ(ids, (QVector<int>{1, 2, 3}));
    EXPECT_EQ(HidDevice_Write(1, d, 1, 0), 1);
}

TEST_F(HidLayer, OlderTableHasFiveSlots)
{
    // Five slots are numbered 0 to 4. Slot 5 fails without even the all-zero notice, while slot 4
    // works as usual.
    HidDevice_SetSlotCount(5);
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 5);
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 5), 0);
    EXPECT_TRUE(owner.all().isEmpty());
    HidDevice_SetFilter(vendorFilter(0x1101), 4);
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 4), 2);
}

TEST_F(HidLayer, StartFailsWithoutNoticeWhenNoWatcherCanBeMade)
{
    // Returns 0 just as a start without devices does, but sends no notice; the missing all-zero
    // notice is what tells the two apart.
    backend->noWatcher = true;
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1101), nullptr);
    HidDevice_SetFilter(vendorFilter(0x1101), 0);
    EXPECT_EQ(HidDevice_Start(&owner, 0x502, 0), 0);
    EXPECT_TRUE(owner.all().isEmpty());
}

} // namespace
