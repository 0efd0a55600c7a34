// The phone app's colour of the current effect, from a real client through the
// window and the lighting page to the bytes the devices get on the recording
// transport: the effect runs again at once in the new colour.
#include "quelmar_fixture.h"

#include "app/lighting_page_adapter.h"
#include "lighting/pages/light_cmd_models.h"
#include "services/socket_helper.h"
#include "tests/services/common/socket_client.h"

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

} // namespace
