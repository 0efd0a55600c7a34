// The firmware-update page in the window: the devices' firmware reports flag
// its rows and show it in place of the other pages; a mouse's update goes
// through the lighting page and its progress and start answer come back. And
// the SYNC page in the window: a row switched on reaches the window.
#include "quelmar_fixture.h"

#include "app/main_menu.h"
#include "app/sync_page_adapter.h"
#include "services/kv_sync_view.h"
#include "services/main_fw_updata_list_view.h"
#include "services/main_fw_updata_view.h"
#include "services/main_fw_update_show_view.h"
#include "services/main_sync_view.h"

#include "tests/support/hidfake/fake_hid_transport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace mainwindow_test;

namespace {

QStringList rows_of(const main_fw_updata_view *page)
{
    QStringList out;
    for (const main_fw_updata_list_view *row : page->rows())
        out << QString::number(row->device_type());
    return out;
}

} // namespace

TEST_F(QuelmarTest, AnOldStandFlagsItsRowAndTheFirmwarePageShowsOnceAllReported)
{
    install_updater("KVR Hendset Stand Firmware Update");
    Quelmar &w = start();
    main_fw_updata_view *page = w.firmware()->page();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->geometry(), QRect(0, 140, 1200, 680));
    EXPECT_FALSE(page->isVisible());

    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    w.devices()->return_usb_dev_handle_function(3, transport.openFor(0x8002));
    w.firmware()->effect_usb_fw_version_function(3, 101);
    EXPECT_EQ(rows_of(page), QStringList{"3"});
    EXPECT_FALSE(page->isVisible());  // the keyboard has not reported yet
    w.firmware()->effect_usb_fw_version_function(1, 5);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(w.top_menu()->isVisible());
    EXPECT_FALSE(light->widget()->isVisible());
    EXPECT_TRUE(page->prompt()->isVisible());
    QWidget *top = w.childAt(600, 400);  // raised above the other pages
    EXPECT_TRUE(top == page || page->isAncestorOf(top));
}

// Without its updater a flagged device has no update to offer: the page stays
// hidden and the other devices' pages come up as if no update were asked for.
TEST_F(QuelmarTest, AFlaggedDeviceWithoutItsUpdaterOffersNoUpdate)
{
    const struct { const char *file; bool executable; } rows[] = {
        {nullptr, false},                                        // no "fw" folder at all
        {"Calder Headset Stand Firmware Update", true},          // another device's updater
        {"KVR Hendset Stand Firmware Update", false},            // there, but not a program
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file ? row.file : "none");
        QDir(appDir + "fw").removeRecursively();
        if (row.file)
            install_updater(row.file, row.executable);
        Quelmar &w = start();
        main_fw_updata_view *page = w.firmware()->page();
        w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
        w.devices()->return_usb_dev_handle_function(3, transport.openFor(0x8002));
        w.firmware()->effect_usb_fw_version_function(3, 101);
        w.firmware()->effect_usb_fw_version_function(1, 5);
        EXPECT_TRUE(rows_of(page).isEmpty());
        EXPECT_FALSE(page->isVisible());
        EXPECT_TRUE(w.devices()->is_device_page_shown());
        EXPECT_TRUE(w.top_menu()->isVisible());
        window.reset();
    }
}

// The wireless mouse reports its firmware with the two checks' answers; its
// row is made and INSTALL pressed. Null when the row is missing.
class WirelessUpdateTest : public QuelmarTest
{
protected:
    main_fw_updata_view *install_wireless_mouse_update()
    {
        Quelmar &w = start();
        main_fw_updata_view *page = w.firmware()->page();
        light->wirelessUpdate = light_wireless_checks.first;
        light->wirelessReceiverUpdate = light_wireless_checks.second;
        w.devices()->return_usb_dev_handle_function(14, nullptr);
        w.firmware()->effect_usb_fw_version_function(14, 0);
        if (rows_of(page) != QStringList{"14"})
            return nullptr;
        light->take();
        page->prompt()->install_button()->click();
        return page;
    }
    std::pair<int, int> light_wireless_checks;  // the mouse's and the receiver's
};

TEST_F(WirelessUpdateTest, AMouseUpdateRunsThroughTheLightingPageAndReportsBack)
{
    light_wireless_checks = {1, 0};
    main_fw_updata_view *page = install_wireless_mouse_update();
    ASSERT_TRUE(page);
    EXPECT_EQ(light->take().filter("mouse_start_fw_update"), QStringList{"mouse_start_fw_update(14)"});

    emit light->return_SetFirmwareUpdateCallBack_light(14, 35);
    EXPECT_EQ(page->rows()[0]->progress(), 35);
    emit light->return_SetFirmwareUpdateCallBack_light(6, 90);  // no row of that mouse
    EXPECT_EQ(page->rows()[0]->progress(), 35);
    emit light->return_StartFirmwareUpdate_light(14, 0);
    EXPECT_TRUE(page->rows()[0]->is_failed());
    ASSERT_TRUE(page->message_box());
    EXPECT_EQ(page->message_box()->text(),
              QStringLiteral("Firmware update failed: Calder Mouse Wireless Firmware Update"));
}

TEST_F(WirelessUpdateTest, OnlyTheReceiversCheckAsksForTheCableFirst)
{
    light_wireless_checks = {0, 1};
    main_fw_updata_view *page = install_wireless_mouse_update();
    ASSERT_TRUE(page);
    EXPECT_TRUE(light->take().filter("mouse_start_fw_update").isEmpty());
    ASSERT_TRUE(page->message_box());
    EXPECT_EQ(page->message_box()->text(), QStringLiteral("Please connect the USB cable to update mouse."));
}

TEST_F(QuelmarTest, TheFirmwarePagesLaterEndsTheProgram)
{
    Quelmar &w = start();
    main_fw_updata_view *page = w.firmware()->page();
    EXPECT_EQ(run_until_the_program_ends(page, [page] { page->main_fw_update_later(); }), 0);
}

TEST_F(QuelmarTest, SyncOnOfARowReachesTheWindow)
{
    kv::test::FakeHidTransport hid;
    kv::test::ScopedHidTransport scoped{hid};
    hid.addDevice(0x9005);  // the series mouse pad: sync id 10
    quelmar_services s = services();
    s.sync_page = nullptr;  // the program's own SYNC page
    Quelmar &w = start(std::move(s));
    auto *adapter = qobject_cast<sync_page_adapter *>(w.remote()->sync_page());
    ASSERT_TRUE(adapter);
    ASSERT_EQ(adapter->page()->rows().size(), 1);
    QSignalSpy notices(w.remote(), &remote_controller::Halvion_close_device);
    light->take();
    adapter->page()->rows()[0]->on_button()->click();
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(light->take().filter("SYNC_"), (QStringList{"SYNC_Close_device(5)", "SYNC_Open_device(5)"}));

    // A fan controller arriving makes the page scan again.
    hid.addDevice(0x1FA5);
    hotplug.arrive(device_paths(0x1FA5, {{0, 3, 1}}));
    ASSERT_TRUE(wait_until([&] { return adapter->page()->rows().size() == 2; }));
}
