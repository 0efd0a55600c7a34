// The seam below the updater's HID layer: enumeration of HID top-level
// collections, one open connection per collection, and arrival/removal events.
// The program uses the hidraw backend; tests plug in a simulated device.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

// One top-level collection as the layer sees it: a hidraw node serves every
// collection of an interface, so several of these may share one path.
struct HidCollectionInfo
{
    QString path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usage = 0;
    uint16_t usagePage = 0;
    int inputReportLength = 0;  // bytes, report-id byte included
    int outputReportLength = 0; // bytes, report-id byte included; 0 = no output report
    uint8_t outputReportId = 0; // report id of the first output report
};

class HidConnection
{
public:
    virtual ~HidConnection() = default;
    // Reads one input report into `buffer`, report id in byte 0 (0 when the
    // device uses none). Returns the byte count, 0 on time-out, -1 when the
    // device is gone or the read failed for good.
    virtual int read(uint8_t *buffer, int capacity, int timeoutMs) = 0;
    // Writes one whole output report (report id in byte 0). False when it was
    // refused or not finished within `timeoutMs`; an unfinished write is
    // abandoned before this returns.
    virtual bool write(const QByteArray &report, int timeoutMs) = 0;
};

struct HidHotplugEvent
{
    enum Kind { Arrival, Removal, Suspend, Resume };
    Kind kind = Arrival;
    QString path;
};

class HidHotplugWatcher
{
public:
    virtual ~HidHotplugWatcher() = default;
    // Waits up to `timeoutMs` for events; returns what arrived (maybe nothing).
    virtual QVector<HidHotplugEvent> wait(int timeoutMs) = 0;
};

class HidBackend
{
public:
    virtual ~HidBackend() = default;
    virtual QVector<HidCollectionInfo> enumerate() = 0;
    virtual std::unique_ptr<HidConnection> open(const HidCollectionInfo &collection) = 0;
    virtual std::unique_ptr<HidHotplugWatcher> createWatcher() = 0;
};
