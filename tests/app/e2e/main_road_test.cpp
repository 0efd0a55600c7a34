// The project's main-road smoke test: the program's main window, offscreen, on
// the real libusb path with the emulated Tarsis keyboard. The stored static red
// of the keyboard's profile reaches the device as LED frame reports; the
// keyboard leaves and the no-device page comes back while the program runs on;
// a second start of the program asks this one to show itself and exits 0.
#include "app/main_usb_view.h"
#include "app/quelmar.h"
#include "core/singleton_profiledata.h"
#include "lighting/commands/frame_layout.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "platform/log_sink.h"
#include "platform/single_instance.h"

#include "e2e_support.h"
#include "tests/support/umockdev/emulated_usb_device.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <vector>

using namespace kv::test;

namespace {

constexpr uint8_t kOut = 0x04;
constexpr uint8_t kIn = 0x83;

using e2e::wait_until;

void spin(int ms)
{
    wait_until([] { return false; }, ms);
}

bool is_frame_report(const QByteArray &r)
{
    return r.size() == 64 && uchar(r[0]) == 0xC0 && uchar(r[1]) == 0x01;
}

class MainRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!UmockdevBed::inMockEnvironment())
            GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        runtime = home.path() + "/run";
        e2e::make_private_dir(runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

        e2e::put_tarsis_red_profile(home.path() + "/data");
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(1);

        keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
        ASSERT_TRUE(keyboard);

        // Every LED of the US layout, and the reports of one frame.
        const auto &frame = kv::commands::tarsisDescriptor().command.frame;
        const kv::commands::SendPlan plan = kv::commands::buildSendPlan(frame, 1, 0);
        for (const kv::commands::SendStep &step : plan)
            if (step.ledId >= 0)
                ledIds.insert(step.ledId);
        reportsPerFrame = (kv::commands::entryCount(plan) + 14) / 15;
    }

    void TearDown() override
    {
        window.reset();
        kv::restore_default_message_handler();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    QVector<QByteArray> frame_reports(int from) const
    {
        QVector<QByteArray> out;
        const QVector<QByteArray> all = keyboard->received(kOut);
        for (int i = from; i < all.size(); ++i)
            if (is_frame_report(all[i]))
                out << all[i];
        return out;
    }

    QTemporaryDir home;
    QString runtime;
    UmockdevBed bed;
    std::unique_ptr<EmulatedUsbDevice> keyboard;
    std::vector<std::unique_ptr<EmulatedUsbDevice>> moreKeyboards;  // outlive the window
    std::unique_ptr<Quelmar> window;
    QSet<int> ledIds;
    int reportsPerFrame = 0;
};

TEST_F(MainRoad, StoredRedReachesEveryLedThenUnplugShowsTheNoDevicePageAndASecondStartExitsZero)
{
    kv::LocalSingleInstance instance;
    ASSERT_TRUE(instance.tryBecomeFirst());
    quelmar_services services;
    services.app_dir = home.path() + "/bin/";
    services.install_log_handler = qEnvironmentVariableIsEmpty("KV_E2E_LOG_TO_STDERR");
    window = std::make_unique<Quelmar>(nullptr, services);
    Quelmar &w = *window;
    int showRequests = 0;
    QObject::connect(&instance, &kv::SingleInstance::show_requested, &w, [&](qint64 wParam) {
        ++showRequests;
        w.show_request(wParam);
    });
    ASSERT_TRUE(w.is_connected(1)) << "the first scan hands the keyboard over";

    // The keyboard is taken over and asked for its firmware version; it answers.
    ASSERT_TRUE(wait_until(
        [&] {
            for (const QByteArray &r : keyboard->received(kOut))
                if (uchar(r[0]) == 0x12 && uchar(r[1]) == 0x22)
                    return true;
            return false;
        },
        5000));
    QByteArray version(64, '\0');
    version[0] = char(0x12);
    version[1] = char(0x22);
    version[8] = char(2);
    version[9] = char(1);
    keyboard->sendIn(kIn, version);
    ASSERT_TRUE(wait_until([&] { return w.is_fw_reported(1) && w.is_device_page_shown(); }, 5000));
    EXPECT_FALSE(w.no_device_page()->isVisible());

    // The stored static red goes out: the last whole frame colours every LED
    // of the layout (255, 0, 0).
    auto last_frame = [&] {
        const QVector<QByteArray> reports = frame_reports(0);
        return reports.mid(qMax(0, reports.size() - reportsPerFrame));
    };
    auto all_red = [&] {
        const QVector<QByteArray> frame = last_frame();
        if (frame.size() < reportsPerFrame)
            return false;
        QSet<int> seen;
        for (const QByteArray &r : frame)
            for (int k = 1; k <= uchar(r[2]) && k <= 15; ++k)
                if (QByteArray(r.constData() + 4 * k + 1, 3) == QByteArray("\xFF\x00\x00", 3))
                    seen.insert(uchar(r[4 * k]));
        return seen == ledIds;
    };
    ASSERT_TRUE(wait_until(all_red, 5000));
    for (const QByteArray &r : frame_reports(0)) {
        EXPECT_GE(uchar(r[2]), 1);
        EXPECT_LE(uchar(r[2]), 15);
    }
    spin(300);
    EXPECT_TRUE(all_red());

    // The keyboard leaves: the no-device page, and the program runs on.
    keyboard->unplug();
    ASSERT_TRUE(wait_until([&] { return !w.is_connected(1) && w.no_device_page()->isVisible(); }, 5000));
    EXPECT_FALSE(w.is_device_page_shown());
    EXPECT_TRUE(w.isVisible());
    spin(200);
    EXPECT_TRUE(w.isVisible());

    // A second start finds this one, asks it to show itself and ends with 0.
    w.hide();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LD_PRELOAD");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(KV_PROGRAM), QStringList());
    ASSERT_TRUE(wait_until([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(wait_until([&] { return showRequests > 0; }, 5000));
    EXPECT_TRUE(w.isVisible());
}

bool asked_for_version(const EmulatedUsbDevice &device)
{
    for (const QByteArray &r : device.received(kOut))
        if (r.size() >= 2 && uchar(r[0]) == 0x12 && uchar(r[1]) == 0x22)
            return true;
    return false;
}

int frame_count(const EmulatedUsbDevice &device)
{
    int n = 0;
    for (const QByteArray &r : device.received(kOut))
        n += is_frame_report(r);
    return n;
}

QByteArray version_answer()
{
    QByteArray version(64, '\0');
    version[0] = char(0x12);
    version[1] = char(0x22);
    version[8] = char(2);
    version[9] = char(1);
    return version;
}

// Two keyboards of one kind on the real hot-plug and libusb path: the idle
// one leaving leaves the driven one alone; the driven one leaving hands the
// type to the one still there.
TEST_F(MainRoad, OfTwoKeyboardsWithTheSameIdsOnlyTheDrivenOnesLeavingReleasesAndTheOtherTakesOver)
{
    auto add_keyboard = [&](int port, int address) {
        moreKeyboards.push_back(bed.addUsbDevice(tarsisKeyboardSpec(), port, address));
        return moreKeyboards.back().get();
    };
    EmulatedUsbDevice *second = add_keyboard(2, 3);
    ASSERT_TRUE(second);
    quelmar_services services;
    services.app_dir = home.path() + "/bin/";
    services.install_log_handler = false;
    services.arrival_wait_ms = 50;
    window = std::make_unique<Quelmar>(nullptr, services);
    Quelmar &w = *window;
    ASSERT_TRUE(w.is_connected(1));

    // The scan drives one of them; it answers its version and gets frames.
    ASSERT_TRUE(wait_until([&] { return asked_for_version(*keyboard) || asked_for_version(*second); }, 5000));
    EmulatedUsbDevice *driven = asked_for_version(*keyboard) ? keyboard.get() : second;
    EmulatedUsbDevice *idle = driven == second ? keyboard.get() : second;
    driven->sendIn(kIn, version_answer());
    ASSERT_TRUE(wait_until([&] { return w.is_device_page_shown() && frame_count(*driven) > 0; }, 5000));

    // A third keyboard arrives while the driven one runs.
    EmulatedUsbDevice *third = add_keyboard(3, 4);
    ASSERT_TRUE(third);
    spin(400);

    // The idle one leaves: the driven one keeps its page and its interface.
    idle->unplug();
    spin(400);
    EXPECT_TRUE(w.is_connected(1));
    EXPECT_TRUE(w.is_device_page_shown());
    EXPECT_TRUE(driven->claimedInterfaces().contains(1)) << "the driven keyboard was let go";
    EXPECT_FALSE(asked_for_version(*third));

    // The driven one leaves: the third is opened as if it had just arrived.
    driven->unplug();
    ASSERT_TRUE(wait_until([&] { return asked_for_version(*third); }, 5000));
    third->sendIn(kIn, version_answer());
    ASSERT_TRUE(wait_until([&] { return w.is_connected(1) && w.is_device_page_shown() && frame_count(*third) > 0; },
                           5000));
    EXPECT_FALSE(w.no_device_page()->isVisible());
}

// A keyboard that never answers the version request still gets its lighting
// once the start-up check has waited for it.
TEST_F(MainRoad, AKeyboardThatNeverAnswersItsVersionGetsItsFramesAfterTheWait)
{
    quelmar_services services;
    services.app_dir = home.path() + "/bin/";
    services.install_log_handler = false;
    services.firmware_report_wait_ms = 300;
    window = std::make_unique<Quelmar>(nullptr, services);
    Quelmar &w = *window;
    ASSERT_TRUE(w.is_connected(1));
    ASSERT_TRUE(wait_until([&] { return asked_for_version(*keyboard); }, 5000));
    ASSERT_TRUE(wait_until([&] { return w.is_device_page_shown() && frame_count(*keyboard) > 0; }, 5000));
    EXPECT_FALSE(w.no_device_page()->isVisible());
    EXPECT_FALSE(w.is_update_needed());
}

} // namespace
