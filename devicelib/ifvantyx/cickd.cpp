/*
 * Reaches device memory by sending a 9-byte feature report to the control path, then polling that
 * path for an answer naming the same address. The memory methods build a request, pass it through
 * send, wait, and judge the bytes readReply leaves, resending up to ten times. They need a control
 * path, which reset clears. LED frames go another way: findLedInterfaces fills the list, and
 * sendLedFrame hands the frame on with the selected entry's path.
 */
#include "devicelib/ifvantyx/cickd.h"

#include <chrono>
#include <thread>

#include "devicelib/ifvantyx/ledsender.h"
#include "devicelib/ifvantyx/vantyxlog.h"
#include "devicelib/ifvantyx/vantyxtypes.h"

namespace ifvantyx {

namespace {

constexpr int kAttempts = 10;
constexpr int kRepliesPerAttempt = 10;
constexpr int kFailedCallPauseMs = 120;
constexpr int kCommandPauseMs = 120;
constexpr std::uint16_t kLedUsagePage = 0x08;
constexpr std::uint16_t kLedUsage = 0x4B;

} // namespace

PauseFunction realPause()
{
    return [](int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
}

// An empty pause function is replaced by the real sleep, so m_pause can be called without a check.
CIcKD::CIcKD(std::shared_ptr<VantyxHidPort> port, PauseFunction pause)
    : m_port(std::move(port))
    , m_pause(pause ? std::move(pause) : realPause())
    , m_deviceType(kDefaultDeviceType)
{
}

// The LED list, its selection and the remembered vid and pid are kept. Until setControlPath
// supplies a path, send and readReply answer OpenFailed.
void CIcKD::reset(std::uint8_t reportId)
{
    m_controlPath.clear();
    m_deviceType = kDefaultDeviceType;
    m_reportId = reportId;
}

void CIcKD::pause(int milliseconds) const
{
    m_pause(milliseconds);
}

std::wstring CIcKD::ledPath(int index) const
{
    if (index < 0 || index >= ledCount())
        return {};
    return m_leds[static_cast<std::size_t>(index)].path;
}

int CIcKD::findLedInterfaces(std::uint16_t vid, std::uint16_t pid)
{
    // Cleared before the port check, so an unsuccessful search leaves no old paths. The ids and
    // the selection are overwritten only after a find.
    m_leds.clear();
    if (!m_port)
        return 0;
    const std::vector<VantyxHidInterface> interfaces = m_port->hidInterfaces();
    // Only the first 127 interfaces of the machine are looked at.
    const std::size_t examined = std::min<std::size_t>(interfaces.size(), kMaxLedInterfaces);
    for (std::size_t i = 0; i < examined; ++i) {
        const VantyxHidInterface &hid = interfaces[i];
        if (hid.path.empty() || hid.vendorId != vid || hid.productId != pid
            || hid.usagePage != kLedUsagePage || hid.usage != kLedUsage)
            continue;
        m_leds.push_back(LedInterface{hid.path, hid.product, hid.manufacturer, hid.serial});
    }
    if (m_leds.empty())
        return 0;
    m_vid = vid;
    m_pid = pid;
    m_ledSelection = 0;
    return 1;
}

HidStatus CIcKD::send(const ControlReport &report)
{
    if (!m_port || m_controlPath.empty())
        return HidStatus::OpenFailed;
    qCDebug(lcVantyxReports) << "control report"
                             << QByteArray(reinterpret_cast<const char *>(report.data()),
                                           static_cast<int>(report.size()))
                                    .toHex(' ');
    const HidStatus status = m_port->setFeature(m_controlPath, report.data(), report.size());
    // A path that did not open returns without a pause, so callers can run through their attempts
    // on it quickly.
    if (status == HidStatus::CallFailed)
        pause(kFailedCallPauseMs);
    return status;
}

HidStatus CIcKD::readReply(ControlReport &reply)
{
    reply = makeReplyBuffer(m_reportId);
    if (!m_port || m_controlPath.empty())
        return HidStatus::OpenFailed;
    const HidStatus status = m_port->getFeature(m_controlPath, reply.data(), reply.size());
    // A failed call may have changed the buffer. Refilling it puts 0xFF in the status byte, so
    // callers can ignore the returned status and test the bytes alone.
    if (status != HidStatus::Ok)
        reply = makeReplyBuffer(m_reportId);
    if (status == HidStatus::CallFailed)
        pause(kFailedCallPauseMs);
    return status;
}

int CIcKD::readByte(int address, int *value)
{
    const ControlReport request = makeReadByteRequest(m_reportId, address);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (send(request) != HidStatus::Ok)
            continue;
        pause(10);
        for (int read = 0; read < kRepliesPerAttempt; ++read) {
            ControlReport reply;
            readReply(reply);
            if (isDataReplyFor(reply, address)) {
                if (value != nullptr)
                    *value = reply[5];
                return 1;
            }
        }
    }
    return 0;
}

// 0x27FF and 0xA7FF pass the range check; 0x2800 and 0xA800 are refused before anything is sent.
// Only the low byte of the value is written.
int CIcKD::writeByte(int address, int value)
{
    // Device memory from 0x2800 up (either half of the address space) is not
    // writable byte by byte.
    if ((address & 0x7FFF) >= 0x2800)
        return 0;
    const ControlReport request =
        makeWriteByteRequest(m_reportId, address, static_cast<std::uint8_t>(value & 0xFF));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (send(request) != HidStatus::Ok)
            continue;
        pause(10);
        for (int read = 0; read < kRepliesPerAttempt; ++read) {
            ControlReport reply;
            readReply(reply);
            if (isAcknowledgeFor(reply, address))
                return 1;
            pause(10);
        }
    }
    return 0;
}

int CIcKD::readDoubleWord(int address, std::uint8_t out[4])
{
    const ControlReport request = makeReadDoubleWordRequest(m_reportId, address);
    // An upper-half address with a zero low byte gets the longer wait: 0x8100 waits 50 ms, 0x8104
    // and 0x0100 wait 10 ms.
    const int settle = ((address & 0x80FF) == 0x8000) ? 50 : 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (send(request) != HidStatus::Ok)
            continue;
        pause(settle);
        for (int read = 0; read < kRepliesPerAttempt; ++read) {
            ControlReport reply;
            readReply(reply);
            if (isDataReplyFor(reply, address)) {
                if (out != nullptr)
                    std::copy(reply.begin() + 5, reply.begin() + 9, out);
                return 1;
            }
        }
        pause(120);
    }
    return 0;
}

int CIcKD::writeDoubleWord(int address, const std::uint8_t data[4])
{
    if (data == nullptr)
        return 0;
    const ControlReport request = makeWriteDoubleWordRequest(m_reportId, address, data);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (send(request) != HidStatus::Ok)
            continue;
        pause(20);
        for (int read = 0; read < kRepliesPerAttempt; ++read) {
            ControlReport reply;
            readReply(reply);
            // The first reply that is not pending settles the result: one of another kind or
            // address returns 0 without a resend. Ten pending replies lead to the next attempt, so
            // a device that stays busy costs 10 * (20 + 10 * 10) = 1200 ms of pauses.
            if (replyPending(reply)) {
                pause(10);
                continue;
            }
            return isAcknowledgeFor(reply, address) ? 1 : 0;
        }
    }
    return 0;
}

int CIcKD::command(std::uint8_t subCommand, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3,
                   std::uint8_t p4, std::uint8_t p5)
{
    const ControlReport report = makeCommand(m_reportId, subCommand, p1, p2, p3, p4, p5);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const HidStatus status = send(report);
        // No reply is read, so a result of 1 means only that the report was sent. The pause
        // follows success too; a failed call waits 240 ms, counting the pause in send.
        pause(kCommandPauseMs);
        if (status == HidStatus::Ok)
            return 1;
    }
    return 0;
}

int CIcKD::sendLedFrame(std::vector<std::uint8_t> report)
{
    const int count = ledCount();
    // setLedSelection stores its index unchecked and a new search can shorten the list, so the
    // range is tested here.
    if (count < 1 || count > 126 || m_ledSelection < 0 || m_ledSelection >= count)
        return 0;
    std::wstring path = ledPath(m_ledSelection);
    // buildLedFrame returns an empty report for data that does not fit; it is turned away here.
    if (path.empty() || report.empty())
        return 0;
    return sendLedFrameOnThread(m_port, std::move(path), std::move(report));
}

} // namespace ifvantyx
