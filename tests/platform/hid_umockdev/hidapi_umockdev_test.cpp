// HidapiTransport against an emulated hidraw node: a umockdev testbed carries
// the sysfs tree (USB device, interface, HID device, hidraw node) and the node
// is a pseudo-terminal in raw mode, so what hidapi writes can be read on the
// other side and replies can be written there. Report-descriptor ioctls are
// answered by a umockdev ioctl handler.
#include "emulated_hidraw.h"
#include "platform/hidapi_transport.h"
#include "transport/fans/power_ring.h"

#include <umockdev.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A vendor-page descriptor with one 64-byte input and one 64-byte output report.
const unsigned char kDescriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
                                     0x75, 0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01,
                                     0x91, 0x02, 0xC0};

// Keeps one reference to a resolved ioctl argument for the length of a scope. The ioctl argument
// is a pointer into the client's memory; umockdev_ioctl_data_resolve follows it at offset 0 and
// gives a local copy of `length` bytes. What is written to that copy goes back to the client when
// the ioctl is completed, so fill it before calling umockdev_ioctl_client_complete. When resolving
// fails, `data` stays null and users must test it.
struct Resolved {
    UMockdevIoctlData *data = nullptr;
    Resolved(UMockdevIoctlData *parent, size_t length)
    {
        GError *error = nullptr;
        data = umockdev_ioctl_data_resolve(parent, 0, length, &error);
        if (error)
            g_error_free(error);
    }
    ~Resolved()
    {
        if (data)
            g_object_unref(data);
    }
    // A copy would drop the same reference a second time in its destructor.
    Resolved(const Resolved &) = delete;
    Resolved &operator=(const Resolved &) = delete;
};

// Each branch completes the client exactly once, which is what lets the blocked ioctl call return.
// TRUE tells umockdev that the request has been dealt with.
gboolean onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer)
{
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    if (request == HIDIOCGRDESCSIZE) {
        Resolved size(arg, sizeof(int));
        if (size.data)
            *reinterpret_cast<int *>(size.data->data) = int(sizeof kDescriptor);
        umockdev_ioctl_client_complete(client, 0, 0);
    } else if (request == HIDIOCGRDESC) {
        // The whole structure is resolved, although only its size and the first 27 bytes of
        // `value` are filled in.
        Resolved desc(arg, sizeof(hidraw_report_descriptor));
        if (desc.data) {
            auto *out = reinterpret_cast<hidraw_report_descriptor *>(desc.data->data);
            out->size = sizeof kDescriptor;
            memcpy(out->value, kDescriptor, sizeof kDescriptor);
        }
        umockdev_ioctl_client_complete(client, 0, 0);
    } else {
        // ENOTTY is the usual Linux answer to an ioctl that a device does not know.
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
    }
    return TRUE;
}

// Builds the device anew for each test. `master` is the device's end of the line: a test reads it
// either through received() or from a thread of its own, since two readers would take bytes from
// each other.
class EmulatedHidraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        testbed = umockdev_testbed_new();
        // Without the preload, /dev and sysfs would be the machine's own. TearDown runs after a
        // skip too, with `handler` still null and `master` still -1, hence its checks.
        if (!umockdev_in_mock_environment())
            GTEST_SKIP() << "needs the umockdev preload";
        kv::test::EmulatedHidrawSpec spec;
        spec.productId = 0x2329;
        spec.number = 7;
        spec.product = "KV PSU ring";
        spec.descriptor = QByteArray(reinterpret_cast<const char *>(kDescriptor), sizeof kDescriptor);
        ASSERT_FALSE(kv::test::add_emulated_hidraw(testbed, spec).isEmpty());

        // The node is the slave of a raw pseudo-terminal; the test keeps the master.
        int slave = -1;
        char name[256] = {};
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        // Outside raw mode the terminal would echo input, translate line ends and hold bytes back
        // until a newline, which would spoil binary reports.
        termios raw_mode{};
        tcgetattr(slave, &raw_mode);
        cfmakeraw(&raw_mode);
        tcsetattr(slave, TCSANOW, &raw_mode);
        ::close(slave);
        // The preload maps /dev/hidraw7 to this path below the testbed's root, and the link leads
        // from there to the pseudo-terminal. Whatever has the name already is unlinked first,
        // because symlink fails on an existing path.
        gchar *root = umockdev_testbed_get_root_dir(testbed);
        const QByteArray node = QByteArray(root) + "/dev/hidraw7";
        g_free(root);
        QDir().mkpath(QFileInfo(QString::fromUtf8(node)).path());
        ::unlink(node.constData());
        ASSERT_EQ(::symlink(name, node.constData()), 0);

        handler = umockdev_ioctl_base_new();
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(&onIoctl), nullptr);
        GError *error = nullptr;
        ASSERT_TRUE(umockdev_testbed_attach_ioctl(testbed, "/dev/hidraw7", handler, &error));
    }

    void TearDown() override
    {
        if (handler) {
            umockdev_testbed_detach_ioctl(testbed, "/dev/hidraw7", nullptr);
            g_object_unref(handler);
        }
        if (master >= 0)
            ::close(master);
        if (testbed)
            g_object_unref(testbed);
    }

    // What the device received, waiting at most 2 s for `length` bytes.
    QByteArray received(int length)
    {
        // Polls in slices of 100 ms. On time-out it returns what has come so far, so callers check
        // the size; as a read takes up to 256 bytes, the result can also be longer than `length`.
        QByteArray out;
        QElapsedTimer timer;
        timer.start();
        while (out.size() < length && timer.elapsed() < 2000) {
            pollfd fds{master, POLLIN, 0};
            if (::poll(&fds, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                out.append(buffer, int(n));
        }
        return out;
    }

    UMockdevTestbed *testbed = nullptr;
    UMockdevIoctlBase *handler = nullptr;
    int master = -1;
};

TEST_F(EmulatedHidraw, EnumeratesOpensWritesAndReadsWithATimeOut)
{
    kv::HidTransport &hid = kv::HidapiTransport::instance();
    const auto devices = hid.enumerate(0x264A, 0x2329);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices.front().path, QByteArray("/dev/hidraw7"));
    EXPECT_EQ(devices.front().interfaceNumber, 0);
    EXPECT_TRUE(hid.enumerate(0x264A, 0x1FA5).empty());

    const kv::HidTransport::Handle handle = hid.open(0x264A, 0x2329);
    ASSERT_NE(handle, kv::HidTransport::kNoHandle) << hid.lastError(kv::HidTransport::kNoHandle).toStdString();

    // Byte 0 is the report number, 0 for a device without numbered reports, and 64 data bytes
    // follow. The pseudo-terminal passes on all 65, so the leading 00 shows up in `written`.
    unsigned char report[65] = {0x00, 0xFE, 0x31};
    EXPECT_EQ(hid.write(handle, report, sizeof report), 65);
    const QByteArray written = received(65);
    ASSERT_EQ(written.size(), 65);
    EXPECT_EQ(written.left(3), QByteArray::fromHex("00fe31"));

    // Nothing to read: the read ends after its time-out with 0.
    unsigned char reply[64] = {};
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(hid.read(handle, reply, sizeof reply, 50), 0);
    EXPECT_GE(timer.elapsed(), 40);

    // 2 + 11 + 51 = 64 bytes. A reply carries no report number because the descriptor declares
    // none.
    const QByteArray answer = QByteArray::fromHex("313d") + QByteArray("VKA-1250-QS") + QByteArray(51, '\0');
    ASSERT_EQ(::write(master, answer.constData(), size_t(answer.size())), 64);
    EXPECT_EQ(hid.read(handle, reply, sizeof reply, 1000), 64);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(reply), 13), answer.left(13));

    hid.close(handle);
    EXPECT_EQ(hid.write(handle, report, sizeof report), -1) << "a closed handle is unknown";
}

// The power-supply ring's whole opening over the real path: a device thread
// answers each 65-byte report the way the ring does.
TEST_F(EmulatedHidraw, PowerRingOpensAndSendsThroughHidapi)
{
    std::atomic<bool> stop{false};
    std::mutex mutex;
    QVector<QByteArray> reports;
    // The device thread appends to `reports` while the test waits for them, so both sides take the
    // mutex.
    const auto count = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reports.size();
    };
    std::thread device([&] {
        QByteArray pending;
        while (!stop) {
            pollfd fds{master, POLLIN, 0};
            if (::poll(&fds, 1, 20) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            // The thread starts before the ring opens the node. While nobody has the slave open,
            // the read fails, and the loop tries again.
            if (n <= 0)
                continue;
            pending.append(buffer, int(n));
            // A terminal is a byte stream and keeps no report boundaries, so one read may bring
            // part of a report or several. With 100 bytes pending, one report is cut off and 35
            // bytes wait for the rest.
            while (pending.size() >= 65) {
                const QByteArray report = pending.left(65);
                pending.remove(0, 65);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    reports << report;
                }
                // Each report gets a 64-byte answer, as the ring may be waiting for one. Only 31
                // 3d, found after the report number, is answered with a model name: 2 + 14 + 48
                // bytes.
                QByteArray answer(64, '\0');
                if (report.mid(1, 2) == QByteArray::fromHex("313d"))
                    answer = QByteArray::fromHex("313d") + QByteArray("VKE-1050-M2MHB") + QByteArray(48, '\0');
                (void)::write(master, answer.constData(), 64);
            }
        }
    });

    kv::fans::PowerRing ring(kv::HidapiTransport::instance());
    const bool supported = ring.open_power_ring();
    ring.send_power_ring_colour(1, 2, 3);
    // The frame's reply arrives before the device thread stops.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2000 && count() < 3)
        QThread::msleep(5);
    // The thread answers the reports it has in hand before it looks at `stop` again, and an idle
    // poll ends within 20 ms. After the join, `reports` can be read without the mutex.
    stop = true;
    device.join();

    // The checks come after the join because a failing ASSERT returns at once, and destroying a
    // thread that is still joinable ends the process.
    EXPECT_TRUE(supported);
    EXPECT_EQ(ring.model(), QStringLiteral("VKE1050M2MHB"));
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.at(0).left(3), QByteArray::fromHex("00fe31"));
    EXPECT_EQ(reports.at(1).left(3), QByteArray::fromHex("00313d"));
    // The colour 1, 2, 3 travels as 02 01 03: the first two components change places.
    EXPECT_EQ(reports.at(2).left(7), QByteArray::fromHex("00304218020103"));
}

} // namespace
