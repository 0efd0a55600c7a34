// Decoding of the read objects' reports and the polling path through the fake.
#include "transport/usb_drive_read.h"
#include "transport/usb_drive_read_CalderDesk.h"
#include "transport/usb_drive_read_wirrapro.h"
#include "transport/usb_reader_thread.h"
#include "transport/usb_report_seen.h"

#include "tests/support/usbfake/fake_usb_transport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

using kv::test::FakeUsbTransport;

namespace {

// Feeds device reports to the reader objects in two ways: straight into decode_report(), with no
// transport behind the reader, and through readback(), which takes the reports queued on a fake
// endpoint. Decoded values leave as signals, which the tests collect as text lines, in spies or in
// a locked list. On the read path a reader gets its handle first, then makes one transfer for each
// readback() called here, until a vanished device stops it; UsbReaderThread runs the same path in
// a thread. Reports are zero-padded to full length by default, so tests of short ones build their
// byte arrays directly.
QByteArray bytes(std::initializer_list<int> values, int length = 64)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    // Pads but never cuts: a list longer than the length is returned as it is.
    if (out.size() < length)
        out.append(QByteArray(length - out.size(), '\0'));
    return out;
}

// Shows only the first eight bytes, which is why the callers add the full size behind it, as in
// "/64".
QString hex(const QByteArray &report) { return QString::fromLatin1(report.left(8).toHex(' ')); }

// Every signal of a keyboard-class reader as one line.
QStringList recordKeyboard(KeyboardReportReader &reader, const QByteArray &report)
{
    QStringList seen;
    // Limits the connections to this call. Destroying it drops them, so a reader used again for
    // the next report does not write into a list that is gone.
    QObject ctx;
    // Keys are written in hex, but game and lock codes in decimal, so byte 0x73 shows as "key 73"
    // or as "game 115".
    QObject::connect(&reader, &KeyboardReportReader::read_keyboard_data, &ctx, [&](int k) { seen << QStringLiteral("key %1").arg(k, 0, 16); });
    QObject::connect(&reader, &KeyboardReportReader::read_key_fn_type, &ctx, [&](bool p) { seen << QStringLiteral("fn %1").arg(p); });
    QObject::connect(&reader, &KeyboardReportReader::read_macro_data, &ctx, [&](QByteArray r) { seen << "macro " + hex(r) + QStringLiteral(" /%1").arg(r.size()); });
    QObject::connect(&reader, &KeyboardReportReader::read_fw_version, &ctx, [&](int v) { seen << QStringLiteral("version %1").arg(v); });
    QObject::connect(&reader, &KeyboardReportReader::read_game_type, &ctx, [&](int c) { seen << QStringLiteral("game %1").arg(c); });
    QObject::connect(&reader, &KeyboardReportReader::read_win_lock_type, &ctx, [&](int c) { seen << QStringLiteral("lock %1").arg(c); });
    QObject::connect(&reader, &KeyboardReportReader::read_function_set_type, &ctx, [&](QByteArray r) { seen << "function " + hex(r) + QStringLiteral(" /%1").arg(r.size()); });
    reader.decode_report(report);
    return seen;
}

enum Dialect { Tarsis, CalderDrive, CalderKB, TarsisGT };

std::unique_ptr<KeyboardReportReader> makeReader(Dialect d, FakeUsbTransport *fake)
{
    switch (d) {
    case Tarsis: return std::make_unique<usb_drive_read>(fake);
    case CalderDrive: return std::make_unique<usb_drive_read_Calderdrive>(fake);
    case CalderKB: return std::make_unique<usb_drive_read_CalderKB>(fake);
    case TarsisGT: return std::make_unique<usb_drive_read_trsgt>(fake);
    }
    // Reached only for a value outside the four dialects.
    return nullptr;
}

struct DecodeCase {
    const char *name;
    Dialect dialect;
    QByteArray report;
    QStringList expected;
};

// Key reports start with 43 01 and hold pairs of key and state from byte 4 on, so 64 bytes carry
// up to 30 pairs. State C0 is a press, 40 a release that yields no key line, and 0 ends the list
// even if more pairs follow. Fn, 5F, gives an extra fn line on press and only that line on
// release. A pair cut off before its state byte is dropped: the seven-byte report gives "key 21"
// and nothing for 22.
TEST(UsbReaderDecode, KeyboardClassReports)
{
    // The dialects differ in their special keys and in one version byte. With 5, 1, 3 in bytes 8
    // to 10, most readers use byte 9 and get 1 * 100 + 5 = 105, while the Calder drive uses byte
    // 10 and gets 305. That is why nine bytes are too short for the first and ten for the second.
    // A code that is special in one dialect, such as 73, is an ordinary key in another.
    const QVector<DecodeCase> cases = {
        {"pair with state 0 ends the list", Tarsis, bytes({0x43, 0x01, 0, 0, 0x21, 0xC0, 0x22, 0x00}), {"key 21"}},
        {"byte 5 zero: nothing", Tarsis, bytes({0x43, 0x01, 0, 0, 0x21, 0x00}), {}},
        {"several presses", Tarsis, bytes({0x43, 0x01, 0, 0, 0x21, 0xC0, 0x22, 0xC0, 0x23, 0xC0}), {"key 21", "key 22", "key 23"}},
        {"released key is not reported", Tarsis, bytes({0x43, 0x01, 0, 0, 0x21, 0x40, 0x22, 0xC0}), {"key 22"}},
        {"Fn pressed", Tarsis, bytes({0x43, 0x01, 0, 0, 0x5F, 0xC0}), {"key 5f", "fn 1"}},
        {"Fn released then pressed", Tarsis, bytes({0x43, 0x01, 0, 0, 0x5F, 0x40, 0x5F, 0xC0}), {"fn 0", "key 5f", "fn 1"}},
        {"pairs run to the end of the report", Tarsis,
         [] { QByteArray r = bytes({0x43, 0x01}); for (int i = 4; i < 64; i += 2) { r[i] = char(i); r[i + 1] = char(0xC0); } return r; }(),
         [] { QStringList l; for (int i = 4; i < 64; i += 2) l << QStringLiteral("key %1").arg(i, 0, 16); return l; }()},
        {"macro data handed on whole", Tarsis, bytes({0x40, 0x61, 0, 0, 7}), {"macro 40 61 00 00 07 00 00 00 /64"}},
        {"version", Tarsis, bytes({0x12, 0x22, 0, 0, 0, 0, 0, 0, 5, 1, 3}), {"version 105"}},
        {"version, byte 10 on the Calder drive", CalderDrive, bytes({0x12, 0x22, 0, 0, 0, 0, 0, 0, 5, 1, 3}), {"version 305"}},
        {"version on the Calder keyboard", CalderKB, bytes({0x12, 0x22, 0, 0, 0, 0, 0, 0, 5, 1, 3}), {"version 105"}},
        {"game mode", Tarsis, bytes({0x43, 0x01, 0, 0, 0x73, 0xC0}), {"game 115"}},
        {"Windows lock", Tarsis, bytes({0x43, 0x01, 0, 0, 0x74, 0xC0}), {"lock 116"}},
        {"game key released: nothing", Tarsis, bytes({0x43, 0x01, 0, 0, 0x73, 0x40}), {}},
        {"game mode, Calder drive", CalderDrive, bytes({0x43, 0x01, 0, 0, 0x73, 0xC0}), {"game 115"}},
        {"73 is a key on the Calder keyboard", CalderKB, bytes({0x43, 0x01, 0, 0, 0x73, 0xC0}), {"key 73"}},
        {"game mode, Calder keyboard", CalderKB, bytes({0x43, 0x01, 0, 0, 0x78, 0xC0}), {"game 120"}},
        {"Windows lock, Calder keyboard", CalderKB, bytes({0x43, 0x01, 0, 0, 0x7A, 0xC0}), {"lock 122"}},
        {"game mode, Tarsis GT", TarsisGT, bytes({0x43, 0x01, 0, 0, 0x7E, 0xC0}), {"game 126"}},
        {"Windows lock, Tarsis GT", TarsisGT, bytes({0x43, 0x01, 0, 0, 0x6E, 0xC0}), {"lock 110"}},
        {"73 is a key on the Tarsis GT", TarsisGT, bytes({0x43, 0x01, 0, 0, 0x73, 0xC0}), {"key 73"}},
        {"function-set data", Tarsis, bytes({0x52, 0x10, 1, 2}), {"function 52 10 01 02 00 00 00 00 /64"}},
        {"unknown report", Tarsis, bytes({0x99, 0x01, 0, 0, 0x21, 0xC0}), {}},
        {"all zero", Tarsis, bytes({}), {}},
        // Short and garbage reports: decoded as far as they go, never read past.
        {"empty", Tarsis, QByteArray(), {}},
        {"one byte", Tarsis, QByteArray("\x43", 1), {}},
        {"key header only", Tarsis, QByteArray("\x43\x01\x00\x00", 4), {}},
        {"short key report", Tarsis, QByteArray("\x43\x01\x00\x00\x21\xC0\x22", 7), {"key 21"}},
        {"short version report", Tarsis, QByteArray("\x12\x22\x00\x00\x00\x00\x00\x00\x05", 9), {}},
        {"short version, Calder drive", CalderDrive, QByteArray("\x12\x22\x00\x00\x00\x00\x00\x00\x05\x01", 10), {}},
        {"short macro padded to 64", Tarsis, QByteArray("\x40\x61", 2), {"macro 40 61 00 00 00 00 00 00 /64"}},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each row keeps one report from influencing the next. The transport may
        // be null because only decoding is exercised.
        auto reader = makeReader(c.dialect, nullptr);
        EXPECT_EQ(recordKeyboard(*reader, c.report), c.expected);
    }
}

TEST(UsbReaderDecode, GarbageNeverCrashes)
{
    // Every dialect over pseudo-random reports of every length up to 70.
    uint32_t seed = 12345;
    for (Dialect d : {Tarsis, CalderDrive, CalderKB, TarsisGT}) {
        auto reader = makeReader(d, nullptr);
        // Goes past the usual 64 bytes as well, so oversized reports are covered along with short
        // ones.
        for (int length = 0; length <= 70; ++length) {
            QByteArray r(length, '\0');
            for (char &b : r) {
                seed = seed * 1103515245u + 12345u;
                // Takes the top byte because the low bits of this kind of generator repeat after a
                // short cycle.
                b = static_cast<char>(seed >> 24);
            }
            // Random bytes would hardly ever begin with 43 01, so every third length is given that
            // header to bring the noise into the pair decoding.
            if (length > 1 && (length % 3) == 0) { r[0] = char(0x43); r[1] = char(0x01); }
            // The lines are ignored on purpose; any output will do as long as the decoder returns.
            recordKeyboard(*reader, r);
        }
    }
    usb_drive_read_CalderDesk desk(nullptr);
    usb_drive_read_wirrapro headset(nullptr);
    for (int length = 0; length <= 8; ++length) {
        // Cuts a valid report at each length from 0 to 8, so it ends once before each of its
        // fields.
        desk.decode_report(QByteArray("\x33\x56\x01\x00\x46\x01\x6E\x46", 8).left(length));
        headset.decode_report(QByteArray("\x01\x07", 2).left(length));
    }
}

TEST(UsbReaderDecode, DeskAndHeadsetReports)
{
    usb_drive_read_CalderDesk desk(nullptr);
    QStringList seen;
    QObject::connect(&desk, &usb_drive_read_CalderDesk::emitNowHeight, [&](int v) { seen << QStringLiteral("height %1").arg(v); });
    QObject::connect(&desk, &usb_drive_read_CalderDesk::emitLightOpen, [&](int v) { seen << QStringLiteral("light %1").arg(v); });
    QObject::connect(&desk, &usb_drive_read_CalderDesk::emitUpLimit, [&](int v) { seen << QStringLiteral("up %1").arg(v); });
    QObject::connect(&desk, &usb_drive_read_CalderDesk::emitDownLimit, [&](int v) { seen << QStringLiteral("down %1").arg(v); });
    // Bytes 4 to 7 carry the values in the order of the signals: 0x46 is height 70, 0x01 the
    // light, 0x6E the upper limit 110 and 0x46 the lower limit 70.
    desk.decode_report(bytes({0x33, 0x56, 0x01, 0x00, 0x46, 0x01, 0x6E, 0x46}, 600));
    EXPECT_EQ(seen, (QStringList{"height 70", "light 1", "up 110", "down 70"}));
    seen.clear();
    desk.decode_report(bytes({0xFE, 0x33, 0xFC}, 600));
    // Differs from the good report in its third byte, 02 instead of 01, and that alone must
    // silence it.
    desk.decode_report(bytes({0x33, 0x56, 0x02, 0x00, 0x46}, 600));
    // The height byte is present, but a report without the later fields is dropped whole instead
    // of giving a height alone.
    desk.decode_report(QByteArray("\x33\x56\x01\x00\x46", 5));
    EXPECT_TRUE(seen.isEmpty());

    usb_drive_read_wirrapro headset(nullptr);
    QSignalSpy keys(&headset, &usb_drive_read_wirrapro::KeyCode);
    headset.decode_report(bytes({0x01, 0x07}, 16));
    // Only a first byte of 01 announces a key code, so of these three reports just the one before
    // this yields a signal.
    headset.decode_report(bytes({0x02, 0x07}, 16));
    headset.decode_report(QByteArray("\x01", 1));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toInt(), 7);
}

// --- the read path through the transport

class UsbReaderPoll : public ::testing::Test {
protected:
    FakeUsbTransport fake;
    // Initialised through fake, which therefore has to be declared first.
    libusb_device_handle *handle = fake.openFor(0x3017);
};

TEST_F(UsbReaderPoll, EndpointsLengthsAndFiniteTimeouts)
{
    struct Case { std::function<UsbReaderBase *()> make; unsigned char endpoint; int length; };
    const QVector<Case> cases = {
        {[&] { return new usb_drive_read(&fake); }, 0x83, 64},
        {[&] { return new usb_drive_read_Calderdrive(&fake); }, 0x83, 64},
        {[&] { return new usb_drive_read_CalderKB(&fake); }, 0x83, 64},
        {[&] { return new usb_drive_read_trsgt(&fake); }, 0x83, 64},
        {[&] { return new usb_drive_read_CalderDesk(&fake); }, 0x81, 600},
        {[&] { return new usb_drive_read_wirrapro(&fake); }, 0x87, 16},
    };
    for (const Case &c : cases) {
        // The fake is shared by all rows, so earlier transfers are cleared to let the count below
        // mean this reader alone.
        fake.clearCalls();
        std::unique_ptr<UsbReaderBase> reader(c.make());
        // Called by name through the base pointer, so a renamed slot would still compile and fail
        // only at run time. The direct connection makes sure the handle is set before readback().
        QMetaObject::invokeMethod(reader.get(), "set_usb_handle", Qt::DirectConnection,
                                  Q_ARG(libusb_device_handle *, handle));
        reader->time_thread_stop();
        fake.queueIn(c.endpoint, QByteArray(c.length, '\0'));
        reader->readback();
        const auto reads = fake.callsOf(FakeUsbTransport::Kind::Interrupt);
        ASSERT_EQ(reads.size(), 1);
        EXPECT_EQ(reads[0].endpoint, c.endpoint);
        EXPECT_EQ(reads[0].number, c.length);
        // In libusb a time-out of 0 means waiting without end, and a reader stuck like that could
        // not be joined; the upper bound limits how long stopping may take.
        EXPECT_GT(reads[0].timeoutMs, 0u);
        EXPECT_LE(reads[0].timeoutMs, 1000u);
    }
}

TEST_F(UsbReaderPoll, ReportSeenFollowsSuccessfulReadsOfMarkedReaders)
{
    usb_drive_read marked(&fake);
    usb_drive_read_CalderKB unmarked(&fake);
    marked.set_usb_handle(handle);
    unmarked.set_usb_handle(handle);
    marked.time_thread_stop();
    unmarked.time_thread_stop();

    // A global that other tests may have set, so it has to be cleared before its changes can mean
    // anything.
    usb_report_seen = false;
    fake.queueIn(0x83, QByteArray(), LIBUSB_ERROR_IO);
    marked.readback();
    EXPECT_FALSE(usb_report_seen);
    // 0x99 decodes to nothing, which shows that the flag depends on the read succeeding and not on
    // the content.
    fake.queueIn(0x83, bytes({0x99}));
    unmarked.readback();
    EXPECT_FALSE(usb_report_seen);
    fake.queueIn(0x83, bytes({0x99}));
    marked.readback();
    EXPECT_TRUE(usb_report_seen);
}

TEST_F(UsbReaderPoll, FailedReadsAreSilentAndAVanishedDeviceStopsTheReader)
{
    usb_drive_read reader(&fake);
    QSignalSpy keys(&reader, &usb_drive_read::read_keyboard_data);
    QSignalSpy stopped(&reader, &UsbReaderBase::reader_stopped);
    reader.set_usb_handle(handle);

    // The data would decode to key 21, so the empty spy proves that bytes delivered along with an
    // error are not used.
    fake.queueIn(0x83, bytes({0x43, 0x01, 0, 0, 0x21, 0xC0}), LIBUSB_ERROR_PIPE);
    reader.readback();
    EXPECT_EQ(keys.count(), 0);
    // A pipe error costs one report only; the reader stays usable. Of the two errors tried here,
    // just the missing device is final.
    EXPECT_FALSE(reader.is_stopped());

    fake.queueIn(0x83, QByteArray(), LIBUSB_ERROR_NO_DEVICE);
    reader.readback();
    EXPECT_TRUE(reader.is_stopped());
    EXPECT_EQ(stopped.count(), 1);

    // No transfer is tried any more.
    fake.clearCalls();
    // A good report is waiting, so the missing transfer can only come from the stopped state.
    fake.queueIn(0x83, bytes({0x43, 0x01, 0, 0, 0x21, 0xC0}));
    reader.readback();
    // Gives any read still scheduled through the event loop its chance to run before the calls are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.callsOf(FakeUsbTransport::Kind::Interrupt).isEmpty());
    EXPECT_EQ(keys.count(), 0);
}

TEST_F(UsbReaderPoll, ReaderThreadDeliversReportsAndJoinsPromptly)
{
    auto *reader = new usb_drive_read(&fake);
    QVector<int> keys;
    // Guards keys, which the reader thread appends to while this thread polls it. Both are
    // declared before the host, so they outlive the thread.
    std::mutex keysMutex;
    // The owner's slots run in the reader thread (direct connections).
    QObject::connect(reader, &usb_drive_read::read_keyboard_data, reader, [&](int k) {
        std::lock_guard<std::mutex> lock(keysMutex);
        keys << k;
    }, Qt::DirectConnection);
    QObject::connect(reader, &usb_drive_read::read_macro_data, reader, [&](QByteArray r) {
        std::lock_guard<std::mutex> lock(keysMutex);
        // The offset tells the two signals apart in one list: a macro report with 9 in byte 4 is
        // stored as 1009.
        keys << 1000 + static_cast<unsigned char>(r.at(4));
    }, Qt::DirectConnection);

    auto host = std::make_unique<UsbReaderThread>(reader);
    host->start();
    // Called from this thread: the reader takes it into its own.
    reader->set_usb_handle(handle);
    fake.queueIn(0x83, bytes({0x43, 0x01, 0, 0, 0x21, 0xC0}));
    fake.queueIn(0x83, bytes({0x40, 0x61, 0, 0, 0x09}));
    QElapsedTimer waited;
    waited.start();
    // Polls instead of sleeping a fixed time, so the test ends as soon as both values are there.
    // On a time-out the comparison below fails and shows what did arrive.
    while (waited.elapsed() < 5000) {
        {
            // Released before the sleep; holding it there would keep the reader's slots waiting.
            std::lock_guard<std::mutex> lock(keysMutex);
            if (keys.size() >= 2)
                break;
        }
        QThread::msleep(5);
    }
    {
        std::lock_guard<std::mutex> lock(keysMutex);
        // Checks the order too: the reports must come out in the order they were queued.
        EXPECT_EQ(keys, (QVector<int>{0x21, 1009}));
    }
    // The reader sits inside a read with nothing queued; joining takes at most
    // one read time-out.
    QElapsedTimer joining;
    joining.start();
    host.reset();
    // Well above the one second that the endpoint test allows for a read, so a slow machine does
    // not fail the test but a read without an end would.
    EXPECT_LT(joining.elapsed(), 3000);
}

TEST_F(UsbReaderPoll, UnpluggedDeviceEndsTheThreadsRead)
{
    auto *reader = new usb_drive_read_wirrapro(&fake);
    UsbReaderThread host(reader);
    // Attached before the thread starts, so the stop signal cannot slip past it.
    QSignalSpy stopped(reader, &UsbReaderBase::reader_stopped);
    host.start();
    reader->set_usb_handle(handle);
    fake.unplug(handle);
    // The signal may come before the wait begins, and wait() would then return false after its
    // five seconds; the count covers that case.
    EXPECT_TRUE(stopped.wait(5000) || stopped.count() == 1);
    EXPECT_TRUE(reader->is_stopped());
}

} // namespace
