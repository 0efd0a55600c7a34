// The phone app's colour of the current effect, from a real client through the
// window and the lighting page to the bytes the devices get on the recording
// transport: the effect runs again at once in the new colour.
#include "quelmar_fixture.h"

#include "app/lighting_page_adapter.h"
#include "lighting/pages/light_cmd_models.h"
#include "services/socket_helper.h"
#include "tests/services/common/socket_client.h"

#include <QDirIterator>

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
        s.lighting_page = [](QWidget *parent) -> lighting_page_port * {
            kv::pages::light_control_view_deps deps;
            deps.commands = [](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
                return type == 1 || type == 4 ? kv::pages::default_cmd_factory()(type) : nullptr;
            };
            return new lighting_page_adapter(new kv::pages::light_control_view(parent, std::move(deps)), kv::Session{}, parent);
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

    // The keyboard's stored lighting record.
    QByteArray light_apply() const
    {
        QDirIterator files(root + "/KVR_Tarsis", {"light_apply.ini"}, QDir::Files, QDirIterator::Subdirectories);
        if (!files.hasNext())
            return {};
        QFile file(files.next());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    kv::test::ScopedUsbTransport scoped{transport};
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
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(c.type);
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
// the last static): the keyboard then shows what the last change alone shows,
// and stores what it alone stores.
TEST_F(RemoteWireTest, AfterEightPeersBurstsTheKeyboardHasWhatTheLastChangeAloneGives)
{
    QByteArray burst;
    for (int i = 0; i < 400; ++i) {
        const int mode = i == 399 ? 0 : 1 + i % 2;
        burst += QStringLiteral("{\"command\": 99, \"Data\": {\"mode\": %1}}").arg(mode).toUtf8().toBase64() + '&';
    }
    // The device list is answered once everything sent before it was handled.
    const QByteArray marker = QByteArray("{\"command\": 0}").toBase64() + '&';

    const auto run = [&](int peers, const QByteArray &changes) {
        Quelmar &w = start_wired();
        libusb_device_handle *keyboard = transport.openFor(0x3017);
        w.devices()->return_usb_dev_handle_function(1, keyboard);
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(1);
        spin(300);
        std::vector<std::unique_ptr<AppClient>> clients;
        for (int i = 0; i < peers; ++i) {
            clients.push_back(std::make_unique<AppClient>());
            EXPECT_TRUE(clients.back()->connect_to(w.remote()->socket_helper()->server_port()));
            EXPECT_FALSE(clients.back()->read_frames(1).isEmpty());
        }
        const int from = transport.calls().size();
        for (auto &client : clients)
            client->send(changes + marker);
        for (auto &client : clients)
            EXPECT_FALSE(client->read_frames(1, 60000).isEmpty());
        // The frames go out on the keyboard's own thread, the record is written after.
        QVector<QByteArray> writes;
        wait_until([&] {
            const QVector<QByteArray> now = device_writes(keyboard, from);
            const bool settled = !now.isEmpty() && now == writes;
            writes = now;
            spin(200);
            return settled;
        }, 30000);
        const QByteArray record = light_apply();
        window.reset();
        QDir(root).removeRecursively();
        return std::make_pair(writes, record);
    };
    const auto alone = run(1, QByteArray("{\"command\": 99, \"Data\": {\"mode\": 0}}").toBase64() + '&');
    const auto after = run(8, burst);
    ASSERT_FALSE(alone.first.isEmpty());
    ASSERT_FALSE(after.first.isEmpty());
    // The last frame: as many reports as the change alone sent.
    EXPECT_EQ(after.first.mid(after.first.size() - alone.first.size()), alone.first);
    EXPECT_FALSE(alone.second.isEmpty());
    EXPECT_EQ(after.second, alone.second);
}

} // namespace
