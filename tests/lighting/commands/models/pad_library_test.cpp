// The three-zone mouse pads on a recording pad library: the colour block of
// each tick, when the library is bound, the extended pad's sync slots and
// music, the stops, and the absent library of this system.
#include "lighting/commands/light_control_cmd_R540mousepad.h"
#include "lighting/commands/light_control_cmd_ZaZivevUre.h"

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "transport/usb_drive_write_pad.h"

#include "fake_pad_library.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <memory>

using namespace kv::commands;
using kv::effects::EffectZone;
using kv::test::FakePadLibrary;

namespace {

// A pad under its display name, with the function that builds it on a given library. The result is
// a raw pointer that the caller has to own; the fixture puts it straight into its unique_ptr.
struct PadCase {
    const char *name;
    std::function<light_control_cmd_pad_library *(kv::PadLedLibrary *)> make;
};

// The extended pad must stay first, since extended() casts whatever entry 0 builds.
const PadCase kPads[] = {
    {"extended pad", [](kv::PadLedLibrary *l) -> light_control_cmd_pad_library * { return new light_control_cmd_ZaZivevUre(l); }},
    {"large pad", [](kv::PadLedLibrary *l) -> light_control_cmd_pad_library * { return new light_control_cmd_R540mousepad(l); }},
};

class PadLibraryTest : public ::testing::Test {
protected:
    // Replaces the pad under test. The old one goes before the record is cleared, so nothing it
    // might do while being destroyed shows up among the new pad's calls.
    light_control_cmd_pad_library *make(const PadCase &c)
    {
        cmd.reset();
        library.clear();
        cmd.reset(c.make(&library));
        cmd->test_init();
        return cmd.get();
    }
    light_control_cmd_ZaZivevUre *extended()
    {
        // The cast is unchecked and holds only while entry 0 of the table builds this class.
        return static_cast<light_control_cmd_ZaZivevUre *>(make(kPads[0]));
    }
    void TearDown() override { cmd.reset(); }

    // The nine bytes of a block, red, green and blue for each zone in turn. The length is given
    // explicitly, because a zero byte would otherwise end the array early.
    QByteArray zones(int r0, int g0, int b0, int r1, int g1, int b1, int r2, int g2, int b2) const
    {
        const char bytes[] = {char(r0), char(g0), char(b0), char(r1), char(g1), char(b1), char(r2), char(g2), char(b2)};
        return QByteArray(bytes, 9);
    }
    // Runs one tick of its own and returns the newest block, or an empty array when none was
    // recorded, so calling it adds to the record.
    QByteArray lastBlock()
    {
        cmd->send_cmd_timer_function();
        const QVector<QByteArray> b = library.blocks();
        return b.isEmpty() ? QByteArray() : b.last();
    }

    // Declared before the command, so it is destroyed after it; the pad is built on a pointer to
    // this object.
    FakePadLibrary library;
    std::unique_ptr<light_control_cmd_pad_library> cmd;
};

TEST_F(PadLibraryTest, EveryTickHandsOneNineByteBlockInZoneOrderWithTheLowBytes)
{
    for (const PadCase &c : kPads) {
        SCOPED_TRACE(c.name);
        light_control_cmd_pad_library *pad = make(c);
        pad->cmd_change_signle_color_function(0, 0x101, 2, 3);
        pad->cmd_change_signle_color_function(1, 4, 0x205, 6);
        pad->cmd_change_signle_color_function(2, 7, 8, 0x3FF);
        pad->cmd_change_signle_color_function(3, 50, 50, 50);  // no such zone: dropped
        pad->send_cmd_timer_function();
        pad->send_cmd_timer_function();
        // The whole call list is compared, so it also shows that ticks run by hand neither scan
        // for a pad nor activate one.
        EXPECT_EQ(library.calls(), (QStringList{"ledCtrl(9)", "ledCtrl(9)"}));
        ASSERT_EQ(library.blocks().size(), 2);
        // Only the low byte of each channel is handed over: 0x101 becomes 0x01, 0x205 becomes 0x05
        // and 0x3FF becomes 0xFF.
        EXPECT_EQ(library.blocks()[0], zones(0x01, 2, 3, 4, 0x05, 6, 7, 8, 0xFF));
        // Nothing changed between the two ticks, yet the block is sent again in full.
        EXPECT_EQ(library.blocks()[1], library.blocks()[0]);
    }
}

TEST_F(PadLibraryTest, TheLibraryIsBoundOnlyWhenTheFrameTimerStartsFromIdle)
{
    // What stops the frame timer, so that the next effect start binds again.
    const std::pair<const char *, std::function<void(light_control_cmd_pad_library *)>> stoppers[] = {
        {"stop_timer", [](light_control_cmd_pad_library *p) { p->stop_timer(); }},
        {"set_full_static_color", [](light_control_cmd_pad_library *p) { p->set_full_static_color(1, 2, 3); }},
        {"customized_apply", [](light_control_cmd_pad_library *p) { p->customized_apply(); }},
    };
    for (const PadCase &c : kPads) {
        for (const auto &stopper : stoppers) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << stopper.first);
            light_control_cmd_pad_library *pad = make(c);
            // The arrival of a device neither binds the library nor starts the frame timer; that
            // is left to the first effect start.
            pad->set_usb_dev_handle();
            EXPECT_TRUE(library.calls().isEmpty());
            EXPECT_FALSE(pad->frames().active());

            pad->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
            EXPECT_TRUE(pad->frames().active());
            EXPECT_EQ(pad->frames().period(), 40);
            EXPECT_EQ(library.calls(), (QStringList{"scan", "activate(0)"}));
            // With the timer already running, the same effect, a different effect and a plain
            // timer start must all leave the bind count at one.
            pad->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
            pad->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Flash, kv::effects::EffectZone::Main, 40));
            pad->start_cmd_timer();
            EXPECT_EQ(library.binds(), 1);

            // Each of the three ways leaves the timer idle, and that is what makes the next effect
            // start bind a second time.
            stopper.second(pad);
            EXPECT_FALSE(pad->frames().active());
            pad->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Flash, kv::effects::EffectZone::Main, 40));
            EXPECT_TRUE(pad->frames().active());
            EXPECT_EQ(library.binds(), 2);
        }
    }
}

TEST_F(PadLibraryTest, WriterBindsTheFirstPadAndSaysWhetherOneWasActivated)
{
    usb_drive_write_J7MousePad writer(&library);
    EXPECT_TRUE(writer.SetUseDevice_function());
    EXPECT_EQ(library.calls(), (QStringList{"scan", "activate(0)"}));
    library.pads = 0;
    // The answer belongs to this attempt: the same writer, which had activated a pad a moment ago,
    // reports false once the scan finds none.
    EXPECT_FALSE(writer.SetUseDevice_function());
    library.ledResult = -5;
    const unsigned char block[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The library's result comes back unchanged, error codes included, and the block is still
    // handed over.
    EXPECT_EQ(writer.ledCtrl_function(block), -5);
    EXPECT_EQ(library.blocks().last(), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9));
}

TEST_F(PadLibraryTest, ExternalFramePaintsTheZonesFromColumnsZeroToTwoOfMap700)
{
    light_control_cmd_ZaZivevUre *pad = extended();
    QVector<int> red(11), green(11, 0), blue(11, 0);
    for (int j = 0; j < 11; ++j)
        red[j] = 10 + 20 * j;
    pad->receiveSyncRGB(red, green, blue);
    const auto columns = expandWaveColumns(red);
    const kv::effects::GyrateGroups groups = *kv::effects::gyrateGroupsForMap(700);
    // -1 marks a zone that no group names. When several columns name a zone, the last one wins, as
    // later passes overwrite the value.
    QVector<int> want(3, -1);
    // Walks all groups of the map, not just the first three, so a zone named in a later column
    // would show in the bound checked below.
    for (int column = 0; column < groups.size(); ++column)
        for (int zone : groups[column])
            if (zone >= 0 && zone < 3)
                want[zone] = columns[column];
    const FrameSnapshot f = pad->frame_snapshot();
    for (int zone = 0; zone < 3; ++zone) {
        ASSERT_GE(want[zone], 0) << zone;
        EXPECT_EQ(f.red(zone), want[zone]) << zone;
    }
    // The reds rise with the column number, so a zone painted from a later column would be
    // expected to exceed the value of column 2.
    for (int zone = 0; zone < 3; ++zone)
        EXPECT_LE(want[zone], columns[2]) << "only columns 0..2 paint";
    // Painting changes the frame only; the library is not called until a tick.
    EXPECT_TRUE(library.calls().isEmpty());
}

TEST_F(PadLibraryTest, ExtendedPadsMusicAndSyncColour)
{
    light_control_cmd_ZaZivevUre *pad = extended();
    const MusicColourTable colours = defaultMusicColours();
    auto colour = [&](int k) {
        const auto &c = colours[static_cast<std::size_t>(k)];
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    const std::array<int, 3> black{0, 0, 0};
    struct Case {
        int mode, level;
        std::array<std::array<int, 3>, 3> zones;
    };
    // The rows sit on both sides of the thresholds. In mode 1, zone 2 is black at level 17 and lit
    // at 18; in mode 2, zones 0 and 1 are black at 34 and lit at 35. Mode 0 scales by the level in
    // whole numbers: 255 * 50 / 100 gives 127.
    const Case cases[] = {
        {1, 0, {black, black, black}},
        {1, 17, {colour(0), colour(0), black}},
        {1, 18, {colour(0), colour(0), colour(1)}},
        {2, 20, {black, black, colour(1)}},
        {2, 34, {black, black, colour(1)}},
        {2, 35, {colour(2), colour(2), colour(1)}},
        {0, 50, {{{255 * 50 / 100, 0, 255 * 50 / 100}, {0, 0, 255 * 50 / 100}, {0, 255 * 50 / 100, 255 * 50 / 100}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        // Paints all zones a dim grey first, so a zone expected to be black has to be written by
        // the music mode and cannot just be left over.
        pad->receiveSyncSingleRGB(7, 7, 7);
        pad->setMusicMode(c.mode);
        // The level is the fourth value of the list; the three before it are zero in every case.
        pad->runMusicMode(QVector<int>{0, 0, 0, c.level});
        const FrameSnapshot f = pad->frame_snapshot();
        for (int zone = 0; zone < 3; ++zone)
            EXPECT_EQ((std::array<int, 3>{f.red(zone), f.green(zone), f.blue(zone)}), c.zones[zone]) << zone;
    }
    pad->receiveSyncSingleRGB(9, 8, 7);
    EXPECT_EQ(lastBlock(), zones(9, 8, 7, 9, 8, 7, 9, 8, 7));
}

TEST_F(PadLibraryTest, AllTimerStopLeavesTheMarqueeRunningAndTheMarqueePaintsNothing)
{
    for (const PadCase &c : kPads) {
        SCOPED_TRACE(c.name);
        light_control_cmd_pad_library *pad = make(c);
        QVector<kv::effects::EffectController *> stopped;
        kv::effects::EffectController *marquee = pad->effect(EffectKind::Marquee);
        ASSERT_NE(marquee, nullptr);
        for (EffectKind kind : {EffectKind::Pulse, EffectKind::Flash, EffectKind::Gyrate, EffectKind::Spectrum,
                                EffectKind::Rain, EffectKind::Music, EffectKind::Cpu}) {
            kv::effects::EffectController *controller = pad->effect(kind);
            if (!controller)
                continue;  // an effect the engine does not provide yet
            controller->start(EffectZone::Main, 100000);
            // Only effects that really run are collected, so the check after the stop says
            // something about each of them.
            if (controller->zoneRunning(EffectZone::Main))
                stopped.append(controller);
        }
        // Guards against a nearly empty list, with which the stop check would pass without testing
        // much.
        ASSERT_GE(stopped.size(), 5);
        marquee->start(EffectZone::Main, 20);
        ASSERT_TRUE(marquee->zoneRunning(EffectZone::Main));
        pad->all_timer_stop();
        for (kv::effects::EffectController *controller : stopped)
            EXPECT_FALSE(controller->zoneRunning(EffectZone::Main)) << controller->metaObject()->className();
        EXPECT_TRUE(marquee->zoneRunning(EffectZone::Main));

        // Only the marquee runs now; it has no path on these pads.
        pad->set_full_color(0, 0, 0);

        // Ten rounds of event handling, each followed by a 5 ms sleep, give the marquee's timer
        // the chance to fire before the frame is read.
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
        const FrameSnapshot f = pad->frame_snapshot();
        for (int zone = 0; zone < 3; ++zone)
            EXPECT_EQ(f.red(zone) + f.green(zone) + f.blue(zone), 0) << zone;
    }
}

// Global because Qt takes the message handler as a plain function pointer, which cannot carry a
// reference to a local list.
QStringList gLog;
void collect(QtMsgType, const QMessageLogContext &, const QString &message) { gLog << message; }

// Both pads are built without a library argument. Ticking, stopping and starting again gives each
// pad several chances to report the absent library, yet each name may appear in only one message.
TEST(PadLibraryAbsent, BothPadsRunTheirEffectsAndTheLogSaysOncePerPad)
{
    gLog.clear();
    QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        light_control_cmd_ZaZivevUre extended;
        light_control_cmd_R540mousepad large;
        for (light_control_cmd_pad_library *pad : {static_cast<light_control_cmd_pad_library *>(&extended),
                                                   static_cast<light_control_cmd_pad_library *>(&large)}) {
            pad->test_init();
            pad->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{pad->device_type(), 0, 200, 100, 0, false}));
            pad->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
            EXPECT_TRUE(pad->frames().active());
            for (int tick = 0; tick < 20; ++tick)
                pad->send_cmd_timer_function();
            // Stopping lets the next start try to bind again, which must not add a second message.
            pad->stop_timer();
            pad->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
            pad->send_cmd_timer_function();
        }
    }
    // The pads are already destroyed here, so messages from their destruction are counted too. The
    // previous handler is put back before the checks, so that later tests log as usual.
    qInstallMessageHandler(previous);
    EXPECT_EQ(gLog.filter(QStringLiteral("IfTrsext")).size(), 1) << gLog.join('\n').toStdString();
    EXPECT_EQ(gLog.filter(QStringLiteral("IfBriskoExt")).size(), 1) << gLog.join('\n').toStdString();
}

} // namespace
