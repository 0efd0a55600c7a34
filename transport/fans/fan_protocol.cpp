/*
 * Opens fan controllers over HID, sends colour frames to their ports and picks up fan speeds and
 * firmware versions from the replies. A controller must be opened before it accepts traffic, and
 * `wirra108` also needs fan_init afterwards. Frames and music then go out either as one 12-LED
 * report or as a series of 19-LED reports, as the family's info record decides. All traffic passes
 * through write and read, which close and disconnect a controller on a negative result; callers
 * therefore test the connected flag again after an exchange.
 */
#include "transport/fans/fan_protocol.h"

#include <QDebug>

#include <algorithm>

Q_LOGGING_CATEGORY(lcFanReports, "kv.transport.fans.reports", QtWarningMsg)

namespace kv::fans {

namespace {

constexpr unsigned char kInit0 = 0xFE, kInit1 = 0x33;
constexpr unsigned char kReplyTag = 0x33, kFirmwareTag = 0x50, kSpeedTag = 0x51;
constexpr unsigned char kFrame0 = 0x32, kFrame1 = 0x52;
constexpr unsigned char kTwelveLedFrameTag = 0x18, kMultiReportFrameTag = 0x24;
// Seven header bytes plus 19 * 3 colour bytes make 64 data bytes, numbered 0 to 63.
constexpr int kLedsPerReport = 19;
constexpr int kReplyLength = 64;

// Data byte n of a report lives at buffer byte n + 1, behind the report id.
inline unsigned char &data(std::array<unsigned char, HidTransport::kReportSize> &report, int n)
{
    return report[std::size_t(n) + 1];
}

// Values wrap instead of saturating: 300 is sent as 44, so colours have to be within 0 to 255
// beforehand.
inline unsigned char lowByte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

void setLed(fan_port_record &port, int led, int red, int green, int blue)
{
    // The music patterns can compute positions outside the port, and those are dropped here.
    if (led < 0 || led >= kFanPortEntries)
        return;
    port.red[led] = red;
    port.green[led] = green;
    port.blue[led] = blue;
}

int templateRedAt(const fan_port_record &port, int entry)
{
    return entry >= 0 && entry < kFanPortEntries ? port.templateRed[entry] : 0;
}

} // namespace

FanControllers::FanControllers(HidTransport &hid)
    : m_hid(hid)
    , m_tables(std::make_unique<std::array<std::array<fan_controller_record, kFanControllers>, kFanFamilyCount>>())
{
}

// Closes what is still open, so the transport must outlive this object. Dropped controllers hold
// kNoHandle and are not closed twice.
FanControllers::~FanControllers()
{
    for (auto &family : *m_tables)
        for (auto &rec : family)
            if (rec.handle != HidTransport::kNoHandle)
                m_hid.close(rec.handle);
}

// Returns null for an unknown family or index, which the sending and opening methods treat as
// nothing to do.
fan_controller_record *FanControllers::find(fan_family family, int i)
{
    const int f = static_cast<int>(family);
    if (f < 0 || f >= kFanFamilyCount || i < 0 || i >= kFanControllers)
        return nullptr;
    return &(*m_tables)[std::size_t(f)][std::size_t(i)];
}

// Must return a reference, so bad values are clamped: index -1 yields controller 0.
const fan_controller_record &FanControllers::record(fan_family family, int i) const
{
    const int f = std::clamp(static_cast<int>(family), 0, kFanFamilyCount - 1);
    return (*m_tables)[std::size_t(f)][std::size_t(std::clamp(i, 0, kFanControllers - 1))];
}

bool FanControllers::isConnected(fan_family family, int i) const
{
    // Checked first because record() would clamp the index and report another controller's state.
    if (i < 0 || i >= kFanControllers)
        return false;
    return record(family, i).connected;
}

// A port code is controller * 10 + port: 23 means controller 2, port 3. On failure the result is
// null and the caller's controller pointer is left untouched.
fan_port_record *FanControllers::findPort(fan_family family, int portCode, fan_controller_record **controller)
{
    if (portCode < 0 || portCode % 10 >= kFanPorts)
        return nullptr;
    fan_controller_record *rec = find(family, portCode / 10);
    if (!rec)
        return nullptr;
    if (controller)
        *controller = rec;
    return &rec->port[std::size_t(portCode % 10)];
}

// Fills the whole colour arrays with red, including entries beyond the LEDs later written;
// sendPortReports may transmit those. Speed starts at 1, so a fan does not count as stopped before
// its first reply.
void FanControllers::resetPortFrames(fan_controller_record &rec)
{
    for (fan_port_record &port : rec.port) {
        port.red.fill(255);
        port.green.fill(0);
        port.blue.fill(0);
        port.speed = 1;
        port.zeroCount = 0;
    }
}

FanControllers::Report FanControllers::command(unsigned char first, unsigned char second)
{
    Report report{};
    data(report, 0) = first;
    data(report, 1) = second;
    return report;
}

void FanControllers::drop(fan_family family, int i, fan_controller_record &rec, const char *what)
{
    // The error text is fetched before closing, while the handle still identifies the device.
    qWarning().nospace() << "fan controller " << familyInfo(family).logName << "[" << i << "] " << what
                         << " failed (" << m_hid.lastError(rec.handle) << "): dropped until the next scan";
    m_hid.close(rec.handle);
    rec.handle = HidTransport::kNoHandle;
    rec.connected = false;
}

// Only a negative result drops the controller. Zero is passed on: the init accepts it, while the
// frame senders then skip waiting for a reply.
int FanControllers::write(fan_family family, int i, fan_controller_record &rec, const Report &report)
{
    const int written = m_hid.write(rec.handle, report.data(), report.size());
    if (written < 0)
        drop(family, i, rec, "write");
    return written;
}

// Zero bytes leave the controller connected; only a negative result drops it.
int FanControllers::read(fan_family family, int i, fan_controller_record &rec, Report &buffer, int length,
                         int timeoutMs)
{
    // A short reply must not be read together with what the buffer held before.
    buffer.fill(0);
    const int got = m_hid.read(rec.handle, buffer.data(), std::size_t(length), timeoutMs);
    if (got < 0)
        drop(family, i, rec, "read");
    return got;
}

bool FanControllers::writeInit(fan_family family, int i, fan_controller_record &rec)
{
    return write(family, i, rec, command(kInit0, kInit1)) >= 0;
}

// Can be called again for the same controller, since an old handle is closed first. With `listed`
// false it only closes and marks the record disconnected.
bool FanControllers::fan_open(fan_family family, int i, bool listed)
{
    fan_controller_record *rec = find(family, i);
    if (!rec)
        return false;
    const FanFamilyInfo &info = familyInfo(family);
    if (rec->handle != HidTransport::kNoHandle)
        m_hid.close(rec->handle);
    rec->handle = HidTransport::kNoHandle;
    rec->connected = false;
    if (info.resetFrameOnOpen)
        resetPortFrames(*rec);

    if (listed)
        rec->handle = m_hid.open(kFanVendorId, uint16_t(info.productIdBase + i));
    if (rec->handle == HidTransport::kNoHandle)
        return false;
    if (!info.initAtOpen) {
        // `wirra108`: initialised afterwards by fan_init.
        rec->connected = true;
        return true;
    }
    if (!writeInit(family, i, *rec))
        return false;
    if (info.readsInitReply) {
        Report reply{};
        // The reply's content is not examined, and an empty one is accepted; only a read error
        // fails the opening.
        if (read(family, i, *rec, reply, kReplyLength, kFanSetupReplyTimeoutMs) < 0)
            return false;
    }
    // Has to come before the firmware query, which returns at once for a controller that is not
    // connected.
    rec->connected = true;
    fan_read_firmware(family, i);
    // The firmware exchange may have dropped the controller, so the flag is read again instead of
    // returning true.
    return rec->connected;
}

void FanControllers::fan_init(int i)
{
    fan_controller_record *rec = find(fan_family::wirra108, i);
    if (!rec || !rec->connected)
        return;
    // A failed init leaves the controller not connected, as for the other families.
    if (!writeInit(fan_family::wirra108, i, *rec))
        return;
    fan_read_firmware(fan_family::wirra108, i);
}

// Does one write and one read. A missing, short or differently tagged reply leaves the stored
// version as it was.
void FanControllers::fan_read_firmware(fan_family family, int i)
{
    fan_controller_record *rec = find(family, i);
    if (!rec || !rec->connected)
        return;
    if (write(family, i, *rec, command(kReplyTag, kFirmwareTag)) < 0)
        return;
    Report reply{};
    const int got = read(family, i, *rec, reply, kReplyLength, kFanSetupReplyTimeoutMs);
    // Replies carry their tag in buffer byte 0, unlike outgoing reports, whose data starts at byte
    // 1.
    if (got >= 5 && reply[0] == kReplyTag && reply[1] == kFirmwareTag)
        rec->firmware = {reply[2], reply[3], reply[4]};
}

// Takes a speed reply from any exchange and files it under the port named in byte 2, which counts
// from 1. That need not be the port just written to. Anything shorter than 7 bytes is ignored
// because byte 6 is the last one used.
void FanControllers::fan_store_speed(fan_family family, int i, const unsigned char *reply, int length)
{
    fan_controller_record *rec = find(family, i);
    if (!rec || !reply || length < 7 || reply[0] != kReplyTag || reply[1] != kSpeedTag)
        return;
    if (reply[2] < 1 || reply[2] > kFanPorts)
        return;
    fan_port_record &port = rec->port[std::size_t(reply[2] - 1)];
    // Low byte first: bytes 0xB0 and 0x04 give 4 * 256 + 176 = 1200.
    const int speed = reply[6] * 256 + reply[5];
    if (!familyInfo(family).debounceZeroSpeed || speed != 0) {
        port.speed = speed;
        port.zeroCount = 0;
        return;
    }
    // For debouncing families a single zero keeps the old speed: 1200, 0, 0 is stored as 1200,
    // 1200, 0. A non-zero reading in between restarts the count.
    if (++port.zeroCount >= 2)
        port.speed = 0;
}

void FanControllers::sendWirraReport(fan_family family, int i, int port, const TwelveLedFrame &leds,
                                     bool readReply)
{
    fan_controller_record *rec = find(family, i);
    if (!rec || !rec->connected)
        return;
    Report report{};
    data(report, 0) = kFrame0;
    data(report, 1) = kFrame1;
    data(report, 2) = lowByte(port + 1);
    data(report, 3) = kTwelveLedFrameTag;
    // Colours go out in the order green, red, blue. LED 0 takes data bytes 4 to 6 and LED 11 takes
    // 37 to 39.
    for (int k = 0; k < kTwelveLeds; ++k) {
        data(report, 4 + 3 * k) = lowByte(leds[std::size_t(k)].green);
        data(report, 5 + 3 * k) = lowByte(leds[std::size_t(k)].red);
        data(report, 6 + 3 * k) = lowByte(leds[std::size_t(k)].blue);
    }
    qCDebug(lcFanReports) << "wirra" << i << "port" << port;
    const int written = write(family, i, *rec, report);
    if (!readReply || written <= 0)
        return;
    // The report buffer is reused for the reply; read clears it first, so no sent colours remain
    // in it.
    const int got = read(family, i, *rec, report, kReplyLength, kFanFrameReplyTimeoutMs);
    if (got > 0)
        fan_store_speed(family, i, report.data(), got);
}

void FanControllers::sendPortReports(fan_family family, int i, int port, int count)
{
    fan_controller_record *rec = find(family, i);
    if (!rec)
        return;
    const fan_port_record &frame = rec->port[std::size_t(port)];
    const int fans = (count - 1) / kLedsPerFan + 1;
    // At least two reports are sent, and an exact multiple of 19 adds one more: 18 or 19 LEDs give
    // 2, 38 give 3. The port's arrays must hold 19 entries per report, since each is filled
    // completely.
    const int reports = std::max(2, count / kLedsPerReport + 1);
    // A failed write or read inside the loop clears the connected flag, which ends the series
    // early.
    for (int j = 0; j < reports && rec->connected; ++j) {
        Report report{};
        data(report, 0) = kFrame0;
        data(report, 1) = kFrame1;
        data(report, 2) = lowByte(port + 1);
        data(report, 3) = kMultiReportFrameTag;
        data(report, 4) = lowByte(fans);
        data(report, 5) = lowByte(j + 1);
        data(report, 6) = 0;
        // Nineteen LEDs even where fewer remain: the last slots carry what the
        // frame holds beyond the count (the red set at opening).
        for (int k = 0; k < kLedsPerReport; ++k) {
            const std::size_t led = std::size_t(kLedsPerReport * j + k);
            data(report, 7 + 3 * k) = lowByte(frame.green[led]);
            data(report, 8 + 3 * k) = lowByte(frame.red[led]);
            data(report, 9 + 3 * k) = lowByte(frame.blue[led]);
        }
        qCDebug(lcFanReports) << familyInfo(family).logName << i << "port" << port << "report" << j + 1;
        if (write(family, i, *rec, report) <= 0)
            continue;
        const int got = read(family, i, *rec, report, int(report.size()), kFanFrameReplyTimeoutMs);
        // A missing or foreign reply does not stop the series; the next report is still sent.
        if (got <= 0 || report[0] != kReplyTag)
            continue;
        if (report[1] == kSpeedTag)
            fan_store_speed(family, i, report.data(), got);
        else if (report[1] == kFirmwareTag && got >= 5)
            rec->firmware = {report[2], report[3], report[4]};
    }
}

// Single-report families send twelve LEDs straight from the caller's frame and ignore `count`. The
// others first copy the frame into the port record, which happens even while the controller is
// disconnected.
void FanControllers::fan_send_frame(fan_family family, int i, int port, int count, const FanFrame &frame)
{
    fan_controller_record *rec = find(family, i);
    if (!rec || port < 0 || port >= kFanPorts)
        return;
    const FanFamilyInfo &info = familyInfo(family);
    if (!info.multiReportFrame) {
        TwelveLedFrame leds{};
        for (int k = 0; k < kTwelveLeds; ++k)
            leds[std::size_t(k)] = {frame.red[std::size_t(k)], frame.green[std::size_t(k)],
                                    frame.blue[std::size_t(k)]};
        sendWirraReport(family, i, port, leds, true);
        return;
    }
    // Bounds the copies below. Entries from `count` upward keep their earlier colours and may be
    // sent along.
    count = std::clamp(count, 0, kFanPortLeds);
    fan_port_record &target = rec->port[std::size_t(port)];
    std::copy_n(frame.red.begin(), count, target.red.begin());
    std::copy_n(frame.green.begin(), count, target.green.begin());
    std::copy_n(frame.blue.begin(), count, target.blue.begin());
    sendPortReports(family, i, port, count);
}

// Stores the gradient without sending anything. fan_send_music reads these templates, so they need
// loading before it can show the gradient. Codes that name no port are skipped.
void FanControllers::fan_load_music_template(fan_family family, const QVector<int> &portCodes)
{
    const MusicTable gradient = musicGradientTable();
    const bool multi = familyInfo(family).multiReportFrame;
    for (int code : portCodes) {
        fan_port_record *port = findPort(family, code, nullptr);
        if (!port)
            continue;
        if (!multi) {
            port->table = gradient;
            continue;
        }
        std::copy(gradient.red.begin(), gradient.red.end(), port->templateRed.begin());
        std::copy(gradient.green.begin(), gradient.green.end(), port->templateGreen.begin());
        std::copy(gradient.blue.begin(), gradient.blue.end(), port->templateBlue.begin());
        // The gradient has 13 entries, so the template from entry 13 up to the port's LED count is
        // dark, whatever the level.
        std::fill(port->templateRed.begin() + kGradientEntries, port->templateRed.begin() + kFanPortLeds, 0);
        std::fill(port->templateGreen.begin() + kGradientEntries, port->templateGreen.begin() + kFanPortLeds, 0);
        std::fill(port->templateBlue.begin() + kGradientEntries, port->templateBlue.begin() + kFanPortLeds, 0);
    }
}

void FanControllers::buildMultiFanMusic(const FanFamilyInfo &info, fan_port_record &port, int type, int level)
{
    std::fill_n(port.red.begin(), kFanPortLeds, 0);
    std::fill_n(port.green.begin(), kFanPortLeds, 0);
    std::fill_n(port.blue.begin(), kFanPortLeds, 0);

    const auto scaled = [&](int value) {
        // The two forms can differ by one through rounding: value 100 at level 29 gives 29 in
        // integers, but 28 in doubles because 0.29 is not exact.
        return info.integerMusicScale ? value * level / 100 : static_cast<int>(value * (level / 100.0));
    };
    const auto lit = [&](int led) {
        if (led < 0 || led >= kFanPortEntries)
            return;
        setLed(port, led, scaled(port.templateRed[std::size_t(led)]), scaled(port.templateGreen[std::size_t(led)]),
               scaled(port.templateBlue[std::size_t(led)]));
    };
    const auto grey = [&](int led, int value) { setLed(port, led, value, value, value); };

    switch (type) {
    case 0:
        for (int n = 0; n < kFanPortLeds; ++n)
            lit(n);
        break;
    case 1: {
        // Three steps light LEDs 0 to 3, one more than the step count, while a level below the
        // divisor lights none.
        const int steps = level / info.meterDivisor;
        for (int n = 0; n < steps; ++n) {
            lit(n);
            lit(n + 1);
        }
        break;
    }
    case 2: {
        // The pair pattern is grey: the template's red value is used for all three channels and
        // the level does not scale it. The background is a tenth, so 255 becomes 25.
        for (int n = 0; n < info.pairRing; ++n)
            grey(n, static_cast<int>(templateRedAt(port, n) * 0.1));
        const int first = level / info.meterDivisor;
        int second = first + info.pairRing / 2;
        // Wraps to the opposite side of the ring: with a ring of 12, first 8 gives 14, then 2.
        if (second >= info.pairRing)
            second -= info.pairRing;
        grey(first, templateRedAt(port, first));
        grey(second, templateRedAt(port, second));
        break;
    }
    default:
        break;
    }

    // Runs after the switch because it copies finished colours. The first LED of the later fans
    // keeps what the pattern gave it.
    if (info.repeatFirstFanInMusic) {
        // The second and third fan repeat the first one, except their first LED.
        for (int n = 1; n < kLedsPerFan; ++n) {
            for (int fan = 1; fan < 3; ++fan) {
                const std::size_t to = std::size_t(fan * kLedsPerFan + n);
                port.red[to] = port.red[std::size_t(n)];
                port.green[to] = port.green[std::size_t(n)];
                port.blue[to] = port.blue[std::size_t(n)];
            }
        }
    }
}

void FanControllers::fan_send_music(fan_family family, const QVector<int> &portCodes, int type, int level)
{
    const FanFamilyInfo &info = familyInfo(family);
    for (int code : portCodes) {
        fan_controller_record *rec = nullptr;
        fan_port_record *port = findPort(family, code, &rec);
        // A controller dropped while sending to one port is skipped for its remaining ports in the
        // list.
        if (!port || !rec->connected)
            continue;
        const int i = code / 10;
        const int p = code % 10;
        if (!info.multiReportFrame) {
            // Music to a single-report family does not wait for a reply, so it leaves the stored
            // speeds unchanged.
            sendWirraReport(family, i, p, twelveLedMusicFrame(type, level, port->table), false);
            continue;
        }
        buildMultiFanMusic(info, *port, type, level);
        sendPortReports(family, i, p, kFanPortLeds);
    }
}

} // namespace kv::fans
