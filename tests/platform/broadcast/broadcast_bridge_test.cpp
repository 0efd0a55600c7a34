#include "platform/razer_chroma_sync.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace {

using Trigger = int32_t (*)(int32_t, intptr_t);
using SetInit = void (*)(int32_t);
using Calls = int (*)(int);
using IdWord = uint32_t (*)(int);

// The stand-in library as the test reaches it: loaded a second time by name,
// which gives the same copy the bridge has loaded.
struct FakeLibrary {
    QLibrary library{QStringLiteral(KV_FAKE_BROADCAST)};
    Trigger trigger = nullptr;
    SetInit setInit = nullptr;
    Calls calls = nullptr;
    IdWord idWord = nullptr;
    FakeLibrary()
    {
        library.load();
        trigger = reinterpret_cast<Trigger>(library.resolve("FakeTrigger"));
        setInit = reinterpret_cast<SetInit>(library.resolve("FakeSetInitResult"));
        calls = reinterpret_cast<Calls>(library.resolve("FakeCalls"));
        idWord = reinterpret_cast<IdWord>(library.resolve("FakeIdWord"));
        // QLibrary does not unload when it is destroyed, so an init result set by an earlier test
        // could still be in force; each fixture starts from success.
        setInit(0);
    }
    // Event 1 carries the address of five packed colours. The array is a parameter that ends with
    // this call, so the bridge has to copy the values before it returns.
    int32_t colours(std::array<uint32_t, 5> c) { return trigger(1, reinterpret_cast<intptr_t>(c.data())); }
};

// Red sits in the lowest byte, then green, then blue: rgb(1, 2, 3) is 0xAB030201. The top byte is
// filler that must not show up in the received channels.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16 | 0xAB000000u; }

class Broadcast : public ::testing::Test
{
protected:
    FakeLibrary fake;
};

TEST_F(Broadcast, StartsOnlyFromAnAbsolutePathAndReportsEachFailure)
{
    // The two results belong to two starts in a row with no stop between them.
    struct Case {
        QString path;
        int initResult;
        long first;
        long second;
    };
    // A path that can't be loaded fails the same way twice, since nothing stays loaded. A missing
    // init function or a failing init leaves the library loaded, so the second start answers
    // AlreadyLoaded, just as after a success.
    const Case cases[] = {
        {QString(), 0, kv::RazerChromaSync::NotLoadable, kv::RazerChromaSync::NotLoadable},
        {QStringLiteral("libkv_fake_broadcast.so"), 0, kv::RazerChromaSync::NotLoadable,
         kv::RazerChromaSync::NotLoadable},
        {QStringLiteral("/nonexistent/libbroadcast.so"), 0, kv::RazerChromaSync::NotLoadable,
         kv::RazerChromaSync::NotLoadable},
        {QStringLiteral(KV_FAKE_BROADCAST_NOINIT), 0, kv::RazerChromaSync::NoInit, kv::RazerChromaSync::AlreadyLoaded},
        {QStringLiteral(KV_FAKE_BROADCAST), 7, kv::RazerChromaSync::InitFailed, kv::RazerChromaSync::AlreadyLoaded},
        {QStringLiteral(KV_FAKE_BROADCAST), 0, kv::RazerChromaSync::Success, kv::RazerChromaSync::AlreadyLoaded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        fake.setInit(c.initResult);
        kv::RazerChromaSync bridge(c.path, QUuid());
        EXPECT_EQ(bridge.initRazerChroma(), c.first);
        EXPECT_EQ(bridge.initRazerChroma(), c.second);
        // Even a start that failed in init needs a stop before the next one, and that stop
        // succeeds once; the second finds nothing loaded.
        const bool loaded = c.first != kv::RazerChromaSync::NotLoadable;
        EXPECT_EQ(bridge.uninitRazerChroma(), loaded ? kv::RazerChromaSync::Success : kv::RazerChromaSync::NotLoaded);
        EXPECT_EQ(bridge.uninitRazerChroma(), kv::RazerChromaSync::NotLoaded);
    }
    // After a failed start and a stop, the next start succeeds.
    fake.setInit(0);
    kv::RazerChromaSync bridge(QStringLiteral(KV_FAKE_BROADCAST), QUuid());
    EXPECT_EQ(bridge.initRazerChroma(), kv::RazerChromaSync::Success);
}

TEST_F(Broadcast, InitGetsTheAppIdAsFourWordsAndStopUnregisters)
{
    const QUuid id(QStringLiteral("{01020304-0506-0708-090a-0b0c0d0e0f10}"));
    const std::array<uint32_t, 4> words = kv::RazerChromaSync::idWords(id);
    // The words are the id's 16 bytes in GUID memory order, read as little-endian integers. The
    // first group stays 0x01020304, the groups 0506 and 0708 join as 0x07080506, and the last
    // eight bytes come out reversed in fours, so 09 0a 0b 0c becomes 0x0c0b0a09.
    EXPECT_EQ(words, (std::array<uint32_t, 4>{0x01020304u, 0x07080506u, 0x0c0b0a09u, 0x100f0e0du}));
    kv::RazerChromaSync bridge(QStringLiteral(KV_FAKE_BROADCAST), id);
    // Other tests raise these counters too, so only the growth by one can be checked.
    const int unregistered = fake.calls(3), uninits = fake.calls(1);
    ASSERT_EQ(bridge.initRazerChroma(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fake.idWord(i), words[size_t(i)]);
    bridge.uninitRazerChroma();
    EXPECT_EQ(fake.calls(3), unregistered + 1);
    EXPECT_EQ(fake.calls(1), uninits + 1);
    EXPECT_EQ(fake.trigger(1, 0), -1); // nothing registered any more
}

TEST_F(Broadcast, NewColourSetsReachTheReceiverOnItsThreadOnlyWhileForwarding)
{
    kv::RazerChromaSync bridge(QStringLiteral(KV_FAKE_BROADCAST), QUuid());
    ASSERT_EQ(bridge.initRazerChroma(), 0);
    QObject receiver;
    QVector<kv::BroadcastColours> got;
    // Atomic because the callback would run on another thread in the very case this flag is meant
    // to catch; once false, it stays false.
    std::atomic<bool> onGuiThread{true};
    bridge.setColourReceiver(&receiver, [&](int count, const kv::BroadcastColours &c) {
        EXPECT_EQ(count, 5);
        onGuiThread = onGuiThread && QThread::currentThread() == receiver.thread();
        got << c;
    });
    const std::array<uint32_t, 5> black{};
    const std::array<uint32_t, 5> set{rgb(1, 2, 3), rgb(4, 5, 6), rgb(7, 8, 9), rgb(10, 11, 12), rgb(255, 0, 128)};
    const std::array<uint32_t, 5> other{rgb(9, 9, 9), rgb(4, 5, 6), rgb(7, 8, 9), rgb(10, 11, 12), rgb(255, 0, 128)};

    // A set that arrives while forwarding is off must not be remembered either, or the same set
    // would count as unchanged after switching on.
    EXPECT_EQ(fake.colours(set), 0); // forwarding still off
    bridge.switchRazerChroma(true);
    EXPECT_EQ(fake.colours(black), 0); // equals the zeroed last colours
    fake.colours(set);
    fake.colours(set);
    bridge.switchRazerChroma(false);
    fake.colours(other); // dropped, last colours stay
    bridge.switchRazerChroma(true);
    fake.colours(set); // unchanged from the last one passed on
    fake.colours(other);
    EXPECT_EQ(fake.trigger(1, 0), 0); // no data
    // Runs the event loop so that colours posted to the receiver have arrived before they are
    // counted.
    QTest::qWait(20);
    QCoreApplication::processEvents();

    // Of the eight events only two pass: the first set sent with forwarding on, and the other set
    // once forwarding is back on.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].rgb, (std::array<int, 15>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255, 0, 128}));
    EXPECT_EQ(got[1].rgb[0], 9);
    EXPECT_TRUE(onGuiThread);
    bridge.switchRazerChroma(false);
}

TEST_F(Broadcast, StatusEventsAreAnnouncedAndOtherValuesIgnored)
{
    kv::RazerChromaSync bridge(QStringLiteral(KV_FAKE_BROADCAST), QUuid());
    ASSERT_EQ(bridge.initRazerChroma(), 0);
    QSignalSpy status(&bridge, &kv::RazerChromaSync::sendChromaBroadcastStatus);
    // For event 2 the value 1 announces true and 2 announces false. Value 3 and the unknown event
    // 9 are also answered with 0 but emit nothing, which leaves two signals.
    EXPECT_EQ(fake.trigger(2, 1), 0);
    EXPECT_EQ(fake.trigger(2, 2), 0);
    EXPECT_EQ(fake.trigger(2, 3), 0);
    EXPECT_EQ(fake.trigger(9, 1), 0);
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[0][0].toBool());
    EXPECT_FALSE(status[1][0].toBool());
}

TEST_F(Broadcast, ADeletedBridgeIsNoLongerCalled)
{
    auto bridge = std::make_unique<kv::RazerChromaSync>(QStringLiteral(KV_FAKE_BROADCAST), QUuid());
    ASSERT_EQ(bridge->initRazerChroma(), 0);
    bridge->switchRazerChroma(true);
    // The bridge is destroyed while started and forwarding, with no stop call, so its destructor
    // has to unregister the callback. The -1 below is the library's answer when nothing is
    // registered.
    bridge.reset();
    EXPECT_EQ(fake.colours({rgb(1, 1, 1)}), -1);
    // This bridge has no path and is never started; forwarding can be switched without a loaded
    // library.
    kv::RazerChromaSync next{QString(), QUuid()};
    next.switchRazerChroma(false);
}

} // namespace
