// The frames of the Tarsis GT, Calder and Z7 keyboards on the wire: entries
// and reports per layout, the pause after each report, the picture colours,
// and what the full-colour painters reach.
#include "model_fixture.h"

#include "common/picture_spy.h"

#include "lighting/commands/frame_layout.h"
#include "lighting/commands/wave_columns.h"
#include "lighting/effects/wave/light_wave_map.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace kv::commands;
using namespace kv::commands::test;

namespace kv::commands::test {
// Builds a full 64-byte report: the given values go to the front and the rest stays zero, so a
// comparison with a recorded report checks the unused tail too. It stands outside the unnamed
// namespace because the fixture header declares it and the key tests call it as well.
QByteArray commandBytes(std::initializer_list<int> head)
{
    QByteArray out(64, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(b);
    return out;
}
} // namespace kv::commands::test

namespace {

enum class Model { Gt, Calder, Z7 };

// One model in one layout and the frame expected from it. A report holds 15 entries, so the last
// three counts hang together: 109 entries make seven full reports (105) and an eighth with 4, and
// 160 make ten full reports and an eleventh with 10. If a key table changes the entry count, the
// report count and the last count must be worked out again.
struct FrameCase {
    Model model;
    int layout;
    int entries;
    int reports;
    int lastEntries;
    int pauseUs;
};

const FrameCase kFrameCases[] = {
    {Model::Gt, 0, 109, 8, 4, 2000},     {Model::Gt, 1, 109, 8, 4, 2000},
    {Model::Gt, 2, 112, 8, 7, 2000},     {Model::Gt, 3, 109, 8, 4, 2000},
    {Model::Calder, 0, 160, 11, 10, 1500}, {Model::Calder, 1, 161, 11, 11, 1500},
    {Model::Calder, 2, 164, 11, 14, 1500}, {Model::Calder, 3, 162, 11, 12, 1500},
    {Model::Z7, 0, 155, 11, 5, 2000},    {Model::Z7, 1, 155, 11, 5, 2000},
    {Model::Z7, 2, 155, 11, 5, 2000},    {Model::Z7, 3, 155, 11, 5, 2000},
};

class ModelFrames : public ModelFixture {
protected:
    // Turns the run-time choice of a table row into the matching template call of the fixture. The
    // type handed on is the device the session shows as current; the default of -1 names none of
    // the models here.
    light_control_cmd_base *makeModel(Model m, int currentType = -1)
    {
        switch (m) {
        case Model::Gt:
            return make<light_control_cmd_tarsisgt>(currentType);
        case Model::Calder:
            return make<light_control_cmd_CalderKeyboard>(currentType);
        case Model::Z7:
            return make<light_control_cmd_z7>(currentType);
        }
        // Reached only by a value outside the enum, as each enumerator returns above.
        return nullptr;
    }

    // Every slot's red is its own number, so an entry tells which slot it carries.
    void paintSlotNumbers()
    {
        // Green and blue are fixed at 1 and 2, so even slot 0, whose red is 0, is not black. The
        // red comes back from the report as a single byte, so slot numbers are told apart only
        // below 256.
        for (int slot = 0; slot < cmd->descriptor().frame.frameSlots; ++slot)
            cmd->cmd_change_signle_color_function(slot, slot, 1, 2);
    }

    // Sends one frame in the given layout and returns its entries alone: earlier writes and pauses
    // are cleared first, while the painted colours stay. A test can therefore paint once and send
    // in several layouts.
    QVector<Entry> sendFrame(int layout)
    {
        session.set_layout(layout);
        // Changing the session is not enough by itself; the command is handed its context again so
        // that it sends with the new layout.
        handContext(*cmd, session);
        usb.clearCalls();
        pauses.clear();
        cmd->send_cmd_to_keyboard();
        return entriesOf(reports());
    }
};

TEST_F(ModelFrames, EachLayoutGoesOutInFullReportsWithThePauseAfterEach)
{
    for (const FrameCase &c : kFrameCases) {
        SCOPED_TRACE(testing::Message() << "model " << int(c.model) << " layout " << c.layout);
        makeModel(c.model);
        paintSlotNumbers();
        const QVector<Entry> entries = sendFrame(c.layout);
        const QVector<QByteArray> sent = reports();
        EXPECT_EQ(entries.size(), c.entries);
        ASSERT_EQ(sent.size(), c.reports);
        for (int i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(byteAt(sent[i], 0), 0xC0);
            EXPECT_EQ(byteAt(sent[i], 1), 0x01);
            // Byte 2 is the entry count, which entriesOf also relies on. Fifteen is the most that
            // fits: a 4-byte head and 15 entries of 4 bytes fill the 64 bytes. Only the last
            // report may hold fewer.
            EXPECT_EQ(byteAt(sent[i], 2), i + 1 < sent.size() ? 15 : c.lastEntries) << i;
        }
        ASSERT_EQ(pauses.size(), c.reports);
        for (int i = 0; i < pauses.size(); ++i) {
            // The recorder notes how many reports were out when the pause came, so i + 1 means
            // each pause follows its own report, the last one included.
            EXPECT_EQ(pauses[i].afterWrites, i + 1);
            EXPECT_EQ(pauses[i].us, c.pauseUs);
        }
        // One entry per LED on the GT and Calder: no LED gets a second, other
        // slot's colour (the Z7's extra groups repeat ids as its table gives them).
        QSet<int> leds;
        for (const Entry &e : entries)
            leds.insert(e.led);
        if (c.model != Model::Z7) {
            EXPECT_EQ(leds.size(), entries.size());
        }
        // The plan never puts the "no LED" answer on the wire.
        for (const SendStep &s : buildSendPlan(cmd->descriptor().frame, cmd->device_type(), c.layout))
            EXPECT_NE(s.ledId, 999);
    }
}

TEST_F(ModelFrames, GtUsNeverSendsItsSkippedKeysAndZ7SendsTheSameIdsInEveryLayout)
{
    makeModel(Model::Gt);
    paintSlotNumbers();
    for (const Entry &e : sendFrame(0)) {
        // Red is the slot number here, so a red from 104 to 107 would mean that one of those four
        // slots was sent.
        EXPECT_FALSE(e.r >= 104 && e.r <= 107) << e.r;
    }

    makeModel(Model::Z7);
    paintSlotNumbers();
    const QVector<Entry> us = sendFrame(0);
    ASSERT_EQ(us.size(), 155);
    // Slots 0..109, 131..164, 170..180 in order; 131 goes out as LED 143.
    EXPECT_EQ(us[110].r, 131);
    EXPECT_EQ(us[110].led, 143);
    // Slots 0..109 fill entries 0 to 109 and slots 131..164 the next 34, so 170 lands at 110 + 34
    // = 144. The eleven slots 170..180 then bring the total to 155.
    EXPECT_EQ(us[144].r, 170);
    EXPECT_EQ(us.back().r, 180);
    for (int layout = 1; layout < 4; ++layout) {
        const QVector<Entry> other = sendFrame(layout);
        ASSERT_EQ(other.size(), us.size());
        for (int i = 0; i < us.size(); ++i)
            EXPECT_EQ(other[i].led, us[i].led) << layout << " " << i;
    }
}

// One picture check: the model to build, the device type the session shows as current, the layout,
// and a stretch of the picture.
struct PictureCase {
    Model model;
    int type;
    int layout;
    // (picture slot, slot whose colour it shows) pairs expected in a row
    QVector<QPair<int, int>> run;
};

TEST_F(ModelFrames, PictureColoursWhileTheModelIsCurrent)
{
    // A pair of two different numbers is a picture slot that borrows a colour: on the GT in layout
    // 0, picture slots 104 and 105 both show slot 0. On the Calder in layout 1, picture slot 40
    // shows the colour of slot 54 and comes just before 54 itself.
    const PictureCase cases[] = {
        {Model::Gt, 5, 0, {{0, 0}, {104, 0}, {105, 0}, {1, 1}}},
        {Model::Gt, 5, 0, {{111, 111}, {112, 111}}},
        {Model::Calder, 12, 1, {{53, 53}, {40, 54}, {54, 54}}},
        {Model::Calder, 12, 2, {{54, 54}, {41, 55}, {55, 55}}},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " layout " << c.layout);
        makeModel(c.model, c.type);
        paintSlotNumbers();
        // The spy is attached after painting and before sending, and lives for one case only, so
        // its list holds the picture of a single frame.
        PictureSpy spy(cmd.get());
        sendFrame(c.layout);
        QVector<QPair<int, int>> seen;
        for (const kv::effects::PictureColour &led : spy.leds)
            seen.append({led.slot, led.r});
        // Finds the first pair and compares the pairs that follow it directly, so both the order
        // and the lack of gaps are checked. The assertion keeps a missing first pair, index -1,
        // from being used as a start position.
        const int at = seen.indexOf(c.run.first());
        ASSERT_GE(at, 0);
        EXPECT_EQ(seen.mid(at, c.run.size()), c.run);
    }
    // Another device is current: no picture colours.
    makeModel(Model::Gt, 12);
    PictureSpy other(cmd.get());
    sendFrame(0);
    EXPECT_EQ(other.frames, 0);
    // The Z7 never reports picture colours, even while current.
    makeModel(Model::Z7, 0);
    PictureSpy z7(cmd.get());
    sendFrame(0);
    EXPECT_EQ(z7.frames, 0);
}

TEST_F(ModelFrames, FullColourReachesEverySentKeySlotAndTheZ7LeavesItsMiddleGroup)
{
    struct Case {
        Model model;
        int layout;
        QVector<int> painted;
        // These slots must still hold their own number after the full colour. None of the listed
        // numbers is 255, so a kept slot cannot be mistaken for a painted one.
        QVector<int> untouched;
    };
    const Case cases[] = {
        {Model::Gt, 0, {0, 110, 111, 112}, {113, 119}},
        {Model::Calder, 1, {0, 112, 113}, {114, 141, 190}},
        {Model::Calder, 0, {110}, {111, 141}},
        {Model::Z7, 0, {0, 129, 170, 180}, {130, 131, 164, 169}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << int(c.model) << " layout " << c.layout);
        makeModel(c.model);
        paintSlotNumbers();
        // The layout has to reach the command before the painting, because it decides how far the
        // colour goes: on the Calder slot 111 stays as it was in layout 0, while layout 1 paints
        // up to 113.
        session.set_layout(c.layout);
        handContext(*cmd, session);
        cmd->set_full_color(255, 0, 0);
        const FrameSnapshot f = cmd->frame_snapshot();
        for (int slot : c.painted)
            EXPECT_EQ(f.red(slot), 255) << slot;
        for (int slot : c.untouched)
            EXPECT_EQ(f.red(slot), slot) << slot;
    }
}

TEST_F(ModelFrames, Z7LedFullWritesOneWholeDeviceReportAndTheNextTickSendsTheFrameOverIt)
{
    makeModel(Model::Z7);
    paintSlotNumbers();
    cmd->set_led_full(10, 20, 30);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports()[0], commandBytes({0xC0, 0x00, 0x00, 0x00, 10, 20, 30}));
    EXPECT_TRUE(pauses.isEmpty());
    // The whole-device colour went to the keyboard only; the frame still holds what was painted
    // before, which is why the next tick can bring it back.
    EXPECT_EQ(cmd->frame_snapshot().red(5), 5);

    // The tick appends its reports to the same record, so the whole-device report at index 0 is
    // skipped before the entries are read.
    cmd->send_cmd_timer_function();
    const QVector<Entry> entries = entriesOf(reports().mid(1));
    ASSERT_EQ(entries.size(), 155);
    EXPECT_EQ(entries[5].r, 5);

    // Its frames follow every 30 ms.
    cmd->start_timer();
    EXPECT_EQ(cmd->frames().period(), 30);
    cmd->stop_timer();
}

TEST_F(ModelFrames, SingleEntriesFillReportsAndTheSendFlagClosesThePendingOne)
{
    auto *gt = make<light_control_cmd_tarsisgt>();
    // The second argument is the LED id, so ids 1 to 16 are added. Fifteen fill the first report
    // and send it without any flag; the sixteenth, id 16, waits in a second report.
    for (int i = 0; i < 16; ++i)
        gt->set_led_single_add(i, i + 1, 1, 2, 3);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(byteAt(reports()[0], 2), 15);
    // Setting the flag sends the part-filled report: its count is 1 and its first entry, at byte
    // 4, is LED 16.
    gt->set_send_cmd_flag(true);
    ASSERT_EQ(reports().size(), 2);
    EXPECT_EQ(byteAt(reports()[1], 2), 1);
    EXPECT_EQ(byteAt(reports()[1], 4), 16);
    // Nothing pending: no empty report.
    gt->set_led_single_sand();
    gt->set_send_cmd_flag(false);
    EXPECT_EQ(reports().size(), 2);
}

// Remembers the map ids it is given; column c paints slot c.
class RecordingWaveMap : public WaveColumnMap {
public:
    // The ids go to a vector of the test, because the map itself is moved into the broadcast
    // object and is out of the test's hands afterwards. That vector must live for as long as
    // frames are sent through the map.
    explicit RecordingWaveMap(QVector<int> *ids) : ids_(ids) {}
    void set_wave_map(int mapId) override { ids_->append(mapId); }
    QVector<int> map_group(int column) const override { return {column}; }

private:
    QVector<int> *ids_;
};

TEST_F(ModelFrames, ExternalFrameMapsGtOneMapCalderOnePerLayout)
{
    // Every column carries 9, so slot 3, which the recording map puts in column 3, must read 9
    // once the frame has been painted.
    const QVector<int> columns(11, 9);
    for (Model m : {Model::Gt, Model::Calder}) {
        makeModel(m);
        QVector<int> ids;
        cmd->broadcast().set_wave_column_map(std::make_unique<RecordingWaveMap>(&ids));
        for (int layout = 0; layout < 4; ++layout) {
            session.set_layout(layout);
            handContext(*cmd, session);
            cmd->broadcast().mode_wave_left(columns, columns, columns);
        }
        // Each call asks for its map anew, so four layouts leave four ids. The GT stays at 500
        // whatever the layout; the Calder adds ten per layout to 100, so layout 2 gives 120.
        EXPECT_EQ(ids, m == Model::Gt ? QVector<int>({500, 500, 500, 500}) : QVector<int>({100, 110, 120, 130}));
        EXPECT_EQ(cmd->frame_snapshot().red(3), 9);
    }
}

// With the engine's own wave map the external frame paints the groups of the
// model's map: the GT its derived map 500, the Calder the layout's map of the
// Tarsis family.
TEST_F(ModelFrames, ExternalFramePaintsTheGroupsOfTheModelsMap)
{
    struct Case {
        Model model;
        int layout;
        int mapId;
    };
    const Case cases[] = {{Model::Gt, 0, 500}, {Model::Gt, 2, 500}, {Model::Calder, 1, 110}, {Model::Calder, 3, 130}};
    QVector<int> red(11);
    // The reds rise from 10 to 110 in steps of 10, so a slot painted from a distant column shows a
    // different value.
    for (int j = 0; j < 11; ++j)
        red[j] = 10 * (j + 1);
    const QVector<int> none(11, 0);
    const auto expanded = expandWaveColumns(red);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mapId);
        makeModel(c.model);
        session.set_layout(c.layout);
        handContext(*cmd, session);
        cmd->broadcast().mode_wave_left(red, none, none);
        const auto frame = cmd->frame_snapshot();
        const auto groups = kv::effects::waveGroupsForMap(c.mapId);
        ASSERT_TRUE(groups.has_value());
        int painted = 0;
        for (int column = 0; column < kPaintedColumns; ++column) {
            for (int slot : groups->at(column)) {
                // The group map may name slots beyond the end of the frame; those have no colour
                // to compare.
                if (slot >= frame.size())
                    continue;
                EXPECT_EQ(frame.red(slot), expanded[column]) << "slot " << slot;
                ++painted;
            }
        }
        // Keeps the test from passing on empty groups, or on groups whose slots all lie outside
        // the frame.
        EXPECT_GT(painted, 100);
    }
}

TEST_F(ModelFrames, Z7SendsOnlyOnItsOwnThread)
{
    make<light_control_cmd_z7>();
    QThread *const gui = QThread::currentThread();
    // The pause callback may run on the command's thread while this one reads the counters, hence
    // the atomics.
    std::atomic<int> onOwn{0}, onGui{0};
    // Replaces the fixture's recorder, which appends to a plain vector, and sorts each pause by
    // the thread it was called on.
    cmd->frames().set_report_pause([&](int) { (QThread::currentThread() == gui ? onGui : onOwn)++; });
    cmd->start_thread();
    cmd->test_init();
    cmd->send_cmd_to_keyboard();
    QElapsedTimer t;
    t.start();
    // Both counters end the wait, so reports from the wrong thread fail the checks below at once
    // and not after three seconds. Eleven is the report count of a Z7 frame. Events are processed
    // meanwhile so that work queued to this thread would run and be counted.
    while (onOwn + onGui < 11 && t.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    cmd.reset();  // joins the thread before the counters go
    EXPECT_EQ(onOwn.load(), 11);
    EXPECT_EQ(onGui.load(), 0);
    // Read only after the command is gone, when no other thread can still be writing to the
    // transport.
    EXPECT_EQ(reports().size(), 11);
}

} // namespace
