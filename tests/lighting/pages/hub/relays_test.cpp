// The page's relays of device services, sync colours and take-overs, on
// recording command-object ports.
#include "hub_fakes.h"

#include <QSignalSpy>

#include <functional>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

// Runs a hub against recording ports and checks its relaying in both directions. Calls on the
// hub's services or its SYNC functions should appear in the shared log as lines such as
// cmd14:GetBatteryValue(), while signals emitted from a port should come out of the hub, where
// spies catch them. A logged line gives just the length of a list, so the port's stored services,
// effects or last command are read when the values matter. Whole lists are matched, so the log is
// cleared between steps.
class FakeAudio : public kv::AudioLib {
public:
    bool SetVolume(int percent) override
    {
        calls << QStringLiteral("SetVolume(%1)").arg(percent);
        return true;
    }
    std::optional<int> GetVolume() override
    {
        calls << QStringLiteral("GetVolume");
        return 30;
    }
    std::optional<bool> GetMute() override
    {
        calls << QStringLiteral("GetMute");
        return false;
    }
    std::optional<kv::AudioFormat> GetFormat() override
    {
        calls << QStringLiteral("GetFormat");
        return kv::AudioFormat{16, 48000};
    }
    QStringList calls;
};

class RelaysTest : public HubTest {
protected:
    // The recording output is put in place before make(), so the hub is built with it. The log is
    // emptied last, so tests do not see what building the hub recorded.
    void SetUp() override
    {
        HubTest::SetUp();
        // QSignalSpy keeps arguments as QVariant, so the meta-type system has to know this list
        // type before a spy can hand back the headset's data.
        qRegisterMetaType<QVector<int>>();
        audio = fakeAudio;
        make();
        log.clear();
    }
    std::shared_ptr<FakeAudio> fakeAudio = std::make_shared<FakeAudio>();
};

// Profile 2 is sent as 3 to type 14 and unchanged to types 6 and 13. A macro takes two services,
// the macro and then the write. When the current type is no mouse, calls that go by the current
// type are dropped.
TEST_F(RelaysTest, MouseServicesGoToTheCurrentMouseOnly)
{
    // Profiles: the wireless mouse counts from one more.
    for (auto [type, sent] : {std::pair{14, 3}, std::pair{6, 2}, std::pair{13, 2}}) {
        setCurrent(type);
        log.clear();
        hub->services()->mouse_change_profile_function(2);
        EXPECT_EQ(cmd(type), QStringList{QStringLiteral("mouse_change_profile_function(%1)").arg(sent)}) << type;
    }

    // A macro travels as values, then the mouse is written.
    setCurrent(13);
    log.clear();
    const MouseKeyEvents events{{4, 0, 10}, {4, 1, 10}};
    hub->services()->mouse_Macro_function(137, 1, events, 3);
    EXPECT_EQ(cmd(13), (QStringList{"mouse_Macro_function(137,1,3,events[2])", "mouse_WriteMouse_function()"}));
    ASSERT_GE(ports[13]->services.size(), 2);
    // The write is the newest service, so the macro sits before it, at size() - 2; the size check
    // above keeps that index from going negative. The log says events[2], a count, so the events
    // themselves are compared here.
    const auto *macro = std::get_if<svc::MouseMacro>(&ports[13]->services.at(ports[13]->services.size() - 2));
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->events, events);

    // Any other current type: nothing reaches any object.
    setCurrent(1);
    log.clear();
    hub->services()->mouse_Macro_function(137, 1, events, 3);
    hub->services()->mouse_SingleKey_function(1, 2);
    hub->services()->mouse_WriteMouse_function();
    hub->services()->mouse_change_profile_function(2);
    hub->services()->mouse_performanceView_function({1, 2, 3});
    hub->services()->mouse_reset_profile_function(1);
    hub->services()->mouse_start_fw_update(1);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();

    // The update goes by its argument, not by the current type: type 1 is still current, yet 14
    // reaches the wireless mouse, whereas the argument 1 above reached nothing.
    hub->services()->mouse_start_fw_update(14);
    EXPECT_EQ(cmd(14), QStringList{"mouse_start_fw_update()"});
}

// A click on the wireless mouse can run an effect and is also reported to the window. Armed for
// Reactive, the port gets mode_reactive(0,0) and then the key signal goes out; disarmed, the
// signal goes out alone.
TEST_F(RelaysTest, WirelessClickRunsOneReactiveRippleFirstOnlyWhileArmed)
{
    // The signal writes into the same log as the ports, which makes the order of effect and signal
    // checkable; a spy would count it but not show its place.
    QObject::connect(hub->services(), &device_services::light_cmd_CalderMouseW_key_flag, hub.get(),
                     [this](int key) { log.add(QStringLiteral("signal:key(%1)").arg(key)); });
    for (bool armed : {true, false}) {
        log.clear();
        if (armed)
            hub->session().settings_store().arm(14, EffectZone::Main, EffectKind::Reactive);
        else
            hub->session().settings_store().disarm(14, EffectZone::Main);
        emit ports[14]->return_ButtonClickReportCallBack_cmd(140);
        const QStringList expected =
            armed ? QStringList{"cmd14:mode_reactive(0,0)", "signal:key(140)"} : QStringList{"signal:key(140)"};
        EXPECT_EQ(log.lines, expected) << armed;
    }
}

// Each report must come out with the mouse's type in front: type 6 reports 60 and the window sees
// (6, 60). Firmware and DPI values differ from mouse to mouse, so swapped types would show.
TEST_F(RelaysTest, MouseReportsReEmitWithTheirType)
{
    QSignalSpy firmware(hub->services(), &device_services::return_SetFirmwareUpdateCallBack_light);
    QSignalSpy started(hub->services(), &device_services::return_StartFirmwareUpdate_light);
    QSignalSpy dpi(hub->services(), &device_services::return_ProfileDPICallBack_light);
    QSignalSpy keys6(hub->services(), &device_services::light_cmd_mouse_key_flag);
    QSignalSpy keys13(hub->services(), &device_services::light_cmd_moravelmouse_key_flag);
    for (int type : {6, 13, 14}) {
        emit ports[type]->return_SetFirmwareUpdateCallBack_cmd(type * 10);
        emit ports[type]->return_StartFirmwareUpdate_cmd(type == 13 ? 0 : 1);
        emit ports[type]->return_ProfileDPICallBack_cmd(2, type + 1);
    }
    ASSERT_EQ(firmware.size(), 3);
    ASSERT_EQ(started.size(), 3);
    ASSERT_EQ(dpi.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const int type = QList<int>{6, 13, 14}.at(i);
        EXPECT_EQ(firmware.at(i), (QVariantList{type, type * 10}));
        EXPECT_EQ(started.at(i), (QVariantList{type, type == 13 ? 0 : 1}));
        EXPECT_EQ(dpi.at(i), (QVariantList{type, 2, type + 1}));
    }
    // Clicks carry no type; types 6 and 13 have a signal each instead. One click from either mouse
    // must leave both counts at 1, so neither comes out through the other's signal.
    emit ports[6]->return_ButtonClickReportCallBack_cmd(1);
    emit ports[13]->return_ButtonClickReportCallBack_cmd(2);
    EXPECT_EQ(keys6.size(), 1);
    EXPECT_EQ(keys13.size(), 1);
    // Another type's reports are not the mice's.
    emit ports[1]->return_SetFirmwareUpdateCallBack_cmd(5);
    EXPECT_EQ(firmware.size(), 3);
}

// The answers come from what the mice reported last, and are false before the first report. Type
// 13 reports false amid reports of true, which shows that its answer is kept apart from the
// others.
TEST_F(RelaysTest, FirmwareChecksAndLinkAnswerTheMiceLastReports)
{
    EXPECT_FALSE(hub->services()->mouse_CheckMouseFirmwareUpdate());
    EXPECT_FALSE(hub->services()->return_GetWirelessConnected());
    emit ports[6]->CheckMouseFirmwareUpdate_value(true);
    emit ports[13]->CheckMouseFirmwareUpdate_value(false);
    emit ports[14]->CheckMouseFirmwareUpdate_value(true);
    emit ports[14]->CheckMouseFirmwareUpdateW_value(true);
    emit ports[14]->return_WirelessConnectedCallBackCC(true);
    log.clear();
    EXPECT_TRUE(hub->services()->mouse_CheckMouseFirmwareUpdate());
    EXPECT_FALSE(hub->services()->mouse_moravelmouse_CheckMouseFirmwareUpdate());
    EXPECT_TRUE(hub->services()->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate());
    EXPECT_TRUE(hub->services()->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW());
    EXPECT_TRUE(hub->services()->return_GetWirelessConnected());
    // Answered without a call into any object.
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(RelaysTest, HeadsetSettingsReachTheHeadsetAsCopies)
{
    const QVector<int> v{1, 2, 3};
    // Each row pairs a service call with the exact line the headset port must record. Switches are
    // logged as 1 or 0 and lists by length, so v gives [3]. Names can differ on the way:
    // HeadSet_Set_Mic arrives as HeadSet_Set_MicView.
    const struct {
        std::function<void(device_services &)> call;
        const char *sent;
    } rows[] = {
        {[](device_services &h) { h.HeadSet_Set_Enable_Equalizer(true); }, "HeadSet_Set_Enable_Equalizer(1)"},
        {[](device_services &h) { h.HeadSet_Set_Enable_Speakers_71S(false); }, "HeadSet_Set_Enable_Speakers_71S(0)"},
        {[](device_services &h) { h.HeadSet_Set_Enable_Speakers_AB(true); }, "HeadSet_Set_Enable_Speakers_AB(1)"},
        {[](device_services &h) { h.HeadSet_Set_Enable_Speakers_DB(true); }, "HeadSet_Set_Enable_Speakers_DB(1)"},
        {[](device_services &h) { h.HeadSet_Set_Enable_Speakers_SV(true); }, "HeadSet_Set_Enable_Speakers_SV(1)"},
        {[](device_services &h) { h.HeadSet_Set_Enable_Speakers_VC(true); }, "HeadSet_Set_Enable_Speakers_VC(1)"},
        {[](device_services &h) { h.HeadSet_Set_Enable_Speakers_VoC(true); }, "HeadSet_Set_Enable_Speakers_VoC(1)"},
        {[&v](device_services &h) { h.HeadSet_Set_Mic(v); }, "HeadSet_Set_MicView([3])"},
        {[](device_services &h) { h.HeadSet_Set_Mic_HZ(2); }, "HeadSet_Set_Mic_HZ(2)"},
        {[&v](device_services &h) { h.HeadSet_Set_Speakers_71S(v); }, "HeadSet_Set_Speakers_71S([3])"},
        {[&v](device_services &h) { h.HeadSet_Set_Speakers_AB(v); }, "HeadSet_Set_Speakers_AB([3])"},
        {[&v](device_services &h) { h.HeadSet_Set_Speakers_DB(v); }, "HeadSet_Set_Speakers_DB([3])"},
        {[&v](device_services &h) { h.HeadSet_Set_Speakers_SV(v); }, "HeadSet_Set_Speakers_SV([3])"},
        {[](device_services &h) { h.HeadSet_Set_Speakers_VC(55); }, "HeadSet_Set_Speakers_VC(55)"},
        {[&v](device_services &h) { h.HeadSet_Set_Speakers_VC_HZ(v); }, "HeadSet_Set_Speakers_VC_HZ([3])"},
        {[&v](device_services &h) { h.HeadSet_Set_Speakers_VoC(v); }, "HeadSet_Set_Speakers_VoC([3])"},
        {[&v](device_services &h) { h.Headset_set_Equalizer(v); }, "headset_set_Equalizer([3])"},
    };
    for (const auto &row : rows) {
        log.clear();
        row.call(*hub->services());
        EXPECT_EQ(log.lines, QStringList{QStringLiteral("cmd8:") + QLatin1String(row.sent)}) << row.sent;
        ASSERT_FALSE(ports[8]->services.isEmpty());
        // Rows that send a switch or a single number store another kind of service, so get_if
        // returns null and they are passed over. For list rows this compares the content, which
        // the length cannot do: {3, 2, 1} would also log as [3].
        if (const auto *values = std::get_if<svc::HeadsetValues>(&ports[8]->services.last())) {
            EXPECT_EQ(values->values, v) << row.sent;
        }
    }
}

// These calls end at the audio output and no port sees them. Of the three settings the volume
// alone makes an audio call; the enable switch and the list add none. The full read asks for
// volume, mute and format, in that order.
TEST_F(RelaysTest, SecondSeriesHeadsetUsesTheDefaultOutput)
{
    QSignalSpy anything(hub->services(), &device_services::Read_KeyCode);
    hub->services()->CalderHeadSet_Set_Speakers_VC(40);
    hub->services()->CalderHeadSet_Set_Enable_Speakers_VC(true);
    hub->services()->CalderHeadSet_Set_Speakers_VC_HZ({1, 2});
    EXPECT_EQ(fakeAudio->calls, QStringList{"SetVolume(40)"});
    fakeAudio->calls.clear();
    hub->services()->Return_CalderV8_ALL_Data_Function();
    EXPECT_EQ(fakeAudio->calls, (QStringList{"GetVolume", "GetMute", "GetFormat"}));
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(anything.isEmpty());
}

// Battery and sleep requests go to type 14, the desk's to type 19. Names can change on the way:
// Set_Sleep_Mode is logged as SetSleepMode and SetCalderDeskControlValue as setCalderDeskValue.
// The ports' reports then come back through the matching signals.
TEST_F(RelaysTest, BatterySleepAndDeskCallsAndReports)
{
    QSignalSpy battery(hub->services(), &device_services::Return_BatteryValue);
    QSignalSpy low(hub->services(), &device_services::Return_GetBatteryLow);
    QSignalSpy height(hub->services(), &device_services::emitCalderDeskNowHeight);
    QSignalSpy keyCode(hub->services(), &device_services::Read_KeyCode);
    QSignalSpy allData(hub->services(), &device_services::Get_WirraPro_ALL_Data);

    hub->services()->GetBatteryValue();
    hub->services()->Set_Sleep_Mode(3, 4);
    hub->services()->SetCalderDeskControlValue(90, 120, 70);
    hub->services()->setCalderDeskMoveUp();
    hub->services()->setCalderDeskMoveDown();
    hub->services()->setCalderDeskMoveStop();
    EXPECT_EQ(log.lines, (QStringList{"cmd14:GetBatteryValue()", "cmd14:SetSleepMode(3,4)",
                                      "cmd19:setCalderDeskValue(90,120,70)", "cmd19:setCalderDeskMoveUp()",
                                      "cmd19:setCalderDeskMoveDown()", "cmd19:setCalderDeskMoveStop()"}));

    emit ports[14]->BatteryValue(80);
    emit ports[14]->return_Get_BatteryLow_function(1);
    emit ports[19]->emitCalderDeskNowHeight(95);
    emit ports[8]->Read_KeyCode(7);
    emit ports[20]->Read_KeyCode(8);
    emit ports[8]->Get_ALL_Data({1, 2});
    // value(0) gives an empty list when the spy caught nothing, so a lost report fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(battery.value(0), QVariantList{80});
    EXPECT_EQ(low.value(0), QVariantList{1});
    EXPECT_EQ(height.value(0), QVariantList{95});
    EXPECT_EQ(keyCode.size(), 2);
    ASSERT_EQ(allData.size(), 1);
    EXPECT_EQ(allData.at(0).at(0).value<QVector<int>>(), (QVector<int>{1, 2}));
}

// Each model's own reports reach the window from the model whose row names
// the service (a headset's keys, the fan-brand headset's data, the wireless
// mouse's battery, the desk's height) and from no other type.
TEST_F(RelaysTest, EachModelsReportsReachTheWindowOnlyFromTheModelItsRowNames)
{
    using kv_catalogue::ModelRow;
    // The expected types are picked from the catalogue rows by predicate, so no type number is
    // fixed in this test.
    const auto is = [](auto pred) { return TypeSet::where(pred); };
    const TypeSet headsets = is([](const ModelRow &r) { return r.menuPages == kv_catalogue::MenuPages::Headset; });
    const TypeSet driverHeadset =
        is([](const ModelRow &r) { return r.headsetCheck == kv_catalogue::HeadsetCheck::WirraProDriver; });
    const TypeSet desk = is([](const ModelRow &r) { return r.menuPages == kv_catalogue::MenuPages::MotorisedDesk; });
    const TypeSet wireless =
        is([](const ModelRow &r) { return r.keyPage == kv_catalogue::KeyPage::WirelessMouse; });
    // Spies are made anew for each type, so their counts start from 0. The port emits all four
    // reports, whatever its model has, and membership of the matching set decides whether one or
    // none comes out.
    for (int type : types::kLit) {
        SCOPED_TRACE(type);
        QSignalSpy keyCode(hub->services(), &device_services::Read_KeyCode);
        QSignalSpy allData(hub->services(), &device_services::Get_WirraPro_ALL_Data);
        QSignalSpy battery(hub->services(), &device_services::Return_BatteryValue);
        QSignalSpy height(hub->services(), &device_services::emitCalderDeskNowHeight);
        emit ports[type]->Read_KeyCode(4);
        emit ports[type]->Get_ALL_Data({1});
        emit ports[type]->BatteryValue(70);
        emit ports[type]->emitCalderDeskNowHeight(90);
        EXPECT_EQ(keyCode.size(), headsets.has(type) ? 1 : 0);
        EXPECT_EQ(allData.size(), driverHeadset.has(type) ? 1 : 0);
        EXPECT_EQ(battery.size(), wireless.has(type) ? 1 : 0);
        EXPECT_EQ(height.size(), desk.has(type) ? 1 : 0);
    }
    // The services go to those models too.
    log.clear();
    hub->services()->HeadSet_Set_Mic_HZ(2);
    hub->services()->GetBatteryValue();
    hub->services()->SetCalderDeskControlValue(90, 120, 70);
    // begin() is dereferenced, so each of these three sets must hold at least one type.
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("cmd%1:HeadSet_Set_Mic_HZ(2)").arg(*driverHeadset.begin()),
                                      QStringLiteral("cmd%1:GetBatteryValue()").arg(*wireless.begin()),
                                      QStringLiteral("cmd%1:setCalderDeskValue(90,120,70)").arg(*desk.begin())}));
}

// ------------------------------------------------------------ sync

TEST_F(RelaysTest, ClearedFlagBlocksEveryRepaint)
{
    setCurrent(1);
    hub->select_effect_view(1);
    kv::effects::PictureFrame frame;
    frame.leds = {{3, 1, 2, 3}};
    // The blocked pass comes first. Both passes make the same three calls, one frame and two
    // direct colours, so the flag alone decides between no paint and at least three.
    for (bool applied : {false, true}) {
        page(1)->singlePaints = 0;
        hub->relay().effect_applied_flag = applied;
        emit ports[1]->sand_to_keyboard_view_colors(frame);
        hub->relay().sand_to_keyboard_view_color_function(4, 1, 2, 3);
        hub->relay().sand_to_keyboard_inside_view_color_function(1, 2, 3);
        if (applied)
            EXPECT_GT(page(1)->singlePaints, 2);
        else
            EXPECT_EQ(page(1)->singlePaints, 0);
    }
}

// A sync code is not a type number: 3 takes over type 1, 15 type 5 and 17 type 13. The hold is set
// before the timers stop, and an open lifts the hold before it starts the command timer again.
// Type 1 also has its inside and outside timers stopped.
TEST_F(RelaysTest, TakeOverStopsBySyncCodeAfterTheHold)
{
    // Codes that name no device, and no open for the keyboards.
    hub->SYNC_Close_device(12);
    hub->SYNC_Close_device(1);
    hub->SYNC_Open_device(3);
    hub->SYNC_Open_device(15);
    EXPECT_TRUE(log.lines.isEmpty());

    hub->SYNC_Close_device(3);
    EXPECT_EQ(cmd(1), (QStringList{"set_sync_hold(1)", "inside_timer_stop()", "outside_all_timer_stop()",
                                   "all_timer_stop()", "stop_timer()"}));
    hub->SYNC_Close_device(15);
    EXPECT_EQ(cmd(5), (QStringList{"set_sync_hold(1)", "all_timer_stop()", "stop_timer()"}));
    log.clear();
    hub->SYNC_Close_device(17);
    hub->SYNC_Open_device(17);
    EXPECT_EQ(cmd(13), (QStringList{"set_sync_hold(1)", "all_timer_stop()", "stop_timer()", "set_sync_hold(0)",
                                    "start_cmd_timer()"}));
    log.clear();
    // Every model taken over that is no sync master is re-opened by its code.
    int reopened = 0;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows) {
        // Sync masters are passed over because the loop expects a re-open for the rest, while an
        // open for the keyboards, codes 3 and 15 above, must log nothing.
        if (!kv_catalogue::is_taken_over(row) || kv_catalogue::kDeviceTraits[std::size_t(row.type)].syncMaster)
            continue;
        log.clear();
        hub->SYNC_Open_device(row.sync.takeOverCode);
        EXPECT_EQ(log.lines, (QStringList{QStringLiteral("cmd%1:set_sync_hold(0)").arg(row.type),
                                          QStringLiteral("cmd%1:start_cmd_timer()").arg(row.type)}))
            << row.sync.takeOverCode;
        ++reopened;
    }
    // Without this the test would pass even if the condition above skipped the whole catalogue.
    EXPECT_GT(reopened, 0);
}

TEST_F(RelaysTest, SyncReportsReachEachTargetsReceiversAsValues)
{
    // In the sync masters' order of targets, the types whose rows show each.
    QVector<QVector<int>> receivers(sync_target::kCount);
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows) {
        // A row that follows a target is filed under that target's place, which has to lie below
        // sync_target::kCount to index receivers. Several types may share a place.
        if (row.sync.follows)
            receivers[row.sync.follows.place()] << row.type;
    }
    const QVector<int> r{1, 2}, g{3, 4}, b{5, 6}, levels{10, 20, 30, 40};
    for (int target = 0; target < receivers.size(); ++target) {
        // A target that no row follows would leave the inner loop empty and its checks without
        // meaning, so it counts as a failure.
        EXPECT_FALSE(receivers[target].isEmpty()) << target;
        log.clear();
        emit ports[12]->sync_single(target, 10, 20, 30, 100);
        emit ports[12]->sync_frame(target, r, g, b);
        emit ports[12]->sync_music(target, 2, levels);
        QStringList expected;
        for (int t : receivers[target]) {
            // Three reports make four calls, since sync_music sets the mode and then runs the
            // levels. The last argument of sync_single, 100, does not appear in what the receivers
            // get.
            EXPECT_EQ(cmd(t), (QStringList{"receiveSyncSingleRGB(10,20,30)", "receiveSyncRGB([2],[2],[2])",
                                           "setMusicMode(2)", "runMusicMode([4])"}))
                << target << " " << t;
            // The frame is still in last although music came after it; the music step is found at
            // the end of effects instead.
            const auto *frame = std::get_if<dev::SyncFrame>(&ports[t]->last);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ((QVector<QVector<int>>{frame->r, frame->g, frame->b}), (QVector<QVector<int>>{r, g, b}));
            ASSERT_FALSE(ports[t]->effects.isEmpty());
            const auto *step = std::get_if<kv::effects::MusicLevels>(&ports[t]->effects.last().settings);
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->levels, levels);
        }
        int lines = 0;
        for (int t : receivers[target])
            lines += cmd(t).size();
        // The receivers' own lines must account for the whole log: two receivers give 2 x 4 = 8
        // lines, and a ninth would have come from somewhere else.
        EXPECT_EQ(log.lines.size(), lines) << "only the target's receivers, target " << target;
    }
}

// Fan reports leave through the hub's own signals, and three different ports send them here. The
// single colour keeps its fourth value, 100, which a target's receivers are not given.
TEST_F(RelaysTest, FansGetTheirReportsWhole)
{
    QSignalSpy single(hub.get(), &light_control_view::return_fullsendCommandCustomSingle);
    QSignalSpy frame(hub.get(), &light_control_view::rsendCommandCustomSingle);
    QSignalSpy music(hub.get(), &light_control_view::music_sendCommandCustomMusic);
    emit ports[1]->fan_single(10, 20, 30, 100);
    emit ports[5]->fan_frame({1}, {2}, {3}, {0.5f});
    emit ports[12]->fan_music(1, {9});
    EXPECT_EQ(single.value(0), (QVariantList{10, 20, 30, 100}));
    EXPECT_EQ(frame.size(), 1);
    EXPECT_EQ(music.size(), 1);
    // A target's report is no fan report.
    emit ports[1]->sync_single(0, 1, 2, 3, 100);
    EXPECT_EQ(single.size(), 1);
}

} // namespace
