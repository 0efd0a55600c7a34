// The boot-mode command set on the wire, reply matching, refusals and waits,
// and the drivers' notices to their owner.
#include "tests/updater/sim/fake_clock.h"
#include "tests/updater/sim/fake_hid_backend.h"
#include "tests/updater/sim/simulated_device.h"
#include "updater/driver/usb_driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers every command with one fixed reply.
class ScriptedDevice : public SimHidHandler
{
public:
    QByteArray reply; // 64 bytes; empty = no answer
    // Puts a zero report number before the 64 reply bytes, which makes 65 in all. The command's
    // content is not looked at, so a test can pair any command with any reply.
    void onOutputReport(FakeHidBackend &b, const HidCollectionInfo &c, const QByteArray &) override
    {
        if (!reply.isEmpty())
            b.sendInput(c.path, c.usage, c.usagePage, QByteArray(1, '\0') + reply);
    }
};

// Collects the notices in order of arrival. Tests wait for the count to grow before they read an
// entry, since a notice can come after the call that caused it.
class RecordingOwner : public DriverOwner
{
public:
    void postDeviceNotice(uint32_t w, int32_t l) override { posts.append({w, l}); }
    QVector<QPair<uint32_t, int32_t>> posts;
};

// Bytes not listed stay zero, so the tables need to spell out only the start of a packet. The list
// must not exceed 64 values.
QByteArray bytes64(std::initializer_list<int> head)
{
    QByteArray b(64, '\0');
    int i = 0;
    for (int v : head)
        b[i++] = char(v);
    return b;
}

class Driver : public ::testing::Test
{
protected:
    void SetUp() override { backend = installFakeHidBackend(); }
    void TearDown() override
    {
        boot.reset();
        app.reset();
    }
    // The owner is set before the device is opened, so the notice of the first arrival is not
    // lost. The result 1 is no count of collections: it is also expected with two plugged in. A
    // failed assertion here leaves only this helper, not the calling test.
    void openBoot(const BuildProfile &profile = kFullBuild)
    {
        boot = std::make_unique<IAP_CUSBDriver>(1, &clock, profile);
        boot->setOwner(&owner);
        boot->RegisterSelf();
        ASSERT_EQ(boot->OpenDevice(0x264A, 0x1102), 1);
    }
    // Gives an empty array when nothing was written, which the caller's check for 65 bytes then
    // catches.
    QByteArray lastSent() const
    {
        const auto w = backend->writes();
        return w.isEmpty() ? QByteArray() : w.last().report;
    }

    std::shared_ptr<FakeHidBackend> backend;
    FakeClock clock{300};
    RecordingOwner owner;
    std::unique_ptr<IAP_CUSBDriver> boot;
    std::unique_ptr<CUSBDriver> app;
};

TEST_F(Driver, CommandsAreSixtyFourBytesOnTheWire)
{
    SimulatedDevice sim(*backend, SimDeviceConfig());
    sim.plugInBootMode();
    openBoot();
    uint32_t u = 0;
    uint16_t s = 0;
    int m = 0;
    FwInfoRecord info;
    uint8_t block[60];
    const uint8_t data[3] = {0xAA, 0xBB, 0xCC};
    // The calls run in this order on one simulated device, so each finds the state the earlier
    // ones left. Numbers travel low byte first from byte 4, with a second number from byte 8: the
    // erase length 20480 is 0x5000 and shows as 0x00, 0x50 in bytes 8 and 9.
    struct Case
    {
        const char *name;
        std::function<int()> call;
        QByteArray expected;
    } cases[] = {
        {"GetTargetIndex", [&] { return boot->GetTargetIndex(&u); }, bytes64({0x10, 0})},
        {"SelectTarget", [&] { return boot->SelectTarget(3); }, bytes64({0x10, 1, 0, 0, 3})},
        {"GetTargetCount", [&] { return boot->GetTargetCount(&u); }, bytes64({0x10, 2})},
        {"GetFwInfo", [&] { return boot->GetFwInfo(&info); }, bytes64({0x12, 0})},
        {"GetAppInfoIndex", [&] { return boot->GetAppInfoIndex(&s); }, bytes64({0x12, 1})},
        {"QueryMode", [&] { return boot->QueryMode(&m); }, bytes64({0x12, 2})},
        {"ReadInfoBlock", [&] { return boot->ReadInfoBlock(2, block); }, bytes64({0x12, 0x22})},
        {"EraseFlash", [&] { return boot->EraseFlash(20480); }, bytes64({0x1D, 0, 0, 0, 0, 0, 0, 0, 0, 0x50})},
        {"GetChecksum", [&] { return boot->GetChecksum(0x1000, 0x200, &u); },
         bytes64({0x1D, 1, 0, 0, 0, 0x10, 0, 0, 0, 2})},
        {"GetWritePoint", [&] { return boot->GetWritePoint(&u); }, bytes64({0x1E, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"SetWritePoint", [&] { return boot->SetWritePoint(0x12345); }, bytes64({0x1E, 1, 0, 0, 0x45, 0x23, 1})},
        {"WriteBlock", [&] { return boot->WriteBlock(data, 3, &u); }, bytes64({0x1F, 3, 0, 0, 0xAA, 0xBB, 0xCC})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), 0) << c.name;
        const QByteArray sent = lastSent();
        ASSERT_EQ(sent.size(), 65) << c.name;
        // Byte 0 is the report number; the command itself starts at byte 1 of what was sent.
        EXPECT_EQ(sent[0], '\0') << c.name;
        EXPECT_EQ(sent.mid(1).toHex(), c.expected.toHex()) << c.name;
    }
    // Success alone would not show that each awaited reply came in time; an empty list of
    // time-outs does.
    EXPECT_TRUE(clock.replyTimeouts().isEmpty());
}

TEST_F(Driver, RepliesAreMatchedToTheCommand)
{
    ScriptedDevice dev;
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1102), &dev);
    openBoot();
    uint32_t u = 0;
    uint16_t s = 0;
    int mode = -1;
    FwInfoRecord info;
    const uint8_t data[2] = {1, 2};
    // Both a refusal and a missing answer return 1, so the table also states whether the wait ran
    // out. A refusal is FF AA with the refused command in bytes 4 and 5; it ends the wait at once
    // only if both bytes fit the command just sent.
    struct Case
    {
        const char *name;
        QByteArray reply;
        std::function<int()> call;
        int rc;
        bool timedOut;
    } cases[] = {
        {"1E 02 answers a write", bytes64({0x1E, 2, 0, 0, 0x34, 0x12}), [&] { return boot->WriteBlock(data, 2, &u); },
         0, false},
        {"1E 03 is ignored", bytes64({0x1E, 3, 0, 0, 0x34, 0x12}), [&] { return boot->WriteBlock(data, 2, &u); }, 1,
         true},
        {"refusal of the command", bytes64({0xFF, 0xAA, 0, 0, 0x12, 0}), [&] { return boot->GetFwInfo(&info); }, 1,
         false},
        {"refusal of another command", bytes64({0xFF, 0xAA, 0, 0, 0x12, 1}), [&] { return boot->GetFwInfo(&info); },
         1, true},
        {"other echo", bytes64({0x12, 1}), [&] { return boot->GetFwInfo(&info); }, 1, true},
        {"app info index byte 4 not 4", bytes64({0x12, 1, 0, 0, 5, 0, 9, 0}),
         [&] { return boot->GetAppInfoIndex(&s); }, 1, false},
        {"mode 2", bytes64({0x12, 2, 0, 0, 2}), [&] { return boot->QueryMode(&mode); }, 1, false},
    };
    for (const Case &c : cases) {
        dev.reply = c.reply;
        // Drops the waits of the case before, which would otherwise count as a time-out of this
        // one.
        clock.clear();
        EXPECT_EQ(c.call(), c.rc) << c.name;
        EXPECT_EQ(!clock.replyTimeouts().isEmpty(), c.timedOut) << c.name;
    }

    // Bytes 4 and 5 hold 0x34 and 0x12, low byte first, so the write reports 0x1234.
    dev.reply = bytes64({0x1E, 2, 0, 0, 0x34, 0x12});
    ASSERT_EQ(boot->WriteBlock(data, 2, &u), 0);
    EXPECT_EQ(u, 0x1234u);
    // Byte 4 must be 4 for the reply to count; the index then comes from bytes 6 and 7, here 0x09
    // and 0x01, giving 0x0109.
    dev.reply = bytes64({0x12, 1, 0, 0, 4, 0, 0x09, 0x01});
    ASSERT_EQ(boot->GetAppInfoIndex(&s), 0);
    EXPECT_EQ(s, 0x0109);
    dev.reply = bytes64({0x12, 2, 0, 0, 0});
    ASSERT_EQ(boot->QueryMode(&mode), 0);
    EXPECT_EQ(mode, 0);
}

TEST_F(Driver, OlderBootDriverIgnoresRefusalsAndKeepsTheAppInfoIndex)
{
    ScriptedDevice dev;
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1102), &dev);
    openBoot(kOlderBuild);
    FwInfoRecord info;
    // This refusal names the very command that was sent and would end the wait at once in the full
    // build. Here it is passed over, so the full 500 ms run out.
    dev.reply = bytes64({0xFF, 0xAA, 0, 0, 0x12, 0});
    EXPECT_EQ(boot->GetFwInfo(&info), 1);
    EXPECT_EQ(clock.replyTimeouts(), QVector<int>{500});
    // The 77 is a marker: byte 4 of the reply is 5, and the older build then reports success but
    // leaves the caller's value untouched.
    uint16_t s = 77;
    dev.reply = bytes64({0x12, 1, 0, 0, 5, 0, 9, 0});
    EXPECT_EQ(boot->GetAppInfoIndex(&s), 0);
    EXPECT_EQ(s, 77);
}

TEST_F(Driver, WaitsGrowWithTheEraseLength)
{
    ScriptedDevice silent; // never answers
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1102), &silent);
    openBoot();
    // Each full 10240 bytes add 1000 ms, and anything shorter gets 500 ms. For 65536 bytes the
    // division gives 6 with a rest that is dropped, hence 6000 ms.
    struct Case
    {
        uint32_t length;
        int waitMs;
    } cases[] = {{0, 500}, {10239, 500}, {10240, 1000}, {20480, 2000}, {65536, 6000}};
    for (const Case &c : cases) {
        clock.clear();
        EXPECT_EQ(CUSBDriver::EraseWaitMs(c.length), c.waitMs);
        EXPECT_EQ(boot->EraseFlash(c.length), 1);
        EXPECT_EQ(clock.replyTimeouts(), QVector<int>{c.waitMs}) << c.length;
    }
    clock.clear();
    EXPECT_EQ(boot->SetWritePoint(0), 1);
    EXPECT_EQ(clock.replyTimeouts(), QVector<int>{1000});
    clock.clear();
    // Succeeds although the device is silent, because sending is all that counts for this command.
    EXPECT_EQ(boot->SwitchMode(1), 0); // no reply awaited
    EXPECT_TRUE(clock.waits().isEmpty());
}

TEST_F(Driver, WithoutDeviceEveryCommandFailsAndNothingIsSent)
{
    // Built by hand, since openBoot insists on a successful open and no device is plugged in here.
    boot = std::make_unique<IAP_CUSBDriver>(1, &clock, kFullBuild);
    EXPECT_EQ(boot->OpenDevice(0x264A, 0x1102), 0);
    FwInfoRecord info;
    EXPECT_EQ(boot->GetFwInfo(&info), 1);
    EXPECT_EQ(boot->SwitchMode(0), 1);
    EXPECT_TRUE(backend->writes().isEmpty());
    EXPECT_TRUE(clock.waits().isEmpty());
}

TEST_F(Driver, OrdinalPicksTheCollectionCommandsGoTo)
{
    ScriptedDevice a, b;
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1102), &a);
    backend->plug(vendorCollection("/dev/hidraw2", 0x264A, 0x1102), &b);
    openBoot();
    EXPECT_EQ(boot->collectionCount(), 2);
    // The ordinal counts from 0 while device ids count from 1, so ordinal 1 selects the collection
    // with id 2.
    boot->setOrdinal(1);
    EXPECT_EQ(boot->CurrentDeviceId(), 2);
    // The two devices answer with different modes, so the value read back tells which of them got
    // the command.
    b.reply = bytes64({0x12, 2, 0, 0, 0});
    a.reply = bytes64({0x12, 2, 0, 0, 1});
    int mode = -1;
    ASSERT_EQ(boot->QueryMode(&mode), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(backend->writes().last().path, "/dev/hidraw2");
}

TEST_F(Driver, OwnerHearsArrivalAfterSettlingAndRemoval)
{
    SimulatedDevice sim(*backend, SimDeviceConfig());
    sim.plugInBootMode();
    openBoot();
    EXPECT_EQ(boot->opened(), 2); // the start's result
    ASSERT_TRUE(waitUntil([&] { return owner.posts.size() == 1; }));
    EXPECT_EQ(owner.posts[0].first, 1u);   // device number 0, index 1
    EXPECT_EQ(owner.posts[0].second, 2);
    // Removal is reported with the same first value as the arrival, and a second value of 0 in
    // place of 2.
    sim.unplug();
    ASSERT_TRUE(waitUntil([&] { return owner.posts.size() == 2; }));
    EXPECT_EQ(owner.posts[1].first, 1u);
    EXPECT_EQ(owner.posts[1].second, 0);
    EXPECT_FALSE(boot->hasOpenDevice());

    // An application-mode driver answers with the number of devices it opened.
    SimulatedDevice second(*backend, SimDeviceConfig());
    second.plugInApplicationMode();
    app = std::make_unique<CUSBDriver>(0, &clock, kFullBuild);
    app->RegisterSelf();
    EXPECT_EQ(app->OpenDevice(0x264A, 0x1101), 1);
    EXPECT_TRUE(app->hasOpenDevice());
}

// Unlike the full build, which counts two collections of the same usage, the older one lets a
// newcomer take over the single entry, and its notices carry 0 as first value.
TEST_F(Driver, OlderDriverKeepsOneEntryPerUsageAndNotifiesWithoutIndex)
{
    ScriptedDevice a, b;
    backend->plug(vendorCollection("/dev/hidraw1", 0x264A, 0x1102), &a);
    openBoot(kOlderBuild);
    ASSERT_TRUE(waitUntil([&] { return owner.posts.size() == 1; }, 3000));
    EXPECT_EQ(owner.posts[0].first, 0u);
    EXPECT_EQ(owner.posts[0].second, 2);
    backend->plug(vendorCollection("/dev/hidraw2", 0x264A, 0x1102), &b);
    ASSERT_TRUE(waitUntil([&] { return boot->CurrentDeviceId() == 2; }));
    EXPECT_EQ(boot->collectionCount(), 1); // replaced, not appended
    backend->unplug("/dev/hidraw2");
    // Looks at the last notice instead of an exact count, because the second arrival may have
    // added one of its own. The first device is still plugged in, yet the driver ends with none
    // open, as its entry had been replaced.
    ASSERT_TRUE(waitUntil([&] { return owner.posts.size() >= 2 && owner.posts.last().second == 0; }, 3000));
    EXPECT_EQ(owner.posts.last().first, 0u);
    EXPECT_EQ(owner.posts.last().second, 0);
    EXPECT_FALSE(boot->hasOpenDevice());
}

} // namespace
