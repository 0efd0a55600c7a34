// The update sequence against a simulated boot-mode device.
#include "tests/updater/sim/fake_clock.h"
#include "tests/updater/sim/fake_hid_backend.h"
#include "tests/updater/sim/simulated_device.h"
#include "updater/dialog/update_worker.h"

#include <gtest/gtest.h>

namespace {

// Feeds the worker from preset fields and records what it calls back. Group and index arguments
// are ignored, so both driver lookups return the same pointer each time. The pointers are
// borrowed, and app stays null unless a test sets it.
class StubHost : public UpdateHost
{
public:
    void setProgress(int p) override { progress.append(p); }
    CUSBDriver *pickBootDriver(int) override { return boot; }
    CUSBDriver *appDriver(int) override { return app; }
    void noteDevAfterWrite(int, int) override { ++devNotes; }
    int rereadDeviceInfo(CUSBDriver *, int) override { return rereadResult; }
    void updateSucceeded(bool, bool) override { ++successes; }
    void updateFailed(const QString &text, bool) override { failures.append(text); }

    CUSBDriver *boot = nullptr;
    CUSBDriver *app = nullptr;
    QVector<int> progress;
    QStringList failures;
    int successes = 0;
    int devNotes = 0;
    int rereadResult = 0;
};

// Byte i is i * 31 + seed, cut to eight bits, so pattern(61, 2) starts 2, 33, 64. Moving on by 60
// bytes shifts the values by 68 (1860 mod 256), and no two full blocks of the 1000-byte image are
// equal, so a block written to the wrong place shows up in the flash comparison.
QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + seed) & 0xFF);
    return b;
}

class Sequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the simulator plugs into the installed backend, and the boot-mode
        // device has to be present before OpenDevice looks for it.
        backend = installFakeHidBackend();
        sim = std::make_unique<SimulatedDevice>(*backend, config);
        sim->plugInBootMode();
        driver = std::make_unique<IAP_CUSBDriver>(1, &clock, kFullBuild);
        driver->RegisterSelf();
        ASSERT_EQ(driver->OpenDevice(config.bootVid, config.bootPid), 1);
        host.boot = driver.get();
        job.deviceGroup = 0;
        job.binGroup = 0;
        job.image = 0;
        job.blockLength = 60;
        // With 60-byte blocks this gives 16 full blocks and one of 40 bytes. The 61-byte info blob
        // is one byte over a block, which forces a second, one-byte write.
        job.imageBlob = pattern(1000, 1);
        job.infoBlob = pattern(61, 2);
        // Four UTF-16 units take 8 bytes; the explicit length leaves out the terminator and keeps
        // the zero bytes inside.
        job.versionBytes = QByteArray(reinterpret_cast<const char *>(u"V1.2"), 8);
    }
    // The driver goes while the clock, simulator and backend still exist. host.boot dangles
    // afterwards, so no run may follow.
    void TearDown() override { driver.reset(); }

    // Builds a new worker from the current job each time, so a test can change the job or the
    // faults and run again in the same fixture.
    bool run()
    {
        UpdateWorker w(job, &host, &clock);
        return w.run();
    }
    // Counts write commands for image and version area together, resent blocks included.
    int writeCommands() const
    {
        int n = 0;
        for (const QByteArray &c : sim->commands())
            n += uint8_t(c[0]) == 0x1F;
        return n;
    }

    SimDeviceConfig config;
    std::shared_ptr<FakeHidBackend> backend;
    std::unique_ptr<SimulatedDevice> sim;
    // Declared before the driver, which is given its address, and so destroyed after it. The 500
    // is the real time in ms that a reply wait may take at most.
    FakeClock clock{500};
    std::unique_ptr<IAP_CUSBDriver> driver;
    StubHost host;
    UpdateJob job;
};

TEST_F(Sequence, WritesImageAndVersionAreaAndRestartsTheDevice)
{
    ASSERT_TRUE(run()) << host.failures.join(",").toStdString();
    EXPECT_EQ(sim->flashAt(config.appStart, 1000), job.imageBlob);
    const QByteArray area = BuildVersionArea(job.infoBlob, job.versionBytes);
    EXPECT_EQ(sim->flashAt(0, 61), area);
    // The length is spelled out because the literal contains zero bytes, at which a plain C string
    // would end. The checks here cover the area piece by piece: 4 header bytes, 8 version bytes,
    // 18 zeros, then the info blob unchanged from offset 30.
    EXPECT_EQ(area.left(4), QByteArray("\x1a\0\0\0", 4));
    EXPECT_EQ(area.mid(4, 8), job.versionBytes);
    EXPECT_EQ(area.mid(12, 18), QByteArray(18, 0));
    EXPECT_EQ(area.mid(30), job.infoBlob.mid(30));
    EXPECT_EQ(sim->restarts(), 1);
    EXPECT_EQ(host.successes, 1);
    EXPECT_EQ(writeCommands(), 17 + 2); // 1000 bytes in 60s, then 61 bytes
    // The last image block carries 1000 mod 60 bytes.
    EXPECT_EQ(host.progress.first(), 0);
    EXPECT_EQ(host.progress.last(), 100);
    // Progress may repeat a value but never go back.
    EXPECT_TRUE(std::is_sorted(host.progress.begin(), host.progress.end()));
    EXPECT_TRUE(host.progress.contains(10));
    EXPECT_TRUE(host.progress.contains(80));
    // Two info block reads verify the 61-byte area.
    EXPECT_EQ(sim->countOf(0x12, 0x20), 1);
    EXPECT_EQ(sim->countOf(0x12, 0x21), 1);
}

TEST_F(Sequence, ChecksumCountsAPartialLastWordAsErasedFlash)
{
    // The first four bytes form the little-endian word 1. The lone 0x02 is filled up with three
    // 0xFF bytes to 0xFFFFFF02, as erased flash would read, and the words are summed.
    EXPECT_EQ(firmware_checksum(QByteArray("\x01\x00\x00\x00\x02", 5)), 1u + 0xFFFFFF02u);
    EXPECT_EQ(firmware_checksum(QByteArray()), 0u);
    // 1001 bytes are 250 whole words and one byte over, so the run passes only if worker and
    // device treat the partial word alike.
    job.imageBlob = pattern(1001, 3);
    ASSERT_TRUE(run());
    EXPECT_EQ(sim->flashAt(config.appStart, 1001), job.imageBlob);
}

TEST_F(Sequence, EmptyImageWritesNoBlockAndAsksTheChecksumOfNothing)
{
    job.imageBlob.clear();
    ASSERT_TRUE(run());
    EXPECT_EQ(writeCommands(), 2); // only the version area
    bool askedEmpty = false;
    for (const QByteArray &c : sim->commands())
        askedEmpty |= uint8_t(c[0]) == 0x1D && c[1] == 1 && IapCommand::u32(reinterpret_cast<const uint8_t *>(c.constData()) + 8) == 0;
    EXPECT_TRUE(askedEmpty);
}

TEST_F(Sequence, WrongNextAddressRepositionsAndResendsTheBlock)
{
    sim->wrongNextAddressAt(3);
    ASSERT_TRUE(run());
    EXPECT_EQ(sim->flashAt(config.appStart, 1000), job.imageBlob);
    // 17 image blocks, 2 version blocks and the one block sent again.
    EXPECT_EQ(writeCommands(), 17 + 2 + 1);
    // The device was put back at the start of block 3.
    bool repositioned = false;
    // Blocks count from 0, so block 3 starts 3 * 60 = 180 bytes into the application area. The
    // address is the word at offset 4.
    for (const QByteArray &c : sim->commands())
        repositioned |= uint8_t(c[0]) == 0x1E && c[1] == 1 &&
                        IapCommand::u32(reinterpret_cast<const uint8_t *>(c.constData()) + 4) == config.appStart + 180u;
    EXPECT_TRUE(repositioned);
}

TEST_F(Sequence, RefusedEraseFailsWithoutWaitingAndErasesForRecovery)
{
    sim->refuse(0x1D, 0);
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Fail to Erase Flash!"});
    EXPECT_TRUE(clock.replyTimeouts().isEmpty()); // every refusal ended its wait at once
    // 15 tries, then up to 15 recovery erases of erase unit + application start.
    EXPECT_EQ(sim->countOf(0x1D, 0), 30);
    const QByteArray last = sim->commands().last();
    EXPECT_EQ(IapCommand::u32(reinterpret_cast<const uint8_t *>(last.constData()) + 8),
              uint32_t(config.eraseUnit + config.appStart));
    EXPECT_EQ(sim->restarts(), 0);
}

// Getting the same wrong value twice ends the run after two attempts, without the third that
// differing values would get.
TEST_F(Sequence, SameWrongChecksumTwiceFails)
{
    sim->queueChecksums({0x1234, 0x1234});
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Fail to  CheckSum FW Data!"});
    const uint32_t E = uint32_t(config.eraseUnit) * config.eraseUnitCount;
    int appErases = 0;
    // Only erases over the full length E are counted, one for each write attempt; the shorter
    // recovery erases don't match.
    for (const QByteArray &c : sim->commands())
        appErases += uint8_t(c[0]) == 0x1D && c[1] == 0 &&
                     IapCommand::u32(reinterpret_cast<const uint8_t *>(c.constData()) + 8) == E;
    EXPECT_EQ(appErases, 2);
    EXPECT_EQ(sim->restarts(), 0);
}

TEST_F(Sequence, DifferentWrongChecksumsGetAThirdAttempt)
{
    // Two wrong answers are queued, so the third attempt gets the device's real checksum. Each
    // attempt sends all 17 blocks again, while the version area is written once, after the
    // checksum matches.
    sim->queueChecksums({0x1111, 0x2222});
    ASSERT_TRUE(run());
    EXPECT_EQ(writeCommands(), 3 * 17 + 2);
}

// Three attempts are the limit, even when no wrong value repeats.
TEST_F(Sequence, ThirdWrongChecksumFails)
{
    sim->queueChecksums({0x1111, 0x2222, 0x3333});
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Fail to  CheckSum FW Data!"});
}

TEST_F(Sequence, UnreadableInfoAndBadImageIndex)
{
    sim->ignore(0x12, 0);
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Fail to Get FW Info!"});
    EXPECT_EQ(sim->countOf(0x12, 0), 15);
    int pauses = 0;
    // One 500 ms pause is expected for each of the 15 tries. Checking the kind keeps reply waits
    // out of the count.
    for (const FakeClock::Wait &w : clock.waits())
        pauses += w.kind == FakeClock::Wait::Sleep && w.ms == 500;
    EXPECT_EQ(pauses, 15);
    // Nothing was read, so the recovery erase has length 0.
    const QByteArray last = sim->commands().last();
    EXPECT_EQ(uint8_t(last[0]), 0x1D);
    EXPECT_EQ(IapCommand::u32(reinterpret_cast<const uint8_t *>(last.constData()) + 8), 0u);

    // The second half reuses the fixture. The host collects failures across runs, so the list must
    // be emptied before the next comparison.
    sim->clearFaults();
    host.failures.clear();
    job.image = 9;
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Layout Error!"});
}

TEST_F(Sequence, VersionAreaThatNeverVerifiesFails)
{
    sim->ignore(0x12, 0x21); // the second info block never answers
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Fail to Verify Version Flash : 3 Block!"});
    // The first info block being read twice shows that verification was started over once before
    // the run gave up.
    EXPECT_EQ(sim->countOf(0x12, 0x20), 2);
}

// The restart count of 1 shows that flashing had finished: the failure comes from rereading the
// device info afterwards, which the host answers with -1.
TEST_F(Sequence, MultiTargetDeviceIsCheckedAfterRestart)
{
    host.app = driver.get();
    job.target = 2;
    host.rereadResult = -1;
    EXPECT_FALSE(run());
    EXPECT_EQ(host.failures, QStringList{"Fail to Reset  Device!"});
    EXPECT_EQ(sim->restarts(), 1);
}

} // namespace
