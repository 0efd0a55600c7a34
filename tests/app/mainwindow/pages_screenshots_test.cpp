// Pictures of the main window for a person to look at: the settings page
// without a device; then, with the program's own lighting page and a device of
// each top-menu group handed over (both mice, both desks, both headsets),
// every sub-page button is pressed and the window is grabbed to
// $KV_SCREENSHOT_DIR/<group>_type<type>_page<page>.png; last the profile
// column's Save As and Open dialogs beside the macro page's. Without that
// variable it is skipped.
#include "quelmar_fixture.h"

#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "core/device_catalogue.h"
#include "keys/assign/macro_control_view.h"
#include "services/alexa_login_panel.h"
#include "services/main_setting_view.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

using namespace mainwindow_test;

namespace {

struct GroupDevice {
    int type;
    uint16_t productId;  // 0: driven through its library, no handle
};
const GroupDevice kGroupDevices[] = {
    {1, 0x3017}, {2, 0x07D1}, {3, 0x8002}, {4, 0x9005}, {6, 0}, {13, 0}, {8, 0x5007}, {17, 0x8020}, {19, 0x8025},
    {20, 0x5008},
};

// Grabs the window's modal dialog once it is up, then closes it.
void grab_dialog_then_close(const QString &file)
{
    QTimer::singleShot(800, [file] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialog->grab().save(file);
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
        }
    });
}

TEST_F(QuelmarTest, ScreenshotsOfEverySubPage)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KV_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    // The program's own pictures and style sheet lie beside the test.
    appDir = QCoreApplication::applicationDirPath() + "/";
    quelmar_services s = services();
    s.lighting_page = nullptr;
    s.sync_page = nullptr;
    s.firmware_report_wait_ms = 50;
    Quelmar &w = start(std::move(s));
    spin(500);
    // No device: the settings page, and the gear again.
    emit w.title_bar()->main_control_box_btn();
    spin(200);
    w.grab().save(dir + "/settings_no_device.png");
    if (auto *login = w.settings_page()->alexaPanel()->loginButton()) {
        login->click();
        spin(300);
        w.grab().save(dir + "/settings_login_empty.png");
    }
    emit w.title_bar()->main_control_box_btn();
    spin(200);
    w.grab().save(dir + "/settings_gear_again.png");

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
    // The old stand's firmware without its updater: no update page.
    w.effect_usb_fw_version_function(3, 101);
    spin(300);
    w.grab().save(dir + "/stand_101_without_updater.png");
    for (const GroupDevice &d : kGroupDevices) {
        w.top_menu()->show_device_type(d.type);
        w.main_device_select_device_view_check_function(d.type);
        spin(300);
        const QString group = kv_catalogue::menu_group_name(kv_catalogue::menu_group(d.type)).replace(' ', '_');
        w.grab().save(QStringLiteral("%1/%2_type%3_device.png").arg(dir, group).arg(d.type));
        for (int id = 1; id <= main_menu::kPageCount; ++id) {
            QPushButton *button = w.top_menu()->page_button(id);
            if (button->isHidden())
                continue;
            button->click();
            spin(300);
            w.grab().save(QStringLiteral("%1/%2_type%3_page%4.png").arg(dir, group).arg(d.type).arg(id));
        }
    }
    // The profile column's dialogs, from the SYNC page.
    w.top_menu()->show_device_type(1);
    w.main_device_select_device_view_check_function(1);
    w.main_menu_quel_change_view(4);
    spin(300);
    w.grab().save(dir + "/sync_with_column.png");
    grab_dialog_then_close(dir + "/profile_export_dialog.png");
    w.profile_column()->left_profile_export_function();
    spin(200);
    grab_dialog_then_close(dir + "/profile_import_dialog.png");
    w.profile_column()->left_profile_inport_function();
    spin(200);
    // The macro page's dialog beside them.
    w.main_menu_quel_change_view(main_menu::kMacros);
    spin(200);
    for (QPushButton *button : w.macro_page()->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("EXPORT")) {
            grab_dialog_then_close(dir + "/macro_export_dialog.png");
            button->released();
        }
    spin(200);
    emit w.title_bar()->main_control_box_btn();
    spin(200);
    w.grab().save(dir + "/settings.png");
    emit w.title_bar()->main_control_box_btn();
    spin(200);
    w.grab().save(dir + "/settings_gear_again_device.png");
}

} // namespace
