/*
 * Drives the library against a simulated mouse and compares what it sends, the pauses it takes and
 * the copies it keeps. A typical test activates the device, loads the profiles, clears the logs,
 * makes its calls and then checks reports and pauses in order. Two copies exist per profile:
 * setters edit the image, the shadow follows what the mouse holds, and WriteSettingToMouse sends
 * where they differ. A busy record on disk makes calls refuse while another process works with the
 * mouse. Some tests use BusyRecord or MouseChannel directly.
 */
#include "mousefixture.h"

#include "devicelib/mouse/busyrecord.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

using namespace kvtest;
using kvmouse::kMoravelBuild;
using kvmouse::kTarsisBuild;

namespace {

// The checksum sits in byte 3 and the payload starts at byte 4, so the sum of both must be 0
// modulo 256. For payload 1, 2, 3, 4 the checksum is 246 and the sum 256. The report must hold at
// least 4 + payload bytes.
bool checksumHolds(const std::vector<uint8_t> &report, size_t payload)
{
    unsigned sum = 0;
    for (size_t i = 3; i < 4 + payload; ++i)
        sum += report[i];
    return (sum & 0xFF) == 0;
}

// The name must match the path the library looks at for this build. The stream is a temporary, so
// the file is flushed and closed before the caller's next statement.
void writeBusyRecord(const MouseRig &rig, pid_t pid)
{
    std::ofstream(rig.folder.path() + "/kv-" + rig.build.monitorName + ".busy") << pid << "\n";
}

// The child must be reaped with waitpid, because until then it stays a zombie and its number still
// names a process. _exit keeps the child from running the test program's exit handlers or flushing
// its copied output buffers.
pid_t deadPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// An index past the scan result is refused. A failed activation must also keep the path chosen
// earlier, so a wrong index does not disconnect a working mouse.
TEST(MouseLibrary, ScanFindsTheVendorInterfaceAndFallsBackToTheSecondProduct)
{
    MouseRig rig(kTarsisBuild);
    EXPECT_EQ(rig.library->scaningConnectedDevices(), 1);
    EXPECT_EQ(rig.library->activatingDevice(1), 0);
    EXPECT_TRUE(rig.library->activePath().empty());
    ASSERT_EQ(rig.library->activatingDevice(0), 1);
    EXPECT_NE(rig.library->activePath().find(L"vid_264a&pid_1024&mi_01&col03"), std::wstring::npos);
    const std::wstring path = rig.library->activePath();
    EXPECT_EQ(rig.library->activatingDevice(1), 0);
    EXPECT_EQ(rig.library->activePath(), path);

    // The first mouse goes away before the second product appears, so this covers the case where
    // 0x1025 is the one product present.
    rig.mouse.reset();
    SimMouse second(*rig.backend, 0x1025, "/sim/second");
    EXPECT_EQ(rig.library->scaningConnectedDevices(), 1);
    ASSERT_EQ(rig.library->activatingDevice(0), 1);
    EXPECT_NE(rig.library->activePath().find(L"pid_1025"), std::wstring::npos);
}

// Any part of the path will do, so this call can pick interface mi_00, unlike the scan, which
// settles on mi_01. Text that matches nothing and a null pointer both return 0.
TEST(MouseLibrary, SetUseDeviceTakesThePathContainingTheText)
{
    MouseRig rig(kMoravelBuild);
    EXPECT_EQ(rig.library->SetUseDevice(L"mi_00"), 1);
    EXPECT_NE(rig.library->activePath().find(L"pid_1028&mi_00"), std::wstring::npos);
    EXPECT_EQ(rig.library->SetUseDevice(L"no such part"), 0);
    EXPECT_EQ(rig.library->SetUseDevice(nullptr), 0);
}

// Even a three-byte command is sent as a full 2110-byte report with zeros behind it. Comparing
// whole reports catches stray bytes in the padding. On and off differ in byte 3, and each is
// followed by a 20 ms pause.
TEST(MouseLibrary, CommandsLeaveAsFullReportsWithTheirPauses)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    EXPECT_EQ(rig.library->SetLEDSyncMode(true), 1);
    EXPECT_EQ(rig.library->SetLEDSyncMode(false), 1);
    const auto sent = rig.mouse->reports();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<uint8_t> expected(2110, 0);
    expected[0] = 0x0C;
    expected[1] = 0xC4;
    expected[2] = 0x03;
    expected[3] = 0x03;
    EXPECT_EQ(sent[0], expected);
    expected[3] = 0x04;
    EXPECT_EQ(sent[1], expected);
    EXPECT_EQ(rig.clock->pauses(), (std::vector<int>{20, 20}));
}

// Profile 4 gets distinctive bytes so that each output array can be checked at a known place. Slot
// 1 starts at 2055 + 5 and fills buttons 3 to 5, three numbers per slot. The debounce code 5 is
// raised to 11 in the image but stays 5 in the shadow, which keeps the bytes as they were read.
TEST(MouseLibrary, LoadReadsStateAndAllSixProfiles)
{
    MouseRig rig(kTarsisBuild);
    rig.mouse->memory[0x19] = 0x62;
    rig.mouse->memory[0x00] = 0x01;
    auto image = rig.mouse->validImage(9);
    image[3] = 5;   // below the table: raised to 11 in the image
    image[2055 + 5] = 0x02;
    image[2055 + 6] = 0x01;
    image[2055 + 7] = 0x04;
    image[60 + 103 * 16] = 1;
    image[60 + 103 * 16 + 1] = 56;
    image[7] = 2;
    rig.mouse->setProfile(4, image);
    ASSERT_TRUE(rig.activate());

    MouseRig::Arrays a;
    ASSERT_EQ(rig.load(a), 1);
    EXPECT_TRUE(rig.library->isLoaded());
    EXPECT_FALSE(rig.library->isBusy());
    EXPECT_EQ(a.current, 2);
    EXPECT_EQ(rig.library->currentProfile(), 2);
    EXPECT_EQ(rig.library->Get_Mouse_Hand(), 1);
    EXPECT_EQ(a.performance[4][0], 6);
    EXPECT_EQ(a.performance[4][2], 800);
    EXPECT_EQ(a.performance[4][15], 8);
    EXPECT_EQ(rig.library->image(4)[3], 11);
    EXPECT_EQ(rig.library->shadow(4)[3], 5);
    EXPECT_EQ(a.buttons[4][3], 91);
    EXPECT_EQ(a.buttons[4][4], 5);
    EXPECT_EQ(a.buttons[4][5], -1);
    EXPECT_EQ(a.zones[0][4][0], 1);
    EXPECT_EQ(a.zones[0][4][3], 56);
    EXPECT_EQ(a.calibration[4][0], 2);
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(rig.library->shadow(p)[100], p == 4 ? 9 : p);

    // The order matters as much as the content: the two memory reads at 0x19 and 0x00 supply the
    // current profile and the hand before the six profiles are read.
    const std::vector<std::vector<uint8_t>> expected = {
        bytes({0xC4, 0x08, 0, 0, 0, 0, 0}), bytes({0xC4, 0x00, 0, 0, 0, 0, 0}), bytes({0xDF, 0x19, 0x00, 0, 0, 0, 0}),
        bytes({0xDF, 0x00, 0x00, 0, 0, 0, 0}), bytes({0xC4, 0x0C, 0, 0, 0, 0, 0}), bytes({0xC4, 0x0C, 1, 0, 0, 0, 0}),
        bytes({0xC4, 0x0C, 2, 0, 0, 0, 0}), bytes({0xC4, 0x0C, 3, 0, 0, 0, 0}), bytes({0xC4, 0x0C, 4, 0, 0, 0, 0}),
        bytes({0xC4, 0x0C, 5, 0, 0, 0, 0}), bytes({0xC4, 0x6C, 0x02, 0, 0, 0, 0}),
    };
    EXPECT_EQ(rig.mouse->commands(), expected);
    // Commands whose reply is read take a wait and then 5 ms more, which is why 400 and 5 repeat
    // for each profile. The second command takes 500 and the last 20, with no read after them.
    std::vector<int> pauses = {25, 5, 500, 25, 5, 25, 5};
    for (int p = 0; p < 6; ++p) {
        pauses.push_back(400);
        pauses.push_back(5);
    }
    pauses.push_back(20);
    EXPECT_EQ(rig.clock->pauses(), pauses);
}

// The lowest accepted version is 26 for Tarsis and 25 for Moravel. A refusal must come before any
// profile is read. The old-firmware flag is separate: it is set for Moravel below 16, so version
// 24 is refused without it.
TEST(MouseLibrary, LoadRefusesFirmwareBelowTheBuildsVersion)
{
    const struct { const kvmouse::MouseBuild *build; int version; int result; } cases[] = {
        {&kTarsisBuild, 25, 0}, {&kTarsisBuild, 26, 1}, {&kTarsisBuild, 40, 1},
        {&kMoravelBuild, 24, 0}, {&kMoravelBuild, 25, 1}, {&kMoravelBuild, 15, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.build->name) + " " + std::to_string(c.version));
        MouseRig rig(*c.build);
        rig.mouse->firmwareVersion = static_cast<uint8_t>(c.version);
        ASSERT_TRUE(rig.activate());
        EXPECT_EQ(rig.load(), c.result);
        EXPECT_EQ(rig.mouse->reportsWithId(0x05).size(), 0u);   // no image is written
        size_t profileReads = 0;
        for (const auto &command : rig.mouse->commands())
            profileReads += command[0] == 0xC4 && command[1] == 0x0C;
        EXPECT_EQ(profileReads, c.result ? 6u : 0u);
        EXPECT_EQ(rig.library->oldFirmware(), c.build == &kMoravelBuild && c.version < 16);
    }
}

// Five refusals leave the sixth attempt to succeed, while six use up the attempts. A failed load
// must also end with the library not busy, or later calls would be refused.
TEST(MouseLibrary, RefusedProfileReadsAreRetriedUpToSixTimes)
{
    for (int refusals : {5, 6}) {
        MouseRig rig(kTarsisBuild);
        rig.mouse->refuseProfileReads = refusals;
        ASSERT_TRUE(rig.activate());
        EXPECT_EQ(rig.load(), refusals < 6 ? 1 : 0) << refusals;
        EXPECT_EQ(rig.library->isLoaded(), refusals < 6);
        EXPECT_FALSE(rig.library->isBusy());
    }
    MouseRig rig(kTarsisBuild);
    rig.mouse->refuseOnboardReads = true;
    ASSERT_TRUE(rig.activate());
    EXPECT_EQ(rig.load(), 0);
    EXPECT_FALSE(rig.library->isBusy());
}

// A zero in byte 11 means no DPI levels, which marks the profile as empty. The load then writes
// the factory image to that profile alone and updates the shadow, so the mouse and the kept copy
// agree.
TEST(MouseLibrary, EmptyProfilesAreReplacedByTheFactoryProfile)
{
    MouseRig rig(kTarsisBuild);
    auto empty = rig.mouse->validImage(0);
    empty[11] = 0;
    rig.mouse->setProfile(3, empty);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    const auto images = rig.mouse->reportsWithId(0x05);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0][2], 3);
    const kvmouse::ProfileImage factory = kvmouse::builtInFactoryProfile(kvmouse::MouseVariant::Tarsis, 3);
    EXPECT_EQ(rig.mouse->profile(3), std::vector<uint8_t>(factory.begin(), factory.end()));
    EXPECT_EQ(rig.library->shadow(3), factory);
}

TEST(MouseLibrary, WriteSendsOnlyChangedImagesThenCommits)
{
    MouseRig rig(kTarsisBuild);
    // Without a load there is no known state to compare with, so both calls fail and nothing
    // reaches the mouse.
    EXPECT_EQ(rig.library->WriteSettingToMouse(), 0);   // nothing loaded yet
    EXPECT_EQ(rig.library->SwitchDPIToLevel(0), 0);
    EXPECT_TRUE(rig.mouse->reports().empty());
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    rig.mouse->clearLog();
    rig.clock->clear();

    EXPECT_EQ(rig.library->SetDPI(2, 1600, 800), 1);
    ASSERT_EQ(rig.library->WriteSettingToMouse(), 1);
    const auto images = rig.mouse->reportsWithId(0x05);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(head(images[0], 3), bytes({0x05, 0x00, 0x00}));
    EXPECT_TRUE(checksumHolds(images[0], 2106));
    // The report has four header bytes, so image offset 20, where DPI level 2 starts, is at 24.
    // The values are 1600 / 50 = 32 and 800 / 50 = 16.
    EXPECT_EQ(std::vector<uint8_t>(images[0].begin() + 24, images[0].begin() + 28), bytes({32, 0, 16, 0}));
    EXPECT_EQ(rig.mouse->commands().back(), bytes({0xC4, 0x00, 0, 0, 0, 0, 0}));
    // The image takes 600 and 5, and the commit that must follow it takes 700.
    EXPECT_EQ(rig.clock->pauses(), (std::vector<int>{600, 5, 700}));

    rig.mouse->clearLog();
    // The first write brought the shadow level with the image, so a second one succeeds without
    // sending an image.
    EXPECT_EQ(rig.library->WriteSettingToMouse(), 1);
    EXPECT_TRUE(rig.mouse->reportsWithId(0x05).empty());

    MouseRig::Arrays a;
    ASSERT_EQ(rig.load(a), 1);
    EXPECT_EQ(a.performance[0][6], 1600);
    EXPECT_EQ(a.performance[0][7], 800);
}

// The shadow may change just when the mouse has taken the image. If it were updated after a failed
// write, the two copies would look equal and the setting would not be sent again.
TEST(MouseLibrary, RejectedImageStaysUnsynced)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    rig.library->SetAngleSnap(true);
    rig.mouse.reset();   // the mouse is gone
    EXPECT_EQ(rig.library->WriteSettingToMouse(), 0);
    EXPECT_NE(rig.library->image(0), rig.library->shadow(0));
}

TEST(MouseLibrary, SettersEditTheCurrentImage)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    // Fetches a new copy on each use, so a check after a setter sees the edited bytes.
    auto image = [&] { return rig.library->image(rig.library->currentProfile()); };

    const struct { int ms; int code; } debounce[] = {{40, 43}, {3, 11}, {12, 16}};
    for (const auto &d : debounce) {
        EXPECT_EQ(rig.library->SetButtonDeBounce(d.ms), 1);
        EXPECT_EQ(image()[3], d.code);
    }
    for (int rate : {3, 9}) {
        EXPECT_EQ(rig.library->SetReportRate(rate), 1);
        EXPECT_EQ(image()[0], 1);
    }
    rig.library->SetReportRate(4);
    EXPECT_EQ(image()[0], 0x20);
    // Six levels must be enabled first so that switching to level 4 is accepted. Cutting the count
    // to 2 then moves the current level to 1, giving 0x21.
    ASSERT_EQ(rig.library->SetDPIMaxLevel(6), 1);
    ASSERT_EQ(rig.library->SwitchDPIToLevel(4), 1);
    EXPECT_EQ(rig.library->SetDPIMaxLevel(2), 1);
    EXPECT_EQ(image()[11], 0x21);
    EXPECT_EQ(rig.library->SetAngleSnap(true), 1);
    EXPECT_EQ(image()[2], 0x80);
    EXPECT_EQ(rig.library->SetSensorON(false), 1);
    EXPECT_EQ(image()[1] & 1, 0);

    const auto slot = [&](int s) {
        const auto now = image();
        return std::vector<uint8_t>(now.begin() + 2055 + 5 * s, now.begin() + 2060 + 5 * s);
    };
    // The first argument is a button number, not a slot index: 145 maps to slot 7 and 136 to slot
    // 0.
    EXPECT_EQ(rig.library->SetButtonFunction(145, 152, 0, 0), 1);
    EXPECT_EQ(slot(7), bytes({6, 0, 0, 0, 0}));
    EXPECT_EQ(rig.library->SetButtonFunction(136, 160, 800, 800), 1);
    EXPECT_EQ(slot(0), bytes({0x10, 0x10, 0, 0x10, 0}));
    const auto before = image();
    // An unknown function is reported as 0, while a DPI level out of range returns 1 and is
    // quietly ignored. Callers cannot tell from SetDPI's result that nothing changed.
    EXPECT_EQ(rig.library->SetButtonFunction(137, 4242, 0, 0), 0);
    EXPECT_EQ(rig.library->SetDPI(6, 800, 800), 1);
    EXPECT_EQ(image(), before);
}

// The switch goes to the mouse at once instead of waiting for WriteSettingToMouse. The command
// carries the address low byte first, then the value: 0x0A0B is byte 11 of profile 1, and 0x63
// means six levels with level 3 current. Its commit pauses 25, not the 700 of a full write.
TEST(MouseLibrary, DpiSwitchWritesOneByteAndCommits)
{
    MouseRig rig(kTarsisBuild);
    rig.mouse->memory[0x19] = 0x61;
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    rig.mouse->clearLog();
    rig.clock->clear();
    ASSERT_EQ(rig.library->SwitchDPIToLevel(3), 1);
    EXPECT_EQ(rig.mouse->commands(), (std::vector<std::vector<uint8_t>>{bytes({0xDE, 0x0B, 0x0A, 0x63, 0, 0, 0}),
                                                                        bytes({0xC4, 0x00, 0, 0, 0, 0, 0})}));
    EXPECT_EQ(rig.clock->pauses(), (std::vector<int>{25, 25}));
    EXPECT_EQ(rig.mouse->memory[0x010B + 0x900], 0x63);
    EXPECT_EQ(rig.library->SwitchDPIToLevel(6), 0);
    EXPECT_EQ(rig.library->SwitchDPIToLevel(-1), 0);   // 255 as a byte
}

// A profile number outside 0 to 5 is not an error: 7 returns 1 and selects profile 0. The call
// needs an active device but no load, and it stores 0x60 plus the profile at address 0x19.
TEST(MouseLibrary, ProfileChangeOutsideTheRangeSelectsProfileZero)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.library->SetMouseProfile(4), 1);
    EXPECT_EQ(rig.mouse->memory[0x19], 0x64);
    rig.mouse->clearLog();
    rig.clock->clear();
    ASSERT_EQ(rig.library->SetMouseProfile(7), 1);
    EXPECT_EQ(rig.library->currentProfile(), 0);
    EXPECT_EQ(rig.mouse->commands(), (std::vector<std::vector<uint8_t>>{bytes({0xDE, 0x19, 0x00, 0x60, 0, 0, 0}),
                                                                        bytes({0xC4, 0x00, 0, 0, 0, 0, 0})}));
    EXPECT_EQ(rig.clock->pauses(), (std::vector<int>{25, 700}));
}

// The device is activated and loaded first, so a refusal below cannot come from a missing mouse or
// missing data. Each call must return 0, send nothing and leave the image as it was.
TEST(MouseLibrary, SettersRefuseWhileAnotherProcessIsBusy)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    const auto before = rig.library->image(0);
    rig.mouse->clearLog();
    // The parent serves as the other process: it is alive during the test and its number differs
    // from our own.
    writeBusyRecord(rig, getppid());
    ASSERT_TRUE(rig.library->isBusy());
    int colours[81] = {};
    int record[40] = {2};
    EXPECT_EQ(rig.library->SetDPI(0, 1600, 1600), 0);
    EXPECT_EQ(rig.library->SetDPIMaxLevel(2), 0);
    EXPECT_EQ(rig.library->SwitchDPIToLevel(0), 0);
    EXPECT_EQ(rig.library->SetAngleSnap(true), 0);
    EXPECT_EQ(rig.library->SetButtonDeBounce(20), 0);
    EXPECT_EQ(rig.library->SetReportRate(0), 0);
    EXPECT_EQ(rig.library->SetSensorON(false), 0);
    EXPECT_EQ(rig.library->SetButtonFunction(136, 152, 0, 0), 0);
    EXPECT_EQ(rig.library->SetMacroFunction(136, 1, 0, nullptr, nullptr, 1), 0);
    EXPECT_EQ(rig.library->SetSensorCalibration(3, 10, 1), 0);
    EXPECT_EQ(rig.library->SetZoneLED(record, 1), 0);
    EXPECT_EQ(rig.library->WriteSettingToMouse(), 0);
    EXPECT_EQ(rig.library->SetLEDSyncMode(true), 0);
    EXPECT_EQ(rig.library->SetLEDSyncColors(colours), 0);
    EXPECT_EQ(rig.library->SetMouseProfile(1), 0);
    EXPECT_EQ(rig.library->CheckMouseFirmwareUpdate(), 0);
    EXPECT_EQ(rig.library->StartFirmwareUpdate(), 0);
    EXPECT_EQ(rig.library->SetMouseDefaultData(0), 0);
    EXPECT_EQ(rig.library->SetMouseButtonCallBack(nullptr), 0);
    EXPECT_EQ(rig.library->SetFirmwareUpdateCallBack(nullptr), 0);
    EXPECT_EQ(rig.library->image(0), before);
    EXPECT_TRUE(rig.mouse->reports().empty());

    // A record left by a process that has ended blocks nobody.
    writeBusyRecord(rig, deadPid());
    EXPECT_FALSE(rig.library->isBusy());
    EXPECT_EQ(rig.library->SetDPI(0, 1600, 1600), 1);
}

// Announcements are counted, so the file appears with the first announceBusy and goes with the
// matching last announceIdle. Mode 0600 keeps other users from reading or writing it, and the
// build's name in the path keeps two builds apart.
TEST(MouseLibrary, BusyRecordIsPrivateAndNests)
{
    TemporaryFolder folder;
    kvmouse::BusyRecord record("DeviceMonitor", folder.path());
    kvmouse::BusyRecord other("RX7_Wired_DeviceMonitor", folder.path());
    EXPECT_EQ(record.path(), folder.path() + "/kv-DeviceMonitor.busy");
    record.announceBusy();
    struct stat info {};
    ASSERT_EQ(stat(record.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string owner;
    std::ifstream(record.path()) >> owner;
    EXPECT_EQ(owner, std::to_string(getpid()));
    EXPECT_FALSE(record.otherProcessBusy());   // our own announcement
    EXPECT_NE(stat(other.path().c_str(), &info), 0);   // another build's record is separate
    record.announceBusy();
    record.announceIdle();
    EXPECT_EQ(stat(record.path().c_str(), &info), 0);
    record.announceIdle();
    EXPECT_NE(stat(record.path().c_str(), &info), 0);
    record.announceIdle();   // unbalanced: harmless

    // A folder that cannot be written must not stop the program: announcing has no effect and
    // nobody is seen as busy.
    kvmouse::BusyRecord nowhere("DeviceMonitor", "/nonexistent-folder");
    nowhere.announceBusy();
    EXPECT_FALSE(nowhere.otherProcessBusy());
    nowhere.announceIdle();
}

TEST(MouseLibrary, BusyRecordThatIsNoRegularFileIsStaleAndNeverWaitedOn)
{
    // A FIFO at the record (or at this process's scratch name) made every
    // reader wait for a writer for ever.
    TemporaryFolder folder;
    kvmouse::BusyRecord record("DeviceMonitor", folder.path());
    ASSERT_EQ(mkfifo(record.path().c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((record.path() + "." + std::to_string(getpid())).c_str(), 0600), 0);
    EXPECT_FALSE(record.otherProcessBusy());
    record.announceBusy();
    struct stat info {};
    // lstat is used because it looks at the entry itself, so a link to a regular file would not
    // pass for the record. The announcement must have replaced the FIFO with a real file.
    ASSERT_EQ(lstat(record.path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    record.announceIdle();
    EXPECT_NE(lstat(record.path().c_str(), &info), 0);

    // The same must hold for a directory and for a link that leads to a FIFO. Each entry is
    // cleared first, since mkdir and symlink fail when the name is taken.
    ASSERT_EQ(mkdir(record.path().c_str(), 0700), 0);
    EXPECT_FALSE(record.otherProcessBusy());
    ASSERT_EQ(rmdir(record.path().c_str()), 0);
    ASSERT_EQ(mkfifo((folder.path() + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink((folder.path() + "/fifo").c_str(), record.path().c_str()), 0);
    EXPECT_FALSE(record.otherProcessBusy());
}

// The limit follows from the layout: 48 + 4 * 52 = 256, so 52 events fill the block exactly up to
// byte 256. More events or a negative count are refused before anything is sent.
TEST(MouseLibrary, MacroOfUpTo52EventsGoesOutAtOnce)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.library->SetMouseProfile(3), 1);
    rig.mouse->clearLog();
    // The vector is complete before its addresses are taken, because growing it later could move
    // the events and leave the pointers dangling.
    std::vector<kvmouse::MacroEvent> events(53, kvmouse::MacroEvent{5, 0, 30});
    std::vector<kvmouse::MacroEvent *> pointers;
    for (auto &e : events)
        pointers.push_back(&e);

    EXPECT_EQ(rig.library->SetMacroFunction(137, 1, 53, pointers.data(), nullptr, 1), 0);
    EXPECT_TRUE(rig.mouse->reports().empty());
    EXPECT_EQ(rig.library->SetMacroFunction(137, 1, -1, pointers.data(), nullptr, 1), 0);

    ASSERT_EQ(rig.library->SetMacroFunction(137, 1, 52, pointers.data(), "ignored", 1), 1);
    const auto macros = rig.mouse->macros();
    // Button 137 is slot 1, and 31 fits ten slots per profile: 3 * 10 + 1.
    ASSERT_EQ(macros.count(31), 1u);
    const auto &block = macros.at(31);
    // The length is 52 * 4 = 208, which still fits the low byte. A count of 1 is stored as repeat
    // byte 0.
    EXPECT_EQ(head(block, 5), bytes({7, 0, 3, 208, 0}));
    EXPECT_EQ(block[48 + 4 * 51], 0x04);
    EXPECT_EQ(block[256], 0);
    EXPECT_TRUE(checksumHolds(rig.mouse->reportsWithId(0x04)[0], 2048));
    const auto slot = rig.library->image(3);
    EXPECT_EQ(slot[2055 + 5], 0x06);
}

// Callers pass 81 ints for both builds, but a frame carries just the build's own number of bytes.
// The values 0x100 + i make each sent byte equal its index, so a wrong order or length shows, and
// the rest of the report must be zero.
TEST(MouseLibrary, LiveColourFramesOfBothBuilds)
{
    for (const kvmouse::MouseBuild *build : {&kTarsisBuild, &kMoravelBuild}) {
        MouseRig rig(*build);
        ASSERT_TRUE(rig.activate());
        int colours[81];
        for (int i = 0; i < 81; ++i)
            colours[i] = 0x100 + i;   // only the low byte goes out
        ASSERT_EQ(rig.library->SetLEDSyncColors(colours), 1);
        int zero[81] = {};
        ASSERT_EQ(rig.library->SetLEDSyncColors(zero), 1);
        EXPECT_EQ(rig.library->SetLEDSyncColors(nullptr), 0);
        const auto frames = rig.mouse->reportsWithId(0x0F);
        ASSERT_EQ(frames.size(), 2u);
        const size_t count = static_cast<size_t>(build->liveColourBytes);
        EXPECT_EQ(frames[0][4], 0);
        EXPECT_EQ(frames[0][4 + count - 1], count - 1);
        for (size_t i = 4 + count; i < 2110; ++i)
            ASSERT_EQ(frames[0][i], 0) << i;
        EXPECT_TRUE(checksumHolds(frames[0], count));
        EXPECT_EQ(frames[1][3], 0);   // an all-zero frame has checksum 0
    }
}

// Values out of range are limited rather than refused: 300 is kept as 255 and level 7 as 4. Mode 3
// sets byte 7 to 2, and mode 1 sets it to 1.
TEST(MouseLibrary, CalibrationModes)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    EXPECT_EQ(rig.library->SetSensorCalibration(3, 300, 2), 1);
    auto image = rig.library->image(0);
    EXPECT_EQ(image[7], 2);
    EXPECT_EQ(image[2050], 5);
    EXPECT_EQ(image[2051], 0);
    auto record = rig.library->calibrationRecord(0);
    EXPECT_EQ(record.value, 255);
    EXPECT_EQ(record.level, 2);
    EXPECT_EQ(record.pairX, 15);

    EXPECT_EQ(rig.library->SetSensorCalibration(3, 10, 7), 1);
    EXPECT_EQ(rig.library->calibrationRecord(0).level, 4);
    EXPECT_EQ(rig.library->SetSensorCalibration(-1, 0, 2), 1);
    image = rig.library->image(0);
    EXPECT_EQ(image[2050], 5);
    EXPECT_EQ(rig.library->SetSensorCalibration(-1, 0, -1), 1);   // no division by zero
    // Earlier calls may have left commands in the log, so it is cleared to show that mode 2 sends
    // exactly one.
    rig.mouse->clearLog();
    EXPECT_EQ(rig.library->SetSensorCalibration(2, 0, 0), 1);
    EXPECT_EQ(rig.mouse->commands(), (std::vector<std::vector<uint8_t>>{bytes({0xC4, 0x6C, 0x07, 0, 0, 0, 0})}));
    EXPECT_EQ(rig.library->SetSensorCalibration(1, 0, 0), 1);
    EXPECT_EQ(rig.library->image(0)[7], 1);
}

// A number outside 0 to 5, here 9, restores all profiles. Images that already equal the factory
// data are skipped, which is why the second restore sends five and not six.
TEST(MouseLibrary, FactoryRestoreOfOneOrAllProfiles)
{
    MouseRig rig(kMoravelBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    rig.mouse->clearLog();
    ASSERT_EQ(rig.library->SetMouseDefaultData(2), 1);
    auto images = rig.mouse->reportsWithId(0x05);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0][2], 2);
    EXPECT_EQ(images[0][4 + 11], 0x10);
    rig.mouse->clearLog();
    ASSERT_EQ(rig.library->SetMouseDefaultData(9), 1);
    EXPECT_EQ(rig.mouse->reportsWithId(0x05).size(), 5u);   // profile 2 already matches
}

// Mode 0 sends one command per changed byte instead of a full image. Profile 1 starts at 0x0A00,
// so the new polling code goes to 0x0A00 and the angle snap byte to 0x0A02, and a single commit
// closes the series. The shadow must match afterwards, as it does after a full write.
TEST(MouseLibrary, SecondBuildWritesByteByByteInModeZero)
{
    MouseRig rig(kMoravelBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    rig.library->SetMouseProfile(1);
    rig.library->SetAngleSnap(true);
    rig.library->SetReportRate(0);
    rig.mouse->clearLog();
    rig.clock->clear();
    ASSERT_EQ(rig.library->WriteSettingToMouse(0), 1);
    EXPECT_EQ(rig.mouse->commands(), (std::vector<std::vector<uint8_t>>{bytes({0xDE, 0x00, 0x0A, 0x08, 0, 0, 0}),
                                                                        bytes({0xDE, 0x02, 0x0A, 0x80, 0, 0, 0}),
                                                                        bytes({0xC4, 0x00, 0, 0, 0, 0, 0})}));
    EXPECT_EQ(rig.clock->pauses(), (std::vector<int>{25, 25, 700}));
    EXPECT_EQ(rig.library->shadow(1), rig.library->image(1));
    EXPECT_EQ(rig.mouse->profile(1)[2], 0x80);
}

// The supplied bytes land at the same addresses they have in the preamble, 0x80 to 0xFF, which is
// 128 bytes. A missing preamble does not fail the load, and the Tarsis build leaves the area
// alone.
TEST(MouseLibrary, SecondBuildWritesTheSuppliedPreambleDuringALoad)
{
    MouseRig rig(kMoravelBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    const auto preamble = *rig.resources->preamble();
    for (int address = 0x80; address <= 0xFF; ++address)
        ASSERT_EQ(rig.mouse->memory[address], preamble[address]) << address;

    MouseRig without(kMoravelBuild);
    without.resources->havePreamble = false;
    ASSERT_TRUE(without.activate());
    ASSERT_EQ(without.load(), 1);   // no preamble of our own: nothing is written there
    for (int address = 0x80; address <= 0xFF; ++address)
        ASSERT_EQ(without.mouse->memory[address], 0) << address;

    MouseRig tarsis(kTarsisBuild);
    ASSERT_TRUE(tarsis.activate());
    ASSERT_EQ(tarsis.load(), 1);
    EXPECT_EQ(tarsis.mouse->memory[0x80], 0);
}

TEST(MouseLibrary, StopAndClear)
{
    MouseRig rig(kTarsisBuild);
    ASSERT_TRUE(rig.activate());
    ASSERT_EQ(rig.load(), 1);
    // The counter is static so that a lambda without captures can reach it.
    static int presses = 0;
    rig.library->SetMouseButtonCallBack([](int, int) { return ++presses > 0; });
    rig.mouse->clearLog();
    EXPECT_EQ(rig.library->STOPDLLFunction(), 1);
    EXPECT_EQ(rig.mouse->commands(), (std::vector<std::vector<uint8_t>>{bytes({0xC4, 0x10, 0, 0, 0, 0, 0})}));
    const uint8_t press[] = {0x03, 0xA5, 0x01, 0x02};
    rig.library->handleInputReport(press, sizeof press);
    EXPECT_EQ(presses, 0);

    // Clearing drops the active path, the loaded state, the hand and the images. The device must
    // then be activated before a command can go out again.
    EXPECT_EQ(rig.library->ClearDLLData(), 1);
    EXPECT_FALSE(rig.library->isLoaded());
    EXPECT_TRUE(rig.library->activePath().empty());
    EXPECT_EQ(rig.library->Get_Mouse_Hand(), 0);
    EXPECT_EQ(rig.library->image(0), kvmouse::ProfileImage{});
    EXPECT_EQ(rig.library->WriteSettingToMouse(), 0);
    EXPECT_EQ(rig.library->SetLEDSyncMode(true), 0);   // no active path: nothing can go out
}

// No device exists at this path, so the read fails and returns 0xFF followed by 2109 zeros, a full
// report that callers can test like any other. An empty path fails before the pause is taken.
TEST(MouseChannel, FailedReadGivesAFullRefusal)
{
    auto backend = std::make_shared<kvhid::FakeHidBackend>();
    CHidClient client(CHidClient::Revision::Current, backend);
    RecordingClock clock;
    kvmouse::MouseChannel channel(client, clock);
    const kvmouse::Report reply = channel.read(L"\\\\?\\hid#vid_264a&pid_1024&mi_01&col03#gone", 0x0C);
    EXPECT_EQ(reply[0], 0xFF);
    EXPECT_EQ(reply[1], 0x00);
    EXPECT_EQ(std::count(reply.begin(), reply.end(), 0), 2109);
    EXPECT_FALSE(channel.command(L"", {0xC4, 0x08}, 25));
    EXPECT_TRUE(clock.pauses().empty());

    const uint8_t payload[4] = {1, 2, 3, 4};
    // The bytes add up to 10, and 256 - 10 = 246. An empty payload gives 0, not 256, because the
    // result is a single byte.
    EXPECT_EQ(kvmouse::checksum(payload, 4), 246);
    EXPECT_EQ(kvmouse::checksum(payload, 0), 0);
}
