// Pictures of the main window for a person to look at: with the program's own
// lighting page and one device of each top-menu group handed over, every
// sub-page button of every group is pressed and the window is grabbed to
// $KV_SCREENSHOT_DIR/<group>_<page>.png. Without that variable it is skipped.
#include "quelmar_fixture.h"

#include "app/main_control_view.h"
#include "app/main_menu.h"
#include "core/device_catalogue.h"

#include <QPixmap>
#include <QPushButton>

using namespace mainwindow_test;

namespace {

struct GroupDevice {
    int type;
    uint16_t productId;  // 0: driven through its library, no handle
};
const GroupDevice kGroupDevices[] = {
    {1, 0x3017}, {2, 0x07D1}, {3, 0x8002}, {4, 0x9005}, {6, 0}, {8, 0x5007}, {17, 0x8020},
};

TEST_F(QuelmarTest, ScreenshotsOfEverySubPage)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KV_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    quelmar_services s = services();
    s.lighting_page = nullptr;
    s.sync_page = nullptr;
    s.firmware_report_wait_ms = 50;
    Quelmar &w = start(std::move(s));
    for (const GroupDevice &d : kGroupDevices) {
        libusb_device_handle *handle = nullptr;
        if (d.productId) {
            transport.addDevice(d.productId);
            handle = transport.openFor(d.productId);
        }
        w.return_usb_dev_handle_function(d.type, handle);
    }
    spin(1500);
    w.grab().save(dir + "/start.png");
    for (const GroupDevice &d : kGroupDevices) {
        w.top_menu()->show_device_type(d.type);
        spin(300);
        const QString group = kv_catalogue::menu_group_name(kv_catalogue::menu_group(d.type)).replace(' ', '_');
        w.grab().save(QStringLiteral("%1/%2_device.png").arg(dir, group));
        for (int id = 1; id <= main_menu::kPageCount; ++id) {
            QPushButton *button = w.top_menu()->page_button(id);
            if (button->isHidden())
                continue;
            button->click();
            spin(300);
            w.grab().save(QStringLiteral("%1/%2_page%3.png").arg(dir, group).arg(id));
        }
    }
    emit w.title_bar()->main_control_box_btn();
    spin(200);
    w.grab().save(dir + "/settings.png");
}

} // namespace
