/*
 * Acts as the device end of the fake HID backend: each output report is decoded as a command, run
 * against an in-memory flash, and usually answered with an input report. The backend hands reports
 * to onOutputReport, which strips the report id and passes 64 bytes to answer. Tests arrange
 * faults beforehand and read counters, flash and recorded commands afterwards. One non-recursive
 * mutex guards this shared state, and calls into the backend are made after it is released, so
 * that code reached from there can use the locking methods here.
 */
#include "tests/updater/sim/simulated_device.h"

#include "updater/dialog/update_worker.h"
#include "updater/driver/iap_command.h"

#include <cstring>

SimulatedDevice::SimulatedDevice(FakeHidBackend &backend, const SimDeviceConfig &config)
    : m_backend(backend), m_config(config), m_flash(config.flashSize, char(0xFF))
{
    // A supplied block is kept as it is and must hold 60 bytes, because the info reply copies that
    // many from it.
    m_appInfo = config.appInfo;
    if (m_appInfo.isEmpty())
        setAppVersion(1, 0, 1);
}

// Rebuilds the whole 60-byte block, so nothing of an earlier block survives. With marker false,
// bytes 56 and 57 stay zero and the rest is still filled in.
void SimulatedDevice::setAppVersion(uint8_t major, uint8_t minor, uint32_t build, bool marker)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_appInfo = QByteArray(60, '\0');
    m_appInfo[2] = char(major);
    m_appInfo[3] = char(minor);
    IapCommand::putU32(reinterpret_cast<uint8_t *>(m_appInfo.data()) + 4, build);
    if (marker) {
        m_appInfo[56] = char(0xA5);
        m_appInfo[57] = char(0x5A);
    }
}

bool SimulatedDevice::sameIds() const
{
    return m_config.appVid == m_config.bootVid && m_config.appPid == m_config.bootPid;
}

// The mode is set before the collection appears, so that a command sent as soon as it is plugged
// in is answered for the right mode.
void SimulatedDevice::plugInApplicationMode()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boot = false;
        m_plugged = true;
    }
    m_backend.plug(vendorCollection(appPath(), m_config.appVid, m_config.appPid), this);
}

void SimulatedDevice::plugInBootMode()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boot = true;
        m_plugged = true;
    }
    // With equal ids the boot device reappears under the application path, and a host can tell the
    // modes apart only by asking for the mode.
    if (sameIds())
        m_backend.plug(vendorCollection(appPath(), m_config.appVid, m_config.appPid), this);
    else
        m_backend.plug(vendorCollection(bootPath(), m_config.bootVid, m_config.bootPid), this);
}

void SimulatedDevice::unplug()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_plugged = false;
    }
    m_backend.unplug(appPath());
    m_backend.unplug(bootPath());
}

// A refused command gets an error reply and changes no device state. The key packs both bytes:
// command 3 with sub 1 becomes 0x0301.
void SimulatedDevice::refuse(uint8_t command, uint8_t sub)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refused.insert(command << 8 | sub);
}

// An ignored command is recorded but gets no reply and has no effect. If the same key is also
// refused, ignoring wins because it is tested first.
void SimulatedDevice::ignore(uint8_t command, uint8_t sub)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ignored.insert(command << 8 | sub);
}

void SimulatedDevice::clearFaults()
{
    // The count of writes seen is kept, since wrongNextAddressAt measures from it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refused.clear();
    m_ignored.clear();
    m_checksums.clear();
    m_wrongAt.clear();
}

void SimulatedDevice::queueChecksums(const QVector<uint32_t> &values)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (uint32_t v : values)
        m_checksums.push_back(v);
}

void SimulatedDevice::wrongNextAddressAt(int writeIndex)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored as an absolute index: after 5 completed writes, index 0 marks write 5, the next one.
    // Ignored and refused writes do not advance the count.
    m_wrongAt.insert(m_writesSeen + writeIndex);
}

QByteArray SimulatedDevice::flash() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flash;
}

QByteArray SimulatedDevice::flashAt(uint32_t address, int length) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A range running past the end of the flash gives a shorter array.
    return m_flash.mid(int(address), length);
}

bool SimulatedDevice::inBootMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boot;
}

int SimulatedDevice::restarts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_restarts;
}

int SimulatedDevice::enterBootRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enterBoot;
}

QVector<QByteArray> SimulatedDevice::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

int SimulatedDevice::countOf(uint8_t command, uint8_t sub) const
{
    int n = 0;
    // The mutex is not taken here because commands() locks it itself; the loop then runs over a
    // copy.
    for (const QByteArray &c : commands())
        n += uint8_t(c[0]) == command && uint8_t(c[1]) == sub;
    return n;
}

void SimulatedDevice::reply(const HidCollectionInfo &c, const uint8_t r[64])
{
    // Byte 0 stays zero as the report id, and the 64 reply bytes follow it.
    QByteArray report(65, '\0');
    std::memcpy(report.data() + 1, r, 64);
    m_backend.sendInput(c.path, c.usage, c.usagePage, report);
}

void SimulatedDevice::onOutputReport(FakeHidBackend &backend, const HidCollectionInfo &c, const QByteArray &report)
{
    // Answering needs 64 command bytes behind the report id, so shorter reports are dropped
    // without being recorded.
    if (report.size() < 65)
        return;
    answer(backend, c, reinterpret_cast<const uint8_t *>(report.constData()) + 1);
}

void SimulatedDevice::answer(FakeHidBackend &, const HidCollectionInfo &c, const uint8_t *cmd)
{
    uint8_t r[64] = {};
    // A normal reply starts as an echo of the four header bytes, with its payload from byte 4 on.
    std::memcpy(r, cmd, 4);
    enum { None, Reply, ToBoot, ToApp } action = Reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the fault checks, so countOf includes ignored and refused commands.
        m_commands.append(QByteArray(reinterpret_cast<const char *>(cmd), 64));
        // Byte 1 of a write is its data length, so one key with sub 0xFF stands for writes of any
        // length.
        const int key = cmd[0] << 8 | (cmd[0] == Iap::Write ? 0xFF : cmd[1]);
        if (m_ignored.contains(key))
            return;
        if (m_refused.contains(key)) {
            std::memset(r, 0, 64);
            r[0] = 0xFF;
            r[1] = 0xAA;
            r[4] = cmd[0];
            r[5] = cmd[1];
        } else {
            const uint32_t a1 = IapCommand::u32(cmd + 4);
            const uint32_t a2 = IapCommand::u32(cmd + 8);
            switch (cmd[0]) {
            case Iap::Target:
                if (cmd[1] == 0)
                    IapCommand::putU32(r + 4, m_target);
                else if (cmd[1] == 1)
                    m_target = a1;
                else
                    IapCommand::putU32(r + 4, m_config.targetCount);
                break;
            case Iap::Switch:
                // A mode switch sends no normal reply; the host sees the device leave and return.
                // A request for the mode it is already in does nothing and is not counted.
                action = None;
                if (cmd[1] == 0 && !m_boot) {
                    ++m_enterBoot;
                    action = ToBoot;
                } else if (cmd[1] == 1 && m_boot) {
                    // Counted even when the configuration keeps the device from returning; it then
                    // stays plugged in boot mode.
                    ++m_restarts;
                    action = m_config.returnsToApplication ? ToApp : None;
                }
                break;
            case Iap::Info:
                if (cmd[1] == 0) {
                    const QByteArray key = m_config.targetKeys.isEmpty()
                                               ? m_config.hardwareKey
                                               : m_config.targetKeys.value(int(m_target));
                    // Padding and truncating to exactly 16 bytes keeps the copy in bounds for any
                    // key length. A target without a key yields 16 zeros.
                    std::memcpy(r + 4 + 4, key.leftJustified(16, '\0', true).constData(), 16);
                    r[4 + 20] = uint8_t(m_config.layoutId);
                    r[4 + 21] = uint8_t(m_config.layoutId >> 8);
                    r[4 + 32] = uint8_t(m_config.eraseUnit);
                    r[4 + 33] = uint8_t(m_config.eraseUnit >> 8);
                    r[4 + 34] = uint8_t(m_config.eraseUnitCount);
                    r[4 + 35] = uint8_t(m_config.eraseUnitCount >> 8);
                    r[4 + 36] = uint8_t(m_config.appStart);
                    r[4 + 37] = uint8_t(m_config.appStart >> 8);
                } else if (cmd[1] == 1) {
                    r[4] = 4;
                    r[6] = uint8_t(m_config.appInfoIndex);
                    r[7] = uint8_t(m_config.appInfoIndex >> 8);
                } else if (cmd[1] == 2) {
                    r[4] = m_boot ? 0 : 1;
                } else if (cmd[1] >= 0x20) {
                    // Subs from 0x20 select 60-byte blocks: 0x22 is block 2, flash bytes 120 to
                    // 179. The block at appInfoIndex comes from the version block instead, so sub
                    // 0xE8 returns it for index 200. Blocks beyond the flash read as 0xFF.
                    const int k = cmd[1] - 0x20;
                    if (k == m_config.appInfoIndex)
                        std::memcpy(r + 4, m_appInfo.constData(), 60);
                    else
                        std::memcpy(r + 4, m_flash.mid(60 * k, 60).leftJustified(60, char(0xFF)).constData(), 60);
                }
                break;
            case Iap::Flash:
                if (cmd[1] == 0) {
                    // The application erase covers the application area; any
                    // other length erases from address 0.
                    const uint32_t e = uint32_t(m_config.eraseUnit) * m_config.eraseUnitCount;
                    // With the defaults the area is 1024 * 32 = 0x8000 bytes, so that length
                    // clears 0x1000 to 0x8FFF.
                    const uint32_t start = a2 == e ? m_config.appStart : 0;
                    for (uint32_t i = 0; i < a2 && start + i < uint32_t(m_flash.size()); ++i)
                        m_flash[int(start + i)] = char(0xFF);
                } else {
                    uint32_t sum = firmware_checksum(m_flash.mid(int(a1), int(a2)));
                    // Each checksum request uses up one queued value; once the queue is empty the
                    // real sum is returned again.
                    if (!m_checksums.empty()) {
                        sum = m_checksums.front();
                        m_checksums.pop_front();
                    }
                    IapCommand::putU32(r + 4, sum);
                }
                break;
            case Iap::Point:
                if (cmd[1] == 1)
                    m_writePoint = a1;
                else
                    IapCommand::putU32(r + 4, m_writePoint);
                break;
            case Iap::Write: {
                const int n = cmd[1];
                for (int i = 0; i < n && m_writePoint + uint32_t(i) < uint32_t(m_flash.size()); ++i)
                    m_flash[int(m_writePoint) + i] = char(cmd[4 + i]);
                // Advances by the full length even when bytes past the end of the flash were
                // discarded.
                m_writePoint += uint32_t(n);
                r[0] = Iap::Point;
                r[1] = 2;
                r[2] = r[3] = 0;
                uint32_t next = m_writePoint;
                // Only the reported address is wrong; the real write point stays correct. A
                // 56-byte write at 0x1000 reports 0x103F instead of 0x1038.
                if (m_wrongAt.contains(m_writesSeen))
                    next += 7;
                ++m_writesSeen;
                IapCommand::putU32(r + 4, next);
                break;
            }
            default:
                // Unknown commands are recorded but stay unanswered.
                return;
            }
        }
    }
    if (action == Reply) {
        reply(c, r);
    } else if (action == ToBoot || action == ToApp) {
        // The device leaves and comes back in its other mode.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Set before replugging, so that the first query to the returned device already sees
            // the new mode.
            m_boot = action == ToBoot;
        }
        m_backend.unplug(appPath());
        m_backend.unplug(bootPath());
        if (action == ToBoot && !sameIds())
            m_backend.plug(vendorCollection(bootPath(), m_config.bootVid, m_config.bootPid), this);
        else
            m_backend.plug(vendorCollection(appPath(), m_config.appVid, m_config.appPid), this);
    }
}
