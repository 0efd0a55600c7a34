// The update sequence: erase, write the image block by block, compare the
// checksum, write and verify the version area, restart the device.
#pragma once

#include "updater/common/clock.h"
#include "updater/driver/usb_driver.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the sequence needs from the dialog. Called on the worker thread.
class UpdateHost
{
public:
    virtual ~UpdateHost() = default;
    virtual void setProgress(int percent) = 0;
    virtual CUSBDriver *pickBootDriver(int group) = 0;
    virtual CUSBDriver *appDriver(int group) = 0;
    // After the version area: the dev option follows the device's new numbering.
    virtual void noteDevAfterWrite(int group, int target) = 0;
    // Multi-target device: reads the device information again; the image index.
    virtual int rereadDeviceInfo(CUSBDriver *driver, int group) = 0;
    virtual void updateSucceeded(bool targetMode, bool deviceOpen) = 0;
    virtual void updateFailed(const QString &text, bool deviceOpen) = 0;
};

struct UpdateJob
{
    int deviceGroup = 0;
    int binGroup = 0;
    int image = -1;
    int target = 0;
    int retries = 15;
    int blockLength = 0;
    QByteArray imageBlob;
    QByteArray infoBlob;
    QByteArray versionBytes; // the first 26 bytes of the group's version text
};

// Sum of the image as little-endian 32-bit words; a last partial word is
// completed with 0xFF, the value of erased flash that the device sums.
uint32_t firmware_checksum(const QByteArray &image);
// The info blob with its first 30 bytes replaced: length 26, then the version text.
QByteArray BuildVersionArea(const QByteArray &info, const QByteArray &versionBytes);

class UpdateWorker
{
public:
    UpdateWorker(const UpdateJob &job, UpdateHost *host, UpdaterClock *clock);
    // Runs the whole sequence; true on success. The host hears the result.
    bool run();
    QString failureText() const { return m_failure; }

private:
    bool sequence();
    bool fail(const QString &text);
    // Writes `data` from the device's current write point `start`; returns -1
    // when every block was written, else the byte offset of the failed block.
    int writeArea(const QByteArray &data, uint32_t start, double base, double step);
    bool verifyArea(const QByteArray &area);

    UpdateJob m_job;
    UpdateHost *m_host;
    UpdaterClock *m_clock;
    CUSBDriver *m_driver = nullptr;
    FwInfoRecord m_info;
    bool m_infoRead = false;
    QString m_failure;
};
