#include "core/device_catalogue.h"
#include "core/readini.h"

#include <gtest/gtest.h>

using namespace kv_catalogue;

TEST(DeviceCatalogue, FolderOfEveryType)
{
    const char *expected[kTypeCount] = {
        "", "KVR_Tarsis", "KVR_DISK", "headsetstand", "KVR_mousepad", "KVR_GT", "KVR_TarsisMouse",
        "KVR_ZaZivevUre", "KVR_WirraPro", "KVR_R540MousePad", "", "", "Calder_KB", "Calder_Mouse",
        "Calder_Mouse_WIFI", "", "Calder_Headset_Stand", "Calder_Bungee", "KVR_MoravelMousePad",
        "Calder_Desk", "Calder_HeadSet"};
    for (int type = 0; type < kTypeCount; ++type) {
        EXPECT_EQ(readini::get_device_folder(type), QString::fromLatin1(expected[type])) << type;
        EXPECT_EQ(kDevices[type].type, type);
    }
}

TEST(DeviceCatalogue, NonTypesHaveNoFolder)
{
    for (int type : {-1, 21, 99, 1000}) {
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
    const QVector<QVector<int>> members = {{1, 5, 12}, {2, 19}, {3, 16}, {4, 7, 9, 18}, {6, 13, 14}, {8, 20}, {17}};
    const char *names[] = {"KEYBOARD", "Varnholt", "Headset Stand", "MousePad", "Mouse", "Headset", "MOUSE BUNGEE"};
    int grouped = 0;
    for (int g = 0; g < kMenuGroupCount; ++g) {
        const auto group = static_cast<MenuGroup>(g);
        EXPECT_EQ(menu_group_members(group), members[g]) << g;
        EXPECT_EQ(menu_group_name(group), QString::fromLatin1(names[g]));
        for (int type : members[g])
            EXPECT_EQ(menu_group(type), group) << type;
        grouped += members[g].size();
    }
    // Exactly the types with a profile folder sit in a group.
    int withFolder = 0;
    for (const DeviceEntry &entry : kDevices)
        withFolder += QString::fromLatin1(entry.folder).isEmpty() ? 0 : 1;
    EXPECT_EQ(grouped, withFolder);
    EXPECT_TRUE(menu_group_members(MenuGroup::None).isEmpty());
    EXPECT_TRUE(menu_group_name(MenuGroup::None).isEmpty());
}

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
    for (int type : {10, 11, 15, 0})
        EXPECT_EQ(menu_group(type), MenuGroup::None);
}
