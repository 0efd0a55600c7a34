// Device commands and key events relayed between the key pages and the
// lighting page.
#include "quelmar_fixture.h"

using namespace mainwindow_test;

TEST_F(QuelmarTest, EachForwarderPassesItsDeviceType)
{
    Quelmar &w = start();
    light->take();
    unsigned char command[64] = {0x51, 0x10, 0x00, 0x00, 0xFE};
    const struct {
        void (lighting_controller::*slot)(unsigned char *);
        int type;
    } forwarders[] = {
        {&lighting_controller::connect_sand_cmd_function_trs, 1},
        {&lighting_controller::connect_sand_cmd_function_trsgt, 5},
        {&lighting_controller::connect_sand_cmd_function_CalderKeyboard, 12},
        {&lighting_controller::connect_sand_cmd_function_trsmouse, 6},
        {&lighting_controller::connect_sand_cmd_function_CalderMouse, 13},
        {&lighting_controller::connect_sand_cmd_function_headset, 3},
        {&lighting_controller::connect_sand_cmd_function_mousepad, 4},
    };
    for (const auto &f : forwarders) {
        (w.lighting()->*f.slot)(command);
        EXPECT_EQ(light->take(), QStringList{QStringLiteral("send_usb_cmd(%1)").arg(f.type)});
    }
    EXPECT_EQ(light->commands.last(), QByteArray(reinterpret_cast<const char *>(command), 64));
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

    Singleton_ProfileData::getInstance()->setNowUseDeviceCount(5);
    w.lighting()->connect_sand_cmd_function_switchType(command);
    EXPECT_EQ(light->take(), QStringList{"send_usb_cmd(5)"});
    Singleton_ProfileData::getInstance()->setNowUseDeviceCount(6);
    w.lighting()->connect_sand_cmd_function_switchType(command);
    EXPECT_TRUE(light->take().isEmpty());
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
