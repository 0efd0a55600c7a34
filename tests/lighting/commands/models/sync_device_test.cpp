// The sync-target LED devices (headset stands, USB mouse pads, bungee) on the
// recording transport: their frames on the wire, the take-over, the sync
// slots and the music display.
#include "model_fixture.h"

#include "lighting/commands/light_control_cmd_calder_headset_stand.h"
#include "lighting/commands/light_control_cmd_headsetstand.h"
#include "lighting/commands/light_control_cmd_moravelBungee.h"
#include "lighting/commands/light_control_cmd_moravelmousepad.h"
#include "lighting/commands/light_control_cmd_mousepad.h"

#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/gyrate/light_gyrate_map.h"
#include "transport/usb_drive_read.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <functional>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

// With the levels of kLevels the scaled colours are 0 or at least 255 * 8 / 100 = 20, so a slot
// still holding 7 was not written by a music mode.
constexpr int kMarker = 7;  // a colour the music modes never draw

// What one model puts on the wire. The index into ledIds is the frame slot and the value is the id
// sent for it, so the entries of entriesPerReport must add up to ledIds.size(), as 15 + 10 = 25
// for the premium stand.
struct FrameCase {
    const char *name;
    // Takes the fixture as an argument because the device is built by a fixture member. The word
    // "class" introduces SyncDevices here, before its definition below.
    std::function<light_control_cmd_sync_device *(class SyncDevices &)> make;
    QVector<int> ledIds;
    QVector<int> entriesPerReport;
    // Microseconds expected after each report of a frame, the last one included.
    int pauseUs;  // 0: none
    // The complete list of reports, in order, that setting a usable handle must cause.
    QVector<QByteArray> takeOver;
};

class SyncDevices : public ModelFixture {
public:
    // Returns the base pointer whatever the model, so that the tables' lambdas all fit one
    // std::function signature.
    template <class Model>
    light_control_cmd_sync_device *makeDevice()
    {
        return make<Model>();
    }
};

QVector<FrameCase> frameCases()
{
    return {
        {"premium stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_headsetstand>(); },
         {0, 8, 16, 24, 1, 9, 17, 25, 33, 2, 10, 18, 26, 32, 34, 3, 11, 19, 27, 35, 4, 12, 20, 28, 36},
         {15, 10},
         1500,
         {commandBytes({0x41, 0x03}), commandBytes({0x12, 0x22})}},
        {"Calder stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_calder_headset_stand>(); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {15, 5},
         0,
         {commandBytes({0x41, 0x03}), commandBytes({0x12, 0x22})}},
        {"mouse pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_mousepad>(); },
         {0, 8, 16, 1, 9, 17, 2, 10, 18, 3, 11, 19, 4, 12, 20},
         {15},
         0,
         {commandBytes({0x41, 0x03})}},
        {"bungee", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelBungee>(); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {13},
         0,
         {commandBytes({0x41, 0x03}), commandBytes({0x12, 0x22})}},
        {"co-branded pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelmousepad>(); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {15, 5},
         0,
         {commandBytes({0x41, 0x03}), commandBytes({0x12, 0x22})}},
    };
}

// Gives each slot its own colour, sends one frame and checks it byte by byte: header, id order,
// colours, leftover bytes and pauses.
TEST_F(SyncDevices, FrameGoesOutInTheModelsReportsWithItsIdsAndPause)
{
    for (const FrameCase &c : frameCases()) {
        SCOPED_TRACE(c.name);
        light_control_cmd_sync_device *dev = c.make(*this);
        // For 25 slots red runs 1 to 25, green 100 to 124 and blue 200 down to 176. The ranges do
        // not overlap, so a swapped channel fails as surely as a swapped slot.
        for (int slot = 0; slot < c.ledIds.size(); ++slot)
            dev->cmd_change_signle_color_function(slot, slot + 1, 100 + slot, 200 - slot);
        dev->send_cmd_to_keyboard();

        const QVector<QByteArray> sent = reports();
        // Has to be fatal: the loops below index entriesPerReport by report number.
        ASSERT_EQ(sent.size(), c.entriesPerReport.size());
        int entry = 0;
        for (int i = 0; i < sent.size(); ++i) {
            const QByteArray &rep = sent[i];
            // A 4-byte header and 15 entries of 4 bytes make exactly 64, which is why no table row
            // has more than 15 entries in a report.
            ASSERT_EQ(rep.size(), 64);
            EXPECT_EQ(byteAt(rep, 0), 0xC0);
            EXPECT_EQ(byteAt(rep, 1), 0x01);
            EXPECT_EQ(byteAt(rep, 2), c.entriesPerReport[i]);
            EXPECT_EQ(byteAt(rep, 3), 0);
            // Counting e from 1 lets 4 * e step over the header. The running entry index is not
            // reset between reports: the premium stand's second report opens with entry 15, so id
            // 3 and colour 16, 115, 185.
            for (int e = 1; e <= c.entriesPerReport[i]; ++e, ++entry) {
                EXPECT_EQ(byteAt(rep, 4 * e), c.ledIds[entry]) << entry;
                EXPECT_EQ(byteAt(rep, 4 * e + 1), entry + 1);
                EXPECT_EQ(byteAt(rep, 4 * e + 2), 100 + entry);
                EXPECT_EQ(byteAt(rep, 4 * e + 3), 200 - entry);
            }
        }
        EXPECT_EQ(entry, c.ledIds.size());
        // Past its entries a report keeps what the report before it left
        // (the first one of a fresh device: zeros).
        for (int i = 0; i < sent.size(); ++i) {
            // The premium stand's second report has 10 entries, so end is 44 and bytes 44 to 63
            // must repeat the first report's. For a full report end is 64 and both sides are
            // empty.
            const int end = 4 + 4 * c.entriesPerReport[i];
            const QByteArray before = i == 0 ? QByteArray(64, '\0') : sent[i - 1];
            EXPECT_EQ(sent[i].mid(end), before.mid(end)) << "report " << i;
        }
        if (c.pauseUs > 0) {
            // One pause follows each write, so the i-th is recorded when i + 1 reports have gone
            // out.
            ASSERT_EQ(pauses.size(), sent.size());
            for (int i = 0; i < pauses.size(); ++i) {
                EXPECT_EQ(pauses[i].afterWrites, i + 1);
                EXPECT_EQ(pauses[i].us, c.pauseUs);
            }
        } else {
            EXPECT_TRUE(pauses.isEmpty());
        }
    }
}

// Compares the whole list of reports, so a missing, extra or reordered take-over report fails. The
// mouse pad's row has a single report where the other models have two.
TEST_F(SyncDevices, StandsTakeOverAfterTheHandle)
{
    for (const FrameCase &c : frameCases()) {
        SCOPED_TRACE(c.name);
        light_control_cmd_sync_device *dev = c.make(*this);
        // Drops whatever building the device recorded, so that reports() holds just the effect of
        // the handle.
        usb.clearCalls();
        dev->set_usb_dev_handle(usb.openFor(0x8002));
        EXPECT_EQ(reports(), c.takeOver);

        usb.clearCalls();
        // Taking the handle away must write nothing, not even a part of the take-over.
        dev->set_usb_dev_handle(nullptr);
        EXPECT_TRUE(reports().isEmpty());
    }
}

// Receiving a colour changes the frame in memory only; the wire sees it when the timer function
// runs, which the test calls by hand.
TEST_F(SyncDevices, SingleSyncColourReachesEveryLedOnTheNextTick)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_headsetstand>();
    dev->receiveSyncSingleRGB(1, 2, 3);
    EXPECT_TRUE(reports().isEmpty());
    dev->send_cmd_timer_function();
    const QVector<Entry> entries = entriesOf(reports());
    ASSERT_EQ(entries.size(), 25);
    for (const Entry &e : entries) {
        EXPECT_EQ(e.r, 1);
        EXPECT_EQ(e.g, 2);
        EXPECT_EQ(e.b, 3);
    }
}

TEST_F(SyncDevices, ColourColumnsPaintEverySlotOfTheStandsMap)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_headsetstand>();
    // All 11 columns carry the same colour, so the expected value does not depend on which column
    // a slot belongs to. The loop below then shows that no slot is left out of the map.
    const QVector<int> red(11, 40), green(11, 50), blue(11, 60);
    dev->receiveSyncRGB(red, green, blue);
    const FrameSnapshot f = dev->frame_snapshot();
    for (int slot = 0; slot < f.size(); ++slot) {
        EXPECT_EQ(f.red(slot), 40) << slot;
        EXPECT_EQ(f.green(slot), 50) << slot;
        EXPECT_EQ(f.blue(slot), 60) << slot;
    }
    // The same columns through the broadcast object. Slot 24 is the stand's last, the one the
    // music modes skip, and it must still take a column colour.
    dev->broadcast().mode_wave_left(QVector<int>(11, 9), QVector<int>(11, 8), QVector<int>(11, 7));
    EXPECT_EQ(dev->frame_snapshot().red(24), 9);
    // Covers both paints above: neither may send by itself.
    EXPECT_TRUE(reports().isEmpty());
}

// ------------------------------------------------------------------ music

using Meter = std::array<QVector<int>, 6>;

// What the music test needs to predict a model's frame. A row with meters is checked against its
// slot groups, a row without them against standColour.
struct MusicDevice {
    const char *name;
    std::function<light_control_cmd_sync_device *(SyncDevices &)> make;
    int ledCount;
    // Slots the modes write. On the premium stand it is one less than ledCount, so slot 24 has to
    // keep the marker in every mode.
    int drawnSlots;
    // The element of the six levels this model follows; the test leaves the other five at 0.
    int levelIndex;
    // The meters of modes 1 and 2 (empty: the stands' bar and blocks).
    std::array<Meter, 2> meters;
};

// Group k lights when the level is above 17 * k. At level 18 groups 0 and 1 are lit, here slots 0
// to 3, and group 5 needs at least 86.
const Meter kPadRising{{{0, 1}, {2, 3}, {4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}}};
// The same thresholds, but the lowest group sits at slot 4 and the next ones spread outwards from
// it.
const Meter kPadCentred{{{4}, {2, 3, 5, 6}, {0, 1, 7, 8, 9}, {10, 14}, {11, 13}, {12}}};
// The pad's groups cut down to the bungee's 13 slots: group 5 keeps only slot 12.
const Meter kBungeeRising{{{0, 1}, {2, 3}, {4, 5}, {6, 7, 8}, {9, 10, 11}, {12}}};
const Meter kBungeeCentred{{{4}, {2, 3, 5, 6}, {0, 1, 7, 8, 9}, {10}, {11}, {12}}};
const Meter kCoPadRising{{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19}}};
// Symmetric about the middle pair: group k holds slots at equal distance on both sides, ending
// with 0 and 19.
const Meter kCoPadCentred{{{9, 10}, {7, 8, 11, 12}, {5, 6, 13, 14}, {3, 4, 15, 16}, {1, 2, 17, 18}, {0, 19}}};

// The empty braces of the two stands leave meters[0][0] empty, which is how the test tells them
// from the meter models.
const MusicDevice kMusicDevices[] = {
    {"premium stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_headsetstand>(); }, 25, 24, 5, {}},
    {"Calder stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_calder_headset_stand>(); }, 20, 20, 5,
     {}},
    {"mouse pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_mousepad>(); }, 15, 15, 3,
     {kPadRising, kPadCentred}},
    {"bungee", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelBungee>(); }, 13, 13, 3,
     {kBungeeRising, kBungeeCentred}},
    {"co-branded pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelmousepad>(); }, 20, 20, 3,
     {kCoPadRising, kCoPadCentred}},
};

// Values on both sides of the steps: 8 and 9 for the bar, 15 and 16 for the first block, 17 and 18
// for the meters, 95 and 96 for the sixth block, with 0 and 100 as the ends.
const int kLevels[] = {0, 8, 9, 15, 16, 17, 18, 95, 96, 100};

// What the stands' modes give a slot, as the drawing rules state them; -1: the
// slot is not drawn.
int standColour(int mode, int slot, int level, int drawnSlots)
{
    // Results from 0 up index the colour table, and -2 means the slot is drawn but black. The
    // caller must keep -2 apart from -1, where the old colour stays.
    if (slot >= drawnSlots)
        return -1;
    if (mode == 1) {
        // The bar grows from the middle pair outwards: step i owns slots 11 - i and 12 + i, so
        // slots 9 and 14 are both step 2.
        const int i = slot < 12 ? 11 - slot : slot - 12;
        // With 20 drawn slots step 8 would need slot 20, so slots 0 to 3 stay untouched although
        // they exist. With 24 every step fits.
        if (12 + i >= drawnSlots)
            return -1;  // a step reaching past the drawn slots is left out whole
        // At level 17 step 2 is lit (16 < 17) in colour 1 and step 3 (24) is black. At level 0
        // even step 0 fails the comparison, so the whole bar is black.
        return 8 * i < level ? i / 2 : -2;
    }
    // Blocks of four slots, each in its own colour. Level 95 gives 95 / 16 = 5, so blocks 0 to 4
    // are lit and slots 20 to 23 need 96.
    return level / 16 > slot / 4 ? slot / 4 : -2;
}

// Runs every model through modes 0 to 2 at every level of kLevels and compares each slot with a
// colour worked out here from the tables above.
TEST_F(SyncDevices, MusicModesDrawTheirTables)
{
    const MusicColourTable colours = defaultMusicColours();
    for (const MusicDevice &d : kMusicDevices) {
        for (int mode = 0; mode < 3; ++mode) {
            for (int level : kLevels) {
                SCOPED_TRACE(testing::Message() << d.name << " mode " << mode << " level " << level);
                // A new device for each combination, so nothing drawn at one level can pass for
                // the result of the next.
                light_control_cmd_sync_device *dev = d.make(*this);
                // Painted before the mode runs, so that a slot left alone (7) can be told from one
                // drawn black (0).
                dev->receiveSyncSingleRGB(kMarker, kMarker, kMarker);
                dev->setMusicMode(mode);
                QVector<int> levels(6, 0);
                levels[d.levelIndex] = level;
                dev->runMusicMode(levels);
                const FrameSnapshot f = dev->frame_snapshot();
                const bool meter = !d.meters[0][0].isEmpty();
                for (int slot = 0; slot < d.ledCount; ++slot) {
                    std::array<int, 3> want{kMarker, kMarker, kMarker};
                    if (mode == 0 && slot < d.drawnSlots) {
                        // In mode 0 the meter models repeat the six colours along their slots,
                        // while the stands show the first colour everywhere. Integer division
                        // scales it: 255 at level 9 becomes 2295 / 100 = 22.
                        const int c = meter ? slot % 6 : 0;
                        for (int ch = 0; ch < 3; ++ch)
                            want[ch] = colours[c][ch] * level / 100;
                    } else if (meter) {
                        // Mode 0 must not get here, because it would index meters with -1. That
                        // holds while each meter model has drawnSlots equal to ledCount; keep it
                        // so when adding a row.
                        for (int k = 0; k < 6; ++k) {
                            if (d.meters[mode - 1][k].contains(slot))
                                want = level > 17 * k ? colours[k] : std::array<int, 3>{0, 0, 0};
                        }
                    } else if (mode != 0) {
                        // Neither branch below handles -1, so such a slot is still expected to
                        // show the marker.
                        const int c = standColour(mode, slot, level, d.drawnSlots);
                        if (c == -2)
                            want = {0, 0, 0};
                        else if (c >= 0)
                            want = colours[c];
                    }
                    EXPECT_EQ((std::array<int, 3>{f.red(slot), f.green(slot), f.blue(slot)}), want) << slot;
                }
                EXPECT_TRUE(reports().isEmpty());
            }
        }
    }
}

TEST_F(SyncDevices, StandMusicEdgeCases)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_headsetstand>();
    // Runs a mode at one level and lists the slots that are not black. The calls share one device,
    // which works because the modes write black into their unlit slots and so clear what the call
    // before lit.
    auto litSlots = [&](int mode, int level) {
        dev->setMusicMode(mode);
        QVector<int> levels(6, 0);
        levels[5] = level;
        dev->runMusicMode(levels);
        const FrameSnapshot f = dev->frame_snapshot();
        QVector<int> lit;
        for (int slot = 0; slot < 24; ++slot) {
            if (f.red(slot) || f.green(slot) || f.blue(slot))
                lit.append(slot);
        }
        return lit;
    };
    EXPECT_TRUE(litSlots(2, 15).isEmpty());
    EXPECT_EQ(litSlots(2, 16), (QVector<int>{0, 1, 2, 3}));
    EXPECT_EQ(litSlots(2, 96).size(), 24);
    EXPECT_TRUE(litSlots(1, 0).isEmpty());
    EXPECT_EQ(litSlots(1, 100).size(), 24);
    // Any level above 0 lights step 0, the middle pair.
    EXPECT_EQ(litSlots(1, 1), (QVector<int>{11, 12}));

    // A level array too short for element 5 reads as level 0.
    dev->receiveSyncSingleRGB(kMarker, kMarker, kMarker);
    // Slot 11 belongs to the lowest step, so any level above 0 would light it. Reading 0 instead
    // of the marker shows that the mode did draw, at level 0.
    dev->setMusicMode(1);
    dev->runMusicMode(QVector<int>{100, 100, 100});
    EXPECT_EQ(dev->frame_snapshot().red(11), 0);
    // A mode outside 0..2 draws nothing.
    dev->receiveSyncSingleRGB(kMarker, kMarker, kMarker);
    dev->setMusicMode(3);
    dev->runMusicMode(QVector<int>(6, 100));
    EXPECT_EQ(dev->frame_snapshot().red(0), kMarker);
}

TEST_F(SyncDevices, MeterSteps)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_mousepad>();
    auto lit = [&](int level) {
        dev->setMusicMode(1);
        // Four elements are enough here: the pad follows element 3, the last one.
        dev->runMusicMode(QVector<int>{0, 0, 0, level});
        const FrameSnapshot f = dev->frame_snapshot();
        QVector<int> out;
        for (int slot = 0; slot < f.size(); ++slot) {
            if (f.red(slot) || f.green(slot) || f.blue(slot))
                out.append(slot);
        }
        return out;
    };
    EXPECT_TRUE(lit(0).isEmpty());
    // 17 > 17 * 1 is false, so the second group waits for 18.
    EXPECT_EQ(lit(17), (QVector<int>{0, 1}));
    EXPECT_EQ(lit(18), (QVector<int>{0, 1, 2, 3}));
    EXPECT_EQ(lit(100).size(), 15);
    // A negative level fails even the first group's test of level > 0 and draws all black.
    EXPECT_TRUE(lit(-1).isEmpty());
}

TEST_F(SyncDevices, SetMusicModeRestoresTheSixColoursEvenWhenTheModeStays)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_headsetstand>();
    dev->setMusicMode(1);
    dev->setMusicMode(1);
    EXPECT_EQ(dev->music_mode(), 1);
    // The order matters: the position in this table is the colour number the drawing rules use,
    // from 0 for the lowest step or group.
    const MusicColourTable want{{{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}}};
    EXPECT_EQ(dev->music_colours(), want);
}

// ------------------------------------------------------------------ reader

using Kind = kv::test::FakeUsbTransport::Kind;

// Only models whose take-over includes the 12 22 report have a row; the mouse pad, which does not
// send it, has none.
struct ReaderCase {
    const char *name;
    std::function<light_control_cmd_sync_device *(SyncDevices &)> make;
    uint16_t productId;
    // The high part times 100 plus byte 8: 3 * 100 + 7 = 307 for the premium stand and 4 * 100 + 7
    // = 407 for the others.
    int version;       // what the answer below reads as on this model
    bool stopsReading; // no IN transfer after the version answer
};

// 12 22 ... byte 8 = 7, byte 9 = 3, byte 10 = 4: the stand's reader reads
// byte 9 as the high part, the Calder readers byte 10.
QByteArray versionAnswer()
{
    QByteArray a = commandBytes({0x12, 0x22});
    a[8] = 7;
    a[9] = 3;
    a[10] = 4;
    return a;
}

QVector<ReaderCase> readerCases()
{
    return {
        {"premium stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_headsetstand>(); }, 0x8002, 307,
         false},
        {"Calder stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_calder_headset_stand>(); }, 0x8022,
         407, true},
        {"bungee", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelBungee>(); }, 0x8020, 407, true},
        {"co-branded pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelmousepad>(); }, 0x9011,
         407, true},
    };
}

// Polls a condition while running the event loop, since queued signals and timers of this thread
// are delivered only there. Returns false once the time is up; the short sleep keeps the loop from
// spinning.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

TEST_F(SyncDevices, FirmwareVersionIsReportedAndStopsTheReadersThatReadItOnce)
{
    for (const ReaderCase &c : readerCases()) {
        SCOPED_TRACE(c.name);
        light_control_cmd_sync_device *dev = c.make(*this);
        // The reader exists only after this call on the paths tested here, so it comes before the
        // handle is set.
        dev->test_init();
        ASSERT_NE(dev->reader(), nullptr);
        // The spy and the queued answer must both be in place before the handle is set, because
        // reading can begin from then on.
        QSignalSpy versions(dev, &light_control_cmd_led_device::cmd_usb_fw_version);
        usb.queueIn(0x83, versionAnswer());
        dev->set_usb_dev_handle(usb.openFor(c.productId));
        ASSERT_TRUE(waitFor([&] { return versions.count() == 1; }));
        EXPECT_EQ(versions[0], (QList<QVariant>{dev->device_type(), c.version}));

        // Longer than two read time-outs: a reader still polling reads again.
        QThread::msleep(3 * usb_io::kReadTimeoutMs);
        // Keeps the transfers on endpoint 0x83 only, in the order they were made, so positions in
        // this list show what came after the answer.
        QVector<kv::test::FakeUsbTransport::Call> in;
        for (const auto &call : usb.callsOf(Kind::Interrupt))
            if (call.endpoint == 0x83)
                in.append(call);
        ASSERT_FALSE(in.isEmpty());
        int answerAt = -1;
        // No break, so the last matching transfer counts. If the answer were read twice, the later
        // one would be used.
        for (int i = 0; i < in.size(); ++i)
            if (in[i].data.startsWith(QByteArray("\x12\x22", 2)))
                answerAt = i;
        ASSERT_GE(answerAt, 0);
        // A reader that stops has the answer as its last transfer; one that goes on polling must
        // have at least one more behind it.
        if (c.stopsReading)
            EXPECT_EQ(answerAt, in.size() - 1) << "an IN transfer after the version answer";
        else
            EXPECT_GT(in.size() - 1, answerAt) << "the reader stopped";
        EXPECT_EQ(versions.count(), 1);
        cmd.reset();
    }
}

// Records the map ids a device loads into its external frame's column map.
class RecordingColumnMap : public WaveColumnMap {
public:
    // Keeps a plain pointer to the caller's list, so the device holding this map has to go before
    // the list does.
    explicit RecordingColumnMap(QVector<int> *ids) : ids_(ids) {}
    void set_wave_map(int mapId) override { ids_->append(mapId); }
    // No groups: this map is for recording ids and gives a paint no slots.
    QVector<int> map_group(int) const override { return {}; }

private:
    QVector<int> *ids_;
};

struct MapCase {
    const char *name;
    std::function<light_control_cmd_sync_device *(SyncDevices &)> make;
    // Used twice: as the id the device must load, and as the key for the groups the painted frame
    // is compared with.
    int mapId;
    int ledCount;
    bool stopsStatic;  // all_timer_stop also stops the static colour's relay
};

QVector<MapCase> mapCases()
{
    return {
        {"premium stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_headsetstand>(); }, 300, 25, false},
        {"Calder stand", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_calder_headset_stand>(); }, 1600, 20, true},
        {"mouse pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_mousepad>(); }, 400, 15, false},
        {"bungee", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelBungee>(); }, 1700, 13, false},
        {"co-branded pad", [](SyncDevices &f) { return f.makeDevice<light_control_cmd_moravelmousepad>(); }, 1800, 20, false},
    };
}

TEST_F(SyncDevices, TestInitLoadsTheDevicesOwnMapAndAnExternalFramePaintsEveryGroupOfIt)
{
    for (const MapCase &c : mapCases()) {
        SCOPED_TRACE(c.name);
        {
            light_control_cmd_sync_device *dev = c.make(*this);
            QVector<int> ids;
            dev->broadcast().set_wave_column_map(std::make_unique<RecordingColumnMap>(&ids));
            dev->test_init();
            // Equality with a one-element list also demands that the map is loaded exactly once.
            EXPECT_EQ(ids, QVector<int>{c.mapId});
            // Ends the device inside the block, before ids, which its column map points to, goes
            // out of scope.
            cmd.reset();
        }

        light_control_cmd_sync_device *dev = c.make(*this);
        dev->test_init();
        // Red climbs from 10 to 210 and green falls from 200 to 50, so neighbouring columns differ
        // in both, while blue stays at 3 for every slot.
        QVector<int> red(11), green(11), blue(11, 3);
        for (int j = 0; j < 11; ++j) {
            red[j] = 10 + 20 * j;
            green[j] = 200 - 15 * j;
        }
        dev->receiveSyncRGB(red, green, blue);
        // The expected colours come from the same expansion helper, so this checks which column
        // reaches which slot and not the helper's arithmetic.
        const auto r = expandWaveColumns(red);
        const auto g = expandWaveColumns(green);
        const kv::effects::GyrateGroups groups = *kv::effects::gyrateGroupsForMap(c.mapId);
        ASSERT_EQ(groups.size(), kExpandedColumns);
        // A slot of several groups shows the last of them.
        QVector<int> lastColumn(c.ledCount, -1);
        // Groups may name slots outside this model's LEDs; those are passed over. Going through
        // the columns in ascending order leaves the highest one in lastColumn.
        for (int column = 0; column < kExpandedColumns; ++column)
            for (int slot : groups[column])
                if (slot >= 0 && slot < c.ledCount)
                    lastColumn[slot] = column;
        const FrameSnapshot f = dev->frame_snapshot();
        for (int slot = 0; slot < c.ledCount; ++slot) {
            ASSERT_GE(lastColumn[slot], 0) << "slot " << slot << " is in no group";
            EXPECT_EQ(f.red(slot), r[lastColumn[slot]]) << slot;
            EXPECT_EQ(f.green(slot), g[lastColumn[slot]]) << slot;
            EXPECT_EQ(f.blue(slot), 3) << slot;
        }
        EXPECT_TRUE(reports().isEmpty());
        cmd.reset();
    }
}

// Checks both ways of sending a full frame on the pad while a pulse runs: each must stop the frame
// timer and write exactly one report, though the effect itself goes on painting.
TEST_F(SyncDevices, PadsFullColourStopsARunningEffectsFrameTimerBeforeItSends)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_mousepad>();
    dev->test_init();
    dev->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::PulseSettings{4, 0, 200, 100, 0, false}));
    dev->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Pulse, kv::effects::EffectZone::Main, 40));
    ASSERT_TRUE(dev->frames().active());

    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "set_full_static_color" : "customized_apply");
        usb.clearCalls();
        if (step == 0) {
            dev->set_full_static_color(1, 2, 3);
        } else {
            // The first step left the timer stopped, so it is started again to give
            // customized_apply something to stop.
            dev->start_cmd_timer();
            ASSERT_TRUE(dev->frames().active());
            dev->customized_apply();
        }
        EXPECT_FALSE(dev->frames().active());
        const QVector<QByteArray> sent = reports();
        ASSERT_EQ(sent.size(), 1);
        // Only the static colour has a known content; customized_apply sends whatever the frame
        // holds at that moment.
        if (step == 0) {
            for (const Entry &e : entriesOf(sent))
                EXPECT_TRUE(e.r == 1 && e.g == 2 && e.b == 3);
        }

        // The pulse keeps painting the frame; nothing more goes out by itself.
        dev->receiveSyncSingleRGB(1, 2, 3);
        // Red was just set to 1 by hand, so a different value proves that the effect has painted
        // since.
        ASSERT_TRUE(waitFor([&] { return dev->frame_snapshot().red(0) != 1; }));
        // Leaves time for a frame that should not come, then runs the events so that a timer due
        // by now would fire before the count.
        QThread::msleep(100);
        QCoreApplication::processEvents();
        EXPECT_EQ(reports().size(), 1);
        // The next send carries the effect's colours.
        const FrameSnapshot f = dev->frame_snapshot();
        dev->send_cmd_timer_function();
        ASSERT_EQ(reports().size(), 2);
        // The frame holds ints and the wire single bytes, hence the mask. No events run between
        // the snapshot and the send, so both show the same state.
        EXPECT_EQ(entriesOf({reports()[1]})[0].r, f.red(0) & 0xFF);
        // The hand-painted colour had blue 3, so 0 here means the effect's colour replaced it.
        EXPECT_EQ(entriesOf({reports()[1]})[0].b, 0);
    }
}

// The counterpart of the pad's test: with the timer running, a stand only paints the colour and
// leaves the sending to the next tick.
TEST_F(SyncDevices, StandsFullColourLeavesTheFrameTimerRunning)
{
    light_control_cmd_sync_device *dev = makeDevice<light_control_cmd_headsetstand>();
    dev->test_init();
    dev->start_cmd_timer();
    dev->set_full_static_color(1, 2, 3);
    EXPECT_TRUE(dev->frames().active());
    // The colour goes out with the timer's next frame, none beside it.
    EXPECT_EQ(entriesOf(reports()).size(), 0);
    dev->send_cmd_timer_function();
    ASSERT_EQ(entriesOf(reports()).size(), 25);
    EXPECT_EQ(entriesOf(reports())[0].r, 1);
}

// ------------------------------------------------------------------ stops

TEST_F(SyncDevices, AllTimerStopStopsEveryEffectOfTheDevice)
{
    using kv::effects::EffectZone;
    // Starts each effect the model's descriptor lists and that has a controller, then expects one
    // all_timer_stop to end them all.
    for (const MapCase &c : mapCases()) {
        SCOPED_TRACE(c.name);
        light_control_cmd_sync_device *dev = c.make(*this);
        dev->test_init();
        const EffectSet effects = dev->descriptor().effects();
        QVector<kv::effects::EffectController *> running;
        for (int k = 0; k < kv::effects::kEffectKindCount; ++k) {
            const auto kind = static_cast<EffectKind>(k);
            if (!effects.has(kind))
                continue;
            kv::effects::EffectController *controller = dev->effect(kind);
            if (!controller)
                continue;  // an effect the engine does not provide yet
            controller->start(EffectZone::Main, 100000);
            // On models that do not stop the static colour it is still started, but kept out of
            // the list that must have ended.
            if (kind == EffectKind::Static && !c.stopsStatic)
                continue;
            // Only controllers that really report running are collected, since the check after the
            // stop would mean nothing for the rest.
            if (controller->zoneRunning(EffectZone::Main))
                running.append(controller);
        }
        // Keeps the test from passing with an empty or nearly empty list.
        ASSERT_GE(running.size(), 5);
        dev->all_timer_stop();
        for (kv::effects::EffectController *controller : running)
            EXPECT_FALSE(controller->zoneRunning(EffectZone::Main)) << controller->metaObject()->className();
        cmd.reset();
    }
}

} // namespace
