/*
 * Turns raw input reports into calls of the registered callbacks and checks which one ran with
 * which arguments. Each callback adds its Kind and arguments to g_seen, and the tests empty that
 * with take() before a step and compare after it. Two tests pass reports straight to
 * handleInputReport on their own thread; the other two send them through the simulated mouse and
 * leave the reading to the monitor thread. Because of that thread, g_seen is locked.
 */
#include "mousefixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace kvtest;
using kvmouse::kTarsisBuild;

namespace {

// Every call becomes one list of ints, so callbacks with different signatures can be compared in
// the same way. The mutex guards both calls and thread.
struct Seen {
    std::mutex mutex;
    std::vector<std::vector<int>> calls;   // {kind, arguments...}
    std::thread::id thread;
    void add(std::vector<int> call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
        thread = std::this_thread::get_id();
    }
    std::vector<std::vector<int>> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Reads and empties in one step under the lock, so a call arriving meanwhile is neither
        // lost nor seen twice.
        return std::exchange(calls, {});
    }
};
// Global because the callbacks capture nothing. It outlives each rig, so leftovers of one test
// would reach the next without a take() at the start.
Seen g_seen;

enum Kind { Colour, Button, ProfileDpi, Calibration, Click };

void registerAll(kvmouse::MouseLibrary &library)
{
    library.SetMouseRGBColorCallBack([](int *c) {
        // Entry i comes from report byte 4 + i, so 0, 1 and 53 are the first two and the last of a
        // 58-byte report.
        g_seen.add({Colour, c[0], c[1], c[53]});
        return true;
    });
    library.SetMouseButtonCallBack([](int s, int b) {
        g_seen.add({Button, s, b});
        return true;
    });
    library.SetMouseProfileDPICallBack([](int p, int l, int x, int y) {
        g_seen.add({ProfileDpi, p, l, x, y});
        return true;
    });
    library.SetSensorCalibrationCallBack([](bool ok, int v) {
        g_seen.add({Calibration, ok ? 1 : 0, v});
        return true;
    });
    library.SetButtonClickReportCallBack([](int s, int b) {
        g_seen.add({Click, s, b});
        return true;
    });
}

std::vector<uint8_t> eventReport(std::initializer_list<int> head)
{
    std::vector<uint8_t> report(58, 0);
    size_t i = 0;
    for (int b : head)
        report[i++] = static_cast<uint8_t>(b);
    return report;
}

} // namespace

TEST(MouseEvents, ReportsBecomeCallbackArguments)
{
    MouseRig rig(kTarsisBuild);
    registerAll(*rig.library);
    g_seen.take();
    auto colours = eventReport({0x07, 0, 0, 0, 11, 12});
    colours[57] = 99;
    // DPI values are 16-bit, low byte first, in steps of 50: 0x20, 0x01 is 288, hence 14400. The
    // A2 report has the profile in byte 2 and the level in byte 3, while A3 has the level in byte
    // 2 and the profile in byte 7. A button code without a mapping, here 0x0C, arrives as -1.
    const struct { std::vector<uint8_t> report; std::vector<int> call; } cases[] = {
        {eventReport({0x03, 0xA5, 0x01, 0x02}), {Button, 1, 144}},
        {eventReport({0x03, 0xA5, 0x00, 0x08}), {Button, 0, 138}},
        {eventReport({0x03, 0xA7, 0x00, 0x0C}), {Click, 0, -1}},
        {eventReport({0x03, 0xA7, 0x01, 0x07}), {Click, 1, 145}},
        {eventReport({0x03, 0xA2, 0x02, 0x01, 0x10, 0x00, 0x20, 0x00}), {ProfileDpi, 2, 1, 800, 1600}},
        {eventReport({0x03, 0xA3, 0x03, 0x20, 0x01, 0x10, 0x00, 0x04}), {ProfileDpi, 4, 3, 14400, 800}},
        {eventReport({0x03, 0xAB, 0x02}), {Calibration, 0, -1}},
        {colours, {Colour, 11, 12, 99}},
    };
    for (const auto &c : cases) {
        rig.library->handleInputReport(c.report.data(), c.report.size());
        EXPECT_EQ(g_seen.take(), std::vector<std::vector<int>>{c.call}) << int(c.report[1]);
    }
    EXPECT_EQ(rig.library->currentProfile(), 2);   // only the A2 report moves the profile

    // Must follow the table, whose A2 report made profile 2 current: a successful calibration
    // stores its two bytes in the current profile's image.
    rig.library->handleInputReport(eventReport({0x03, 0xAB, 0x01, 0x21, 0x0B}).data(), 58);
    EXPECT_EQ(g_seen.take(), (std::vector<std::vector<int>>{{Calibration, 1, 0}}));
    EXPECT_EQ(rig.library->image(2)[2050], 0x21);
    EXPECT_EQ(rig.library->image(2)[2051], 0x0B);
    EXPECT_EQ(rig.library->calibrationRecord(2).pairY, 0x21);
    EXPECT_EQ(rig.library->calibrationRecord(2).pairX, 0x0B);
}

TEST(MouseEvents, ShortUnknownOrUnregisteredReportsCallNothing)
{
    MouseRig rig(kTarsisBuild);
    registerAll(*rig.library);
    g_seen.take();
    const std::vector<std::vector<uint8_t>> ignored = {
        {0x07, 0, 0, 0, 1},                          // colour report cut short
        {0x03, 0xA2, 0x09, 0x01},                    // profile report cut short
        {0x03, 0x99, 0x01, 0x02},
        {0x05, 0xA5, 0x01, 0x02},
        {0x03},
        {},
    };
    for (const auto &report : ignored)
        rig.library->handleInputReport(report.data(), report.size());
    // The length claims ten bytes, so the null pointer itself has to stop the read.
    rig.library->handleInputReport(nullptr, 10);
    EXPECT_TRUE(g_seen.take().empty());

    rig.library->handleInputReport(eventReport({0x03, 0xA2, 0x09, 0x01, 0, 0, 0, 0}).data(), 58);
    EXPECT_EQ(rig.library->currentProfile(), 0);   // no profile 9: the current one stays
    // Drops whatever the profile report caused, so the last check concerns the button report
    // alone.
    g_seen.take();
    rig.library->SetMouseButtonCallBack(nullptr);
    rig.library->handleInputReport(eventReport({0x03, 0xA5, 0x01, 0x02}).data(), 58);
    EXPECT_TRUE(g_seen.take().empty());
}

TEST(MouseEvents, MonitorThreadReadsTheMouseAndFollowsItsReconnection)
{
    MouseRig rig(kTarsisBuild, true);
    registerAll(*rig.library);
    g_seen.take();
    ASSERT_TRUE(rig.activate());
    // Polls for about 3 seconds at most. The lock is released before each sleep, or the callback
    // could not add its call.
    const auto waitFor = [](size_t count) {
        for (int i = 0; i < 300; ++i) {
            {
                std::lock_guard<std::mutex> lock(g_seen.mutex);
                if (g_seen.calls.size() >= count)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    rig.mouse->sendEvent(eventReport({0x03, 0xA5, 0x01, 0x02}));
    ASSERT_TRUE(waitFor(1));
    EXPECT_NE(g_seen.thread, std::this_thread::get_id());
    EXPECT_EQ(g_seen.take(), (std::vector<std::vector<int>>{{Button, 1, 144}}));

    // No second activate() follows: the monitor has to find the returned mouse by itself.
    rig.mouse->unplug();
    rig.mouse->plug();
    rig.mouse->sendEvent(eventReport({0x03, 0xA7, 0x00, 0x01}));
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(g_seen.take(), (std::vector<std::vector<int>>{{Click, 0, 137}}));
}

TEST(MouseEvents, OlderReleasesAndOtherProductsAreNotListenedTo)
{
    MouseRig rig(kTarsisBuild, true);
    registerAll(*rig.library);
    // Removes the rig's own mouse, so only the two unsuitable ones are left to listen to.
    rig.mouse.reset();
    SimMouse old(*rig.backend, 0x1024, "/sim/old", 0x2799);
    SimMouse other(*rig.backend, 0x1025, "/sim/other", 0x2801);
    g_seen.take();
    rig.library->SetUseDevice(L"mi_01&col03");
    old.sendEvent(eventReport({0x03, 0xA5, 0x01, 0x02}));
    other.sendEvent(eventReport({0x03, 0xA5, 0x01, 0x02}));
    // A missing call cannot be waited for, so the monitor gets a fixed time to make the mistake.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(g_seen.take().empty());
    // The report is still queued, which shows that the node was not read at all, not merely that
    // no callback ran.
    EXPECT_EQ(rig.backend->pendingInput(old.vendorNode()), 1u);
}
