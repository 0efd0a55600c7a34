// The SYNC page on the recording HID transport: which rows a scan yields,
// where they sit, and what switching a row does to the flags and the signal.
#include "core/sync_flags.h"
#include "core/sync_switches.h"
#include "core/sync_target_flags.h"
#include "fake_hid_transport.h"
#include "services/kv_sync_view.h"
#include "services/main_sync_view.h"
#include "services/sync_device_table.h"

#include "core/device_models.h"
#include "core/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

// The flags are process-wide, so what one test switches on would still be on in the next. The four
// ids in the loop are reset through flag_of on top of the two clear_all calls. Its result is
// dereferenced unchecked, so add only ids that have a flag.
void clearFlags()
{
    sync_switch::clear_all();
    sync_target::clear_all();
    for (int id : {2, 6, 100, 101})
        sync_flags::flag_of(id)->store(false);
    sync_flags::sync_any_on = false;
}

class SyncPageTest : public ::testing::Test {
protected:
    void SetUp() override { clearFlags(); }
    void TearDown() override { clearFlags(); }

    kv::test::FakeHidTransport hid;
    // Declared after hid and therefore destroyed before it, so the installed transport never
    // outlives the object it refers to.
    kv::test::ScopedHidTransport scoped{hid};
};

// Two different product ids of the fan kind collapse into one row, so the page keeps one row per
// sync id and not one per device found. The scan must also manage with enumeration alone: no
// device is opened.
TEST_F(SyncPageTest, FanFamiliesShareOneRowWithIdZero)
{
    hid.addDevice(0x1FA5);
    hid.addDevice(0x2144);
    main_sync_view page{kv::Session{}};
    ASSERT_EQ(page.rows().size(), 1);
    EXPECT_EQ(page.rows()[0]->sync_id(), 0);
    EXPECT_EQ(page.rows()[0]->device_name(), "HALVION");
    EXPECT_EQ(hid.callsOf(kv::test::FakeHidTransport::Kind::Open).size(), 0);
}

TEST_F(SyncPageTest, RowsFollowTheFixedOrderFourToALine)
{
    // Added out of order: the page orders by kind, not by scan.
    for (uint16_t pid : {0x9005, 0x1016, 0x2199, 0x8002, 0x1017, 0x5003, 0x2329})
        hid.addDevice(pid);
    main_sync_view page{kv::Session{}};
    const QList<int> ids{1, 3, 4, 5, 0, 10, 11};
    const QList<QPoint> places{{33, 0}, {281, 0}, {529, 0}, {777, 0}, {33, 190}, {281, 190}, {529, 190}};
    ASSERT_EQ(page.rows().size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(page.rows()[i]->sync_id(), ids[i]) << i;
        EXPECT_EQ(page.rows()[i]->geometry(), QRect(places[i], QSize(231, 181))) << i;
    }
}

// Vendor and product must both match: the first device has a listed product under a foreign
// vendor, the second an unlisted product under the transport's default vendor.
TEST_F(SyncPageTest, UnknownVendorAndUnknownProductsGiveNoRow)
{
    hid.addDevice(0x9005, 0x1234);
    hid.addDevice(0x4242);
    main_sync_view page{kv::Session{}};
    EXPECT_TRUE(page.rows().isEmpty());
}

TEST_F(SyncPageTest, RefreshRescansAndKeepsTheFlagState)
{
    hid.addDevice(0x1018);
    // Set before the page is built, because the row takes its initial button state from the flag.
    sync_target::isOpenSyncKVRTrsMouse = true;
    main_sync_view page{kv::Session{}};
    ASSERT_EQ(page.rows().size(), 1);
    EXPECT_TRUE(page.rows()[0]->on_button()->isChecked());
    hid.removeDevice(0x1018);
    page.refresh();
    EXPECT_TRUE(page.rows().isEmpty());
}

TEST_F(SyncPageTest, SwitchingEmitsBeforeTheFlagIsSet)
{
    hid.addDevice(0x9005);
    main_sync_view page{kv::Session{}};
    ASSERT_EQ(page.rows().size(), 1);
    kv_sync_view *row = page.rows()[0];

    QList<bool> flagAtEmission;
    // A connection to a lambda without a context object is direct, so the lambda runs inside
    // click() and sees the flag exactly as it is at the moment of emission.
    QObject::connect(&page, &main_sync_view::return_SYNC_device_type, [&](int id) {
        EXPECT_EQ(id, 10);
        flagAtEmission.append(sync_target::isOpenSyncKVRMousePad.load());
    });

    // The row starts switched off, so this click changes nothing and must emit nothing.
    row->off_button()->click();
    EXPECT_TRUE(flagAtEmission.isEmpty());
    EXPECT_FALSE(sync_target::isOpenSyncKVRMousePad);

    row->on_button()->click();
    EXPECT_TRUE(sync_target::isOpenSyncKVRMousePad);
    EXPECT_TRUE(sync_flags::sync_any_on);
    row->off_button()->click();
    EXPECT_FALSE(sync_target::isOpenSyncKVRMousePad);
    EXPECT_FALSE(sync_flags::sync_any_on);
    row->on_button()->click();
    // Two entries for two switch-ons: the clicks on "off" emit nothing, and at each emission the
    // flag was still false although it is true once click() returns.
    EXPECT_EQ(flagAtEmission, (QList<bool>{false, false}));
}

// Kinds 2, 6, 100 and 101 get their own flag set but do not raise sync_any_on. Every pass ends
// with the kind switched off again, so each case starts from a lowered link.
TEST_F(SyncPageTest, FanLinkCountsOnlyForwardedKinds)
{
    main_sync_view page{kv::Session{}};
    struct Case { int id; bool link; };
    for (const Case &c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{5, true}, Case{6, false},
                          Case{14, true}, Case{21, true}, Case{100, false}, Case{101, false}, Case{7, false}}) {
        page.sendSyncEvent_function(c.id, true);
        EXPECT_EQ(sync_flags::sync_any_on.load(), c.link) << c.id;
        // An id may have no flag of its own; then only the link state is checked.
        if (auto *flag = sync_flags::flag_of(c.id)) {
            EXPECT_TRUE(flag->load()) << c.id;
        }
        page.sendSyncEvent_function(c.id, false);
        EXPECT_FALSE(sync_flags::sync_any_on) << c.id;
    }
}

// Seven rows with their pictures from the program's folder, kept in
// KV_SCREENSHOT_DIR when it is set, for a person to look at.
TEST_F(SyncPageTest, SevenRowsWithTheirPictures)
{
    kv::Session session;
    session.set_folders(QCoreApplication::applicationDirPath() + QStringLiteral("/"), QString());
    for (uint16_t pid : {0x9005, 0x1016, 0x2199, 0x8002, 0x1017, 0x5003, 0x2329})
        hid.addDevice(pid);
    sync_target::isOpenSyncKVRMousePad = true;
    main_sync_view page{session};
    page.setStyleSheet(QStringLiteral("main_sync_view{background:black;}"));
    // A plain QWidget subclass paints a style sheet background only with this attribute; the pixel
    // check below relies on the black.
    page.setAttribute(Qt::WA_StyledBackground);
    page.show();
    const QImage image = page.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1100, 606));
    // The picture of the first row is drawn (its frame is not the page's black).
    EXPECT_NE(image.pixelColor(33 + 115, 30 + 2), QColor(Qt::black));
    const QString out = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(image.save(out + QStringLiteral("/sync_page.png")));
    }
}

// A device type whose model row names a sync row is shown in it when its
// product is found, with that row's name and picture, among the page's rows.
TEST_F(SyncPageTest, EachModelWithASyncRowIsShownByItsProduct)
{
    // Counts the models really checked, so that a table without any sync row cannot let the loop
    // pass empty.
    int shown = 0;
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        if (model.sync.syncId == kv_catalogue::kNoSyncRow)
            continue;
        // A fresh transport per model keeps the devices of earlier passes out of the scan, so
        // exactly one row is expected.
        kv::test::FakeHidTransport one;
        kv::test::ScopedHidTransport scopedOne{one};
        one.addDevice(model.scanPids[0]);
        main_sync_view page{kv::Session{}};
        ASSERT_EQ(page.rows().size(), 1) << model.type;
        EXPECT_EQ(page.rows()[0]->sync_id(), model.sync.syncId) << model.type;
        EXPECT_FALSE(page.rows()[0]->device_name().isEmpty()) << model.type;
        EXPECT_FALSE(sync_devices::row_facts(model.sync.syncId).pictureName.isEmpty()) << model.type;
        EXPECT_NE(std::find(std::begin(sync_devices::kRowOrder), std::end(sync_devices::kRowOrder), model.sync.syncId),
                  std::end(sync_devices::kRowOrder))
            << model.type;
        ++shown;
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(sync_devices::sync_id_of_product(0x07D1), 12);
}

TEST(SyncDeviceTable, KindsWithoutAProductNeverGetARow)
{
    // The counter is an int on purpose: a uint16_t would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (int pid = 0; pid <= 0xFFFF; ++pid) {
        const int id = sync_devices::sync_id_of_product(uint16_t(pid));
        EXPECT_TRUE(id != 2 && id != 6 && id != 100 && id != 101) << pid;
    }
    // A kind that no product leads to can still have its facts in the table, while an id without
    // an entry gives an empty name.
    EXPECT_EQ(sync_devices::row_facts(101).name, "T-FORCE RGB DRAM");
    EXPECT_TRUE(sync_devices::row_facts(7).name.isEmpty());
}

} // namespace
