// The keyboard sync master: which signals a fan colour becomes, in which
// order, and when nothing is forwarded.
#include "common/tarsis_fixture.h"

#include "core/sync_target_flags.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include <QMetaMethod>
#include <QStringList>

using namespace kv::commands::test;

namespace {

// Checks what the sync master emits when a fan colour comes in. SetUp connects a recorder to each
// sync signal, and the tests compare the resulting log with an expected order: the flagged targets
// in the order of this table, then the fans. Two things decide what goes out, the process-wide
// target flags and the master's own can-sync switch. Most tests call the master directly; the last
// one sends a colour through an effect's signal to check the wiring.
const char *const kTargets[] = {"KVRMousePad",   "KVRHeadsetStand", "KVRDesk",        "KVRExMousePad",
                                "KVRTrsMouse",   "CalderMouse",     "CalderMousePad", "CalderBungee",
                                "CalderHeadsetStand", "CalderDesk"};

// The flags stand in the same order as kTargets. The tests walk this table to set them all, so a
// new target needs an entry in both tables and a KV_REC line in SetUp.
std::atomic<bool> *const kFlags[] = {
    &sync_target::isOpenSyncKVRMousePad,    &sync_target::isOpenSyncKVRHeadsetStand,
    &sync_target::isOpenSyncKVRDesk,        &sync_target::isOpenSyncKVRExMousePad,
    &sync_target::isOpenSyncKVRTrsMouse,    &sync_target::isOpenSyncCalderMouse,
    &sync_target::isOpenSyncCalderMousePad, &sync_target::isOpenSyncCalderBungee,
    &sync_target::isOpenSyncCalderHeadsetStand, &sync_target::isOpenSyncCalderDesk,
};

} // namespace

class SyncMasterTest : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        // The flags are global and outlive a test, so they are cleared here and again in TearDown
        // to keep one test's targets out of the next.
        sync_target::clear_all();
        master = &cmd->sync_master();
        const QMetaObject *mo = master->metaObject();
        // methodCount also covers inherited methods, so signals are picked by type and by the
        // return_ prefix. Keying by method index counts overloads of one name separately.
        for (int i = 0; i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            const QByteArray name = m.name();
            if (m.methodType() == QMetaMethod::Signal && name.startsWith("return_"))
                signalNames[i] = QString::fromLatin1(name);
        }
        // The recorder takes no arguments, which Qt allows for a signal that has some. It keeps
        // just the pointer to the name, so it must be given string literals.
        auto rec = [this](const char *name) { return [this, name] { log << QString::fromLatin1(name); }; };
        using K = kv::commands::SyncMaster;
        // Every one of the 33 signals, connected by pointer.
#define KV_REC(T)                                                                                      \
    QObject::connect(master, &K::return_full_all_sendCommandCustomSingle_##T, &ctx,                           \
            rec("return_full_all_sendCommandCustomSingle_" #T));                                      \
    QObject::connect(master, &K::return_sendCommandCustomSingle_##T, &ctx, rec("return_sendCommandCustomSingle_" #T)); \
    QObject::connect(master, &K::return_sendCommandCustomMusic_##T, &ctx, rec("return_sendCommandCustomMusic_" #T));
        // Each line connects three signals, so the ten targets give 30; the three fan signals
        // below make it 33.
        KV_REC(KVRMousePad)
        KV_REC(KVRHeadsetStand)
        KV_REC(KVRDesk)
        KV_REC(KVRExMousePad)
        KV_REC(KVRTrsMouse)
        KV_REC(CalderMouse)
        KV_REC(CalderMousePad)
        KV_REC(CalderBungee)
        KV_REC(CalderHeadsetStand)
        KV_REC(CalderDesk)
#undef KV_REC
        QObject::connect(master, &K::return_fullsendCommandCustomSingle, &ctx,
                [this](int r, int g, int b, int v) {
                    // This signal alone also keeps its values, so the tests can check the colour
                    // as well as the order.
                    log << "return_fullsendCommandCustomSingle";
                    lastFull = {r, g, b, v};
                });
        QObject::connect(master, &K::return_sendCommandCustomSingle, &ctx, rec("return_sendCommandCustomSingle"));
        QObject::connect(master, &K::return_music_sendCommandCustomMusic, &ctx,
                rec("return_music_sendCommandCustomMusic"));
    }
    void TearDown() override
    {
        sync_target::clear_all();
        TarsisFixture::TearDown();
    }

    kv::commands::SyncMaster *master = nullptr;
    // Context object of all the connections; they end when it is destroyed, so no recorder runs
    // after the fixture's members are gone.
    QObject ctx;
    QStringList log;
    QHash<int, QString> signalNames;
    QVector<int> lastFull;
};

TEST_F(SyncMasterTest, TheClassDeclaresThe33SyncSignals)
{
    // A signal added to the class fails here until SetUp records it too.
    EXPECT_EQ(signalNames.size(), 33);
}

TEST_F(SyncMasterTest, EveryFlaggedTargetInTableOrderThenTheFans)
{
    for (auto *f : kFlags)
        f->store(true);
    // The master forwards nothing until this is set, and SetUp leaves it alone.
    master->set_can_sync(true);
    master->connect_cmd_sand_cmd_wirra_full_function(1, 2, 3);
    master->connect_cmd_wirra_compute_color_sand_cmd_function({1}, {2}, {3}, {1.0f});
    master->connect_cmd_sand_cmd_wirra_music_function(2, {0, 0, 0, 50});

    QStringList expected;
    // One block for each of the three calls above, with ten targets and then the fans. The fan
    // signals do not follow the prefix pattern, so each is named by hand.
    for (const char *kind : {"return_full_all_sendCommandCustomSingle_", "return_sendCommandCustomSingle_",
                             "return_sendCommandCustomMusic_"}) {
        for (const char *t : kTargets)
            expected << QString::fromLatin1(kind) + QString::fromLatin1(t);
        if (QString::fromLatin1(kind).contains("full_all"))
            expected << "return_fullsendCommandCustomSingle";
        else if (QString::fromLatin1(kind).contains("Music"))
            expected << "return_music_sendCommandCustomMusic";
        else
            expected << "return_sendCommandCustomSingle";
    }
    EXPECT_EQ(log.size(), 33);
    EXPECT_EQ(log, expected);
    // The caller gave three values; the master adds the fourth, 100.
    EXPECT_EQ(lastFull, (QVector<int>{1, 2, 3, 100}));
}

TEST_F(SyncMasterTest, OnlyFlaggedTargetsAndWithNoneStillTheFans)
{
    sync_target::isOpenSyncKVRDesk = true;
    sync_target::isOpenSyncCalderBungee = true;
    master->set_can_sync(true);
    master->connect_cmd_sand_cmd_wirra_full_function(4, 5, 6);
    // KVRDesk comes before CalderBungee because of the table order, not the order in which the
    // flags were set.
    EXPECT_EQ(log, (QStringList{"return_full_all_sendCommandCustomSingle_KVRDesk",
                                "return_full_all_sendCommandCustomSingle_CalderBungee",
                                "return_fullsendCommandCustomSingle"}));
    log.clear();
    sync_target::clear_all();
    // With no flag set and no levels at all, the fans still get their signal.
    master->connect_cmd_sand_cmd_wirra_music_function(0, {});
    EXPECT_EQ(log, QStringList{"return_music_sendCommandCustomMusic"});
}

TEST_F(SyncMasterTest, CanSyncClearForwardsNothingNotEvenToTheFans)
{
    // All the flags are set, so an empty log can only come from the can-sync switch, which this
    // test never turns on.
    for (auto *f : kFlags)
        f->store(true);
    master->connect_cmd_sand_cmd_wirra_full_function(1, 2, 3);
    master->connect_cmd_wirra_compute_color_sand_cmd_function({1}, {2}, {3}, {1.0f});
    master->connect_cmd_sand_cmd_wirra_music_function(1, {1, 2, 3});
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SyncMasterTest, SyncClearSendsBlackEvenWhileCanSyncIsClear)
{
    sync_target::isOpenSyncCalderDesk = true;
    // The clear passes by the can-sync switch but still respects the flags. It sends only the
    // full-colour kind, and its fourth value is 0 instead of the usual 100.
    master->set_sync_clear();
    EXPECT_EQ(log, (QStringList{"return_full_all_sendCommandCustomSingle_CalderDesk",
                                "return_fullsendCommandCustomSingle"}));
    EXPECT_EQ(lastFull, (QVector<int>{0, 0, 0, 0}));
}

TEST_F(SyncMasterTest, EffectFanColourReachesTheMasterThroughTheControllerWiring)
{
    // test_init comes first here because this test needs the effects and their connections to the
    // master, which the direct calls in the other tests do not.
    cmd->test_init();
    ASSERT_NE(cmd->effects().pulse(), nullptr);
    master->set_can_sync(true);
    emit cmd->effects().pulse()->cmd_change_wirra_all_color(7, 8, 9);
    EXPECT_EQ(log, QStringList{"return_fullsendCommandCustomSingle"});
    EXPECT_EQ(lastFull, (QVector<int>{7, 8, 9, 100}));
}
