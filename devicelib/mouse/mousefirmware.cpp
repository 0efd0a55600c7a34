// Firmware check and update: the start, and the sender that the monitor
// thread ticks every 800 ms, one 2048-byte block per tick.
#include "devicelib/mouse/mouselibrary.h"

#include <cwchar>

namespace kvmouse {

// Returns 1 when the version byte differs from the build's or the reply is not accepted, and 0
// when it matches. A command that could not be sent also gives 0, with the version set to 0, so 0
// alone does not prove that the firmware is current.
int MouseLibrary::queryFirmware(char *versionOut)
{
    m_busy.announceBusy();
    int result = 0;
    if (!command({0xC4, 0x08}, pause::kStatus)) {
        if (versionOut)
            *versionOut = 0;
    } else {
        const Report status = readReply(report::kCommand);
        if (!accepted(status)) {
            if (versionOut)
                *versionOut = 0;
            result = 1;   // no answer: an update is needed
        } else {
            if (versionOut)
                *versionOut = static_cast<char>(status[4]);
            result = status[4] == m_build.firmwareVersion ? 0 : 1;
        }
    }
    m_busy.announceIdle();
    return result;
}

int MouseLibrary::CheckMouseFirmwareUpdate(char *versionOut)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    return queryFirmware(versionOut);
}

// Each address serves both as the target on the mouse and as the index into preamble, and last is
// included: 0x80 to 0xDF writes 96 bytes. The first failed write ends the run and leaves the
// earlier bytes written.
bool MouseLibrary::writePreamble(const std::vector<uint8_t> &preamble, int first, int last)
{
    const std::wstring path = activePath();
    for (int address = first; address <= last && address < static_cast<int>(preamble.size()); ++address)
        if (!m_channel.writeByte(path, address, preamble[static_cast<size_t>(address)]))
            return false;
    return true;
}

int MouseLibrary::StartFirmwareUpdate()
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    // Both come only from supplied files: without them nothing is sent at all.
    const std::optional<std::vector<uint8_t>> preamble = m_resources->preamble();
    const std::optional<std::vector<uint8_t>> firmware = m_resources->firmwareImage();
    // Sizes must match exactly because firmwareTick cuts blocks out of the image by offset and
    // does not check its length again.
    if (!preamble || preamble->size() != kPreambleSize || !firmware || firmware->size() != kFirmwareSize)
        return 0;
    m_busy.announceBusy();

    // Three cases: other builds need the preamble, moravel builds with newer firmware get the
    // preamble and then the factory profiles, and moravel builds with old firmware skip both this
    // and the boot command below.
    if (!moravel()) {
        if (!writePreamble(*preamble, 0x80, 0xDF)) {
            m_busy.announceIdle();
            return 0;
        }
    } else if (!m_oldFirmware) {
        if (!writePreamble(*preamble, 0x80, 0xDF)) {
            m_busy.announceIdle();
            return 0;
        }
        queryFirmware(nullptr);
        m_loaded = true;
        for (int p = 0; p < kProfileCount; ++p) {
            // The running flag is set only further down, so the update does not block its own
            // profile writes here.
            if (isBusy())
                continue;
            // Each write's result is left aside: the update goes on regardless.
            if (const std::optional<ProfileImage> factory = m_resources->factoryProfile(p)) {
                {
                    // The lock covers just the copy and is released before the write below, since
                    // this mutex is not recursive.
                    std::lock_guard<std::mutex> state(m_stateMutex);
                    m_images[p] = *factory;
                }
                WriteSettingToMouse(1);
            }
        }
        m_loaded = false;
    }
    if (!moravel() || !m_oldFirmware)
        command({0xC4, 0x05}, pause::kBootMode);   // its result is not checked

    {
        // The sender reads this state under the same lock, so it sees either no update or a
        // complete one starting at block 0.
        std::lock_guard<std::mutex> firmwareLock(m_firmwareMutex);
        m_firmware.image = *firmware;
        m_firmware.blockIndex = 0;
        m_firmware.failures = 0;
        m_firmware.restarts = 0;
        m_firmwareRunning = true;
    }
    {
        // Taking and releasing the monitor's mutex keeps the notify from falling between a
        // waiter's test of its condition and its wait, where the wake-up would be lost.
        std::lock_guard<std::mutex> wake(m_monitorMutex);
    }
    m_monitorWake.notify_all();
    reportProgress(0);
    return 1;
}

// The pointer is copied once, so the one tested is the one called even if STOPDLLFunction clears
// the member meanwhile. A progress of -1 means that the update was given up.
void MouseLibrary::reportProgress(int progress)
{
    if (FirmwareCallback callback = m_firmwareCallback)
        callback(progress);
}

void MouseLibrary::endFirmwareUpdate()
{
    // Called with the sender's lock held; the last progress goes out after it is released.
    m_firmwareRunning = false;
    m_busy.announceIdle();
}

// Rebuilds the client's table for one product and returns the first path that has the boot release
// number and contains part. An empty result with tableEmpty false means that devices were listed
// but none matched.
std::wstring MouseLibrary::findBootPath(CHidClient &client, uint16_t pid, bool mouseClass, const wchar_t *part,
                                        bool &tableEmpty)
{
    tableEmpty = !client.CreateDeviceTable(m_build.vendorId, pid, mouseClass ? 1 : 0);
    for (int i = 0; i < client.GetRecognizedDevices(); ++i)
        if (client.GetDeviceVer(i) == kBootRelease && std::wcsstr(client.GetDevice(i), part))
            return client.GetDevice(i);
    return std::wstring();
}

// A tick finds a missing boot path, or checks the previous block and sends the next one. Every
// change to the transfer state happens under the sender's lock, and the progress callback runs
// after its release.
void MouseLibrary::firmwareTick()
{
    int progress = -2;   // none
    {
        std::lock_guard<std::mutex> lock(m_firmwareMutex);
        if (!m_firmwareRunning)
            return;
        FirmwareState &state = m_firmware;
        if (state.failures > kMaxFirmwareFailures) {
            endFirmwareUpdate();
            progress = -1;
        } else {
            bool endTick = false;
            // Blocks and their status go through pathB, the closing command through pathA. Finding
            // a path uses up the tick, so with both missing the first block goes out on the third
            // tick at the earliest.
            const struct {
                std::wstring *path;
                bool mouseClass;
                const wchar_t *part;
            } searches[2] = {{&state.pathA, true, L"mi_00"}, {&state.pathB, false, L"mi_01&col03"}};
            for (const auto &search : searches) {
                if (endTick || !search.path->empty())
                    continue;
                bool empty = false;
                *search.path = findBootPath(m_firmwareHid, m_build.productIds[0], search.mouseClass, search.part, empty);
                if (!search.path->empty()) {
                    endTick = true;
                    break;
                }
                *search.path = findBootPath(m_firmwareHid, m_build.productIds[1], search.mouseClass, search.part, empty);
                // With no path and an empty table the tick counts as a failure, so a mouse that is
                // never listed in boot mode ends the update through the failure limit.
                if (!search.path->empty() || empty) {
                    if (search.path->empty())
                        ++state.failures;
                    endTick = true;
                }
            }
            // The status read here belongs to the block sent on an earlier tick; block 0 has no
            // predecessor to confirm. Reaching the block count therefore finishes the update only
            // after the last block was accepted.
            if (!endTick && state.blockIndex > 0) {
                const Report status = m_firmwareChannel.read(state.pathB, report::kCommand);
                if (status[0] != report::kCommand || status[1] != report::kAccepted) {
                    // Not acknowledged: the transfer starts again from block 0, a
                    // bounded number of times.
                    if (++state.restarts > kMaxFirmwareRestarts) {
                        endFirmwareUpdate();
                        progress = -1;
                    } else {
                        state.failures = 0;
                        state.blockIndex = 0;
                    }
                    endTick = true;
                } else if (state.blockIndex >= kFirmwareBlocks) {
                    const uint8_t boot[3] = {0x00, 0xC4, 0x01};
                    m_firmwareChannel.send(state.pathA, boot, sizeof boot, pause::kNone);
                    // The running flag stays set during this pause, so setters that test isBusy
                    // keep refusing until it is over.
                    if (m_build.bootIdlePauseMs > 0)
                        m_firmwareClock.sleepMs(m_build.bootIdlePauseMs);
                    if (moravel())
                        m_updateFinished = true;
                    endFirmwareUpdate();
                    endTick = true;
                }
            }
            if (!endTick) {
                const int index = state.blockIndex;
                const bool sent = m_firmwareChannel.sendPayload(
                        state.pathB, report::kFirmwareBlock, 0x08, static_cast<uint8_t>(index),
                        state.image.data() + static_cast<size_t>(index) * 2048, 2048, pause::kNone);
                // A failed send leaves blockIndex alone, so a later tick tries the same block
                // again. Successful sends do not reset failures: the limit applies to the total
                // since the start or the last restart.
                if (!sent) {
                    ++state.failures;
                } else {
                    // Index 0 gives 0, 12 gives 52 and 23 gives 100, capped by the build's
                    // lastProgress. The figure tells what was sent, not yet what was accepted.
                    progress = std::min(index * 100 / 23, m_build.lastProgress);
                    ++state.blockIndex;
                }
            }
        }
    }
    // Outside the lock, so that the callback may call functions such as bootPathA, which take the
    // same mutex.
    if (progress != -2)
        reportProgress(progress);
}

} // namespace kvmouse
