#include "core/process_globals.h"
#include "core/session.h"
#include "core/singleton_profiledata.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// The record is process-wide: each case restores what it changed, so the cases
// also pass when run together in one process.
TEST(CurrentDeviceRecord, InitialValues)
{
    Singleton_ProfileData *record = Singleton_ProfileData::getInstance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, Singleton_ProfileData::getInstance());
    EXPECT_EQ(record->getNowUseDeviceCount(), 1);
    for (int type = 0; type <= 20; ++type) {
        EXPECT_TRUE(record->getProfileName(type).isEmpty());
    }
    EXPECT_EQ(data_root, QStringLiteral("KV_PREMIUM_Z7"));
    EXPECT_TRUE(app_dir.isEmpty());
    EXPECT_EQ(keyboard_layout, 0);
    EXPECT_EQ(interface_language, 0);
}

TEST(CurrentDeviceRecord, StoresPerTypeAndRefusesNonTypes)
{
    Singleton_ProfileData *record = Singleton_ProfileData::getInstance();
    record->setProfileName(6, QStringLiteral("PROFILE 3"));
    EXPECT_EQ(record->getProfileName(6), QStringLiteral("PROFILE 3"));
    EXPECT_TRUE(record->getProfileName(1).isEmpty());

    // 99 marks a page switch: no entry, nothing stored, nothing out of bounds.
    record->setNowUseDeviceCount(99);
    EXPECT_EQ(record->getNowUseDeviceCount(), 99);
    record->setProfileName(99, QStringLiteral("x"));
    EXPECT_TRUE(record->getProfileName(99).isEmpty());

    record->setNowUseDeviceCount(1);
    record->setProfileName(6, QString());
}

TEST(CurrentDeviceRecord, NamesFromSeveralThreads)
{
    Singleton_ProfileData *record = Singleton_ProfileData::getInstance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([record, t] {
            for (int i = 0; i < 2000; ++i) {
                record->setProfileName(14, QStringLiteral("PROFILE %1").arg(t + 1));
                const QString name = record->getProfileName(14);
                EXPECT_TRUE(name.startsWith(QStringLiteral("PROFILE "))) << name.toStdString();
                (void)record->getNowUseDeviceCount();
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    record->setProfileName(14, QString());
}

// A session's shared state is its own: a copy handed down reaches the same
// values, a session made apart does not; the numbers and skins take device
// types and skins only.
TEST(Session, SharedStateIsTheSessionsOwn)
{
    kv::Session window;
    const kv::Session handedDown = window;
    kv::Session other;
    for (const kv::Session &fresh : {window, other}) {
        for (int type = 0; type <= 20; ++type)
            EXPECT_EQ(fresh.profile_number(type), 0) << type;
        for (int skin = 0; skin < 3; ++skin)
            EXPECT_FALSE(fresh.skin(skin)) << skin;
        EXPECT_TRUE(fresh.picture_seen());
        EXPECT_FALSE(fresh.broadcast_link());
        EXPECT_EQ(fresh.last_key_value(), 0);
    }

    window.set_profile_number(6, 3);
    window.set_skin(2, true);
    window.set_picture_seen(false);
    window.set_broadcast_link(true);
    window.set_last_key_value(35);
    window.set_desk_limits_changed(true, false);
    EXPECT_EQ(handedDown.profile_number(6), 3);
    EXPECT_TRUE(handedDown.skin(2));
    EXPECT_FALSE(handedDown.picture_seen());
    EXPECT_TRUE(handedDown.broadcast_link());
    EXPECT_EQ(handedDown.last_key_value(), 35);
    EXPECT_TRUE(handedDown.shared().deskUpLimitChanged);
    EXPECT_FALSE(handedDown.shared().deskDownLimitChanged);
    EXPECT_EQ(&handedDown.shared(), &window.shared());

    EXPECT_NE(&other.shared(), &window.shared());
    EXPECT_EQ(other.profile_number(6), 0);
    EXPECT_FALSE(other.skin(2));
    EXPECT_TRUE(other.picture_seen());
    EXPECT_FALSE(other.broadcast_link());
    EXPECT_EQ(other.last_key_value(), 0);
    EXPECT_FALSE(other.shared().deskUpLimitChanged);

    // No entry for what is no type or skin, and nothing out of bounds.
    for (int type : {-1, 21, 99}) {
        window.set_profile_number(type, 4);
        EXPECT_EQ(window.profile_number(type), 0) << type;
    }
    for (int skin : {-1, 3}) {
        window.set_skin(skin, true);
        EXPECT_FALSE(window.skin(skin)) << skin;
    }
}

// The numbers are written on the wireless mouse's thread and read on others.
TEST(Session, ProfileNumbersFromSeveralThreads)
{
    kv::Session session;
    const std::shared_ptr<kv::SharedState> shared = session.shared_handle();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([shared, t] {
            for (int i = 0; i < 2000; ++i) {
                shared->set_profile_number(14, t + 1);
                const int n = shared->profile_number(14);
                EXPECT_TRUE(n >= 1 && n <= 4) << n;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_GE(session.profile_number(14), 1);
    EXPECT_LE(session.profile_number(14), 4);
}
