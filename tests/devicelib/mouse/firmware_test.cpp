/*
 * Runs the library's firmware update against the simulated mouse, from the version check through
 * the block transfer to its failures and the source of its data. The usual order is to activate,
 * register a progress callback, call StartFirmwareUpdate, put the mouse in boot mode and tick
 * until firmwareRunning() turns false. With the monitor thread off the tests call firmwareTick()
 * themselves, so they can count on the exact tick at which something happens; one test lets the
 * monitor thread tick instead. Progress gathers in g_progress, which is shared and has to be
 * cleared before each run.
 */
#include "mousefixture.h"

#include <fstream>

using namespace kvtest;
using kvmouse::kMoravelBuild;
using kvmouse::kTarsisBuild;

namespace {

std::vector<int> g_progress;
// Writes without a lock, so it fits only rigs whose ticks run on the test's own thread.
bool recordProgress(int progress)
{
    g_progress.push_back(progress);
    return true;
}

// Starts an update, lets the mouse enter its boot mode and ticks until the sender ends.
std::vector<int> runUpdate(MouseRig &rig, int maxTicks = 60)
{
    g_progress.clear();
    rig.library->SetFirmwareUpdateCallBack(recordProgress);
    if (rig.library->StartFirmwareUpdate() != 1)
        return {};
    // Only after the start, which still talks to the mouse in its normal mode to send the preamble
    // and ask for boot mode.
    rig.mouse->enterBootMode();
    // The limit ends a stuck update; two searches and 24 blocks fit well within 60 ticks.
    for (int tick = 0; tick < maxTicks && rig.library->firmwareRunning(); ++tick)
        rig.library->firmwareTick();
    return g_progress;
}

} // namespace

TEST(MouseFirmware, CheckComparesWithTheCarriedVersion)
{
    // Any difference gives 1, a newer mouse as well as an older one: 25 and 27 both do against 26.
    // A refused status also gives 1, but with version 0.
    const struct { const kvmouse::MouseBuild *build; int version; bool refuse; int result; int reported; } cases[] = {
        {&kTarsisBuild, 26, false, 0, 26}, {&kTarsisBuild, 25, false, 1, 25}, {&kTarsisBuild, 27, false, 1, 27},
        {&kTarsisBuild, 26, true, 1, 0},   {&kMoravelBuild, 25, false, 0, 25}, {&kMoravelBuild, 26, false, 1, 26},
        {&kMoravelBuild, 25, true, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.build->name) + " " + std::to_string(c.version));
        MouseRig rig(*c.build);
        rig.mouse->firmwareVersion = static_cast<uint8_t>(c.version);
        rig.mouse->refuseStatus = c.refuse;
        ASSERT_TRUE(rig.activate());
        // 99 is no expected version, so a version left unwritten shows.
        char version = 99;
        EXPECT_EQ(rig.library->CheckMouseFirmwareUpdate(&version), c.result);
        EXPECT_EQ(version, c.reported);
        EXPECT_EQ(rig.mouse->commands(), (std::vector<std::vector<uint8_t>>{bytes({0xC4, 0x08, 0, 0, 0, 0, 0})}));
    }
    MouseRig gone(kMoravelBuild);
    char version = 99;
    // 0 is also the result for equal versions, so only the reported version tells the two apart: 0
    // here, the mouse's own number there.
    EXPECT_EQ(gone.library->CheckMouseFirmwareUpdate(&version), 0);   // no device: the send fails
    EXPECT_EQ(version, 0);
}

TEST(MouseFirmware, FullUpdateOfTheFirstBuild)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    const std::vector<int> progress = runUpdate(rig);
    // The first 0 comes from the start, then block b reports b * 100 / 23 rounded down: block 3
    // gives 300 / 23 = 13 and block 23 gives 100. That makes 25 values for 24 blocks.
    const std::vector<int> expected = {0, 0, 4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47,
                                       52, 56, 60, 65, 69, 73, 78, 82, 86, 91, 95, 100};
    EXPECT_EQ(progress, expected);
    EXPECT_FALSE(rig.library->firmwareRunning());
    EXPECT_FALSE(rig.library->isBusy());
    EXPECT_EQ(rig.mouse->bootCommands(), 1);
    EXPECT_NE(rig.library->bootPathA().find(L"&mi_00"), std::wstring::npos);
    EXPECT_NE(rig.library->bootPathB().find(L"&mi_01&col03"), std::wstring::npos);

    const auto firmware = *rig.resources->firmwareImage();
    const auto blocks = rig.mouse->firmwareBlocks();
    ASSERT_EQ(blocks.size(), 24u);
    for (int b = 0; b < 24; ++b)
        EXPECT_EQ(blocks.at(b), std::vector<uint8_t>(firmware.begin() + b * 2048, firmware.begin() + (b + 1) * 2048));
    // The preamble went to 0x80-0xDF, then boot mode was asked for.
    const auto preamble = *rig.resources->preamble();
    EXPECT_EQ(rig.mouse->memory[0x80], preamble[0x80]);
    EXPECT_EQ(rig.mouse->memory[0xDF], preamble[0xDF]);
    // The byte just past the preamble's range must be untouched, which pins its end.
    EXPECT_EQ(rig.mouse->memory[0xE0], 0);
    // Searches the whole log, as the command's position in it is not part of the check.
    bool bootMode = false;
    for (const auto &command : rig.mouse->commands())
        bootMode = bootMode || (command[0] == 0xC4 && command[1] == 0x05);
    EXPECT_TRUE(bootMode);
}

TEST(MouseFirmware, SecondBuildCapsProgressAndFinishesForGood)
{
    MouseRig rig(kMoravelBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    // Drops what load() sent, so the report count below belongs to the update alone.
    rig.mouse->clearLog();
    const std::vector<int> progress = runUpdate(rig);
    ASSERT_GE(progress.size(), 2u);
    // Block 22 gives 2200 / 23 = 95; the last block would give 100 but is held at 99.
    EXPECT_EQ(progress[progress.size() - 2], 95);
    EXPECT_EQ(progress.back(), 99);
    EXPECT_TRUE(rig.library->updateFinished());
    EXPECT_EQ(rig.mouse->bootCommands(), 1);
    // Factory profiles were written before boot mode.
    EXPECT_EQ(rig.mouse->reportsWithId(0x05).size(), 6u);
    // Back in normal mode the mouse could answer, so the failing load() comes from the finished
    // update and not from an absent device.
    rig.mouse->leaveBootMode();
    EXPECT_EQ(rig.load(), 0);   // the library must be loaded again after an update
}

TEST(MouseFirmware, OldFirmwareSkipsPreambleFactoryAndBootCommand)
{
    MouseRig rig(kMoravelBuild);
    // Set before activation and load(), after which the library must know the firmware as old.
    rig.mouse->firmwareVersion = 15;
    ASSERT_TRUE(rig.activate());
    EXPECT_EQ(rig.load(), 0);
    ASSERT_TRUE(rig.library->oldFirmware());
    rig.mouse->clearLog();
    g_progress.clear();
    rig.library->SetFirmwareUpdateCallBack(recordProgress);
    ASSERT_EQ(rig.library->StartFirmwareUpdate(), 1);
    // Checked before any tick, so it covers what StartFirmwareUpdate itself does: it reports 0 and
    // becomes busy without sending anything.
    EXPECT_TRUE(rig.mouse->reports().empty());
    EXPECT_EQ(g_progress, std::vector<int>{0});
    EXPECT_TRUE(rig.library->isBusy());
    // No tick has ended this update, so stopping the library is what has to clear the busy state.
    rig.library->STOPDLLFunction();
    EXPECT_FALSE(rig.library->isBusy());
}

TEST(MouseFirmware, WithoutSuppliedDataNothingIsSent)
{
    // Each pass lacks exactly one of the two, so either gap alone must prevent the start. No
    // report may go out first, or the mouse would be left half prepared.
    for (bool firmware : {false, true}) {
        MouseRig rig(kTarsisBuild);
        rig.resources->haveFirmware = firmware;
        rig.resources->havePreamble = !firmware;
        ASSERT_TRUE(rig.activate());
        EXPECT_EQ(rig.library->StartFirmwareUpdate(), 0);
        EXPECT_TRUE(rig.mouse->reports().empty());
        EXPECT_FALSE(rig.library->isBusy());
    }
}

TEST(MouseFirmware, NoBootInterfaceEndsWithMinusOneAfter21Failures)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    g_progress.clear();
    rig.library->SetFirmwareUpdateCallBack(recordProgress);
    ASSERT_EQ(rig.library->StartFirmwareUpdate(), 1);
    // Removed only after the start has succeeded, so that the boot searches are what fails.
    rig.mouse.reset();   // the mouse never comes back in boot mode
    int ticks = 0;
    while (rig.library->firmwareRunning() && ticks < 100) {
        rig.library->firmwareTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 22);   // 21 failed searches, then the tick that gives up
    EXPECT_EQ(g_progress, (std::vector<int>{0, -1}));
    EXPECT_FALSE(rig.library->isBusy());
}

TEST(MouseFirmware, MissingAcknowledgementRestartsFromBlockZeroAndIsBounded)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    g_progress.clear();
    rig.library->SetFirmwareUpdateCallBack(recordProgress);
    ASSERT_EQ(rig.library->StartFirmwareUpdate(), 1);
    rig.mouse->enterBootMode();
    for (int tick = 0; tick < 2 + 6; ++tick)   // two searches, blocks 0 to 5
        rig.library->firmwareTick();
    // Block 5 is the last one sent: 500 / 23 = 21.
    ASSERT_EQ(g_progress.back(), 21);
    rig.mouse->acknowledgeBlocks = false;
    // The loss shows one tick late, because a block's status is looked at on the tick after it.
    // The third tick is thus the first to send block 0 again.
    rig.library->firmwareTick();   // block 6 goes out, not acknowledged
    rig.library->firmwareTick();   // the status shows it: start again
    rig.mouse->acknowledgeBlocks = true;
    rig.library->firmwareTick();
    EXPECT_EQ(g_progress.back(), 0);   // block 0 again

    // Withheld for good, so restarts must run out and end in -1 within 40 ticks. The final boot
    // command may not go out after such an end.
    rig.mouse->acknowledgeBlocks = false;
    for (int tick = 0; tick < 40 && rig.library->firmwareRunning(); ++tick)
        rig.library->firmwareTick();
    EXPECT_FALSE(rig.library->firmwareRunning());
    EXPECT_EQ(g_progress.back(), -1);
    EXPECT_EQ(rig.mouse->bootCommands(), 0);
}

TEST(MouseFirmware, TicksArriveOnTheMonitorThread)
{
    MouseRig rig(kTarsisBuild, true);
    ASSERT_TRUE(rig.activate());
    ASSERT_TRUE(rig.library->monitorStarted());
    // Static because the callback captures nothing, atomic because it runs on the monitor thread.
    // Both are set again below, as statics keep their values if the test is repeated in one
    // process.
    static std::atomic<int> last{-5};
    static std::atomic<int> calls{0};
    last = -5;
    calls = 0;
    rig.library->SetFirmwareUpdateCallBack([](int progress) {
        last = progress;
        ++calls;
        return true;
    });
    ASSERT_EQ(rig.library->StartFirmwareUpdate(), 1);
    rig.mouse->enterBootMode();
    // Waits up to about 5 seconds, ample for ticks of 20 ms.
    for (int i = 0; i < 500 && rig.library->firmwareRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(rig.library->firmwareRunning());
    EXPECT_EQ(last, 100);
    EXPECT_EQ(calls, 25);
}

TEST(MouseFirmware, FirmwareAndPreambleComeOnlyFromSuppliedFilesOfTheRightSize)
{
    TemporaryFolder folder;
    kvmouse::BuiltInMouseResources resources(kMoravelBuild);
    const std::string setting = kvmouse::BuiltInMouseResources::settingName(kMoravelBuild, "FIRMWARE_IMAGE");
    EXPECT_EQ(setting, "MORAVEL_WIRED_FIRMWARE_IMAGE");
    // Clears a value inherited from the environment, which would make the next two checks fail.
    unsetenv(setting.c_str());
    EXPECT_FALSE(resources.firmwareImage().has_value());
    EXPECT_FALSE(resources.preamble().has_value());

    const std::string path = folder.path() + "/firmware.bin";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(path, std::ios::binary) << std::string(kvmouse::kFirmwareSize - 1, 'x');
    setenv(setting.c_str(), path.c_str(), 1);
    EXPECT_FALSE(resources.firmwareImage().has_value());   // one byte short
    std::ofstream(path, std::ios::binary) << std::string(kvmouse::kFirmwareSize, 'x');
    // The same object refused the short file a moment ago, so the file has to be looked at on each
    // call and a failure may not be remembered.
    const auto image = resources.firmwareImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), kvmouse::kFirmwareSize);
    EXPECT_EQ(image->front(), 'x');
    // The environment belongs to the whole process and would carry over into later tests.
    unsetenv(setting.c_str());

    ASSERT_TRUE(resources.factoryProfile(5).has_value());
    EXPECT_EQ((*resources.factoryProfile(5))[60], 1);
    // Profiles run from 0 to 5, so 6 is the first without a factory image.
    EXPECT_FALSE(resources.factoryProfile(6).has_value());
}
