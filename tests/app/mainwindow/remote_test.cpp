// The main window's remote parties: the phone app's commands and answers over a
// real client, the real-time key and macro reports they send to the current
// keyboard, the ownership notices of the other RGB program, and the voice words.
#include "quelmar_fixture.h"

#include "app/ip_address_choice.h"
#include "app/remote_reports.h"
#include "app/remote_tables.h"
#include "core/device_models.h"
#include "core/readini.h"
#include "core/sync_target_flags.h"
#include "services/socket_helper.h"
#include "tests/services/common/socket_client.h"
#include "tests/services/common/warning_log.h"
#include "tests/services/mqtt/local_broker.h"
#include "tests/services/mqtt/test_publisher.h"
#include "services/mqtt_helper.h"
#include "services/voice_ids.h"
#include "core/sync_switches.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/pages/light_cmd_models.h"

#include <QHostInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSocketNotifier>

using namespace mainwindow_test;

namespace {

QVariantMap command(int number, const QVariantMap &data = {})
{
    return {{"command", number}, {"Data", data}};
}

QByteArray report(std::initializer_list<int> bytes)
{
    QByteArray out(64, '\0');
    int at = 0;
    for (int b : bytes)
        out[at++] = char(b);
    return out;
}

const QByteArray kClosing = report({0x44, 0x10, 0, 0, 0, 0x3C});

class RemoteTest : public QuelmarTest
{
protected:
    Quelmar &start_remote()
    {
        Quelmar &w = start();
        light->take();
        light->commands.clear();
        sync->take();
        return w;
    }
    std::unique_ptr<AppClient> client(Quelmar &w)
    {
        auto c = std::make_unique<AppClient>();
        EXPECT_TRUE(c->connect_to(w.remote()->socket_helper()->server_port()));
        EXPECT_FALSE(c->read_frames(1).isEmpty());
        return c;
    }
    QVector<QByteArray> take_reports() { return std::exchange(light->commands, {}); }
};

TEST_F(RemoteTest, DeviceListIsAnsweredToTheAskingClient)
{
    Quelmar &w = start_remote();
    w.devices()->return_usb_dev_handle_function(5, nullptr);
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    session.set_shown_type(1);
    auto app = client(w);
    app->send("eyJjb21tYW5kIjogMH0=&");
    EXPECT_EQ(app->read_frames(1), QByteArray("eyAiRGF0YSI6IHsgIkRldmljZV9saXN0IjogIjEsNSIsICJEZXZpY2Vfbm93IjogMSB9IH0=&"));

    // The other two questions: the macro library and the pattern folder.
    QDir().mkpath(root + "/macrofile/sub");
    for (const char *file : {"b.ini", "a.ini.bak", ".hidden.ini"})
        QFile(root + "/macrofile/" + file).open(QIODevice::WriteOnly);
    session.set_profile_name(1, "Mine");
    const QString patterns = root + "/KVR_Tarsis/PROFILE/Mine/lightfile/pattern";
    QDir().mkpath(patterns + "/x");
    QFile(patterns + "/1.ini").open(QIODevice::WriteOnly);
    QFile(patterns + "/2.ini").open(QIODevice::WriteOnly);
    auto decoded = [&] { return QString::fromUtf8(QByteArray::fromBase64(app->read_frames(1).chopped(1))); };
    app->send_json("{\"command\": 20}");
    // The macro page lays down the two default macros at start-up.
    EXPECT_EQ(decoded(), "{ \"Data\": { \"Macro_name\": \"sub,.hidden,Default Macro,Default Text,a,b\" } }");
    app->send_json("{\"command\": \"30\"}");
    EXPECT_EQ(decoded(), "{ \"Data\": { \"Pattern_count\": 3 } }");
}

// After start-up the greeting carries the stored code: an empty one when none
// was ever stored, whatever services.ini names, and none when it is off.
TEST_F(RemoteTest, GreetingCarriesTheStoredCodeAfterStartUp)
{
    const QByteArray prefix = "Z7RGB!1.0.0!" + QHostInfo::localHostName().toUtf8();
    const struct {
        const char *stored;  // nullptr: nothing stored
        QByteArray greeting;
    } cases[] = {
        {nullptr, prefix + "!&"},
        {"null", prefix + "&"},
        {"4242", prefix + "!4242&"},
    };
    for (const auto &c : cases) {
        QDir(root).removeRecursively();
        write_setting("services.ini", "default_app_password", "1234");
        if (c.stored)
            write_setting("password.ini", "password", c.stored);
        Quelmar &w = start();
        AppClient app;
        ASSERT_TRUE(app.connect_to(w.remote()->socket_helper()->server_port()));
        EXPECT_EQ(app.read_frames(1), c.greeting) << (c.stored ? c.stored : "nothing stored");
        window.reset();
    }
}

TEST_F(RemoteTest, TwoPhonesEachGetTheirOwnAnswerAndMusicTextsReachNoLighting)
{
    Quelmar &w = start_remote();
    w.devices()->return_usb_dev_handle_function(4, nullptr);
    session.set_shown_type(4);
    auto first = client(w);
    auto second = client(w);
    const QByteArray expected = kv_services::encode_frame("{ \"Data\": { \"Device_list\": \"4\", \"Device_now\": 4 } }");
    first->send_json("{\"command\": 0}");
    EXPECT_EQ(first->read_frames(1), expected);
    EXPECT_TRUE(second->read_for(50).isEmpty());
    second->send_json("{\"command\": 0}");
    EXPECT_EQ(second->read_frames(1), expected);
    EXPECT_TRUE(first->read_for(50).isEmpty());

    light->take();
    for (const QByteArray &text : {QByteArray("07,45"), QByteArray("07"), QByteArray("07 stop @@")})
        first->send_json(text);
    first->send_json("{\"command\": 76}");  // a marker that the three have been handled
    ASSERT_TRUE(wait_until([&] { return !light->calls.isEmpty(); }));
    // The pad runs no reactive effect: the page drops the marker itself.
    EXPECT_EQ(light->take(), QStringList{"socke_change_mode(4,6) dropped"});
}

TEST_F(RemoteTest, LightingCommandsReachThePageWithTheRemoteSelection)
{
    Quelmar &w = start_remote();
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    w.devices()->return_usb_dev_handle_function(13, nullptr);
    session.set_shown_type(1);
    light->take();
    const struct {
        QVariantMap map;
        QStringList calls;
    } cases[] = {
        {command(99, {{"mode", 3}}), {"socke_change_mode(1,3)"}},
        {command(2, {{"RColor", 10}, {"GColor", "20"}, {"BColor", 30}}),
         {"socke_change_r_g_b_color(10,20,30)", "socke_change_mode(1,3)"}},
        {command(3, {{"pattern", 2}}), {"socke_change_pattern(2)", "socke_change_mode(1,3)"}},
        {command(5, {{"RColor", 1}, {"GColor", 2}, {"BColor", 3}}), {"socke_change_plus_color(1,2,3)"}},
        {command(6, {{"mode", 1}}), {"socke_change_music_mode(1)"}},
        {command(7, {{"speed", 2}}), {"socke_effect_mode_set_function(3,32)", "socke_change_mode(1,3)"}},
        {command(8, {{"brightness", 4}}), {"socke_effect_mode_set_function(3,44)", "socke_change_mode(1,3)"}},
        // Levels beyond 0..4 would form another setting's code: dropped.
        {command(7, {{"speed", 10}}), {}},
        {command(7, {{"speed", -1}}), {}},
        {command(8, {{"brightness", 5}}), {}},
        {command(9, {{"mode", 1}}), {"socke_change_mode_dir(3,1)", "socke_change_mode(1,3)"}},
        {command(76), {"socke_change_mode(1,6)"}},
        {command(12), {}},
        // The music maps of the server are logged, never taken as speed 0.
        {command(7, {{"Volume", "45"}, {"Status", "1"}}), {}},
        {command(7, {{"Status", "0"}}), {}},
        // Not connected, or no device type: dropped.
        {command(11, {{"device", 5}}), {}},
        {command(11, {{"device", 99}}), {}},
        {command(11, {{"device", -1}}), {}},
    };
    for (const auto &c : cases) {
        w.remote()->socketHelperReceiveData(c.map);
        EXPECT_EQ(light->take(), c.calls) << c.map.value("command").toInt();
    }
    EXPECT_EQ(w.remote()->remote_selection(), 3);

    // 11 then 7: the device number is the selection; type 13 cannot run id 13,
    // and the page drops it.
    w.remote()->socketHelperReceiveData(command(11, {{"device", 13}}));
    EXPECT_EQ(w.remote()->remote_selection(), 13);
    EXPECT_TRUE(light->take().contains("select_effect_view(13)"));
    w.remote()->socketHelperReceiveData(command(7, {{"speed", 1}}));
    EXPECT_EQ(light->take(), (QStringList{"socke_effect_mode_set_function(13,31)", "socke_change_mode(13,13) dropped"}));
}

TEST_F(RemoteTest, KeyTapSendsPressHoldReleaseAndClosing)
{
    Quelmar &w = start_remote();
    session.set_shown_type(1);
    w.remote()->socketHelperReceiveData(command(66, {{"key", 0x04}}));
    EXPECT_EQ(take_reports(), (QVector<QByteArray>{report({0x44, 0x00, 0x08, 0x00, 0x04, 0x3C, 0x10, 0x00}),
                                                   report({0x44, 0x10, 0x08, 0x00, 0x04, 0x3C, 0x10, 0x00}),
                                                   report({0x44, 0x00, 0x08, 0x00, 0x04, 0x5C, 0x10, 0x00}), kClosing}));
    EXPECT_TRUE(light->take().contains("start_function_by_soket_key(4)"));

    // Values that are no keyboard usage send nothing.
    for (const QVariant &key : {QVariant(0), QVariant(3), QVariant(0xE8), QVariant(-1), QVariant("x")})
        for (int number : {66, 77, 88}) {
            w.remote()->socketHelperReceiveData(command(number, {{"key", key}}));
            EXPECT_TRUE(take_reports().isEmpty()) << number << key.toString().toStdString();
        }
    EXPECT_FALSE(light->take().contains("start_function_by_soket_key(0)"));
}

TEST_F(RemoteTest, HeldKeysKeepSixAndEveryHeldKeyIsReleasedAtTheEnd)
{
    Quelmar &w = start_remote();
    session.set_shown_type(5);
    auto app = client(w);
    auto press = [&](int number, int key) {
        light->take();
        app->send_json(QStringLiteral("{\"command\": %1, \"Data\": {\"key\": %2}}").arg(number).arg(key).toUtf8());
        app->send_json("{\"command\": 76}");  // a marker: the press has been handled
        EXPECT_TRUE(wait_until([&] { return light->calls.join(' ').contains("socke_change_mode(5,6)"); }));
        return take_reports();
    };
    const auto down = [](int key) {
        return QVector<QByteArray>{report({0x44, 0, 0x08, 0, key, 0x3C, 0x05, 0, 0, 0xFC, 0x04, 0}), kClosing};
    };
    for (int key = 0x04; key < 0x0A; ++key)
        EXPECT_EQ(press(77, key), down(key)) << key;
    // Held already, or a seventh: nothing at all, and nothing is let go.
    EXPECT_TRUE(press(77, 0x05).isEmpty());
    EXPECT_TRUE(press(77, 0x0A).isEmpty());
    EXPECT_EQ(w.remote()->remote_held_keys(), (QVector<unsigned char>{4, 5, 6, 7, 8, 9}));

    EXPECT_EQ(press(88, 0x06),
              (QVector<QByteArray>{report({0x44, 0, 0x08, 0, 0x06, 0x5C, 0x03, 0, 0x06, 0xFC, 0x03, 0}), kClosing}));
    EXPECT_TRUE(press(88, 0x0A).isEmpty());  // never held
    EXPECT_TRUE(press(88, 0x06).isEmpty());  // released already
    EXPECT_EQ(w.remote()->remote_held_keys(), (QVector<unsigned char>{4, 5, 7, 8, 9}));

    // The connection ends: every key still held is released.
    app->socket.disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return !light->commands.isEmpty(); }));
    QVector<int> events{0x44, 0, 5 * 8, 0};
    for (int key : {4, 5, 7, 8, 9})
        events << key << 0x5C << 0x03 << 0 << key << 0xFC << 0x03 << 0;
    QByteArray released(64, '\0');
    for (int i = 0; i < events.size(); ++i)
        released[i] = char(events[i]);
    EXPECT_EQ(take_reports(), (QVector<QByteArray>{released, kClosing}));
    EXPECT_TRUE(w.remote()->remote_held_keys().isEmpty());

    // At exit too, before the exit command.
    auto again = client(w);
    app = std::move(again);
    EXPECT_EQ(press(77, 0x2C), down(0x2C));
    w.devices()->return_usb_dev_handle_function(5, transport.openFor(0x3023));
    light->commands.clear();
    EXPECT_EQ(run_until_the_program_ends(&w, [&] { w.quit_function(); }), 0);
    const QVector<QByteArray> atExit = take_reports();
    ASSERT_GE(atExit.size(), 3);
    EXPECT_EQ(atExit.at(0), report({0x44, 0, 0x08, 0, 0x2C, 0x5C, 0x03, 0, 0x2C, 0xFC, 0x03, 0}));
    EXPECT_EQ(atExit.at(1), kClosing);
    EXPECT_EQ(uchar(atExit.at(2).at(0)), 0x41);

    // A mouse as the current device: nothing reaches a device.
    session.set_shown_type(6);
    w.remote()->socketHelperReceiveData(command(66, {{"key", 0x04}}));
    w.remote()->socketHelperReceiveData(command(88, {{"key", 0x05}}));
    EXPECT_TRUE(take_reports().isEmpty());
}

// Command 9 takes only direction codes, over a real client; a number past
// the int range never wraps into a key.
TEST_F(RemoteTest, DirectionTakesOnlyDirectionCodesAndNumbersDoNotWrap)
{
    Quelmar &w = start_remote();
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    session.set_shown_type(1);
    auto app = client(w);
    auto send = [&](const QByteArray &json) {
        light->take();
        app->send_json(json);
        app->send_json("{\"command\": 76}");  // a marker
        EXPECT_TRUE(wait_until([&] { return light->calls.contains("socke_change_mode(1,6)"); })) << json.constData();
        QStringList calls = light->take();
        calls.removeAll("socke_change_mode(1,6)");
        return calls;
    };
    EXPECT_EQ(send("{\"command\": 99, \"Data\": {\"mode\": 1}}"), QStringList{"socke_change_mode(1,1)"});
    for (int code : {4, 9, 30, 44, 50, 51, 70, 71})
        EXPECT_TRUE(send(QStringLiteral("{\"command\": 9, \"Data\": {\"mode\": %1}}").arg(code).toUtf8()).isEmpty())
            << code;
    EXPECT_EQ(send("{\"command\": 9, \"Data\": {\"mode\": 1}}"),
              (QStringList{"socke_change_mode_dir(1,1)", "socke_change_mode(1,1)"}));
    EXPECT_EQ(send("{\"command\": 9, \"Data\": {\"mode\": \"10\"}}"),
              (QStringList{"socke_change_mode_dir(1,10)", "socke_change_mode(1,1)"}));

    light->commands.clear();
    EXPECT_TRUE(send("{\"command\": 66, \"Data\": {\"key\": 4294967300}}").isEmpty());
    EXPECT_TRUE(send("{\"command\": 4294967362, \"Data\": {\"key\": 4}}").isEmpty());
    EXPECT_TRUE(take_reports().isEmpty());
}

TEST_F(RemoteTest, MacrosPlayAsEventReportsThenTheClosingReport)
{
    Quelmar &w = start_remote();
    session.set_shown_type(12);
    readini store;
    // A recorded macro of 15 events: event e is stored as state, delay high,
    // delay low, key.
    ASSERT_TRUE(store.newini_file(1));
    QStringList numbers;
    QByteArray expected = report({0x44, 0x00, 60, 0x00});
    for (int e = 0; e < 15; ++e) {
        const int state = e % 2 ? 0x5C : 0x3C, high = 1, low = 0x20 + e, key = 0x04 + e;
        numbers << QString::number(state) << QString::number(high) << QString::number(low) << QString::number(key);
        expected[4 + 4 * e] = char(key);
        expected[5 + 4 * e] = char(state);
        expected[6 + 4 * e] = char(low);
        expected[7 + 4 * e] = char(high);
    }
    ini_group_map map;
    map["macro"]["macro_cmd_str"] = numbers.join(',');
    map["macro"]["macro_key_count"] = "15";
    ASSERT_TRUE(store.writeini_file("Macro 1", map));
    w.remote()->socketHelperReceiveData(command(21, {{"macro_name", "Macro 1"}}));
    EXPECT_EQ(take_reports(), (QVector<QByteArray>{expected, report({0x44, 0x01, 0x00, 0x00}), kClosing}));

    // A count past the stored events stops at the last complete one.
    map["macro"]["macro_cmd_str"] = "60,0,16,4,92,0,16,4,60,0";
    map["macro"]["macro_key_count"] = "40";
    ASSERT_TRUE(store.writeini_file("Macro 1", map));
    w.remote()->socketHelperReceiveData(command(21, {{"macro_name", "Macro 1"}}));
    EXPECT_EQ(take_reports(),
              (QVector<QByteArray>{report({0x44, 0, 8, 0, 4, 60, 16, 0, 4, 92, 16, 0}), kClosing}));

    // The text "AB" without start and end keys.
    ASSERT_TRUE(store.new_text_ini_file(1));
    ASSERT_TRUE(store.write_text_ini_file("AB", "Text 1", "4,5", 2, "null", "null", "0", "0"));
    w.remote()->socketHelperReceiveData(command(21, {{"macro_name", "Text 1"}}));
    EXPECT_EQ(take_reports(), (QVector<QByteArray>{report({0x44, 0, 0x10, 0, 4, 0x3C, 5, 0, 4, 0x5C, 5, 0, 5, 0x3C, 5,
                                                           0, 5, 0x5C, 5, 0}),
                                                   kClosing}));
    // With start and end keys (-32 is 0xE0), and a count past the codes.
    ASSERT_TRUE(store.write_text_ini_file("AB", "Text 1", "4,5", 9, "Ctrl", "Enter", "-32", "40"));
    w.remote()->socketHelperReceiveData(command(21, {{"macro_name", "Text 1"}}));
    const QVector<QByteArray> reports = take_reports();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].left(4), report({0x44, 0, 32, 0}).left(4));
    EXPECT_EQ(quint8(reports[0][4]), 0xE0);
    EXPECT_EQ(quint8(reports[0][4 + 3 * 8]), 40);

    // Names that are no entry of the library play nothing.
    for (const char *name : {"../x", "a/b", "Macro 2", "", "macrofile/Macro 1"}) {
        w.remote()->socketHelperReceiveData(command(21, {{"macro_name", name}}));
        EXPECT_TRUE(take_reports().isEmpty()) << name;
    }
}

TEST_F(RemoteTest, OtherProgramTakesDevicesOnlyFromThisComputer)
{
    Quelmar &w = start_remote();
    auto local = client(w);
    local->send_json("{\"KV\": \"HALVION\", \"Close\": \"15\"}");
    ASSERT_TRUE(wait_until([&] { return !light->calls.isEmpty(); }));
    EXPECT_EQ(light->take(), QStringList{"SYNC_Close_device(15)"});
    local->send_json("{\"KV\": \"HALVION\", \"Close\": \"13\"}");
    local->send_json("{\"command\": 76}");  // a marker that the 13 has been handled
    ASSERT_TRUE(wait_until([&] { return !light->calls.isEmpty(); }));
    EXPECT_EQ(light->take().filter("SYNC"), QStringList{});
    EXPECT_TRUE(sync->take().isEmpty());

    w.remote()->socket_helper()->setPeerClassifier([](const QHostAddress &) { return kv_services::PeerClass::Local; });
    auto lan = client(w);
    lan->send_json("{\"KV\": \"HALVION\", \"Close\": \"15\"}");
    lan->send_json("{\"command\": 76}");
    ASSERT_TRUE(wait_until([&] { return !light->calls.isEmpty(); }));
    EXPECT_EQ(light->take(), QStringList{"socke_change_mode(1,6)"});
}

TEST_F(RemoteTest, ReleaseTableClearsFlagsAndCallsThePages)
{
    Quelmar &w = start_remote();
    using namespace sync_switch;
    struct Case {
        QVariant code;
        std::atomic<bool> *flag;
        QStringList hub;
        QStringList syncPage;
    };
    // Each model taken over is let go with its code (sent as text): what its
    // row says, its target cleared, the lighting page stopping it and the sync
    // page rebuilt if it has a row there.
    std::vector<Case> cases;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows) {
        if (!kv_catalogue::is_taken_over(row))
            continue;
        const int code = row.sync.takeOverCode;
        cases.push_back({QString::number(code), row.sync.target,
                         row.has(kv_catalogue::ModelFlag::StopsOnRelease)
                             ? QStringList{QStringLiteral("SYNC_Close_device(%1)").arg(code)}
                             : QStringList{},
                         kv_catalogue::has_sync_row(row) ? QStringList{"setupSyncAll()"} : QStringList{}});
    }
    ASSERT_FALSE(cases.empty());
    // The other program's devices and the sync page's own rows; codes of
    // nothing.
    const Case others[] = {
        {1, &isOpenSyncWirra, {}, {"setupSyncAll()"}},
        {8, &isOpenSyncLUMO, {}, {"setupSyncAll()"}},
        {9, &isOpenSyncTAVRIN, {}, {"setupSyncAll()"}},
        {10, &isOpenSyncVoltra, {}, {"setupSyncAll()"}},
        {11, &isOpenSyncHeadset, {}, {"setupSyncAll()"}},
        {12, nullptr, {}, {"setupSyncAll()"}},
        {100, nullptr, {}, {"clear_sync_switches(100)", "setupSyncAll()"}},
        {102, nullptr, {}, {"clear_sync_switches(102)", "setupSyncAll()"}},
        {0, nullptr, {}, {}},
        {2, nullptr, {}, {}},
        {13, nullptr, {}, {}},
        {16, nullptr, {}, {}},
        {101, nullptr, {}, {}},
        {"x", nullptr, {}, {}},
    };
    for (const Case &c : others) {
        for (const Case &model : cases)
            ASSERT_NE(model.code.toInt(), c.code.toInt()) << "a model's code is no other device's";
    }
    cases.insert(cases.end(), std::begin(others), std::end(others));
    for (const auto &c : cases) {
        sync_target::clear_all();
        sync_switch::clear_all();
        if (c.flag)
            c.flag->store(true);
        w.remote()->socketHelperCloseDevice_function({{"KV", "HALVION"}, {"Close", c.code}});
        const std::string at = c.code.toString().toStdString();
        if (c.flag) {
            EXPECT_FALSE(c.flag->load()) << at;
        }
        EXPECT_EQ(light->take(), c.hub) << at;
        EXPECT_EQ(sync->take(), c.syncPage) << at;
    }
}

TEST_F(RemoteTest, TakeOverAndSyncRowsSendTheirCodes)
{
    Quelmar &w = start_remote();
    QSignalSpy sent(w.remote(), &remote_controller::Halvion_close_device);
    auto codes = [&] {
        QList<int> out;
        for (const QList<QVariant> &args : sent) {
            const QString text = args.at(0).toString();
            EXPECT_TRUE(text.endsWith("\", \"KV\": \"Pellix\" }")) << text.toStdString();
            out << text.section('"', 3, 3).toInt();
        }
        sent.clear();
        return out;
    };
    // What each type's model row says: its code, its sync target cleared,
    // the sync page rebuilt; nothing for a type without a code or outside 0..20.
    int taken = 0;
    for (int type = -1; type <= kv_catalogue::kTypeCount; ++type) {
        const kv_catalogue::ModelRow *row = kv_catalogue::model_row(type);
        const bool takes = row && row->sync.takeOverCode != kv_catalogue::kNoCode;
        if (takes && row->sync.target)
            row->sync.target->store(true);
        w.remote()->retuen_SYNC_Close_device_function(type);
        if (!takes) {
            EXPECT_TRUE(codes().isEmpty()) << type;
            EXPECT_TRUE(sync->take().isEmpty()) << type;
            continue;
        }
        ++taken;
        EXPECT_EQ(codes(), QList<int>{row->sync.takeOverCode}) << type;
        if (row->sync.target) {
            EXPECT_FALSE(row->sync.target->load()) << type;
        }
        const bool rebuild = row->has(kv_catalogue::ModelFlag::SyncRebuild);
        EXPECT_EQ(sync->take(), rebuild ? QStringList{"setupSyncAll()"} : QStringList{}) << type;
    }
    EXPECT_GT(taken, 0);

    struct Row {
        int id;
        QList<int> codes;
        bool restart;
    };
    // A model's sync row sends its code and restarts its frame timer ...
    std::vector<Row> rows;
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        if (kv_catalogue::has_sync_row(model))
            rows.push_back({model.sync.syncId, {model.sync.takeOverCode}, true});
    }
    ASSERT_FALSE(rows.empty());
    // ... the other rows send the other program's codes; rows of nothing.
    const Row others[] = {
        {0, {1}, false},  {1, {10}, false}, {2, {2}, false},  {3, {11}, false},  {4, {8}, false},
        {5, {9}, false},  {15, {16}, true}, {100, {100, 101}, false}, {101, {102}, false},
        {6, {}, false},   {16, {}, false},  {102, {}, false},
    };
    for (const Row &other : others) {
        for (const Row &model : rows)
            ASSERT_NE(model.id, other.id) << "a model's sync row is no other device's";
    }
    rows.insert(rows.end(), std::begin(others), std::end(others));
    light->take();
    for (const auto &r : rows) {
        emit w.remote()->sync_page()->return_SYNC_device_type(r.id);
        EXPECT_EQ(codes(), r.codes) << r.id;
        const QStringList hub = r.restart ? QStringList{QString("SYNC_Close_device(%1)").arg(r.codes[0]),
                                                        QString("SYNC_Open_device(%1)").arg(r.codes[0])}
                                          : QStringList{};
        EXPECT_EQ(light->take(), hub) << r.id;
    }
}

TEST_F(RemoteTest, TarsisArrivalTellsTheOtherProgramWithoutARebuild)
{
    Quelmar &w = start_remote();
    QSignalSpy sent(w.remote(), &remote_controller::Halvion_close_device);
    const kv::UsbLocation at = transport.addDevice(0x3017);
    hotplug.arrive(tarsis_paths(at));
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1); }));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), "{ \"Close\": \"3\", \"KV\": \"Pellix\" }");
    EXPECT_TRUE(sync->take().isEmpty());
}

TEST_F(RemoteTest, VoiceWordsSetEffectsOrColoursWithCase)
{
    Quelmar &w = start_remote();
    session.set_shown_type(1);
    const struct {
        const char *word;
        const char *call;
    } cases[] = {
        {"static", "socke_change_mode(1,0)"},
        {"pulse", "socke_change_mode(1,1)"},
        {"blink", "socke_change_mode(1,2)"},
        {"wave", "socke_change_mode(1,3)"},
        {"rgb spectrum", "socke_change_mode(1,5)"},
        {"Raindrop", "socke_change_mode(1,9)"},
        {"hello kv", "socke_change_mode(1,9487)"},
        {"temperature", "socke_change_mode(1,12)"},
        {"white color", "socke_change_r_g_b_color(255,255,255)"},
        {"blue color", "socke_change_r_g_b_color(0,0,255)"},
        {"green color", "socke_change_r_g_b_color(0,255,0)"},
        {"red color", "socke_change_r_g_b_color(255,0,0)"},
        {"orange color", "socke_change_r_g_b_color(255,166,0)"},
        {"yellow color", "socke_change_r_g_b_color(255,255,0)"},
        {"indigo color", "socke_change_r_g_b_color(23,124,176)"},
        {"purple color", "socke_change_r_g_b_color(125,0,255)"},
        {"Static", nullptr},
        {"raindrop", nullptr},
        {"static ", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        w.remote()->mqttHelperToMain_function(c.word);
        QTest::qWait(1); // an effect word waits for the end of the turn
        EXPECT_EQ(light->take(), c.call ? QStringList{c.call} : QStringList{}) << c.word;
    }
}

// The voice words of one turn (a burst the MQTT client read at once): a newer
// effect word replaces one still waiting, and a colour word applies the
// waiting one first, so each effect keeps the colour said before it.
TEST_F(RemoteTest, VoiceEffectWordsOfOneTurnKeepTheLast)
{
    Quelmar &w = start_remote();
    session.set_shown_type(1);
    for (const char *word : {"static", "pulse", "Wave", "red color", "wave", "blink", "rgb spectrum", "Static"})
        w.remote()->mqttHelperToMain_function(QString::fromLatin1(word));
    EXPECT_EQ(light->take().join(' ').toStdString(), "socke_change_mode(1,1) socke_change_r_g_b_color(255,0,0)");
    QTest::qWait(1);
    EXPECT_EQ(light->take().join(' ').toStdString(), "socke_change_mode(1,5)");
}

// A flood of voice words through a broker: what the client reads in one turn
// costs one effect change, the last word's.
TEST_F(RemoteTest, AFloodOfVoiceWordsCostsTheLastWordOfEachTurn)
{
    LocalBroker broker(home.path());
    ASSERT_TRUE(broker.start()) << broker.log().constData();
    write_setting("services.ini", "mqtt_broker_address", "127.0.0.1");
    quelmar_services s = services();
    s.mqtt_port = broker.port();
    Quelmar &w = start(std::move(s));
    light->take();
    kv_voice::m_id = 12;
    kv_voice::k_id = 34;
    w.remote()->main_setting_sendConnectMQTT_function(true);
    ASSERT_TRUE(broker.waitForLog("Sending SUBACK to Z7!12!k_id.34")) << broker.log().constData();

    // The flood waits on the client's socket until the loop turns.
    mqttHelper *client = w.findChild<mqttHelper *>();
    ASSERT_NE(client, nullptr);
    QList<QSocketNotifier *> reads;
    for (QSocketNotifier *notifier : client->findChildren<QSocketNotifier *>())
        if (notifier->type() == QSocketNotifier::Read)
            reads << notifier;
    ASSERT_EQ(reads.size(), 1);
    reads.first()->setEnabled(false);
    const int total = 100;
    QList<QByteArray> flood;
    for (int i = 0; i < total; ++i)
        flood << (i % 2 ? R"({"comm":"pulse","color":"null"})" : R"({"comm":"static","color":"null"})");
    flood << R"({"comm":"wave","color":"null"})";
    TestPublisher publisher(broker.port());
    ASSERT_TRUE(publisher.publishAll(QStringLiteral("k_id.34"), flood));
    ASSERT_TRUE(broker.waitForLog("Sending PUBLISH to Z7!12!k_id.34", 5000, total + 1));
    reads.first()->setEnabled(true);
    QStringList calls;
    ASSERT_TRUE(wait_until([&] {
        calls += light->take();
        return calls.contains("socke_change_mode(1,3)");
    }));
    spin(20);
    calls += light->take();
    EXPECT_EQ(calls.last(), "socke_change_mode(1,3)");
    const int turns = (total + 1 + mqttHelper::kPacketsPerTurn - 1) / mqttHelper::kPacketsPerTurn;
    EXPECT_LE(calls.size(), turns) << calls.join(' ').toStdString();
    w.remote()->main_setting_sendConnectMQTT_function(false);
    kv_voice::m_id = 0;
    kv_voice::k_id = 0;
}

TEST_F(RemoteTest, AddressLabelPrefersTheHomeNetwork)
{
    const auto list = [](std::initializer_list<const char *> texts) {
        QList<QHostAddress> out;
        for (const char *t : texts)
            out << QHostAddress(QLatin1String(t));
        return out;
    };
    EXPECT_EQ(choose_ip_address(list({"127.0.0.1", "192.168.1.7", "10.0.0.5", "fe80::1"})), "192.168.1.7");
    EXPECT_EQ(choose_ip_address(list({"127.0.0.1", "10.0.0.5", "172.16.0.9"})), "172.16.0.9");
    EXPECT_EQ(choose_ip_address(list({"192.168.1.7", "192.168.2.8", "10.0.0.5"})), "192.168.2.8");
    EXPECT_EQ(choose_ip_address(list({"127.0.0.1", "::1"})), "");

    quelmar_services s = services();
    s.local_addresses = [&] { return list({"10.1.2.3", "192.168.0.44", "172.20.0.1"}); };
    Quelmar &w = start(std::move(s));
    bool shown = false;
    for (QLabel *label : w.findChildren<QLabel *>())
        shown = shown || label->text().endsWith(":192.168.0.44");
    EXPECT_TRUE(shown);
}

} // namespace

namespace {

QByteArray repeated(const QByteArray &json, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += json.toBase64() + '&';
    return out;
}

} // namespace

// Commands that parse but are then dropped (a macro the library lacks, a
// device that is not connected) are counted like faulty messages: three
// lines, then one total when the connection ends.
TEST_F(RemoteTest, DroppedCommandsAreCountedPerConnection)
{
    Quelmar &w = start_remote();
    session.set_shown_type(1);
    WarningLog log;
    auto app = client(w);
    app->send(repeated("{\"command\": 21, \"Data\": {\"macro_name\": \"no such macro\"}}", 300) +
              repeated("{\"command\": 11, \"Data\": {\"device\": 9}}", 300));
    app->send_json("{\"command\": 76}");  // a marker: all of it has been handled
    ASSERT_TRUE(wait_until([&] { return light->calls.contains("socke_change_mode(1,6)"); }, 30000));
    EXPECT_EQ(log.lines.size(), 3) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count("further faulty or dropped messages"), 1) << log.lines.join('\n').toStdString();

    // Another connection has its own count.
    auto other = client(w);
    other->send_json("{\"command\": 11, \"Data\": {\"device\": 9}}");
    other->send_json("{\"command\": 76}");
    light->take();
    ASSERT_TRUE(wait_until([&] { return light->calls.contains("socke_change_mode(1,6)"); }));
    EXPECT_EQ(log.lines.size(), 4) << log.lines.join('\n').toStdString();

    app->socket.disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return w.remote()->socket_helper()->connection_count() == 1; }));
    EXPECT_EQ(log.count("600 faulty messages in all"), 1) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.lines.size() - log.count("Socket:disconnected"), 5) << log.lines.join('\n').toStdString();
}

// Each connection's held keys are its own: another connection that comes and
// goes, or lets go of a key it never pressed, releases none of them; they are
// released when their own connection ends.
TEST_F(RemoteTest, HeldKeysAreReleasedWithTheirOwnConnection)
{
    Quelmar &w = start_remote();
    session.set_shown_type(5);
    auto a = client(w);
    for (int key : {0x04, 0x05})
        a->send_json(QStringLiteral("{\"command\": 77, \"Data\": {\"key\": %1}}").arg(key).toUtf8());
    a->send_json("{\"command\": 76}");
    ASSERT_TRUE(wait_until([&] { return light->calls.join(' ').contains("socke_change_mode(5,6)"); }));
    EXPECT_EQ(w.remote()->remote_held_keys(), (QVector<unsigned char>{4, 5}));
    take_reports();

    {
        auto b = client(w);
        b->send_json("{\"command\": 88, \"Data\": {\"key\": 5}}");
        light->take();
        b->send_json("{\"command\": 76}");
        ASSERT_TRUE(wait_until([&] { return light->calls.join(' ').contains("socke_change_mode(5,6)"); }));
        b->socket.disconnectFromHost();
        ASSERT_TRUE(wait_until([&] { return w.remote()->socket_helper()->connection_count() == 1; }));
    }
    QTest::qWait(50);
    EXPECT_TRUE(take_reports().isEmpty());
    EXPECT_EQ(w.remote()->remote_held_keys(), (QVector<unsigned char>{4, 5}));

    a->socket.disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return !light->commands.isEmpty(); }));
    EXPECT_EQ(take_reports(), (QVector<QByteArray>{report({0x44, 0, 2 * 8, 0, 0x04, 0x5C, 0x03, 0, 0x04, 0xFC, 0x03, 0,
                                                           0x05, 0x5C, 0x03, 0, 0x05, 0xFC, 0x03, 0}),
                                                   kClosing}));
    EXPECT_TRUE(w.remote()->remote_held_keys().isEmpty());
}

// A tap is a press and a release: of a key another connection holds it sends
// nothing (the key stays down for its holder), as a release from it sends
// nothing, and each is one of the tapping connection's dropped commands:
// three lines, then counted, one total when that connection ends. A key no
// one else holds is tapped as ever, also one the tapping connection holds.
TEST_F(RemoteTest, ATapOfAKeyAnotherConnectionHoldsIsIgnoredAndCounted)
{
    Quelmar &w = start_remote();
    session.set_shown_type(5);
    WarningLog log;
    auto a = client(w);
    auto b = client(w);
    struct Handled {
        QVector<QByteArray> reports;
        QStringList calls;
    };
    const auto send = [&](AppClient &peer, int number, int key, int times = 1) {
        light->take();
        for (int i = 0; i < times; ++i)
            peer.send_json(QStringLiteral("{\"command\": %1, \"Data\": {\"key\": %2}}").arg(number).arg(key).toUtf8());
        peer.send_json("{\"command\": 76}");  // a marker: what came before has been handled
        EXPECT_TRUE(wait_until([&] { return light->calls.join(' ').contains("socke_change_mode(5,6)"); }));
        return Handled{take_reports(), light->take()};
    };
    const QString reactive = QStringLiteral("start_function_by_soket_key(%1)");

    ASSERT_EQ(send(*a, 77, 0x05).reports.size(), 2);
    for (int number : {66, 88}) {
        const Handled other = send(*b, number, 0x05);
        EXPECT_TRUE(other.reports.isEmpty()) << number;
        EXPECT_FALSE(other.calls.contains(reactive.arg(5))) << number;
    }
    EXPECT_EQ(w.remote()->remote_held_keys(), (QVector<unsigned char>{5}));

    const Handled free = send(*b, 66, 0x06);
    EXPECT_EQ(free.reports, remote_reports::key_tap(0x06));
    EXPECT_TRUE(free.calls.contains(reactive.arg(6)));
    EXPECT_EQ(send(*a, 66, 0x05).reports, remote_reports::key_tap(0x05));

    EXPECT_TRUE(send(*b, 66, 0x05, 10).reports.isEmpty());
    EXPECT_EQ(log.count("is held by another connection"), SocketHelper::kLoggedFaults) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count("further faulty or dropped messages"), 1) << log.lines.join('\n').toStdString();
    b->socket.disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return w.remote()->socket_helper()->connection_count() == 1; }));
    EXPECT_EQ(log.count("12 faulty messages in all"), 1) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.lines.size() - log.count("Socket:disconnected"), SocketHelper::kLoggedFaults + 1)
        << log.lines.join('\n').toStdString();
    EXPECT_EQ(w.remote()->remote_held_keys(), (QVector<unsigned char>{5}));
}

// A peer's changes of one device, coming faster than the device's frames, are
// applied at most once per frame period of the device (as its command object
// gives it), the last change last.
TEST_F(RemoteTest, EffectChangesAreAppliedAtMostOncePerFramePeriodOfTheirDevice)
{
    Quelmar &w = start_remote();
    session.set_shown_type(1);
    light->framePeriod = kv::pages::default_cmd_factory(w.session())(1)->frame_period_ms();
    ASSERT_GT(light->framePeriod, 0);
    auto app = client(w);
    const auto change = [&](int id) {
        app->send_json(QStringLiteral("{\"command\": 99, \"Data\": {\"mode\": %1}}").arg(id).toUtf8());
    };
    light->modeTimes.clear();
    light->take();
    QElapsedTimer sending;
    sending.start();
    for (int i = 0; sending.elapsed() < 20 * light->framePeriod; ++i) {
        change(1 + i % 2);
        spin(1);
    }
    change(0);
    ASSERT_TRUE(wait_until([&] { return light->calls.contains("socke_change_mode(1,0)"); }));
    spin(2 * light->framePeriod);
    const QStringList applied = light->take().filter(QRegularExpression("^socke_change_mode\\(1,"));
    ASSERT_GE(applied.size(), 2);
    EXPECT_EQ(applied.last(), QStringLiteral("socke_change_mode(1,0)"));
    ASSERT_EQ(light->modeTimes.size(), applied.size());
    const qint64 period = qint64(light->framePeriod) * 1000000;
    for (int i = 1; i < light->modeTimes.size(); ++i)
        EXPECT_GE(light->modeTimes.at(i) - light->modeTimes.at(i - 1), period) << "apply " << i;
}

// Eight peers each send a burst of effect changes of one device: a newer
// change of the same zone replaces one still waiting, so the page applies far
// fewer than were sent, the last change last; a change of the other zone and
// any other command keep their order.
TEST_F(RemoteTest, ABurstOfEffectChangesCostsWhatItsLastChangeCosts)
{
    Quelmar &w = start_remote();
    session.set_shown_type(1);
    std::vector<std::unique_ptr<AppClient>> peers;
    for (int i = 0; i < 8; ++i)
        peers.push_back(client(w));
    QByteArray burst;
    for (int i = 0; i < 400; ++i)
        burst += QStringLiteral("{\"command\": 99, \"Data\": {\"mode\": %1}}").arg(i % 2).toUtf8().toBase64() + '&';
    // Each burst ends with a marker (command 76), which applies what waits first.
    for (auto &peer : peers)
        peer->send(burst + QByteArray("{\"command\": 76}").toBase64() + '&');
    ASSERT_TRUE(wait_until([&] { return light->calls.count("socke_change_mode(1,6)") == 8; }, 60000));
    const QStringList calls = light->take().filter(QRegularExpression("^socke_change_mode\\(1,[01]\\)$"));
    EXPECT_LT(calls.count(), 8 * 400 / 2) << "of " << 8 * 400 << " changes sent";
    ASSERT_FALSE(calls.isEmpty());

    // The burst's last change is what the page applies last.
    peers.back()->send(burst + QByteArray("{\"command\": 99, \"Data\": {\"mode\": 3}}").toBase64() + '&');
    ASSERT_TRUE(wait_until([&] { return light->calls.contains("socke_change_mode(1,3)"); }, 60000));
    QTest::qWait(100);  // anything still under way
    const QStringList last = light->take();
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.last(), QStringLiteral("socke_change_mode(1,3)"));

    // A key-area change and an edge change wait side by side; a command
    // between them and the next change sees both applied first.
    const int edge = kv::effects::kFirstEdgeModeId;
    auto &app = peers.front();
    app->send_json("{\"command\": 99, \"Data\": {\"mode\": 2}}");
    app->send_json(QStringLiteral("{\"command\": 99, \"Data\": {\"mode\": %1}}").arg(edge).toUtf8());
    app->send_json("{\"command\": 76}");
    ASSERT_TRUE(wait_until([&] { return light->calls.contains("socke_change_mode(1,6)"); }));
    EXPECT_EQ(light->take(), (QStringList{"socke_change_mode(1,2)", QStringLiteral("socke_change_mode(1,%1)").arg(edge),
                                          "socke_change_mode(1,6)"}));
}
