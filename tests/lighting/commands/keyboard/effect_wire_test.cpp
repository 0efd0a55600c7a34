// Effects on the Tarsis command object, from the typed calls of the lighting
// page to its LED frame and the reports on the recording transport.
#include "common/tarsis_fixture.h"

#include "keys/tables/key_table.h"
#include "keys/tables/key_table_select.h"
#include "lighting/effects/reactive/light_reactive_cmd.h"
#include "lighting/effects/scan/light_scan_cmd.h"
#include "lighting/effects/spectrum/light_spectrum_cmd.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

// Drives the spectrum, scan and reactive effects from typed calls into the LED frame, and the
// spectrum on to the recorded reports. A computed frame takes three steps: zoneTick() starts the
// computation, wait() lets it finish and processEvents() delivers the result; a reactive press
// needs none of them. SetUp() runs test_init() before it asks for a controller, which the tests
// only borrow from the command object. Tests that check exact output call stop_timer() first, so
// that the frame timer plays no part.
class EffectsOnTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
        spectrum = static_cast<light_spectrum_cmd *>(cmd->effect(fx::EffectKind::Spectrum));
    }
    // Runs one frame of a zone to completion. The result is delivered through this thread's event
    // queue, so without processEvents() the LED frame would still hold the old colours after
    // wait(). A failed wait leaves only this helper, not the calling test.
    void tick(EffectZone zone)
    {
        spectrum->zoneTick(zone);
        ASSERT_TRUE(spectrum->zoneComputer(zone)->wait(5000));
        QCoreApplication::processEvents();
    }
    // Every entry of the reports written so far, as {r, g, b}.
    QVector<std::array<int, 3>> sentColours() const
    {
        QVector<std::array<int, 3>> out;
        for (const QByteArray &r : reports()) {
            // Byte 2 holds the number of entries, and entry k starts at byte 4 * k with a byte
            // that is skipped here: entry 1 has its colour in bytes 5 to 7, entry 2 in bytes 9 to
            // 11.
            for (int k = 1; k <= byteAt(r, 2); ++k)
                out.append({byteAt(r, 4 * k + 1), byteAt(r, 4 * k + 2), byteAt(r, 4 * k + 3)});
        }
        return out;
    }

    light_spectrum_cmd *spectrum = nullptr;
};

TEST_F(EffectsOnTarsis, KeysAndEdgeCycleIntoTheFrameAndOntoTheWire)
{
    ASSERT_NE(spectrum, nullptr);
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::SpectrumSettings{1, false, 4, 4})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Edge, fx::SpectrumSettings{1, false, 0, 2})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Spectrum, EffectZone::Main, 120)));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Spectrum, EffectZone::Edge)));
    // The 120 passed with the main start does not become its interval, while the edge, started
    // without a period, gets 120.
    EXPECT_EQ(spectrum->zoneTimer(EffectZone::Main)->interval(), 40);
    EXPECT_EQ(spectrum->zoneTimer(EffectZone::Edge)->interval(), 120);
    EXPECT_EQ(cmd->frames().period(), 40);
    cmd->stop_timer();

    tick(EffectZone::Main);
    tick(EffectZone::Edge);
    const FrameSnapshot snap = cmd->frame_snapshot();
    for (int slot : {0, 140})
        EXPECT_EQ((std::array<int, 3>{snap.red(slot), snap.green(slot), snap.blue(slot)}),
                  (std::array<int, 3>{204, 12, 0}))
            << slot;
    // Slots 140 and 141 lie on either side of the border between keys and edge. The edge has half
    // the keys' colour, as its last setting is 2 against 4: 204 becomes 102 and 12 becomes 6.
    for (int slot : {141, 174})
        EXPECT_EQ((std::array<int, 3>{snap.red(slot), snap.green(slot), snap.blue(slot)}),
                  (std::array<int, 3>{102, 6, 0}))
            << slot;

    cmd->send_cmd_to_keyboard();
    const auto sent = sentColours();
    ASSERT_EQ(sent.size(), 156); // the US frame: keys, side bar and edge
    for (const auto &c : sent)
        EXPECT_TRUE(c == (std::array<int, 3>{204, 12, 0}) || c == (std::array<int, 3>{102, 6, 0}));
    EXPECT_EQ(cmd->refused_calls(), 0);
}

TEST_F(EffectsOnTarsis, StopsOfBothZonesLeaveNothingToPaint)
{
    cmd->effect_call(fx::effect_set(EffectZone::Main, fx::SpectrumSettings{1, false, 2, 4}));
    cmd->effect_call(fx::effect_set(EffectZone::Edge, fx::SpectrumSettings{1, false, 2, 4}));
    cmd->effect_call(fx::effect_start(fx::EffectKind::Spectrum, EffectZone::Main));
    cmd->effect_call(fx::effect_start(fx::EffectKind::Spectrum, EffectZone::Edge));
    spectrum->zoneTick(EffectZone::Main);
    spectrum->zoneTick(EffectZone::Edge);
    // The stops come after the ticks but before the waits, so both computations may still be under
    // way. Their results reach zones that have already stopped and must be dropped, or the frame
    // would not stay black.
    cmd->inside_timer_stop();
    cmd->outside_all_timer_stop();
    ASSERT_TRUE(spectrum->zoneComputer(EffectZone::Main)->wait(5000));
    ASSERT_TRUE(spectrum->zoneComputer(EffectZone::Edge)->wait(5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(spectrum->zoneRunning(EffectZone::Main));
    EXPECT_FALSE(spectrum->zoneRunning(EffectZone::Edge));
    const FrameSnapshot snap = cmd->frame_snapshot();
    for (int slot = 0; slot < snap.size(); ++slot)
        ASSERT_EQ(snap.red(slot) + snap.green(slot) + snap.blue(slot), 0) << slot;
}

TEST_F(EffectsOnTarsis, ScanRunsOnTheKeyboardsOwnStripUntilTheEdgeStop)
{
    auto *scan = static_cast<light_scan_cmd *>(cmd->effect(fx::EffectKind::Scan));
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Edge, fx::ScanSettings{0, 255, 255, 255, 3, 4})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Scan, EffectZone::Edge)));
    EXPECT_EQ(scan->zoneTimer(EffectZone::Edge)->interval(), 65);
    cmd->stop_timer();
    scan->zoneTick(EffectZone::Edge);
    ASSERT_TRUE(scan->compute()->wait(5000));
    QCoreApplication::processEvents();
    const FrameSnapshot snap = cmd->frame_snapshot();
    QVector<int> lit;
    for (int slot = 0; slot < snap.size(); ++slot) {
        if (snap.red(slot) != 0)
            lit.append(slot);
    }
    EXPECT_EQ(lit, (QVector<int>{141, 142, 147, 148, 167, 168}));
    // A channel of 255 with a last setting of 4 gives 255 * 4 / 5 = 204.
    EXPECT_EQ(snap.green(147), 204);

    cmd->outside_all_timer_stop();
    EXPECT_FALSE(scan->zoneRunning(EffectZone::Edge));
    // The stop itself clears slots that were already painted; no events are processed in between.
    EXPECT_EQ(cmd->frame_snapshot().red(147), 0);
    EXPECT_EQ(cmd->refused_calls(), 0);
}

TEST_F(EffectsOnTarsis, ReactivePressesLightTheirKeysAndOnlyDevicePressesStartTheFrameTimer)
{
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::ReactiveSettings{0, 255, 255, 255, 4, 5, false})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Reactive, EffectZone::Main)));
    cmd->stop_timer();
    ASSERT_FALSE(cmd->frames().active());

    // A phone-app key: lit in the frame, the frame timer left alone.
    int code = 1;
    // Looks for the lowest code that has a position; 0 or less means it has none.
    while (code < 256 && key_table::key_socket_to_ripple(code) <= 0)
        ++code;
    ASSERT_LT(code, 256);
    const int pos = key_table::key_socket_to_ripple(code);
    // The position packs two coordinates as first * 100 + second, so 305 would split into 3 and 5.
    // The cell below is split the same way.
    const int socketLed = kv::keys::rippleToKeyLookup(0)(pos / 100, pos % 100);
    cmd->effect_call(kv::effects::effect_press(kv::effects::EffectKind::Reactive, kv::effects::FirmwareKey{code}));
    EXPECT_EQ(cmd->frame_snapshot().red(socketLed), 255);
    EXPECT_FALSE(cmd->frames().active());

    // A key of the keyboard: the frame timer runs from then.
    const int cell = kv::keys::keyEventRippleLookup(1, 0)(kv::keys::keyMatrixIndex(1, 1, 2));
    ASSERT_GT(cell, 0);
    const int led = kv::keys::rippleToKeyLookup(0)(cell / 100, cell % 100);
    cmd->effect_call(kv::effects::effect_press(kv::effects::EffectKind::Reactive, kv::effects::EffectZone::Main, {1, 2}));
    EXPECT_EQ(cmd->frame_snapshot().green(led), 255);
    EXPECT_EQ(cmd->frames().period(), 40);

    cmd->inside_timer_stop();
    auto *reactive = static_cast<light_reactive_cmd *>(cmd->effect(fx::EffectKind::Reactive));
    EXPECT_FALSE(reactive->zoneTimer(EffectZone::Main)->isActive());
    EXPECT_EQ(cmd->refused_calls(), 0);
}

} // namespace
} // namespace kv::commands::test
