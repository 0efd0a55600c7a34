#include "core/process_globals.h"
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
        EXPECT_EQ(record->getProfileNumber(type), 0);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(record->getSkinFlag(i), 0);
    EXPECT_EQ(data_root, QStringLiteral("KV_PREMIUM_Z7"));
    EXPECT_TRUE(app_dir.isEmpty());
    EXPECT_EQ(keyboard_layout, 0);
    EXPECT_EQ(interface_language, 0);
    EXPECT_FALSE(chroma_link_flag);
}

TEST(CurrentDeviceRecord, StoresPerTypeAndRefusesNonTypes)
{
    Singleton_ProfileData *record = Singleton_ProfileData::getInstance();
    record->setProfileName(6, QStringLiteral("PROFILE 3"));
    record->setProfileNumber(6, 3);
    record->setSkinFlag(2, true);
    EXPECT_EQ(record->getProfileName(6), QStringLiteral("PROFILE 3"));
    EXPECT_EQ(record->getProfileNumber(6), 3);
    EXPECT_EQ(record->getSkinFlag(2), 1);
    EXPECT_TRUE(record->getProfileName(1).isEmpty());

    // 99 marks a page switch: no entry, nothing stored, nothing out of bounds.
    record->setNowUseDeviceCount(99);
    EXPECT_EQ(record->getNowUseDeviceCount(), 99);
    record->setProfileName(99, QStringLiteral("x"));
    record->setProfileNumber(-1, 4);
    record->setSkinFlag(3, true);
    EXPECT_TRUE(record->getProfileName(99).isEmpty());
    EXPECT_EQ(record->getProfileNumber(-1), 0);
    EXPECT_EQ(record->getSkinFlag(3), 0);
    EXPECT_EQ(record->getSkinFlag(-1), 0);

    record->setNowUseDeviceCount(1);
    record->setProfileName(6, QString());
    record->setProfileNumber(6, 0);
    record->setSkinFlag(2, false);
}

TEST(CurrentDeviceRecord, NamesAndNumbersFromSeveralThreads)
{
    Singleton_ProfileData *record = Singleton_ProfileData::getInstance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([record, t] {
            for (int i = 0; i < 2000; ++i) {
                record->setProfileName(14, QStringLiteral("PROFILE %1").arg(t + 1));
                record->setProfileNumber(14, t + 1);
                const QString name = record->getProfileName(14);
                EXPECT_TRUE(name.startsWith(QStringLiteral("PROFILE "))) << name.toStdString();
                (void)record->getNowUseDeviceCount();
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_GE(record->getProfileNumber(14), 1);
    EXPECT_LE(record->getProfileNumber(14), 4);
    record->setProfileName(14, QString());
    record->setProfileNumber(14, 0);
}
