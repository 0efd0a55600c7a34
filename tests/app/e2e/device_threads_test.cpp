// The program's threads follow its devices: with no device connected there is
// no device thread and no reader thread; the keyboard's hand-over starts its
// command object's thread and its reader's, and its release ends both.
#include "app/audio_controller.h"
#include "app/device_arrival_table.h"
#include "app/device_connections.h"
#include "app/device_settings_controller.h"
#include "app/firmware_controller.h"
#include "app/keys_controller.h"
#include "app/lighting_controller.h"
#include "app/quelmar.h"
#include "app/remote_controller.h"
#include "platform/log_sink.h"

#include "e2e_support.h"
#include "tests/support/umockdev/emulated_usb_device.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kv::test;

namespace {

// The names of this process's threads, as the system shows them.
QStringList thread_names()
{
    // Reads each task's comm file; trimming drops the newline the kernel puts after the name. A
    // thread that ends between the listing and the open is simply left out.
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

QStringList device_threads()
{
    // Anchored, so a thread that merely has "device" in its name does not count, while the "usb
    // reader" filter below matches any name containing that text. Sorting makes the result
    // comparable with a fixed list, whatever order the tasks are listed in.
    static const QRegularExpression device(QStringLiteral("^device \\d+$"));
    QStringList out = thread_names().filter(device);
    out << thread_names().filter(QStringLiteral("usb reader"));
    out.sort();
    return out;
}

TEST(DeviceThreads, NoDeviceNoThreadAndTheKeyboardsThreadsLiveFromHandOverToRelease)
{
    // Declared outside the inner block, so the bed outlives both the program object and the
    // keyboard.
    UmockdevBed bed;
    if (!UmockdevBed::inMockEnvironment())
        GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Both variables must be set before Quelmar is constructed, so that it starts with the
    // temporary home's folders.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    const QString runtime = home.path() + "/run";
    e2e::make_private_dir(runtime);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    {
        quelmar_services services;
        services.app_dir = home.path() + "/bin/";
        services.app_port = 0;
        // True when the variable is unset or empty; giving it a value leaves the log handler out.
        services.install_log_handler = qEnvironmentVariableIsEmpty("KV_E2E_LOG_TO_STDERR");
        Quelmar w(nullptr, services);
        // The condition never holds, so this just runs the event loop for 300 ms and lets start-up
        // threads settle before they are counted.
        e2e::wait_until([] { return false; }, 300);
        // The baseline for the last check: with 6 threads here, at most 7 may remain after the
        // unplug.
        const int idleThreads = thread_names().size();
        EXPECT_EQ(device_threads(), QStringList()) << "no device, no device thread";

        std::unique_ptr<EmulatedUsbDevice> keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
        ASSERT_TRUE(keyboard);
        ASSERT_TRUE(e2e::wait_until([&] { return w.devices()->is_connected(1); }, 10000));
        // Polled apart from the connection, since the threads need not be listed yet when
        // is_connected turns true. The exact list also fails on a second reader or device thread.
        EXPECT_TRUE(e2e::wait_until(
            [&] { return device_threads() == QStringList({QStringLiteral("device 1"), QStringLiteral("usb reader")}); },
            5000))
            << qPrintable(device_threads().join(QLatin1Char(',')));

        keyboard->unplug();
        // Waits for the release first, then gives the threads up to 5 s to end.
        ASSERT_TRUE(e2e::wait_until([&] { return !w.devices()->is_connected(1); }, 10000));
        EXPECT_TRUE(e2e::wait_until([&] { return device_threads().isEmpty(); }, 5000))
            << qPrintable(device_threads().join(QLatin1Char(',')));
        // The stream's frame worker stays for the next arrival; nothing else.
        EXPECT_LE(thread_names().size(), idleThreads + 1);
    }
    // Comes after the block, when Quelmar is already destroyed.
    kv::restore_default_message_handler();
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
