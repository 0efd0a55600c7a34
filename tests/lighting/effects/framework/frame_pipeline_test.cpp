// The frame cycle every effect shares: one frame per tick on a thread of its
// own, ticks dropped while a frame runs, and the zone gate that keeps a late
// frame from painting over what came after a stop.
#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/frame_computer.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// A frame that waits for the test to let it finish.
struct GatedEffect {
    // Each frame paints this many LEDs, numbered from 0, so a delivered frame adds three colours
    // to the received list.
    struct Settings {
        int leds = 3;
    };
    struct State {
        int frames = 0;
    };
    // Two semaphores hold a frame still: it releases `entered` once it is running and then blocks
    // until the test releases `gate`. Being static, they are shared by the computers of both
    // zones, so a test keeps only one frame waiting at a time.
    static QSemaphore entered;
    static QSemaphore gate;
    static void computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
    {
        entered.release();
        gate.acquire();
        // The count goes out as the red channel, which tells the test which frame a colour came
        // from.
        ++st.frames;
        if (in.syncAnyActive)
            out.setFan(1, 2, 3);
        for (int i = 0; i < s.leds; ++i)
            out.add(i, st.frames, 0, 0);
    }
};
QSemaphore GatedEffect::entered;
QSemaphore GatedEffect::gate;

using GatedComputer = EffectComputer<GatedEffect>;

// Both zones get a gated computer, and the pointers are kept so that a test can read dropped ticks
// and state. The period comes from each `startZone` call.
class GatedController : public EffectController {
public:
    GatedController() : EffectController(EffectKind::Static)
    {
        attachComputer(EffectZone::Main, main = new GatedComputer);
        attachComputer(EffectZone::Edge, edge = new GatedComputer);
    }
    using EffectController::startZone;
    using EffectController::stopZone;
    GatedComputer *main;
    GatedComputer *edge;
};

class FramePipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The semaphores outlive a test. A permit left in `entered` would end the next wait before
        // its frame ran, and one left in `gate` would let a frame through unheld.
        GatedEffect::entered.acquire(GatedEffect::entered.available());
        GatedEffect::gate.acquire(GatedEffect::gate.available());
        received.connectTo(&controller);
    }
    // Lets the running frame finish and delivers what it queued.
    void finish(GatedComputer *c)
    {
        // The order matters: without the permit the thread would never end and the wait would time
        // out, and the queued colours reach `received` only when the posted events are sent.
        GatedEffect::gate.release();
        ASSERT_TRUE(c->wait(5000));
        QCoreApplication::sendPostedEvents();
    }
    void waitEntered() { ASSERT_TRUE(GatedEffect::entered.tryAcquire(1, 5000)); }

    GatedController controller;
    Received received;
};

TEST_F(FramePipeline, TickWhileAFrameRunsGivesNoSecondFrame)
{
    // At 100000 ms the timer does not fire during the test, so the ticks are those given by hand.
    controller.startZone(EffectZone::Main, 100000);
    controller.zoneTick(EffectZone::Main);
    waitEntered();
    controller.zoneTick(EffectZone::Main);
    controller.zoneTick(EffectZone::Main);
    EXPECT_EQ(controller.main->droppedTicks(), 2u);
    finish(controller.main);
    EXPECT_EQ(received.frames, 1);
    EXPECT_EQ(received.main.size(), 3);
    // Nothing queued up behind the busy frame.
    EXPECT_FALSE(GatedEffect::entered.tryAcquire(1, 50));
    EXPECT_EQ(controller.main->state().frames, 1);

    // The next tick after the frame ended runs normally.
    controller.zoneTick(EffectZone::Main);
    waitEntered();
    finish(controller.main);
    EXPECT_EQ(received.frames, 2);
    // The last of three LEDs has index 2, and red is 2 because this is the second frame computed;
    // had the dropped ticks run, red would be higher.
    EXPECT_EQ(received.main.last(), (LedColour{2, 2, 0, 0}));
}

TEST_F(FramePipeline, NoColourArrivesAfterAStop)
{
    controller.startZone(EffectZone::Main, 100000);
    controller.zoneTick(EffectZone::Main);
    waitEntered();
    controller.stopZone(EffectZone::Main);
    finish(controller.main);
    EXPECT_EQ(received.frames, 0);
    EXPECT_TRUE(received.main.isEmpty());
}

TEST_F(FramePipeline, FrameStartedBeforeAStopIsDroppedAfterARestart)
{
    // With sync active the frame also carries a fan colour, so the test sees that the whole frame
    // is dropped and not just its LEDs.
    EffectEnvironment::setSyncAnyActive(true);
    int fans = 0;
    QObject::connect(&controller, &EffectController::frame_ready, [&](const LedFrame &f) { fans += f.hasFan; });
    controller.startZone(EffectZone::Main, 100000);
    controller.zoneTick(EffectZone::Main);
    waitEntered();
    controller.stopZone(EffectZone::Main);
    // The zone is running again when the old frame ends, so checking only whether it runs would
    // let that frame through.
    controller.startZone(EffectZone::Main, 100000);
    finish(controller.main);
    EXPECT_EQ(received.frames, 0);
    EXPECT_EQ(fans, 0);

    controller.zoneTick(EffectZone::Main);
    waitEntered();
    finish(controller.main);
    EXPECT_EQ(received.frames, 1);
    EXPECT_EQ(fans, 1);
    // The flag is static and would otherwise put a fan colour into the frames of later tests.
    EffectEnvironment::setSyncAnyActive(false);
}

TEST_F(FramePipeline, ZonesAreGatedApartAndEdgeFramesUseTheEdgeSignal)
{
    controller.startZone(EffectZone::Edge, 100000);
    controller.zoneTick(EffectZone::Edge);
    waitEntered();
    finish(controller.edge);
    EXPECT_TRUE(received.main.isEmpty());
    EXPECT_EQ(received.edge.size(), 3);

    // The main zone never started: its frames are not forwarded.
    controller.zoneTick(EffectZone::Main);
    // A tick computes a frame even in a zone that was never started; only the forwarding is held
    // back.
    waitEntered();
    finish(controller.main);
    EXPECT_TRUE(received.main.isEmpty());
}

TEST_F(FramePipeline, StartKeepsAnActiveTimerAndStopStopsIt)
{
    controller.startZone(EffectZone::Main, 5000);
    QTimer *timer = controller.zoneTimer(EffectZone::Main);
    ASSERT_TRUE(timer->isActive());
    // A second start leaves the running timer at 5000 ms; the 35 ms period is taken only after a
    // stop.
    controller.startZone(EffectZone::Main, 35);
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(controller.zoneRunning(EffectZone::Main));
    controller.stopZone(EffectZone::Main);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(controller.zoneRunning(EffectZone::Main));
    controller.startZone(EffectZone::Main, 35);
    EXPECT_EQ(timer->interval(), 35);
    controller.stopZone(EffectZone::Main);
}

TEST_F(FramePipeline, DestroyingAControllerJoinsARunningFrame)
{
    auto *c = new GatedController;
    c->startZone(EffectZone::Main, 100000);
    c->zoneTick(EffectZone::Main);
    waitEntered();
    // The permit must come before the delete: a destructor that joins a frame still blocked on the
    // gate would never return.
    GatedEffect::gate.release();
    delete c; // must wait for the frame thread, not crash or leak
    QCoreApplication::sendPostedEvents();
    SUCCEED();
}

TEST(RandomColour, SelectorPutsOneChannelAtFull)
{
    auto shared = std::make_shared<ScriptedRandom::Shared>();
    ScriptedRandom random(shared);
    // The first number picks the channel set to 255 and the other two fill the rest in r, g, b
    // order: 1, 10, 20 gives 10, 255, 20.
    queueColour(*shared, 0, 10, 20);
    queueColour(*shared, 1, 10, 20);
    queueColour(*shared, 2, 254, 0);
    const EffectColour a = randomEffectColour(random);
    const EffectColour b = randomEffectColour(random);
    const EffectColour c = randomEffectColour(random);
    EXPECT_EQ((QVector<int>{a.r, a.g, a.b}), (QVector<int>{255, 10, 20}));
    EXPECT_EQ((QVector<int>{b.r, b.g, b.b}), (QVector<int>{10, 255, 20}));
    EXPECT_EQ((QVector<int>{c.r, c.g, c.b}), (QVector<int>{254, 0, 255}));
    EXPECT_EQ(shared->reseeds, 3);
}

TEST(RandomColour, ClockSeededPicksHaveOneFullChannel)
{
    ClockSeededRandom random;
    for (int i = 0; i < 200; ++i) {
        const EffectColour c = randomEffectColour(random);
        // Exactly one full channel also means that the other two picks stay below 255.
        const int full = (c.r == 255) + (c.g == 255) + (c.b == 255);
        EXPECT_EQ(full, 1);
        for (int v : {c.r, c.g, c.b})
            EXPECT_TRUE(v >= 0 && v <= 255);
    }
}

} // namespace

#include <thread>

namespace {

TEST_F(FramePipeline, StartAndStopFromAnotherThreadAreCarriedToTheControllersThread)
{
    // A QTimer can only be started or stopped from its own thread, so the call is queued: the join
    // ends the caller, and sending the posted events here carries out the start.
    std::thread([this] { controller.startZone(EffectZone::Edge, 5000); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(controller.zoneRunning(EffectZone::Edge));
    EXPECT_TRUE(controller.zoneTimer(EffectZone::Edge)->isActive());
    std::thread([this] { controller.stopZone(EffectZone::Edge); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(controller.zoneTimer(EffectZone::Edge)->isActive());
}

} // namespace
