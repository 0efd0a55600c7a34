// Pictures of the main window for a person to look at: the settings page
// without a device; then, with the program's own lighting page and a device of
// each top-menu group handed over (both mice, both desks, both headsets),
// every sub-page button is pressed and the window is grabbed to
// $KV_SCREENSHOT_DIR/<group>_type<type>_page<page>.png, then the profile
// column's Save As and Open dialogs beside the macro page's; and, with every
// device handed over on the recording transport and the program's style sheet
// and pictures, each device's LIGHTING page to
// $KV_SCREENSHOT_DIR/lighting_<type>.png, the Tarsis keyboard's again after
// the others; and after a first start on a full disk, the notice at the
// window's foot over a few pages. Without that variable they are skipped
// (the notice's place on every page is checked without it).
#include "quelmar_fixture.h"

#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/unsaved_notice.h"
#include "core/device_catalogue.h"
#include "core/regular_file.h"
#include "keys/assign/macro_control_view.h"
#include "platform/usb_transport.h"
#include "services/alexa_login_panel.h"
#include "services/main_setting_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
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
const GroupDevice kEveryDevice[] = {
    {1, 0x3017},  {5, 0x3023},  {12, 0x3033}, {2, 0x07D1}, {19, 0x8025}, {3, 0x8002},
    {16, 0x8022}, {4, 0x9005},  {7, 0x9007},  {9, 0x9009}, {18, 0x9011}, {17, 0x8020},
    {6, 0},       {13, 0},      {14, 0},      {8, 0x5007}, {20, 0x5008},
};

// Hands the devices to the window, each on the recording transport unless its
// library drives it, and lets their arrival settle.
template <std::size_t N>
void hand_over(Quelmar &w, kv::test::FakeUsbTransport &transport, const GroupDevice (&devices)[N])
{
    for (const GroupDevice &d : devices) {
        libusb_device_handle *handle = nullptr;
        if (d.productId) {
            transport.addDevice(d.productId);
            handle = transport.openFor(d.productId);
        }
        w.devices()->return_usb_dev_handle_function(d.type, handle);
    }
    spin(1500);
}

// The program's folder as the build lays it out: style sheet, picture file, pictures.
void lay_out_program_folder(const QString &appDir)
{
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QFile::copy(bin + "quel_qss.qss", appDir + "quel_qss.qss");
    QFile::copy(bin + "quelmar.rcc", appDir + "quelmar.rcc");
    QFile::link(bin + "Image", appDir + "Image");
}

// The folder the pictures go to, made; "" when KV_SCREENSHOT_DIR is not set.
QString screenshot_dir()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KV_SCREENSHOT_DIR"));
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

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
    const QString dir = screenshot_dir();
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    lay_out_program_folder(appDir);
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

    hand_over(w, transport, kGroupDevices);
    w.grab().save(dir + "/start.png");
    // The old stand's firmware without its updater: no update page.
    w.firmware()->effect_usb_fw_version_function(3, 101);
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
            // The key page's assignment sub-pages, one per kind.
            for (QComboBox *kinds : w.findChildren<QComboBox *>()) {
                if (!kinds->isVisible() || kinds->findText(QStringLiteral("Single Key")) < 0)
                    continue;
                for (int k = 1; k < kinds->count(); ++k) {
                    kinds->setCurrentIndex(k);
                    spin(150);
                    w.grab().save(QStringLiteral("%1/%2_type%3_page%4_assign%5.png").arg(dir, group).arg(d.type).arg(id).arg(k));
                }
                kinds->setCurrentIndex(0);
            }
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
    for (QPushButton *button : w.keys()->macro_page()->findChildren<QPushButton *>())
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

TEST_F(QuelmarTest, ScreenshotsOfEveryLightingPage)
{
    const QString dir = screenshot_dir();
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    lay_out_program_folder(appDir);
    kv::setUsbTransport(&transport);
    quelmar_services s = services();
    s.lighting_page = nullptr;
    s.firmware_report_wait_ms = 50;
    Quelmar &w = start(std::move(s));
    w.show();
    hand_over(w, transport, kEveryDevice);
    const auto shoot = [&](int type, int pageId, const QString &name) {
        w.top_menu()->show_device_type(type);
        spin(200);
        w.top_menu()->page_button(pageId)->click();
        spin(800);
        w.grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
    };
    for (const GroupDevice &d : kEveryDevice)
        shoot(d.type, main_menu::kLighting, QStringLiteral("lighting_%1").arg(d.type));
    // A keyboard shown again after the others.
    shoot(1, main_menu::kLighting, QStringLiteral("lighting_1_again"));
    // The wired mice's pictures on their other pages.
    for (int type : {6, 13}) {
        shoot(type, main_menu::kCustomize, QStringLiteral("customize_%1").arg(type));
        shoot(type, main_menu::kPerformance, QStringLiteral("performance_%1").arg(type));
    }
    window.reset();
    kv::setUsbTransport(nullptr);
}

// After a first start on a full disk the notice at the window's foot is whole
// on every page of a device of each top-menu group: no page covers any of it,
// and its text keeps to its place.
TEST_F(QuelmarTest, FullDiskNoticeIsWholeOnEveryPage)
{
    kv_files::set_full_folder_for_tests(root + QLatin1Char('/'));
    quelmar_services s = services();
    s.lighting_page = nullptr;
    s.sync_page = nullptr;
    s.firmware_report_wait_ms = 50;
    Quelmar &w = start(std::move(s));
    kv_files::set_full_folder_for_tests(QString());
    w.show();
    auto *notice = w.findChild<QLabel *>(QLatin1String(UnsavedNotice::kObjectName));
    ASSERT_NE(notice, nullptr);
    hand_over(w, transport, kGroupDevices);
    const auto expect_whole = [&](const QString &where) {
        ASSERT_TRUE(notice->isVisible()) << where.toStdString();
        EXPECT_LE(notice->heightForWidth(notice->width()), notice->height()) << where.toStdString();
        const QRect place = notice->geometry();
        for (int x = place.left(); x <= place.right(); x += 20) {
            for (int y = place.top(); y <= place.bottom(); y += 4) {
                QWidget *top = w.childAt(x, y);
                ASSERT_TRUE(top == notice) << where.toStdString() << " at " << x << "," << y << ": "
                                           << (top ? top->metaObject()->className() : "nothing") << " "
                                           << (top ? top->objectName().toStdString() : "");
            }
        }
    };
    expect_whole(QStringLiteral("no device"));
    for (const GroupDevice &d : kGroupDevices) {
        w.top_menu()->show_device_type(d.type);
        w.main_device_select_device_view_check_function(d.type);
        spin(100);
        for (int id = 1; id <= main_menu::kPageCount; ++id) {
            QPushButton *button = w.top_menu()->page_button(id);
            if (button->isHidden())
                continue;
            button->click();
            spin(100);
            expect_whole(QStringLiteral("type %1 page %2").arg(d.type).arg(id));
        }
    }
    emit w.title_bar()->main_control_box_btn();
    spin(100);
    expect_whole(QStringLiteral("settings"));
}

// After a first start on a full disk: the notice at the window's foot on the
// keyboard's CUSTOMIZE and LIGHTING pages, on the mouse's and the desk's
// pages and on the settings page.
TEST_F(QuelmarTest, ScreenshotsAfterAFullFirstStart)
{
    const QString dir = screenshot_dir();
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    lay_out_program_folder(appDir);
    kv::setUsbTransport(&transport);
    kv_files::set_full_folder_for_tests(root + QLatin1Char('/'));
    quelmar_services s = services();
    s.lighting_page = nullptr;
    s.firmware_report_wait_ms = 50;
    Quelmar &w = start(std::move(s));
    w.show();
    const GroupDevice devices[] = {{1, 0x3017}, {13, 0}, {19, 0x8025}};
    hand_over(w, transport, devices);
    const auto shoot = [&](int type, int pageId, const QString &name) {
        w.top_menu()->show_device_type(type);
        w.main_device_select_device_view_check_function(type);
        spin(200);
        w.top_menu()->page_button(pageId)->click();
        spin(800);
        w.grab().save(QStringLiteral("%1/full_disk_%2.png").arg(dir, name));
    };
    shoot(1, main_menu::kCustomize, QStringLiteral("customize_1"));
    shoot(1, main_menu::kLighting, QStringLiteral("lighting_1"));
    shoot(13, main_menu::kPerformance, QStringLiteral("performance_13"));
    shoot(13, main_menu::kLighting, QStringLiteral("lighting_13"));
    shoot(19, main_menu::kLighting, QStringLiteral("lighting_19"));
    emit w.title_bar()->main_control_box_btn();
    spin(300);
    w.grab().save(dir + "/full_disk_settings.png");
    kv_files::set_full_folder_for_tests(QString());
    window.reset();
    kv::setUsbTransport(nullptr);
}

} // namespace
