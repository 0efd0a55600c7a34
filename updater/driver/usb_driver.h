// Device drivers of the updater: one follows a device's vendor collection in
// application mode, the other in boot mode, each on its own HID layer slot.
// Both carry the boot-mode command set; a command waits for its one reply.
#pragma once

#include "updater/common/build_profile.h"
#include "updater/common/clock.h"
#include "updater/driver/iap_command.h"
#include "updater/hid/hid_device_access.h"

#include <QTimer>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

constexpr int kHidNoticeMessage = 0x502;
constexpr uint16_t kVendorUsage = 1;
constexpr uint16_t kVendorUsagePage = 0xFF00;

// A copy of the notice that announced one opened collection.
struct DeviceState
{
    int32_t event = 0;
    uint16_t deviceId = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usage = 0;
    uint16_t usagePage = 0;
    uint16_t reserved = 0;
};

// Receives the drivers' device notices (wParam: index | device number << 16;
// lParam: opened value, 0 after a removal). Called on the GUI thread.
class DriverOwner
{
public:
    virtual ~DriverOwner() = default;
    virtual void postDeviceNotice(uint32_t wParam, int32_t lParam) = 0;
};

class CUSBDriver : public HidNoticeOwner
{
    Q_OBJECT
public:
    CUSBDriver(int index, UpdaterClock *clock, const BuildProfile &profile, QObject *parent = nullptr);
    ~CUSBDriver() override;

    virtual void RegisterSelf();
    virtual int OpenDevice(uint32_t vendorId, uint32_t productId);
    void CloseDevice();

    void setOwner(DriverOwner *owner) { m_owner = owner; }
    int index() const { return m_index; }
    int ordinal() const { return m_ordinal.load(); }
    void setOrdinal(int ordinal) { m_ordinal.store(ordinal); }
    int opened() const { return m_opened.load(); }
    bool hasOpenDevice() const { return m_opened.load() != 0; }
    int collectionCount() const;
    uint16_t CurrentDeviceId() const;

    // Boot-mode commands: 0 on success, 1 on failure; outputs only on success.
    int GetTargetIndex(uint32_t *index);
    int SelectTarget(uint32_t index);
    int GetTargetCount(uint32_t *count);
    int SwitchMode(int mode); // 0 enter boot mode, 1 leave it
    int GetFwInfo(FwInfoRecord *info);
    int GetAppInfoIndex(uint16_t *index);
    int QueryMode(int *mode); // 0 boot mode, 1 application mode
    int ReadInfoBlock(int block, uint8_t out[60]);
    int EraseFlash(uint32_t length);
    int GetChecksum(uint32_t start, uint32_t length, uint32_t *sum);
    int GetWritePoint(uint32_t *address);
    int SetWritePoint(uint32_t address);
    int WriteBlock(const uint8_t *data, int n, uint32_t *nextAddress);

    // Bytes 4 to 7 of the last command field (the reply once one was taken).
    uint32_t lastWord() const;

    // Reply wait of an erase of `length` bytes.
    static int EraseWaitMs(uint32_t length);

    // Runs on a reader thread: takes the reply to the pending command.
    void OnReport(const uint8_t *report, int length, uint16_t deviceId);
    void onHidNotice(int message, const HidDeviceNotice &notice) override;

    // Finds the driver of a slot for the report callbacks.
    static CUSBDriver *registered(bool boot, unsigned slot, bool older);

protected:
    virtual bool isBootDriver() const { return false; }
    void enterTable(bool boot);
    int startMonitor(uint32_t vendorId, uint32_t productId, HidReportCallback callback);

    const BuildProfile &m_profile;
    std::atomic<int> m_opened{0};

private:
    int transact(const IapCommand &command, int waitMs, uint8_t reply[kIapReportSize]);
    bool acceptsRefusal() const { return !(m_profile.older && isBootDriver()); }
    void onArrival(const HidDeviceNotice &n);
    void onRemoval(const HidDeviceNotice &n);
    void onSettled();
    void post(uint32_t wParam, int32_t lParam);

    int m_index;
    UpdaterClock *m_clock;
    DriverOwner *m_owner = nullptr;
    std::atomic<int> m_ordinal{0};
    QTimer m_settleTimer; // timer 65537

    mutable std::mutex m_listMutex;
    QVector<DeviceState> m_collections;

    std::mutex m_commandMutex; // one command at a time
    mutable std::mutex m_replyMutex;
    std::condition_variable m_replyArrived;
    bool m_replied = false;
    uint8_t m_last[kIapReportSize] = {};
};

class IAP_CUSBDriver : public CUSBDriver
{
    Q_OBJECT
public:
    using CUSBDriver::CUSBDriver;
    void RegisterSelf() override;
    int OpenDevice(uint32_t vendorId, uint32_t productId) override;

protected:
    bool isBootDriver() const override { return true; }
};

// Sets the write point and reads it back, up to `retries` times, 1000 ms apart.
bool SetWritePointChecked(CUSBDriver *driver, uint32_t address, UpdaterClock *clock, int retries = 15);
