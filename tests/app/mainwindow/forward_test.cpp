// Device commands and key events relayed between the key pages and the
// lighting page.
#include "quelmar_fixture.h"

#include "app/page_ports.h"
#include "app/page_visibility_table.h"

#include <QSet>

using namespace mainwindow_test;

TEST_F(QuelmarTest, EachKeyPagesCommandsReachItsTypeAndOtherTypesDropTheCommand)
{
    Quelmar &w = start();
    light->take();
    unsigned char command[64] = {0x51, 0x10, 0x00, 0x00, 0xFE};
    // Each key page's commands go to its own model's type; the wireless
    // mouse's page sends as the model owning the wired mouse's page.
    const int wired = kv_catalogue::type_of_key_page(kv_catalogue::KeyPage::WiredMouse);
    QSet<int> relayed;
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages) {
        const bool wireless = kv_catalogue::key_page_of(row.owner) == kv_catalogue::KeyPage::WirelessMouse;
        const int sentAs = wireless ? wired : row.owner;
        relayed.insert(sentAs);
        key_page_port *page = w.keys()->key_page(row.owner);
        ASSERT_NE(page, nullptr) << row.owner;
        emit page->home_view_sand_cmd(command);
        EXPECT_EQ(light->take(), QStringList{QStringLiteral("send_usb_cmd(%1)").arg(sentAs)}) << row.owner;
        EXPECT_EQ(light->commands.last(), QByteArray(reinterpret_cast<const char *>(command), 64));
    }
    // Every type and the values outside them: a type the key pages send to
    // gets the command for itself, any other (the fan-out's stand and pad
    // among them) drops it.
    for (int type = -1; type <= kv_catalogue::kTypeCount; ++type) {
        w.lighting()->relay(type, command);
        EXPECT_EQ(light->take(),
                  relayed.contains(type) ? QStringList{QStringLiteral("send_usb_cmd(%1)").arg(type)} : QStringList{})
            << type;
    }
    w.lighting()->relay(kv_catalogue::kSwitchingType, command);
    EXPECT_TRUE(light->take().isEmpty());
}

TEST_F(QuelmarTest, FanOutReachesTheConnectedTypesInOrder)
{
    Quelmar &w = start();
    unsigned char command[64] = {0x41};
    w.lighting()->connect_sand_cmd_function_all(command);
    w.devices()->return_usb_dev_handle_function(4, transport.openFor(0x9005));
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    w.devices()->return_usb_dev_handle_function(6, nullptr);  // not a fan-out type
    light->take();
    w.lighting()->connect_sand_cmd_function_all(command);
    EXPECT_EQ(light->take(), (QStringList{"send_usb_cmd(1)", "send_usb_cmd(4)"}));

    session.set_shown_type(5);
    w.lighting()->connect_sand_cmd_function_switchType(command);
    EXPECT_EQ(light->take(), QStringList{"send_usb_cmd(5)"});
    session.set_shown_type(6);
    w.lighting()->connect_sand_cmd_function_switchType(command);
    EXPECT_TRUE(light->take().isEmpty());
}

TEST_F(QuelmarTest, FanOutAndExitReportsReachEveryConnectedTypeItsModelRowNames)
{
    Quelmar &w = start();
    // Every model the lighting page is handed arrives.
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows) {
        if (row.handOver == kv_catalogue::HandOverKind::Handle)
            w.devices()->return_usb_dev_handle_function(row.type, transport.openFor(row.openPid));
        else if (row.handOver == kv_catalogue::HandOverKind::Library)
            w.devices()->return_usb_dev_handle_function(row.type, nullptr);
    }
    QStringList commands;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        if (row.has(kv_catalogue::ModelFlag::EveryDevice))
            commands << QStringLiteral("send_usb_cmd(%1)").arg(row.type);
    ASSERT_FALSE(commands.isEmpty());
    unsigned char command[64] = {0x41};
    light->take();
    w.lighting()->connect_sand_cmd_function_all(command);
    EXPECT_EQ(light->take(), commands);
    // The exit report goes the same way (the fake port takes it as a command).
    w.lighting()->send_exit_report_all(command);
    EXPECT_EQ(light->take(), commands);
}

TEST_F(QuelmarTest, KeyEventsReachTheLightingPageWithRowAndColumn)
{
    start();
    light->take();
    emit light->light_cmd_trs_key_flag(1, 0x29);
    EXPECT_EQ(light->take(), (QStringList{"start_function_by_key(1,41,2,9)", "get_Device_Game_Mode(1)"}));
    light->gameMode = true;
    emit light->light_cmd_trs_key_flag(12, 0x50);
    EXPECT_EQ(light->take(), (QStringList{"start_function_by_key(12,80,5,0)", "get_Device_Game_Mode(12)"}));
}
