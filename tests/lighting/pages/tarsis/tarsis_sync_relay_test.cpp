// The real Tarsis command object as sync master over the recording USB
// transport: its reports reach recording sync targets through the page as the
// values it reported, and the take-over silences it at once.
#include "hub_fakes.h"

#include "lighting/pages/models/light_cmd_family_port.h"

#include "lighting/commands/light_control_cmd_tarsis.h"
#include "core/sync_target_flags.h"
#include "lighting/effects/framework/effect_environment.h"

#include "fake_usb_transport.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>

#include <mutex>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

using Frame = QVector<QVector<int>>;

class TarsisSyncRelay : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        qRegisterMetaType<QVector<int>>();
        sync_target::clear_all();
        // The sync page has a target on: the effects make their fan frames.
        kv::effects::EffectEnvironment::setSyncAnyActive(true);
        light_control_view_deps deps;
        deps.commands = [this](int type) -> std::unique_ptr<light_cmd_port> {
            if (type == 1) {
                auto port = std::make_unique<light_cmd_family_port>(std::make_unique<light_control_cmd_tarsis>(&usb), session);
                tarsis = static_cast<light_control_cmd_keyboard *>(port->object());
                return port;
            }
            if (type != 4 && type != 13 && type != 14)
                return nullptr;
            auto port = std::make_unique<RecordingPort>(type, &log);
            ports[type] = port.get();
            return port;
        };
        deps.pages = [](int, QWidget *) -> light_effect_page * { return nullptr; };
        deps.session = session;
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
        hub->usb_dev_handle(1, usb.openFor(0x1020));
        // What the keyboard reports to the mouse pad, as it reports it.
        QObject::connect(
            &tarsis->sync_master(), &kv::commands::SyncMaster::return_sendCommandCustomSingle_KVRMousePad, tarsis,
            [this](QVector<int> r, QVector<int> g, QVector<int> b) {
                std::lock_guard<std::mutex> lock(m_mutex);
                reported << Frame{r, g, b};
            },
            Qt::DirectConnection);
    }
    // A rainbow-ish pattern for the wave, so that its frames differ.
    void colourfulWave()
    {
        kv::effects::ColourStops stops;
        for (int i = 0; i < kv::effects::kColourStopCount; ++i) {
            stops.r[i] = (i * 97) % 256;
            stops.g[i] = 255 - (i * 53) % 256;
            stops.b[i] = (i * 31) % 256;
            stops.used[i] = true;
        }
        hub->session().set_colour_stops(1, stops);
    }
    void TearDown() override
    {
        sync_target::clear_all();
        kv::effects::EffectEnvironment::setSyncAnyActive(false);
        HubTest::TearDown();
    }
    QVector<Frame> received(int type) const
    {
        QVector<Frame> out;
        for (const DeviceCall &c : ports[type]->calls) {
            if (const auto *f = std::get_if<dev::SyncFrame>(&c))
                out << Frame{f->r, f->g, f->b};
        }
        return out;
    }
    int frameReports() const
    {
        int n = 0;
        for (const QByteArray &r : usb.writes(0x04)) {
            if (r.size() >= 2 && static_cast<unsigned char>(r.at(0)) == 0xC0 && static_cast<unsigned char>(r.at(1)) == 0x01)
                ++n;
        }
        return n;
    }
    void waitFor(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QTest::qWait(10);
    }

    kv::test::FakeUsbTransport usb;
    light_control_cmd_keyboard *tarsis = nullptr;
    mutable std::mutex m_mutex;
    QVector<Frame> reported;
};

TEST_F(TarsisSyncRelay, FramesReachTheTargetAsReportedWhileTheNextOnesAreMade)
{
    sync_target::isOpenSyncKVRMousePad = true;
    colourfulWave();
    hub->session().effect_settings(1, 3).speed = 4;
    hub->socke_change_mode(1, 3);
    waitFor([this] { return received(4).size() >= 8; }, 5000);
    // The wave keeps running while the copies are compared.
    const QVector<Frame> got = received(4);
    ASSERT_GE(got.size(), 8);
    std::lock_guard<std::mutex> lock(m_mutex);
    ASSERT_GE(reported.size(), got.size());
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got.at(i), reported.at(i)) << "frame " << i;
    EXPECT_NE(got.first(), got.last()) << "the wave moves";
    EXPECT_TRUE(ports[13]->calls.isEmpty());
}

TEST_F(TarsisSyncRelay, ClearingTheCalderMouseFlagStopsBothMice)
{
    sync_target::isOpenSyncCalderMouse = true;
    hub->socke_change_mode(1, 3);
    waitFor([this] { return received(13).size() >= 3 && received(14).size() >= 3; }, 5000);
    ASSERT_GE(received(13).size(), 3);
    ASSERT_GE(received(14).size(), 3);
    EXPECT_TRUE(received(4).isEmpty());

    sync_target::isOpenSyncCalderMouse = false;
    QTest::qWait(100);  // what was under way arrives
    const int wired = received(13).size(), wireless = received(14).size();
    QTest::qWait(300);
    EXPECT_EQ(received(13).size(), wired);
    EXPECT_EQ(received(14).size(), wireless);
}

TEST_F(TarsisSyncRelay, AfterTakeOverAPendingFrameTickWritesNothing)
{
    hub->socke_change_mode(1, 3);
    waitFor([this] { return frameReports() > 0; }, 3000);
    ASSERT_GT(frameReports(), 0);

    // A frame tick waits in the keyboard's thread while the take-over runs.
    // The count is taken once the keyboard's thread is held, so no report of
    // a frame still going out can land after it.
    QSemaphore held;
    QSemaphore holding;
    QMetaObject::invokeMethod(tarsis, [&held, &holding] {
        holding.release();
        held.acquire();
    });
    QMetaObject::invokeMethod(tarsis, "send_cmd_timer_function", Qt::QueuedConnection);
    hub->SYNC_Close_device(3);
    ASSERT_TRUE(holding.tryAcquire(1, 5000)) << "the keyboard's thread never took the hold";
    QCoreApplication::processEvents();
    const int before = frameReports();
    held.release();
    QTest::qWait(300);
    EXPECT_EQ(frameReports(), before);
    EXPECT_FALSE(tarsis->frames().active());

    // An effect applied again sends again.
    hub->socke_change_mode(1, 0);
    waitFor([&] { return frameReports() > before; }, 3000);
    EXPECT_GT(frameReports(), before);
}

} // namespace
