// The updater's HID layer: a fixed table of monitors addressed by slot. Each
// monitor follows every present collection that matches its filter, reads each
// one on a thread of its own, writes output reports on request and tells its
// owner about arrivals and removals.
#pragma once

#include "updater/hid/hid_backend.h"

#include <QObject>

#include <cstdint>
#include <memory>

struct HidUsagePair
{
    uint32_t usage = 0;
    uint32_t usagePage = 0;
};

struct HidDeviceFilter
{
    uint32_t vendorId = 0;
    uint32_t productId = 0;
    uint32_t usageCount = 0; // pairs in use, 0 to 10
    uint32_t mode = 0;       // 0: exact matching by the pairs
    HidUsagePair pairs[10];
};

struct HidDeviceNotice
{
    int32_t event = 0; // 1 arrival, 0 removal or nothing found
    uint16_t deviceId = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usage = 0;
    uint16_t usagePage = 0;
    uint16_t reserved = 0;
};
static_assert(sizeof(HidDeviceNotice) == 16, "notice record is 16 bytes");

// (device id, report with report id in byte 0, input report length, slot).
using HidReportCallback = void (*)(int deviceId, const unsigned char *report, int length, unsigned slot);

// Receiver of the notices; runs them on its own thread. The layer waits until
// a notice has been handled (unless the monitor is being stopped).
class HidNoticeOwner : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void onHidNotice(int message, const HidDeviceNotice &notice) = 0;
};

constexpr int kHidReportBufferSize = 1000;
constexpr int kHidMaxSlots = 20;

void HidDevice_SetFilter(const HidDeviceFilter &filter, unsigned slot);
void HidDevice_SetCallback(HidReportCallback callback, unsigned slot);
int HidDevice_Start(HidNoticeOwner *owner, int message, unsigned slot);
int HidDevice_Write(int deviceId, const void *data, int length, unsigned slot);
void HidDevice_Stop(unsigned slot);

// Process-wide configuration (set before the first monitor starts).
void HidDevice_SetBackend(std::shared_ptr<HidBackend> backend);
void HidDevice_SetSlotCount(int count);        // 20, or 5 for the older build
void HidDevice_SetReaderPause(int msBeforeRead); // 0, or 10 for the older build
