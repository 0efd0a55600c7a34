// Construction, page selection, device hand-over and shutdown of the
// lighting page.
#include "hub_fakes.h"

#include "lighting/pages/get_hwinfo.h"

#include "fake_hid_transport.h"
#include "fake_usb_transport.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <iterator>
#include <vector>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

using ViewTest = HubTest;

// The current type is 1 here, so its page must exist as soon as the hub does, while the other
// paged types stay null until they are selected. The page is made hidden: its geometry is set, but
// nothing shows it before a selection.
TEST_F(ViewTest, ConstructionCreatesTheCurrentPageAndEveryCommandObjectInOrder)
{
    make();
    // Only the current type's page.
    EXPECT_NE(page(1), nullptr);
    for (int t : types::kPaged) {
        if (t != 1) {
            EXPECT_EQ(page(t), nullptr) << t;
        }
    }
    EXPECT_EQ(hub->geometry(), QRect(0, 0, 960, 620));
    EXPECT_EQ(page(1)->geometry(), QRect(0, 0, 940, 655));
    EXPECT_FALSE(page(1)->isVisibleTo(hub.get()));

    // Command objects in creation order, each on the thread its traits row names.
    QStringList starts;
    // The log also holds page and other command calls. Keeping just the start lines lets the list
    // be compared whole, so a missing, extra or reordered command object fails the test.
    for (const QString &line : log.lines) {
        if (line.contains(QLatin1String("start(")))
            starts << line;
    }
    QStringList expected;
    for (const CmdModelRow &row : cmd_model_rows()) {
        // The traits table is indexed by the type number, so a row of type t takes its thread text
        // from entry t.
        const bool own = kv_catalogue::kDeviceTraits[std::size_t(row.type)].thread == kv_catalogue::CmdThread::Own;
        expected << QStringLiteral("cmd%1:start(%2)").arg(row.type).arg(own ? "own thread" : "gui thread");
    }
    EXPECT_EQ(starts, expected);
    // The expected list is built from tables, so this line pins one entry by hand. If the traits
    // row of type 0 changed, the table-built list could change along with the hub and still match.
    EXPECT_EQ(starts.value(0), QStringLiteral("cmd0:start(own thread)"));
    EXPECT_EQ(starts.size(), int(cmd_model_rows().size()));

    // The trace names the last construction step that began.
    QSettings trace(path("system/z7_log.ini"), QSettings::IniFormat);
    EXPECT_EQ(trace.value("Setting/log_init_class").toString(), "init_light_cmd");
}

TEST_F(ViewTest, WirelessMousePageIsMadeOnlyWhenSelected)
{
    // Both the start type and the current type are set before make(), because the hub decides
    // during construction whether to create a page. Type 14 being current is not enough; its page
    // waits for select_effect_view.
    startType = 14;
    setCurrent(14);
    make();
    EXPECT_EQ(page(14), nullptr);
    hub->select_effect_view(14);
    EXPECT_NE(page(14), nullptr);
}

TEST_F(ViewTest, HandOverTableGivesHandleNullOrNothingAndReportsVersionZero)
{
    make();
    // The address is made up, so nothing on this path may dereference or close it. It only lets
    // the log tell a passed handle from a null one.
    auto *fakeHandle = reinterpret_cast<libusb_device_handle *>(0x1234);
    struct Row {
        int type;
        const char *call;  // expected call, "" for none
        bool versionZero;
    };
    // What each model row says: its handle, null for a model its library
    // finds, nothing for a type handed over as another.
    std::vector<Row> rows;
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        const char *call = model.handOver == HandOver::Handle    ? "set_usb_dev_handle(handle)"
                           : model.handOver == HandOver::Library ? "set_usb_dev_handle(null)"
                                                                 : "";
        // A zero version is expected only where both conditions hold: the model takes part in the
        // hand-over and its row says it emits no version. A type with hand-over None reports
        // nothing, whatever its version flag says.
        rows.push_back({model.type, call, model.handOver != HandOver::None && model.emitsNoVersion()});
    }
    for (const Row &row : rows) {
        // The log is cleared and the spy made anew for each row, so the counts below belong to one
        // hand-over alone.
        log.clear();
        QSignalSpy version(hub.get(), &light_control_view::effect_usb_fw_version);
        hub->usb_dev_handle(row.type, fakeHandle);
        EXPECT_EQ(log.lines, QString(row.call).isEmpty() ? QStringList{}
                                                           : QStringList{QStringLiteral("cmd%1:%2").arg(row.type).arg(
                                                                 row.call)})
            << row.type;
        // This must stop the test on a mismatch, since at(0) on an empty spy would read past its
        // end.
        ASSERT_EQ(version.count(), row.versionZero ? 1 : 0) << row.type;
        if (row.versionZero) {
            EXPECT_EQ(version.at(0), (QVariantList{row.type, 0})) << row.type;
        }
    }
    log.clear();
    // Types beyond both ends of the range must be turned away without reaching a command object.
    hub->usb_dev_handle(99, fakeHandle);
    hub->usb_dev_handle(-1, fakeHandle);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(ViewTest, FirmwareVersionReportsReachTheMainWindowOnlyFromReportingModels)
{
    make();
    QSignalSpy version(hub.get(), &light_control_view::effect_usb_fw_version);
    QList<int> reporting;
    for (const CmdModelRow &row : cmd_model_rows()) {
        // The version is derived from the type, so a report forwarded with the wrong type shows
        // up: type 1 sends 101, type 12 would send 112.
        emit ports[row.type]->cmd_usb_fw_version(row.type, 100 + row.type);
        if (row.has(CmdFlag::ReportsFwVersion))
            reporting << row.type;
    }
    QList<int> types;
    for (const QVariantList &args : version) {
        types << args.at(0).toInt();
        EXPECT_EQ(args.at(1).toInt(), 100 + args.at(0).toInt());
    }
    EXPECT_EQ(types, reporting);
    // These two checks keep the comparison above from passing on trivial data. At least type 1
    // reports, and at least one model does not, so both forwarding and holding back are exercised.
    EXPECT_TRUE(reporting.contains(1));
    EXPECT_LT(reporting.size(), int(cmd_model_rows().size()));
}

TEST_F(ViewTest, KeyAndMacroReportsOfTheKeyboardsReachTheMainWindow)
{
    make();
    QSignalSpy keys(hub.get(), &light_control_view::light_cmd_trs_key_flag);
    QSignalSpy macros(hub.get(), &light_control_view::light_cmd_trs_macro_array);
    // Every command object reports; the keyboards' reports go on.
    QList<int> keyboards;
    for (const CmdModelRow &row : cmd_model_rows()) {
        const int t = row.type;
        // Each report carries values made from its own type: type 12 sends flag 52 and 64 bytes of
        // value 12. A mix-up between two keyboards would therefore change the payload.
        emit ports[t]->return_key_flag(t, 40 + t);
        emit ports[t]->light_trs_return_macro_array(t, QByteArray(64, char(t)));
        if (types::kSyncMasters.has(t))
            keyboards << t;
    }
    ASSERT_TRUE(keyboards.contains(1) && keyboards.contains(12));
    ASSERT_EQ(keys.count(), keyboards.size());
    ASSERT_EQ(macros.count(), keyboards.size());
    for (int i = 0; i < keyboards.size(); ++i) {
        EXPECT_EQ(keys.at(i), (QVariantList{keyboards[i], 40 + keyboards[i]}));
        EXPECT_EQ(macros.at(i).at(1).toByteArray(), QByteArray(64, char(keyboards[i])));
    }
}

TEST_F(ViewTest, SwapHolds99DeletesOldPageCreatesNewOneAndRestoresTheEffect)
{
    make();
    // The effect is stored for type 5 while type 1 is still shown, so the swap has something to
    // restore. The file written next supplies its settings, which the checks below expect back as
    // speed 2, bir 3 and pattern 4.
    hub->session().set_light_control_view_mode(5, 3);
    put(lightFile(5), section("Setting", 3, 1, 0, 10, 20, 30, 2, 3, 4, 1));
    QPointer<light_effect_page> oldPage = page(1);
    log.clear();

    hub->select_effect_view(5);

    const QStringList pages = log.of("page");
    ASSERT_GE(pages.size(), 3);
    // The old page closes while the current type reads 99, so code that looks up the current type
    // in that moment finds neither the old page nor the new one. Type 5 is current by the time its
    // page is created.
    EXPECT_EQ(pages.at(0), "1:closed(current=99)");
    EXPECT_EQ(pages.at(1), "5:created(current=5)");
    EXPECT_TRUE(pageLog(5).contains("set_effect_control_count(3)"));
    // The first load selects pattern entry 0, the restore tells the page the
    // stored effect and the wave panel's values.
    EXPECT_TRUE(pageLog(5).contains("key_r_base_layer_combo_function(0)"));
    EXPECT_TRUE(pageLog(5).contains("wave_view(1,3,2)"));
    EXPECT_EQ(hub->session().effect_settings(5, 3).speed, 2);
    EXPECT_EQ(hub->session().effect_settings(5, 3).bir, 3);
    EXPECT_EQ(hub->session().effect_settings(5, 3).pattern, 4);
    EXPECT_TRUE(page(5)->isVisibleTo(hub.get()));
    // Without apply nothing runs on the device.
    EXPECT_TRUE(cmd(5).isEmpty());

    // The hub drops its entry for type 1 at once, but the object lives on until the deferred
    // delete is handled. The QPointer turns null at that point, which shows the real moment of
    // destruction.
    EXPECT_TRUE(oldPage);  // deleted later by the event loop
    EXPECT_EQ(hub->effect_view(1), nullptr);
    // Naming the DeferredDelete event handles pending deletions right here, for all receivers,
    // without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(oldPage);
    EXPECT_TRUE(pageLog(1).contains("deleted"));
}

TEST_F(ViewTest, SelectingTheSameTypeAgainMakesAFreshPage)
{
    make();
    // A QPointer is needed because the new page could be allocated at the old address. Comparing
    // raw pointers would not prove that the first page was destroyed.
    QPointer<light_effect_page> first = page(1);
    hub->session().set_light_control_view_mode(1, 13);
    hub->select_effect_view(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_NE(page(1), nullptr);
    EXPECT_TRUE(pageLog(1).contains("set_effect_control_count(13)"));
}

TEST_F(ViewTest, SelectingATypeWithoutPageDeletesTheOldOneAndStillRuns)
{
    make();
    QPointer<light_effect_page> first = page(1);
    hub->select_effect_view(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(session.shown_type(), 10);
    // The scan covers every type from 0 to 20, so neither the old page nor one made under a wrong
    // number can remain.
    for (int t = 0; t <= 20; ++t)
        EXPECT_EQ(hub->effect_view(t), nullptr) << t;
}

TEST_F(ViewTest, CharacterEditionSkinsReachTheNewPage)
{
    make();
    // The flag is set before the selection because it is the newly made page that has to receive
    // it. Selecting type 1 again makes a fresh page and so delivers it.
    hub->light_control_set_sorra_keyboard_mode_flag(true);
    hub->select_effect_view(1);
    EXPECT_TRUE(pageLog(1).contains("effect_set_sorra_flag(1)"));
    log.clear();
    hub->select_effect_view(6);
    EXPECT_FALSE(pageLog(6).contains("effect_set_sorra_flag(1)"));
    // Types 5 and 6 keep the choice the page makes itself; only the restore
    // of the mouse's stored lighting selects an effect.
    EXPECT_EQ(pageLog(6).filter("set_effect_control_count").size(), 1);
}

TEST_F(ViewTest, ApplyOnTheOldTypeAfterASwapNeverTouchesItsPage)
{
    make();
    hub->session().set_light_control_view_mode(1, 0);
    hub->select_effect_view(5);
    // Before and after the event loop deleted the old page.
    hub->connect_apply_function(1, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Most of this test has no expectation to check: a call through a stale page pointer would
    // typically crash. The last selection then shows that the hub still works.
    for (int id : {0, 1, 2, 3, 6, 13, 14, 15, 19})
        hub->socke_change_mode(1, id);
    hub->session().set_customized_keyboard_view();
    hub->relay().light_effect_view_change_color_init(1, 2, 3);
    // A page deleted behind the hub's back is skipped as well.
    delete page(5);
    hub->socke_change_mode(5, 0);
    hub->select_effect_view(12);
    EXPECT_NE(page(12), nullptr);
}

TEST_F(ViewTest, PictureReportsRepaintOnlyTheCurrentTypeWhileEffectsPaint)
{
    make();
    // Each entry is a key index followed by three colour values, so this frame paints keys 6 and
    // 7, and key 7 with 1, 2, 3 is the last one seen.
    const kv::effects::PictureFrame two{{{6, 9, 9, 9}, {7, 1, 2, 3}}};
    emit ports[1]->sand_to_keyboard_view_colors(two);
    EXPECT_EQ(page(1)->singlePaints, 2);
    EXPECT_EQ(page(1)->lastSingle, (std::array<int, 4>{7, 1, 2, 3}));
    // Neither of the next two frames may paint: type 12 is not current, and the later frame of
    // type 1 arrives with the applied flag off. The count staying at 2 covers both.
    emit ports[12]->sand_to_keyboard_view_colors(two);
    hub->relay().effect_applied_flag = false;
    emit ports[1]->sand_to_keyboard_view_colors(kv::effects::PictureFrame{{{8, 1, 2, 3}}});
    EXPECT_EQ(page(1)->singlePaints, 2);
}

TEST_F(ViewTest, KeyboardOnlyOperationsIgnoreOtherTypes)
{
    make();
    ports[5]->gameMode = true;
    EXPECT_TRUE(hub->get_Device_Game_Mode(5));
    log.clear();
    EXPECT_FALSE(hub->get_Device_Game_Mode(2));
    hub->send_usb_cmd(2, QByteArray(64, 1));
    hub->send_usb_cmd(12, QByteArray(64, 1));
    hub->send_usb_pause(2, 1000);
    hub->send_usb_pause(5, 1000);
    // Four calls were made and two arrive. Type 2 is refused for both operations, while 12 and 5
    // each get the one meant for them.
    EXPECT_EQ(log.lines, (QStringList{"cmd12:send_usb_cmd(bytes[64])", "cmd5:send_usb_pause(1000)"}));

    log.clear();
    setCurrent(6);
    hub->session().set_keyboard_can_sync();
    hub->set_send_cmd_flag(true);
    EXPECT_TRUE(log.lines.isEmpty());
    setCurrent(12);
    hub->session().set_keyboard_can_sync();
    // Every sync master hears it; only the shown one may sync.
    QStringList canSync;
    for (int t : types::kSyncMasters)
        canSync << QStringLiteral("cmd%1:set_can_sync(%2)").arg(t).arg(t == 12 ? 1 : 0);
    EXPECT_EQ(log.lines, canSync);
    EXPECT_TRUE(canSync.contains("cmd1:set_can_sync(0)"));
    log.clear();
    setCurrent(5);
    hub->set_send_outside_cmd_flag(true);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(ViewTest, SeriesMouseRegionStopOnlyForAChosenRegion)
{
    make();
    log.clear();
    setCurrent(6);
    hub->session().mouse_region = 2;
    hub->set_mouse_region_mode();
    EXPECT_TRUE(cmd(6).isEmpty());
    // With region 2 selected but no mode set for it, the first call sent nothing. Once its mode is
    // 3 the stop goes out, and its argument is the region 2, not the mode.
    hub->session().mouse_region_mode[2] = 3;
    hub->set_mouse_region_mode();
    EXPECT_EQ(cmd(6), QStringList{"timer_stop_by_mode(2)"});
}

TEST_F(ViewTest, ShutdownStopsEveryCommandObjectOnce)
{
    make();
    log.clear();
    hub->shutdown();
    hub->shutdown();
    // Once per command object the page made: one per created model row.
    const int made = int(cmd_model_rows().size());
    EXPECT_EQ(log.lines.filter("shutdown()").size(), made);
    // Destroying the hub after an explicit shutdown must not stop the objects a second time, so
    // the count is taken again afterwards.
    hub.reset();
    EXPECT_EQ(log.lines.filter("shutdown()").size(), made);
    // The total alone would miss one object stopped twice while another was skipped, so each type
    // is counted by itself.
    for (const CmdModelRow &row : cmd_model_rows())
        EXPECT_EQ(log.lines.filter(QStringLiteral("cmd%1:shutdown()").arg(row.type)).size(), 1) << row.type;
}

TEST_F(ViewTest, TemperatureReadingsReachTheProcessWideValue)
{
    temperature->value = 63;
    light_control_view_deps deps(session);
    deps.temperature = temperature;
    deps.temperaturePeriodMs = 5;
    // The factory returns null for every type, so the hub has to get through construction, polling
    // and shutdown without command objects.
    deps.commands = [](int) { return std::unique_ptr<light_cmd_port>(); };
    deps.wirra = wirra;
    // The value is shared by the whole process, so it is reset first. A 63 left by something
    // earlier would end the wait at once.
    cpu_temperature = 0;
    hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    // The wait keeps events running and gives up after 200 rounds of 5 ms, about one second.
    for (int i = 0; i < 200 && cpu_temperature.load() != 63; ++i)
        QTest::qWait(5);
    EXPECT_EQ(cpu_temperature.load(), 63);
    hub->shutdown();
}

TEST_F(ViewTest, FanForwarderRunsOnItsOwnThreadAndEndsThereAtShutdown)
{
    kv::test::FakeHidTransport hid;
    kv::test::FakeUsbTransport usb;
    kv::AbsentVantyxLibrary vantyx;
    QPointer<WirraPlusRGB_Lib> forwarder;
    QThread *forwarderThread = nullptr;
    wirra = [&](light_control_view &) {
        auto lib = std::make_unique<WirraPlusRGB_Lib>(hid, usb, vantyx);
        forwarder = lib.get();
        // Connected without a context object, the lambda runs directly in whichever thread
        // destroys the forwarder, and so records that thread.
        QObject::connect(lib.get(), &QObject::destroyed, [&forwarderThread] { forwarderThread = QThread::currentThread(); });
        return lib;
    };
    make();
    ASSERT_TRUE(forwarder);
    EXPECT_EQ(hub->wirra(), forwarder.data());
    EXPECT_NE(forwarder->thread(), QThread::currentThread());
    EXPECT_TRUE(forwarder->thread()->isRunning());
    // The thread is remembered before shutdown because the forwarder cannot be asked afterwards.
    // The pointer is only compared later, not dereferenced.
    QThread *own = forwarder->thread();
    emit hub->return_fullsendCommandCustomSingle(1, 2, 3, 100);
    hub->shutdown();
    EXPECT_FALSE(forwarder);
    EXPECT_EQ(forwarderThread, own);
    EXPECT_EQ(hub->wirra(), nullptr);
}

} // namespace
