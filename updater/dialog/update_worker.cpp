/*
 * Carries out one firmware update on the worker thread, from a job that was copied beforehand. The
 * sequence reads the device information, erases, writes the image and compares checksums, then
 * writes the version area at address 0 and reads it back. That order puts the version area on the
 * device only after the image has been accepted. Every early end of the sequence goes through
 * fail, which tries to erase the device and then tells the host.
 */
#include "updater/dialog/update_worker.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

// Defines the logging category that the application and dialog sources only declare.
Q_LOGGING_CATEGORY(lcUpdaterRun, "kv.updater.run")

uint32_t firmware_checksum(const QByteArray &image)
{
    uint32_t sum = 0;
    const auto *d = reinterpret_cast<const uint8_t *>(image.constData());
    const int n = image.size();
    for (int i = 0; i < n; i += 4) {
        // A last word that is cut short is filled up with 0xFF: of a 6-byte image the second word
        // is bytes 4 and 5 and two 0xFF. The sum wraps at 32 bits.
        uint8_t w[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        std::memcpy(w, d + i, size_t(std::min(4, n - i)));
        sum += IapCommand::u32(w);
    }
    return sum;
}

// The area starts with a 4-byte length, fixed at 26, and 26 bytes of version text. A text of 10
// bytes is followed by 16 zeros and a longer one is cut. Bytes of info from 30 on are kept.
QByteArray BuildVersionArea(const QByteArray &info, const QByteArray &versionBytes)
{
    QByteArray area = info;
    if (area.size() < 30)
        area.append(QByteArray(30 - area.size(), '\0'));
    uint8_t len[4];
    IapCommand::putU32(len, 26);
    std::memcpy(area.data(), len, 4);
    const QByteArray text = versionBytes.left(26).leftJustified(26, '\0');
    std::memcpy(area.data() + 4, text.constData(), 26);
    return area;
}

UpdateWorker::UpdateWorker(const UpdateJob &job, UpdateHost *host, UpdaterClock *clock)
    : m_job(job), m_host(host), m_clock(clock)
{
}

// Only success is reported here; fail has already told the host of a failure, so a run ends in one
// report.
bool UpdateWorker::run()
{
    const bool ok = sequence();
    if (ok)
        m_host->updateSucceeded(m_job.target != 0, m_driver && m_driver->hasOpenDevice());
    return ok;
}

bool UpdateWorker::fail(const QString &text)
{
    m_failure = text;
    qCWarning(lcUpdaterRun) << "update failed:" << text;
    if (m_driver) {
        // Without device information the sizes are unknown and the length is 0. Otherwise an erase
        // unit of 512 and an application start of 4096 give 4608.
        const uint32_t length = m_infoRead ? uint32_t(m_info.eraseUnit()) + m_info.applicationStart() : 0;
        for (int i = 0; i < m_job.retries; ++i) {
            if (m_driver->EraseFlash(length) == 0)
                break;
            m_clock->sleepMs(1000);
        }
    }
    m_host->updateFailed(text, m_driver && m_driver->hasOpenDevice());
    return false;
}

// Returns -1 when all is written, otherwise the byte offset of the block given up: with blocks of
// 52 bytes, a failing third block gives 104.
int UpdateWorker::writeArea(const QByteArray &data, uint32_t start, double base, double step)
{
    const int total = data.size();
    const int length = m_job.blockLength;
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    uint32_t expected = start;
    int blocksDone = 0;
    for (int offset = 0; offset < total; offset += length) {
        const int n = std::min(length, total - offset);
        bool done = false;
        for (int attempt = 0; attempt < m_job.retries && !done; ++attempt) {
            uint32_t next = expected; // stays unless a reply names the next address
            const int rc = m_driver->WriteBlock(bytes + offset, n, &next);
            // The address in the reply shows whether the device took the block: 52 bytes at 4096
            // must lead to 4148. With another address, the write point is set back to the expected
            // one before the next try.
            if (next == expected + uint32_t(n)) {
                expected = next;
                done = rc == 0;
            } else if (!SetWritePointChecked(m_driver, expected, m_clock, m_job.retries)) {
                break; // cannot re-position: give the block up
            }
            if (!done)
                m_clock->sleepMs(1000);
        }
        if (!done)
            return offset;
        ++blocksDone;
        // With base 10 and a step of 3.5, the third block shows 20, the fraction being cut.
        m_host->setProgress(int(blocksDone * step + base));
    }
    return -1;
}

bool UpdateWorker::verifyArea(const QByteArray &area)
{
    const int total = area.size();
    for (int k = 0; 60 * k < total; ++k) {
        uint8_t block[60];
        if (m_driver->ReadInfoBlock(k, block) != 0)
            return false;
        // The device returns 60 bytes at a time, but only those belonging to the area are
        // compared: for 70 bytes, 10 of the second block.
        const int n = std::min(60, total - 60 * k);
        if (std::memcmp(block, area.constData() + 60 * k, size_t(n)) != 0)
            return false;
    }
    return true;
}

bool UpdateWorker::sequence()
{
    const int g = m_job.deviceGroup;
    const int R = m_job.retries;
    m_host->setProgress(0);
    m_driver = m_job.target != 0 ? m_host->appDriver(g) : m_host->pickBootDriver(g);
    if (!m_driver)
        return fail(QStringLiteral("Fail to Get FW Info!"));

    // Success also sets m_infoRead, which tells fail that the sizes in m_info can be used.
    for (int i = 0; i < R && !m_infoRead; ++i) {
        m_infoRead = m_driver->GetFwInfo(&m_info) == 0;
        if (!m_infoRead)
            m_clock->sleepMs(500);
    }
    if (!m_infoRead)
        return fail(QStringLiteral("Fail to Get FW Info!"));
    m_clock->sleepMs(10);
    if (m_job.image < 0 || m_job.image > 8)
        return fail(QStringLiteral("Layout Error!"));
    // A length below 1 would make the block count divide by zero and keep writeArea from
    // advancing.
    if (m_job.blockLength < 1 || m_job.blockLength > kIapMaxData)
        return fail(QStringLiteral("Layout Error!"));

    const QByteArray &image = m_job.imageBlob;
    const uint32_t S = uint32_t(image.size());
    const uint32_t W = m_info.applicationStart();
    const uint32_t E = uint32_t(m_info.eraseUnit()) * m_info.eraseUnitCount();
    const uint32_t K = firmware_checksum(image);
    const int L = m_job.blockLength;

    uint32_t remembered = 0;
    // Each round erases and writes everything again. A wrong sum in round one leads to a second
    // round; the same wrong sum again ends the update, a different one allows a third and last
    // round.
    for (int attempt = 1;; ++attempt) {
        bool erased = false;
        for (int i = 0; i < R && !erased; ++i) {
            erased = m_driver->EraseFlash(E) == 0;
            if (!erased)
                m_clock->sleepMs(1000);
        }
        if (!erased)
            return fail(QStringLiteral("Fail to Erase Flash!"));
        m_clock->sleepMs(200);
        if (!SetWritePointChecked(m_driver, W, m_clock, R))
            return fail(QStringLiteral("Fail to Set Flash Write Point!"));
        m_host->setProgress(10);
        // Rounded up, so a short last block counts: 1000 bytes in blocks of 52 make 20 blocks of
        // 3.5 percent each. An empty image gives 0 blocks and must not be divided by.
        const int blocks = S > 0 ? int((S + uint32_t(L) - 1) / uint32_t(L)) : 0;
        const double step = blocks > 0 ? 70.0 / blocks : 0.0;
        const int failedAt = writeArea(image, W, 10, step);
        if (failedAt >= 0)
            return fail(QStringLiteral("Fail to Write Flash : %1 Block!").arg(failedAt));

        uint32_t Kd = 0;
        const bool summed = m_driver->GetChecksum(W, S, &Kd) == 0;
        if (!summed)
            Kd = m_driver->lastWord(); // whatever the last reply held
        if (summed && Kd == K)
            break;
        qCWarning(lcUpdaterRun) << "checksum" << Qt::hex << Kd << "expected" << K << "attempt" << attempt;
        if (attempt == 1) {
            remembered = Kd;
            if (Kd != K)
                continue;
            break;
        }
        if (attempt == 2) {
            if (Kd == remembered)
                return fail(QStringLiteral("Fail to  CheckSum FW Data!"));
            remembered = Kd;
            if (Kd != K)
                continue;
            break;
        }
        return fail(QStringLiteral("Fail to  CheckSum FW Data!"));
    }

    m_clock->sleepMs(100);
    if (!SetWritePointChecked(m_driver, 0, m_clock, R))
        return fail(QStringLiteral("Fail to Set Flash Version Write Point!"));
    const QByteArray area = BuildVersionArea(m_job.infoBlob, m_job.versionBytes);
    // At least 1, since the version area has no fewer than 30 bytes, so the division below is
    // defined.
    const int areaBlocks = int((area.size() + L - 1) / L);
    const double areaStep = 20.0 / areaBlocks;
    for (int verification = 1;; ++verification) {
        const int failedAt = writeArea(area, 0, 80, areaStep);
        if (failedAt >= 0)
            return fail(QStringLiteral("Fail to Write Flash : %1 Block!").arg(failedAt));
        if (verifyArea(area))
            break;
        // The length here is W, not the full E of the image rounds. A second mismatch ends the
        // update.
        m_driver->EraseFlash(W);
        if (verification == 2)
            return fail(QStringLiteral("Fail to Verify Version Flash : %1 Block!").arg(3));
    }

    // The host call waits, so the collection count is taken before the device is told to switch
    // mode.
    m_host->noteDevAfterWrite(g, m_job.target);
    m_driver->SwitchMode(1);
    m_host->setProgress(100);
    // Only an update through the application driver reads the device again; a negative image
    // number then counts as failure.
    if (m_job.target != 0 && m_host->rereadDeviceInfo(m_driver, g) < 0)
        return fail(QStringLiteral("Fail to Reset  Device!"));
    return true;
}
