// The phone app's colour of the current effect, from a real client through the
// window and the lighting page to the bytes the devices get on the recording
// transport: the effect runs again at once in the new colour.
#include "quelmar_fixture.h"

#include "app/lighting_page_adapter.h"
#include "core/device_models.h"
#include "lighting/pages/effect_session.h"
#include "lighting/pages/light_cmd_models.h"
#include "services/socket_helper.h"
#include "tests/services/common/socket_client.h"
#include "tests/services/common/warning_log.h"

#include <QDirIterator>
#include <QElapsedTimer>

using namespace mainwindow_test;

namespace {

class RemoteWireTest : public QuelmarTest
{
protected:
    // The window with the program's lighting page, its command objects for the
    // Tarsis keyboard and the mouse pad on the recording transport.
    Quelmar &start_wired()
    {
        quelmar_services s = services();
        s.lighting_page = [this](QWidget *parent, const kv::Session &session) -> lighting_page_port * {
            kv::pages::light_control_view_deps deps(session);
            deps.commands = [session](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
                return type == 1 || type == 4 ? kv::pages::default_cmd_factory(session)(type) : nullptr;
            };
            page = new lighting_page_adapter(new kv::pages::light_control_view(parent, std::move(deps)), parent);
            return page;
        };
        return start(std::move(s));
    }

    // Whether a report sent to the device since `from` carries the colour.
    bool device_got(libusb_device_handle *device, int from, std::array<int, 3> colour) const
    {
        QByteArray rgb;
        for (int v : colour)
            rgb.append(char(v));
        const QVector<kv::test::FakeUsbTransport::Call> calls = transport.calls();
        for (int i = from; i < calls.size(); ++i) {
            const auto &c = calls.at(i);
            if (c.handle == device && !(c.endpoint & 0x80) && c.data.contains(rgb))
                return true;
        }
        return false;
    }

    // What the window sent to the device since call `from`: every OUT
    // transfer's bytes, in order.
    QVector<QByteArray> device_writes(libusb_device_handle *device, int from) const
    {
        QVector<QByteArray> out;
        const QVector<kv::test::FakeUsbTransport::Call> calls = transport.calls();
        for (int i = from; i < calls.size(); ++i) {
            const auto &c = calls.at(i);
            if (c.handle == device && !(c.endpoint & 0x80)
                && (c.kind == kv::test::FakeUsbTransport::Kind::Interrupt || c.kind == kv::test::FakeUsbTransport::Kind::Control))
                out << c.data;
        }
        return out;
    }

    // The keyboard's stored lighting records, of every profile, by path.
    QByteArray light_apply() const
    {
        QStringList paths;
        QDirIterator files(root + "/KVR_Tarsis", {"light_apply.ini"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            paths << files.next();
        paths.sort();
        QByteArray all;
        for (const QString &path : paths) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                all += path.mid(root.size()).toUtf8() + '\n' + file.readAll();
        }
        return all;
    }

    // The device's writes since `from` once none has come for a second (the
    // frames go out on the keyboard's own thread, the record is written after).
    QVector<QByteArray> settled_writes(libusb_device_handle *device, int from) const
    {
        QVector<QByteArray> writes = device_writes(device, from);
        for (QElapsedTimer clock; !clock.isValid() || clock.elapsed() < 30000;) {
            if (!clock.isValid())
                clock.start();
            spin(1000);
            const QVector<QByteArray> now = device_writes(device, from);
            if (!now.isEmpty() && now == writes)
                break;
            writes = now;
        }
        return writes;
    }

    struct Outcome {
        QVector<QByteArray> writes; // to the keyboard, from the first change on
        QByteArray record;
    };

    // A fresh window whose start-up is over: the keyboard reports its current
    // firmware and the window restores its stored lighting (without the
    // report that restore comes seconds later, in the middle of what follows).
    // Then `peers` clients each send `changes` and ask for the device list,
    // which is answered once everything before it was handled.
    Outcome after_changes(int peers, const QByteArray &changes)
    {
        Quelmar &w = start_wired();
        libusb_device_handle *keyboard = transport.openFor(0x3017);
        w.devices()->return_usb_dev_handle_function(1, keyboard);
        session.set_shown_type(1);
        emit page->effect_usb_fw_version(1, kv_catalogue::firmware_of(1).current);
        EXPECT_TRUE(wait_until([&] { return w.devices()->is_device_page_shown(); }));
        settled_writes(keyboard, 0);
        std::vector<std::unique_ptr<AppClient>> clients;
        for (int i = 0; i < peers; ++i) {
            clients.push_back(std::make_unique<AppClient>());
            EXPECT_TRUE(clients.back()->connect_to(w.remote()->socket_helper()->server_port()));
            EXPECT_FALSE(clients.back()->read_frames(1).isEmpty());
        }
        const int from = transport.calls().size();
        for (auto &client : clients)
            client->send(changes + QByteArray("{\"command\": 0}").toBase64() + '&');
        for (auto &client : clients)
            EXPECT_FALSE(client->read_frames(1, 60000).isEmpty());
        Outcome outcome{settled_writes(keyboard, from), light_apply()};
        window.reset();
        QDir(root).removeRecursively();
        return outcome;
    }
    static QByteArray effect_change(int mode)
    {
        return QStringLiteral("{\"command\": 99, \"Data\": {\"mode\": %1}}").arg(mode).toUtf8().toBase64() + '&';
    }
    Outcome change_alone() { return after_changes(1, effect_change(0)); }
    Outcome eight_bursts()
    {
        QByteArray burst;
        for (int i = 0; i < 399; ++i)
            burst += effect_change(1 + i % 2);
        return after_changes(8, burst + effect_change(0));
    }

    kv::test::ScopedUsbTransport scoped{transport};
    lighting_page_port *page = nullptr;
};

TEST_F(RemoteWireTest, ColourOfTheCurrentEffectIsAppliedAtOnceOnTheKeyboardAndThePad)
{
    Quelmar &w = start_wired();
    libusb_device_handle *keyboard = transport.openFor(0x3017);
    libusb_device_handle *pad = transport.openFor(0x9005);
    w.devices()->return_usb_dev_handle_function(1, keyboard);
    w.devices()->return_usb_dev_handle_function(4, pad);

    AppClient app;
    ASSERT_TRUE(app.connect_to(w.remote()->socket_helper()->server_port()));
    ASSERT_FALSE(app.read_frames(1).isEmpty());

    const struct {
        int type;
        libusb_device_handle *device;
        std::array<int, 3> colour;
    } cases[] = {
        {1, keyboard, {17, 34, 51}},
        {4, pad, {68, 85, 102}},
    };
    for (const auto &c : cases) {
        session.set_shown_type(c.type);
        app.send_json(R"({"command": 99, "Data": {"mode": 0}})");
        spin(300);
        const int from = transport.calls().size();
        app.send_json(QStringLiteral(R"({"command": 5, "Data": {"RColor": %1, "GColor": %2, "BColor": %3}})")
                          .arg(c.colour[0])
                          .arg(c.colour[1])
                          .arg(c.colour[2])
                          .toUtf8());
        EXPECT_TRUE(wait_until([&] { return device_got(c.device, from, c.colour); }, 5000)) << "device type " << c.type;
    }
}

// Eight peers each send 400 effect changes at once (pulse and flash in turn,
// the last static), or one peer sends the last change alone.
TEST_F(RemoteWireTest, AfterEightPeersBurstsTheKeyboardStoresWhatTheLastChangeAloneStores)
{
    const Outcome alone = change_alone();
    const Outcome after = eight_bursts();
    ASSERT_FALSE(alone.record.isEmpty());
    EXPECT_EQ(after.record, alone.record);
    // The key area shows the last change's colour whatever came before.
    ASSERT_FALSE(alone.writes.isEmpty());
    ASSERT_GE(after.writes.size(), alone.writes.size());
    EXPECT_EQ(after.writes.at(after.writes.size() - alone.writes.size()), alone.writes.first());
}

TEST_F(RemoteWireTest, AfterEightPeersBurstsTheKeyboardsLastFrameIsWhatTheLastChangeAloneSends)
{
    const Outcome alone = change_alone();
    const Outcome after = eight_bursts();
    ASSERT_FALSE(alone.writes.isEmpty());
    ASSERT_GE(after.writes.size(), alone.writes.size());
    // The last frame: as many reports as the change alone sent.
    EXPECT_EQ(after.writes.mid(after.writes.size() - alone.writes.size()), alone.writes);
}

// A peer's effect change that the device cannot run is one of that
// connection's dropped commands, however many come: three lines, then
// counted, and one total when the connection ends. The changes it can run
// still reach the page.
TEST_F(RemoteWireTest, EffectChangesTheDeviceCannotRunAreCountedWithTheirConnection)
{
    const int lacking = 500;
    ASSERT_FALSE(kv::pages::effect_session::effect_id_valid_for(1, lacking));
    Quelmar &w = start_wired();
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    session.set_shown_type(1);
    WarningLog log;
    AppClient app;
    ASSERT_TRUE(app.connect_to(w.remote()->socket_helper()->server_port()));
    ASSERT_FALSE(app.read_frames(1).isEmpty());
    const int sent = 2000;
    QByteArray flood;
    for (int i = 0; i < sent; ++i)
        flood += effect_change(lacking);
    // The device list is answered once everything before it was handled.
    app.send(flood + QByteArray("{\"command\": 0}").toBase64() + '&');
    ASSERT_FALSE(app.read_frames(1, 60000).isEmpty());
    spin(200);  // the turn's waiting changes, if any were kept
    const QString dropped = QStringLiteral("effect id %1 is not one of device type 1").arg(lacking);
    EXPECT_EQ(log.count(dropped), SocketHelper::kLoggedFaults) << log.lines.mid(0, 10).join('\n').toStdString();
    EXPECT_EQ(log.count("further faulty or dropped messages"), 1);

    app.socket.disconnectFromHost();
    ASSERT_TRUE(wait_until([&] { return w.remote()->socket_helper()->connection_count() == 0; }));
    EXPECT_EQ(log.count(QStringLiteral("%1 faulty messages in all").arg(sent)), 1)
        << log.lines.mid(0, 10).join('\n').toStdString();
    EXPECT_EQ(log.count(dropped), SocketHelper::kLoggedFaults);
}

} // namespace
