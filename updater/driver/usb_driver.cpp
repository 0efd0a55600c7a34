/*
 * Turns boot-mode operations into 64-byte HID reports and pairs them with their replies, one HID
 * layer slot per driver. A command method builds an IapCommand and calls transact, which stores
 * it, writes it and waits until OnReport, on a reader thread, accepts a matching report. Reports
 * find their driver through a table, so RegisterSelf has to run before the first command that
 * waits for a reply. Arrival and removal notices maintain the collection list, which decides the
 * device id that commands go to, and are passed on to the owner.
 */
#include "updater/driver/usb_driver.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <cstdio>

Q_DECLARE_LOGGING_CATEGORY(lcUpdaterHid)

namespace {

constexpr int kGroups = 5;
constexpr int kReplyWaitMs = 500;
constexpr int kSetWritePointWaitMs = 1000;

// Maps a slot to its driver for the report callbacks. The pointers are atomic because reader
// threads load them while another thread registers or destroys a driver.
struct DriverTables
{
    std::array<std::atomic<CUSBDriver *>, kGroups> app{};
    std::array<std::atomic<CUSBDriver *>, kGroups> boot{};
    std::atomic<CUSBDriver *> olderApp{nullptr};
    std::atomic<CUSBDriver *> olderBoot{nullptr};
};

DriverTables &tables()
{
    static DriverTables t;
    return t;
}

// Nine bytes are printed whatever `length` says, so the buffer must hold at least nine.
void logReport(int deviceId, const unsigned char *r, int length)
{
    if (!lcUpdaterHid().isDebugEnabled())
        return;
    char line[128];
    std::snprintf(line, sizeof line, "ID:%x,pBuffer=%p , Length=%x", deviceId, static_cast<const void *>(r),
                  length);
    qCDebug(lcUpdaterHid) << line;
    std::snprintf(line, sizeof line, "%02x %02x %02x %02x %02x %02x %02x %02x %02x", r[0], r[1], r[2], r[3], r[4],
                  r[5], r[6], r[7], r[8]);
    qCDebug(lcUpdaterHid) << line;
}

void dispatch(bool boot, int deviceId, const unsigned char *report, int length, unsigned slot, bool older)
{
    logReport(deviceId, report, length);
    if (length < 1)
        return;
    // Byte 0 is the report id, which the command format does not count. A slot without a
    // registered driver drops the report.
    if (CUSBDriver *d = CUSBDriver::registered(boot, slot, older))
        d->OnReport(report + 1, length - 1, uint16_t(deviceId));
}

void appCallback(int deviceId, const unsigned char *report, int length, unsigned slot)
{
    dispatch(false, deviceId, report, length, slot, false);
}
void bootCallback(int deviceId, const unsigned char *report, int length, unsigned slot)
{
    dispatch(true, deviceId, report, length, slot, false);
}
void olderAppCallback(int deviceId, const unsigned char *report, int length, unsigned slot)
{
    dispatch(false, deviceId, report, length, slot, true);
}
void olderBootCallback(int deviceId, const unsigned char *report, int length, unsigned slot)
{
    dispatch(true, deviceId, report, length, slot, true);
}

} // namespace

CUSBDriver::CUSBDriver(int index, UpdaterClock *clock, const BuildProfile &profile, QObject *parent)
    : HidNoticeOwner(parent), m_profile(profile), m_index(index), m_clock(clock ? clock : SystemClock::instance())
{
    m_settleTimer.setSingleShot(!m_profile.older ? false : true);
    connect(&m_settleTimer, &QTimer::timeout, this, &CUSBDriver::onSettled);
}

CUSBDriver::~CUSBDriver()
{
    // Closing comes first: it joins the reader threads, so no callback is still inside OnReport
    // when the table entries go.
    CloseDevice();
    DriverTables &t = tables();
    const int g = m_index / 2;
    for (auto *slot : {&t.olderApp, &t.olderBoot, g < kGroups ? &t.app[size_t(g)] : nullptr,
                       g < kGroups ? &t.boot[size_t(g)] : nullptr}) {
        if (!slot)
            continue;
        // A failed exchange overwrites its first argument, so each slot needs a fresh copy. A slot
        // that meanwhile points to another driver is left alone.
        CUSBDriver *self = this;
        slot->compare_exchange_strong(self, nullptr);
    }
}

CUSBDriver *CUSBDriver::registered(bool boot, unsigned slot, bool older)
{
    DriverTables &t = tables();
    if (older)
        return boot ? t.olderBoot.load() : t.olderApp.load();
    // Two neighbouring slots share a group: slots 4 and 5 both give 2, and the boot flag picks the
    // table.
    const unsigned g = slot / 2;
    if (g >= unsigned(kGroups))
        return nullptr;
    return boot ? t.boot[g].load() : t.app[g].load();
}

void CUSBDriver::enterTable(bool boot)
{
    DriverTables &t = tables();
    if (m_profile.older) {
        (boot ? t.olderBoot : t.olderApp).store(this);
        return;
    }
    const int g = m_index / 2;
    if (g >= 0 && g < kGroups)
        (boot ? t.boot : t.app)[size_t(g)].store(this);
}

void CUSBDriver::RegisterSelf()
{
    enterTable(false);
}

void IAP_CUSBDriver::RegisterSelf()
{
    enterTable(true);
}

int CUSBDriver::startMonitor(uint32_t vendorId, uint32_t productId, HidReportCallback callback)
{
    HidDeviceFilter filter;
    filter.vendorId = vendorId;
    filter.productId = productId;
    filter.usageCount = 1;
    filter.mode = 0;
    filter.pairs[0] = {kVendorUsage, kVendorUsagePage};
    // Filter and callback must be set before the start, since starting already opens the matching
    // collections and copies the callback into them.
    HidDevice_SetFilter(filter, unsigned(m_index));
    HidDevice_SetCallback(callback, unsigned(m_index));
    return HidDevice_Start(this, kHidNoticeMessage, unsigned(m_index));
}

int CUSBDriver::OpenDevice(uint32_t vendorId, uint32_t productId)
{
    const int r = startMonitor(vendorId, productId, m_profile.older ? olderAppCallback : appCallback);
    if (m_profile.older)
        return r != 0 ? 1 : 0;
    // The start returns the next free device id, counted from 1, so two opened collections give 3
    // and this returns 2.
    return r > 0 ? r - 1 : 0;
}

int IAP_CUSBDriver::OpenDevice(uint32_t vendorId, uint32_t productId)
{
    const int r = startMonitor(vendorId, productId, m_profile.older ? olderBootCallback : bootCallback);
    m_opened.store(r);
    return r != 0 ? 1 : 0;
}

void CUSBDriver::CloseDevice()
{
    m_settleTimer.stop();
    HidDevice_SetFilter(HidDeviceFilter(), unsigned(m_index));
    HidDevice_SetCallback(nullptr, unsigned(m_index));
    HidDevice_Stop(unsigned(m_index));
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        m_collections.clear();
    }
    const int old = m_opened.exchange(0);
    if (old != 0)
        post(0, old);
}

int CUSBDriver::collectionCount() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return m_collections.size();
}

uint16_t CUSBDriver::CurrentDeviceId() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    // The ordinal counts vendor collections and skips others: with ids 1 vendor, 2 other, 3
    // vendor, ordinal 1 gives id 3. The older profile takes the first. Without a match the result
    // is 0, an id HidDevice_Write refuses.
    const int wanted = m_profile.older ? 0 : m_ordinal.load();
    int seen = 0;
    for (const DeviceState &s : m_collections) {
        if (s.usage != kVendorUsage || s.usagePage != kVendorUsagePage)
            continue;
        if (seen == wanted)
            return s.deviceId;
        ++seen;
    }
    return 0;
}

int CUSBDriver::transact(const IapCommand &command, int waitMs, uint8_t reply[kIapReportSize])
{
    // Held until the reply is in, because m_last has room for one pending command.
    std::lock_guard<std::mutex> one(m_commandMutex);
    if (!hasOpenDevice())
        return 1;
    const bool awaitReply = waitMs > 0;
    {
        std::lock_guard<std::mutex> lock(m_replyMutex);
        // Stored before the write, as the reply can arrive before HidDevice_Write returns and
        // OnReport compares it with m_last. The reply lock is released before the write so that
        // OnReport can get in.
        std::memcpy(m_last, command.bytes, kIapReportSize);
        if (awaitReply)
            m_replied = false;
    }
    const bool written = HidDevice_Write(CurrentDeviceId(), command.bytes, kIapReportSize, unsigned(m_index)) != 0;
    m_clock->settle();
    if (!awaitReply)
        return written ? 0 : 1;
    if (!written)
        return 1;
    std::unique_lock<std::mutex> lock(m_replyMutex);
    // The predicate catches a reply that came before the wait began and ignores spurious wake-ups.
    // A refusal also ends the wait but counts as failure, and `reply` then stays untouched.
    const bool got = m_clock->waitFor(m_replyArrived, lock, waitMs, [this] { return m_replied; });
    if (!got || (m_last[0] == Iap::RefusalA && m_last[1] == Iap::RefusalB))
        return 1;
    std::memcpy(reply, m_last, kIapReportSize);
    return 0;
}

uint32_t CUSBDriver::lastWord() const
{
    std::lock_guard<std::mutex> lock(m_replyMutex);
    return IapCommand::u32(m_last + 4);
}

int CUSBDriver::EraseWaitMs(uint32_t length)
{
    // The division drops the remainder: 262144 bytes give 25, so 25000 ms, while a length under
    // 10240 gives 0 and falls back to 500 ms.
    return std::max(500, int(length / 10240) * 1000);
}

int CUSBDriver::GetTargetIndex(uint32_t *index)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Target, 0), kReplyWaitMs, r))
        return 1;
    *index = IapCommand::u32(r + 4);
    return 0;
}

int CUSBDriver::SelectTarget(uint32_t index)
{
    uint8_t r[kIapReportSize];
    return transact(IapCommand::make(Iap::Target, 1, index), kReplyWaitMs, r);
}

int CUSBDriver::GetTargetCount(uint32_t *count)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Target, 2), kReplyWaitMs, r))
        return 1;
    *count = IapCommand::u32(r + 4);
    return 0;
}

int CUSBDriver::SwitchMode(int mode)
{
    uint8_t r[kIapReportSize];
    // With a wait of zero, success means that the report was written, not that the device changed
    // its mode.
    return transact(IapCommand::make(Iap::Switch, uint8_t(mode)), 0, r);
}

int CUSBDriver::GetFwInfo(FwInfoRecord *info)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Info, 0), kReplyWaitMs, r))
        return 1;
    // Record offsets are four below reply offsets: eraseUnit, at record byte 32, comes from reply
    // byte 36.
    std::memset(info->bytes, 0, sizeof info->bytes);
    std::memcpy(info->bytes, r + 4, kIapReportSize - 4);
    return 0;
}

int CUSBDriver::GetAppInfoIndex(uint16_t *index)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Info, 1), kReplyWaitMs, r))
        return 1;
    // With the older profile a reply whose byte 4 is not 4 still counts as success, so the caller
    // must set `*index` beforehand.
    if (r[4] != 4)
        return m_profile.older ? 0 : 1; // the older build keeps the caller's value
    *index = uint16_t(r[6] | r[7] << 8);
    return 0;
}

int CUSBDriver::QueryMode(int *mode)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Info, 2), kReplyWaitMs, r))
        return 1;
    if (r[4] > 1)
        return 1;
    *mode = r[4];
    return 0;
}

int CUSBDriver::ReadInfoBlock(int block, uint8_t out[60])
{
    uint8_t r[kIapReportSize];
    // Cleared up front, so a failed read leaves zeros rather than old data. Block 3 is asked for
    // with sub-command 0x23.
    std::memset(out, 0, 60);
    if (transact(IapCommand::make(Iap::Info, uint8_t(0x20 + block)), kReplyWaitMs, r))
        return 1;
    std::memcpy(out, r + 4, 60);
    return 0;
}

int CUSBDriver::EraseFlash(uint32_t length)
{
    uint8_t r[kIapReportSize];
    return transact(IapCommand::make(Iap::Flash, 0, 0, length), EraseWaitMs(length), r);
}

int CUSBDriver::GetChecksum(uint32_t start, uint32_t length, uint32_t *sum)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Flash, 1, start, length), kReplyWaitMs, r))
        return 1;
    *sum = IapCommand::u32(r + 4);
    return 0;
}

int CUSBDriver::GetWritePoint(uint32_t *address)
{
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::make(Iap::Point, 0, 0xFFFFFFFFu), kReplyWaitMs, r))
        return 1;
    *address = IapCommand::u32(r + 4);
    return 0;
}

int CUSBDriver::SetWritePoint(uint32_t address)
{
    uint8_t r[kIapReportSize];
    return transact(IapCommand::make(Iap::Point, 1, address), kSetWritePointWaitMs, r);
}

int CUSBDriver::WriteBlock(const uint8_t *data, int n, uint32_t *nextAddress)
{
    // More than 60 bytes would overrun the report. No address is sent: the device writes at its
    // own write point, so blocks must go in order, and the reply carries the next address.
    if (n < 1 || n > kIapMaxData)
        return 1;
    uint8_t r[kIapReportSize];
    if (transact(IapCommand::write(data, n), kReplyWaitMs, r))
        return 1;
    *nextAddress = IapCommand::u32(r + 4);
    return 0;
}

void CUSBDriver::OnReport(const uint8_t *report, int length, uint16_t deviceId)
{
    if (deviceId != CurrentDeviceId())
        return;
    uint8_t r[kIapReportSize] = {};
    std::memcpy(r, report, size_t(std::clamp(length, 0, kIapReportSize)));
    std::lock_guard<std::mutex> lock(m_replyMutex);
    const uint8_t *l = m_last;
    bool accept = false;
    // A plain reply repeats the first four command bytes. A write can also be answered by 1E 02,
    // and a refusal names the refused command and sub-command in bytes 4 and 5. A late reply to an
    // earlier, different command fails these tests and is dropped.
    if (std::memcmp(r, l, 4) == 0)
        accept = true;
    else if (l[0] == Iap::Write && r[0] == Iap::Point)
        accept = r[1] == 2;
    else if (acceptsRefusal() && r[0] == Iap::RefusalA && r[1] == Iap::RefusalB && r[4] == l[0] && r[5] == l[1])
        accept = true;
    if (!accept)
        return;
    std::memcpy(m_last, r, kIapReportSize);
    m_replied = true;
    m_replyArrived.notify_all();
}

void CUSBDriver::onHidNotice(int message, const HidDeviceNotice &notice)
{
    if (message != kHidNoticeMessage)
        return;
    if (notice.event == 1)
        onArrival(notice);
    else
        onRemoval(notice);
}

void CUSBDriver::onArrival(const HidDeviceNotice &n)
{
    qCDebug(lcUpdaterHid, "MONITOROPEN:dwDeviceID=%x,usage:0x%x,uagePage:0x%x", n.deviceId, n.usage, n.usagePage);
    DeviceState s;
    s.event = n.event;
    s.deviceId = n.deviceId;
    s.vendorId = n.vendorId;
    s.productId = n.productId;
    s.usage = n.usage;
    s.usagePage = n.usagePage;
    bool any;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        bool replaced = false;
        // The older profile keeps one entry per usage pair, so a device that returns with a new id
        // takes over its old entry.
        if (m_profile.older) {
            for (DeviceState &e : m_collections) {
                if (e.usage == s.usage && e.usagePage == s.usagePage) {
                    e = s;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            m_collections.append(s);
        any = !m_collections.isEmpty();
    }
    if (any) {
        m_opened.store(1);
        // Each arrival restarts the timer, so a burst of arrivals leads to one notice after the
        // last of them.
        m_settleTimer.start(m_profile.bootDelayNoticeMs);
    }
}

void CUSBDriver::onRemoval(const HidDeviceNotice &n)
{
    qCDebug(lcUpdaterHid, "MONITORCLOSE:dwDeviceID=%x,usage:0x%x,uagePage:0x%x", n.deviceId, n.usage,
            n.usagePage);
    int position;
    bool matched = false;
    bool empty;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        position = m_collections.size();
        for (int i = 0; i < m_collections.size(); ++i) {
            if (m_collections[i].deviceId == n.deviceId) {
                position = i;
                matched = true;
                m_collections.remove(i);
                break;
            }
        }
        empty = m_collections.isEmpty();
    }
    const bool wasOpen = hasOpenDevice();
    if ((empty && wasOpen) || !matched) {
        m_opened.store(0);
        m_settleTimer.stop();
        if (m_profile.older)
            post(0, 0);
    }
    // The position in the list goes above the index: position 1 on index 3 gives 0x00010003.
    if (!m_profile.older)
        post(uint32_t(position) << 16 | uint32_t(m_index), 0);
}

void CUSBDriver::onSettled()
{
    // Linux has no pending driver installation to wait for: the device is
    // ready once its arrivals have settled.
    m_settleTimer.stop();
    if (m_profile.older) {
        if (m_opened.load() > 0)
            post(0, m_opened.load());
        return;
    }
    const uint32_t last = uint32_t(collectionCount() - 1);
    post(last << 16 | uint32_t(m_index), m_opened.load());
}

void CUSBDriver::post(uint32_t wParam, int32_t lParam)
{
    if (m_owner)
        m_owner->postDeviceNotice(wParam, lParam);
}

bool SetWritePointChecked(CUSBDriver *driver, uint32_t address, UpdaterClock *clock, int retries)
{
    // Both commands must succeed and the address read back must match. The sleep also follows the
    // last failed try, so 15 retries add 15 seconds; zero retries fail without sending anything.
    for (int i = 0; i < retries; ++i) {
        uint32_t read = 0;
        if (driver->SetWritePoint(address) == 0 && driver->GetWritePoint(&read) == 0 && read == address)
            return true;
        clock->sleepMs(1000);
    }
    return false;
}
