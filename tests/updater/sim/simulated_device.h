// A device of the family as the updater sees it: a vendor collection in
// application mode and one in boot mode, answering the boot-mode command set
// with a flash memory behind it. Faults are injected per command.
#pragma once

#include "tests/updater/sim/fake_hid_backend.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QVector>

#include <cstdint>
#include <deque>
#include <mutex>

struct SimDeviceConfig
{
    QString name = QStringLiteral("sim");
    uint16_t appVid = 0x264A, appPid = 0x1101;
    uint16_t bootVid = 0x264A, bootPid = 0x1102;
    QByteArray hardwareKey = QByteArray("KEY-ONE-SIXTEEN!"); // 16 bytes
    uint16_t layoutId = 1;
    uint16_t eraseUnit = 1024;
    uint16_t eraseUnitCount = 32;
    uint16_t appStart = 0x1000;
    int flashSize = 0x10000;
    QByteArray appInfo;        // 60 bytes; empty = a valid block for version 1.0 build 1
    uint16_t appInfoIndex = 200; // info block index that holds appInfo
    uint32_t targetCount = 1;
    QVector<QByteArray> targetKeys; // per target, for a multi-target device
    bool returnsToApplication = true; // after leaving boot mode
};

class SimulatedDevice : public SimHidHandler
{
public:
    SimulatedDevice(FakeHidBackend &backend, const SimDeviceConfig &config);

    void plugInApplicationMode();
    void plugInBootMode();
    void unplug();

    // Faults (command << 8 | sub; for writes use sub 0xFF for any length).
    void refuse(uint8_t command, uint8_t sub);
    void ignore(uint8_t command, uint8_t sub);
    void clearFaults();
    // The next `count` checksum replies carry these values.
    void queueChecksums(const QVector<uint32_t> &values);
    // The write with this 0-based index (counted from now) replies with a
    // wrong next address.
    void wrongNextAddressAt(int writeIndex);
    void setAppVersion(uint8_t major, uint8_t minor, uint32_t build, bool marker = true);

    QByteArray flash() const;
    QByteArray flashAt(uint32_t address, int length) const;
    bool inBootMode() const;
    int restarts() const;
    int enterBootRequests() const;
    QVector<QByteArray> commands() const; // every 64-byte command received
    int countOf(uint8_t command, uint8_t sub) const;

    void onOutputReport(FakeHidBackend &backend, const HidCollectionInfo &collection,
                        const QByteArray &report) override;

    QString appPath() const { return QStringLiteral("/dev/hidraw-%1-app").arg(m_config.name); }
    QString bootPath() const { return QStringLiteral("/dev/hidraw-%1-boot").arg(m_config.name); }

private:
    void reply(const HidCollectionInfo &c, const uint8_t r[64]);
    void answer(FakeHidBackend &backend, const HidCollectionInfo &c, const uint8_t *cmd);
    bool sameIds() const;

    FakeHidBackend &m_backend;
    SimDeviceConfig m_config;
    mutable std::mutex m_mutex;
    QByteArray m_flash;
    QByteArray m_appInfo;
    uint32_t m_writePoint = 0;
    bool m_boot = false;
    bool m_plugged = false;
    uint32_t m_target = 0;
    int m_restarts = 0;
    int m_enterBoot = 0;
    QSet<int> m_refused;
    QSet<int> m_ignored;
    std::deque<uint32_t> m_checksums;
    int m_writesSeen = 0;
    QSet<int> m_wrongAt;
    QVector<QByteArray> m_commands;
};
