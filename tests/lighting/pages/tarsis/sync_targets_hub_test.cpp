// The headset stands, USB mouse pads and bungee behind the lighting page: a
// device handle takes each over, and its firmware version reaches the page as
// (device type, version).
#include "hub_fakes.h"

#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_calder_headset_stand.h"
#include "lighting/commands/light_control_cmd_headsetstand.h"
#include "lighting/commands/light_control_cmd_moravelBungee.h"
#include "lighting/commands/light_control_cmd_moravelmousepad.h"

#include "fake_usb_transport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <set>

using namespace kv::pages;
using kv::pages::test::HubTest;

namespace {

struct Target {
    int type;
    uint16_t productId;
    int version;  // what versionAnswer() reads as on this model's reader
};

const Target kTargets[] = {
    {3, 0x8002, 307},
    {16, 0x8022, 407},
    {17, 0x8020, 407},
    {18, 0x9011, 407},
};

QByteArray report(std::initializer_list<int> head)
{
    QByteArray out(64, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(b);
    return out;
}

QByteArray versionAnswer()
{
    return report({0x12, 0x22, 0, 0, 0, 0, 0, 0, 7, 3, 4});
}

class SyncTargetsHub : public HubTest {
protected:
    // The page with the sync targets' command objects, each device on a bus
    // of its own, so each reader reads only its answers.
    void makeWithTargets()
    {
        light_control_view_deps deps(session);
        deps.commands = [this](int type) -> std::unique_ptr<light_cmd_port> {
            kv::test::FakeUsbTransport *usb = &buses[type];
            std::unique_ptr<light_control_cmd_base> cmd;
            if (type == 3)
                cmd = std::make_unique<light_control_cmd_headsetstand>(usb);
            else if (type == 16)
                cmd = std::make_unique<light_control_cmd_calder_headset_stand>(usb);
            else if (type == 17)
                cmd = std::make_unique<light_control_cmd_moravelBungee>(usb);
            else if (type == 18)
                cmd = std::make_unique<light_control_cmd_moravelmousepad>(usb);
            else
                return nullptr;
            return std::make_unique<light_cmd_family_port>(std::move(cmd), session);
        };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    }

    // The fixture's TearDown drops the page, and so the command objects, first.
    std::map<int, kv::test::FakeUsbTransport> buses;
};

TEST_F(SyncTargetsHub, EachTargetIsTakenOverAndItsVersionReachesThePageAsTypeAndVersion)
{
    makeWithTargets();
    QSignalSpy versions(hub.get(), &light_control_view::effect_usb_fw_version);
    for (const Target &t : kTargets) {
        ASSERT_EQ(buses.count(t.type), 1u) << t.type;
        buses[t.type].queueIn(0x83, versionAnswer());
        hub->usb_dev_handle(t.type, buses[t.type].openFor(t.productId));
    }
    QElapsedTimer waited;
    waited.start();
    while (versions.count() < static_cast<int>(std::size(kTargets)) && waited.elapsed() < 5000)
        QTest::qWait(5);

    std::set<std::pair<int, int>> got, want;
    for (const QList<QVariant> &v : versions)
        got.insert({v[0].toInt(), v[1].toInt()});
    for (const Target &t : kTargets) {
        want.insert({t.type, t.version});
        QElapsedTimer w;
        w.start();
        while (buses[t.type].writes(0x04).size() < 2 && w.elapsed() < 3000)
            QTest::qWait(5);
        const QVector<QByteArray> sent = buses[t.type].writes(0x04);
        ASSERT_GE(sent.size(), 2) << t.type;
        EXPECT_EQ(sent[0], report({0x41, 0x03})) << t.type;
        EXPECT_EQ(sent[1], report({0x12, 0x22})) << t.type;
    }
    EXPECT_EQ(got, want);
}

} // namespace
