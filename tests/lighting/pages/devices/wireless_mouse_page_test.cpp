// The wireless mouse's lighting page on the lighting page, driving a real
// wireless mouse command object over the recording wireless library: after
// APPLY the picture's two zones show the colour each zone was sent, whether
// the host streams the colours (on the cable) or the mouse runs them itself.
#include "one_device_hub.h"

#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"
#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/mouse_region_selector.h"

#include "fake_wired_mouse_library.h"
#include "fake_wireless_mouse_library.h"

#include <QComboBox>
#include <QPushButton>

#include <array>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

constexpr int kWireless = 14;
constexpr int kZones = 2;
using Zones = std::array<QColor, kZones>;

struct Mode {
    const char *name;
    bool receiver;
    bool cable;
};

class WirelessMousePage : public OneDeviceHub, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override
    {
        session.shared().wirelessReceiver = GetParam().receiver;
        session.shared().wirelessCable = GetParam().cable;
        start(kWireless, 0x8018, [this](kv::UsbTransport *) {
            kv::commands::MouseLibrarySource source{
                [this](kv::mice::WiredLibraryId) { return wired; }, [this] { return library; }};
            return std::make_unique<light_control_cmd_CalderMouseWIFI>(source);
        });
        ASSERT_NE(page, nullptr);
        // The hub is not shown here; its picture counts as seen, as in the window.
        session.set_picture_seen(true);
        auto *adapter = dynamic_cast<device_page_picture *>(page->picture());
        ASSERT_NE(adapter, nullptr);
        picture = adapter->picture();
    }
    Zones shown() const { return {picture->zone_colour(0), picture->zone_colour(1)}; }

    // What the mouse was last sent per zone: the streamed colour blocks
    // (r, g, b per zone) on the cable, the zone colour writes otherwise.
    Zones sent() const
    {
        Zones out;
        if (GetParam().cable) {
            const QVector<QVector<int>> blocks = library->colourBlocks();
            if (blocks.isEmpty())
                return out;
            const QVector<int> &b = blocks.last();
            for (int z = 0; z < kZones; ++z)
                out[std::size_t(z)] = QColor(b.value(3 * z), b.value(3 * z + 1), b.value(3 * z + 2));
            return out;
        }
        for (const QString &call : library->callsOf(QStringLiteral("Set_Light_Color("))) {
            const QStringList args = call.mid(16, call.size() - 17).split(QLatin1Char(','));
            const int z = args.value(0).toInt();
            if (args.size() == 4 && z >= 0 && z < kZones)
                out[std::size_t(z)] = QColor(args[1].toInt(), args[2].toInt(), args[3].toInt());
        }
        return out;
    }

    // Static, one colour, on region button k.
    void apply_static(int k, const QColor &c)
    {
        page->effect_list()->setCurrentIndex(0);
        page->region_selector()->buttons().at(k)->click();
        page->picker()->set_color(c.red(), c.green(), c.blue());
        page->apply_button()->click();
    }

    std::shared_ptr<kv::test::FakeWiredMouseLibrary> wired = std::make_shared<kv::test::FakeWiredMouseLibrary>(54);
    std::shared_ptr<kv::test::FakeWirelessMouseLibrary> library =
        std::make_shared<kv::test::FakeWirelessMouseLibrary>();
    device_picture *picture = nullptr;
};

std::string text(const Zones &z) { return z[0].name().toStdString() + " " + z[1].name().toStdString(); }

TEST_P(WirelessMousePage, PictureShowsTheColourEachZoneIsSent)
{
    const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);
    const struct {
        const char *what;
        int button;  // the region button
        int zone;    // its zone: the mouse numbers its scroll wheel 0, its logo 1
        QColor colour;
    } steps[] = {
        {"Static red on the logo", 0, 1, red},
        {"Static red on the scroll wheel", 1, 0, red},
        {"blue on the logo", 0, 1, blue},
        {"green on the scroll wheel", 1, 0, green},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        library->clear();
        apply_static(s.button, s.colour);
        ASSERT_TRUE(wait_for([&] { return sent()[std::size_t(s.zone)] == s.colour; })) << "sent " << text(sent());
        ASSERT_TRUE(wait_for([&] { return shown() == sent(); })) << "sent " << text(sent()) << ", shown " << text(shown());
        // ... and keeps showing it once the frames the APPLY started have reached it.
        QTest::qWait(300);
        EXPECT_EQ(shown(), sent()) << "sent " << text(sent()) << ", shown " << text(shown());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WirelessMousePage,
                         ::testing::Values(Mode{"OnItsOwn", true, false}, Mode{"OnTheCable", true, true}),
                         [](const ::testing::TestParamInfo<Mode> &i) { return std::string(i.param.name); });

} // namespace
