/*
 * Loads the two built mouse libraries into the test process and drives them through their exported
 * C functions. The libraries' hidapi calls end in the shared fake backend, where one SimMouse per
 * library answers them and records the reports. The first test compares the symbol tables with one
 * list of suffixes; the second walks both libraries through scanning, activation, colours, version
 * query, callbacks and unloading. Scanning and activation have to come first, because a library
 * without an active mouse refuses the colour call.
 */
#include "hidapishim.h"
#include "tests/devicelib/mousesim/simmouse.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

namespace {

// The part of the names that both libraries share; each puts its own prefix in front. An export
// added to or dropped from one library makes the comparison in the first test fail.
const char *const kSuffixes[] = {
    "scaningConnectedDevices", "activatingDevice", "SetUseDevice", "LoadMouseProfileSetting", "SetDPI",
    "SwitchDPIToLevel", "SetDPIMaxLevel", "SetAngleSnap", "SetButtonDeBounce", "SetReportRate", "SetSensorON",
    "SetButtonFunction", "SetMacroFunction", "SetSensorCalibration", "SetZoneLED", "WriteSettingToMouse",
    "SetLEDSyncMode", "SetLEDSyncColors", "SetMouseProfile", "CheckMouseFirmwareUpdate", "StartFirmwareUpdate",
    "SetMouseDefaultData", "Get_Mouse_Hand", "STOPDLLFunction", "ClearDLLData", "SetMouseRGBColorCallBack",
    "SetMouseButtonCallBack", "SetMouseProfileDPICallBack", "SetSensorCalibrationCallBack",
    "SetFirmwareUpdateCallBack", "SetButtonClickReportCallBack",
};

std::set<std::string> expectedExports(const std::string &prefix)
{
    std::set<std::string> names;
    for (const char *suffix : kSuffixes)
        names.insert(prefix + suffix);
    return names;
}

// Runs nm on the library and keeps the last word of each output line, the symbol's name. If nm
// cannot be started the set is empty, which differs from the expected names, so the test fails
// instead of passing unnoticed.
std::set<std::string> definedDynamicSymbols(const std::string &library)
{
    std::set<std::string> names;
    const std::string command = std::string(KV_NM_PROGRAM) + " -D --defined-only '" + library + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        // Trailing blanks go first; otherwise the last space could be at the very end and the name
        // would come out empty.
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        const size_t space = text.rfind(' ');
        names.insert(space == std::string::npos ? text : text.substr(space + 1));
    }
    pclose(pipe);
    return names;
}

// dlsym knows nothing of the signature, so F must match the exported function exactly; neither
// compiler nor loader checks it.
template <typename F>
F symbol(void *library, const std::string &name)
{
    return reinterpret_cast<F>(dlsym(library, name.c_str()));
}

// The callbacks are plain function pointers and cannot capture, so they leave their result in
// globals. These are atomic because the libraries call from their monitor threads while the test
// thread polls.
std::atomic<int> g_tarsisButton{0};
std::atomic<int> g_moravelButton{0};

// Builds a 58-byte input report with the button's index in byte 3. The index is not the code the
// callback receives: the test below expects 136 for index 0 and 144 for index 2.
std::vector<uint8_t> press(int index)
{
    std::vector<uint8_t> report(58, 0);
    report[0] = 0x03;
    report[1] = 0xA5;
    report[2] = 1;
    report[3] = static_cast<uint8_t>(index);
    return report;
}

// Polls up to 300 times with 10 ms pauses, about 3 seconds, and then asks once more, so a result
// that arrives during the last pause still counts.
bool waitUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

} // namespace

TEST(MouseExports, EachLibraryExportsExactlyItsFunctions)
{
    // Comparing whole sets catches surplus symbols as well as missing ones, so an internal
    // function that leaks into the dynamic table fails here.
    EXPECT_EQ(definedDynamicSymbols(KV_TARSISSRE_LIBRARY), expectedExports("TrsM_SRE_"));
    EXPECT_EQ(definedDynamicSymbols(KV_MORAVEL_LIBRARY), expectedExports("Moravel_Wired_"));
}

TEST(MouseExports, BothBuildsWorkSideBySideInOneProcess)
{
    auto &backend = kvtest::shimBackend();
    // Both mice sit on the same backend and differ in product ID and node paths. They are declared
    // before the libraries are loaded, so they stay plugged in until after the unloading below.
    kvtest::SimMouse tarsisMouse(backend, 0x1024, "/sim/tarsis");
    kvtest::SimMouse moravelMouse(backend, 0x1028, "/sim/moravel");
    moravelMouse.firmwareVersion = 25;

    // RTLD_LOCAL keeps each library's symbols out of the other's lookups. RTLD_NOW resolves
    // functions at load time, so an unresolved one shows up as a failed dlopen and not in the
    // middle of a later call.
    void *tarsis = dlopen(KV_TARSISSRE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(tarsis, nullptr) << dlerror();
    void *moravel = dlopen(KV_MORAVEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(moravel, nullptr) << dlerror();
    for (const char *suffix : kSuffixes) {
        EXPECT_NE(dlsym(tarsis, (std::string("TrsM_SRE_") + suffix).c_str()), nullptr) << suffix;
        EXPECT_NE(dlsym(moravel, (std::string("Moravel_Wired_") + suffix).c_str()), nullptr) << suffix;
        EXPECT_EQ(dlsym(moravel, (std::string("TrsM_SRE_") + suffix).c_str()), nullptr) << suffix;
    }

    using Void = int (*)();
    using OneInt = int (*)(int);
    using Colours = int (*)(int *);
    using ButtonSetter = int (*)(bool (*)(int, int));
    using MoravelCheck = int (*)(char *);

    // Both mice are attached by now, yet each scan answers 1: a library must pass over the other's
    // mouse.
    ASSERT_EQ(symbol<Void>(tarsis, "TrsM_SRE_scaningConnectedDevices")(), 1);
    ASSERT_EQ(symbol<Void>(moravel, "Moravel_Wired_scaningConnectedDevices")(), 1);
    ASSERT_EQ(symbol<OneInt>(tarsis, "TrsM_SRE_activatingDevice")(0), 1);
    ASSERT_EQ(symbol<OneInt>(moravel, "Moravel_Wired_activatingDevice")(0), 1);

    // Value i + 1 goes in at index i, so a frame byte shows which input it came from.
    int colours[81];
    for (int i = 0; i < 81; ++i)
        colours[i] = i + 1;
    EXPECT_EQ(symbol<Colours>(tarsis, "TrsM_SRE_SetLEDSyncColors")(colours), 1);
    EXPECT_EQ(symbol<Colours>(moravel, "Moravel_Wired_SetLEDSyncColors")(colours), 1);
    const auto tarsisFrames = tarsisMouse.reportsWithId(0x0F);
    const auto moravelFrames = moravelMouse.reportsWithId(0x0F);
    ASSERT_EQ(tarsisFrames.size(), 1u);
    ASSERT_EQ(moravelFrames.size(), 1u);
    // Colours start at byte 4 of the frame. The first library sends 54 values: byte 57 holds 54
    // and byte 58 stays zero although the caller passed 55 there. The second sends all 81, so byte
    // 84 holds 81.
    EXPECT_EQ(tarsisFrames[0][4 + 53], 54);
    EXPECT_EQ(tarsisFrames[0][4 + 54], 0);
    EXPECT_EQ(moravelFrames[0][4 + 80], 81);

    EXPECT_EQ(symbol<Void>(tarsis, "TrsM_SRE_CheckMouseFirmwareUpdate")(), 0);
    char version = 0;
    // The two version queries differ in signature: this one also writes the mouse's firmware
    // version, set to 25 above, through its pointer.
    EXPECT_EQ(symbol<MoravelCheck>(moravel, "Moravel_Wired_CheckMouseFirmwareUpdate")(&version), 0);
    EXPECT_EQ(version, 25);

    // Each library hears its own mouse, on its own monitor thread.
    ASSERT_EQ(symbol<ButtonSetter>(tarsis, "TrsM_SRE_SetMouseButtonCallBack")([](int, int b) {
                  g_tarsisButton = b;
                  return true;
              }),
              1);
    ASSERT_EQ(symbol<ButtonSetter>(moravel, "Moravel_Wired_SetMouseButtonCallBack")([](int, int b) {
                  g_moravelButton = b;
                  return true;
              }),
              1);
    tarsisMouse.sendEvent(press(0));
    moravelMouse.sendEvent(press(2));
    // Each callback writes its own variable, so the condition holds only if both events arrived,
    // each through the right library.
    EXPECT_TRUE(waitUntil([] { return g_tarsisButton == 136 && g_moravelButton == 144; }));

    EXPECT_EQ(symbol<Void>(tarsis, "TrsM_SRE_Get_Mouse_Hand")(), 0);
    EXPECT_EQ(symbol<Void>(moravel, "Moravel_Wired_ClearDLLData")(), 1);
    EXPECT_EQ(symbol<Colours>(moravel, "Moravel_Wired_SetLEDSyncColors")(colours), 0);   // no active mouse now
    EXPECT_EQ(symbol<Colours>(tarsis, "TrsM_SRE_SetLEDSyncColors")(colours), 1);          // the other is unaffected

    EXPECT_EQ(dlclose(moravel), 0);
    EXPECT_EQ(dlclose(tarsis), 0);
    // Unloading must have closed the devices the libraries opened; a handle left behind would
    // still be counted here.
    EXPECT_EQ(backend.openDevices(), 0);
}
