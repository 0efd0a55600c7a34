// The lighting page's mouse operations reach a mouse command object through
// its port.
#include "mouse_fixture.h"

#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/pages/models/light_cmd_family_port.h"

namespace kv::commands::test {
namespace {

using MousePort = MouseFixture;

TEST_F(MousePort, TheHubsMouseOperationsReachTheObject)
{
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_trsmouse>(source()));
    port.start(false);
    // The main window's skin call comes before the hand-over, which has no handle.
    port.set_TrsMouseSkin(1);
    port.set_usb_dev_handle(nullptr);
    EXPECT_EQ(edition().callsOf("SetMouseProfile("), QStringList{"SetMouseProfile(0)"});
    edition().clear();
    port.set_full_mouse_static_color(0, 1, 2, 3);
    ASSERT_EQ(edition().colourBlocks().size(), 1);
    EXPECT_EQ(edition().colourBlocks()[0].mid(51, 3), (QVector<int>{1, 2, 3}));

    auto *mouse = static_cast<light_control_cmd_mouse *>(port.object());
    port.apply_mouse_plus_function(4, 1, 2, 255, 0, 0);
    ASSERT_TRUE(mouse->pulse()->mouse_region_running(3));
    port.timer_stop_by_mode(3);
    EXPECT_FALSE(mouse->pulse()->mouse_region_running(3));
    EXPECT_TRUE(mouse->pulse()->mouse_region_running(2));
    port.mouse_timer_stop_by_mode(0, 4);
    EXPECT_FALSE(mouse->pulse()->mouse_region_running(2));
    port.shutdown();
}

} // namespace
} // namespace kv::commands::test
