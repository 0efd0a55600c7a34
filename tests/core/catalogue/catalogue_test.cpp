/*
 * Holds the kDevices table and the lookups built on it to the same answers: folder, menu group and
 * folding for each type. Expected values come straight from the table rows where possible, with a
 * few fixed names and numbers so that a wrong row cannot agree with itself.
 */
#include "core/device_catalogue.h"
#include "core/readini.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kv_catalogue;

TEST(DeviceCatalogue, FolderOfEveryType)
{
    // Each type's row names its folder; the types handed over as another and
    // the oldest keyboard have none; no two types share one.
    QSet<QString> seen;
    for (int type = 0; type < kTypeCount; ++type) {
        const QString folder = QString::fromLatin1(kDevices[std::size_t(type)].folder);
        EXPECT_EQ(readini::get_device_folder(type), folder) << type;
        // The two lookups differ only for a type without a folder: one gives an empty string, the
        // other the text NULL.
        EXPECT_EQ(device_folder_or_null(type), folder.isEmpty() ? QStringLiteral("NULL") : folder) << type;
        // The row index must equal the type, because the table is read by position.
        EXPECT_EQ(kDevices[std::size_t(type)].type, type);
        if (folder.isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(folder)) << type;
        seen.insert(folder);
        // A folder is a single path part, since callers put their own slashes around it.
        EXPECT_FALSE(folder.contains(QLatin1Char('/')) || folder.contains(QLatin1Char('\\'))) << type;
    }
    EXPECT_EQ(readini::get_device_folder(1), QStringLiteral("KVR_Tarsis"));
    EXPECT_EQ(readini::get_device_folder(20), QStringLiteral("Calder_HeadSet"));
}

TEST(DeviceCatalogue, NonTypesHaveNoFolder)
{
    // Takes in both edges of the range: -1 lies just below it and kTypeCount just past its end.
    for (int type : {-1, kTypeCount, kSwitchingType, 1000}) {
        EXPECT_TRUE(readini::get_device_folder(type).isEmpty()) << type;
        EXPECT_EQ(device_folder_or_null(type), QStringLiteral("NULL")) << type;
        EXPECT_EQ(menu_group(type), MenuGroup::None) << type;
    }
    for (int type : {0, 10, 11, 15})
        EXPECT_EQ(device_folder_or_null(type), QStringLiteral("NULL")) << type;
    EXPECT_EQ(device_folder_or_null(19), QStringLiteral("Calder_Desk"));
}

TEST(DeviceCatalogue, MenuGroupsInButtonOrder)
{
    // In the order of the MenuGroup values, so the index g picks the matching name.
    const char *names[] = {"KEYBOARD", "Varnholt", "Headset Stand", "MousePad", "Mouse", "Headset", "MOUSE BUNGEE"};
    int grouped = 0;
    for (int g = 0; g < kMenuGroupCount; ++g) {
        const auto group = static_cast<MenuGroup>(g);
        // The group's members are the types whose row names it, in type order.
        QVector<int> members;
        for (const DeviceEntry &entry : kDevices)
            if (entry.group == group)
                members << entry.type;
        EXPECT_FALSE(members.isEmpty()) << g;
        EXPECT_EQ(menu_group_members(group), members) << g;
        EXPECT_EQ(menu_group_name(group), QString::fromLatin1(names[g]));
        for (int type : members)
            EXPECT_EQ(menu_group(type), group) << type;
        grouped += members.size();
    }
    // value(0) gives 0 for an empty list, so a missing keyboard group would fail here without
    // reading out of bounds.
    EXPECT_EQ(menu_group_members(MenuGroup::Keyboard).value(0), 1);
    // Exactly the types with a profile folder sit in a group.
    int withFolder = 0;
    for (const DeviceEntry &entry : kDevices)
        withFolder += QString::fromLatin1(entry.folder).isEmpty() ? 0 : 1;
    EXPECT_EQ(grouped, withFolder);
    EXPECT_TRUE(menu_group_members(MenuGroup::None).isEmpty());
    EXPECT_TRUE(menu_group_name(MenuGroup::None).isEmpty());
}

// Three types stand for another one, and the rest map to themselves.
TEST(DeviceCatalogue, FoldedTypes)
{
    EXPECT_EQ(fold_device_type(10), 6);
    EXPECT_EQ(fold_device_type(11), 1);
    EXPECT_EQ(fold_device_type(15), 14);
    for (int type = 0; type < kTypeCount; ++type) {
        if (type == 10 || type == 11 || type == 15)
            continue;
        EXPECT_EQ(fold_device_type(type), type);
    }
    // A folded type has no group under its own number, so it must be folded before its group is
    // asked for: 10 gives None, but it folds to 6. Type 0 is not folded and has no group either.
    for (int type : {10, 11, 15, 0})
        EXPECT_EQ(menu_group(type), MenuGroup::None);
}
