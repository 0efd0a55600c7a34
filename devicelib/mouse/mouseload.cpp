// Profile load and write, DPI switch, profile change and factory restore.
#include "devicelib/mouse/mouselibrary.h"

#include <algorithm>

namespace kvmouse {
namespace {

// Null tables and null rows are skipped, so a caller can leave out outputs it does not want. A row
// that is given must hold at least `ints` elements.
void zeroArrays(int **arrays, int ints)
{
    if (!arrays)
        return;
    for (int p = 0; p < kProfileCount; ++p)
        if (arrays[p])
            std::fill(arrays[p], arrays[p] + ints, 0);
}

} // namespace

// Reads the six on-board images, mirrors them into the shadows and decodes them for the caller. A
// failure before the commit leaves the caller's arrays untouched; a later one leaves them zeroed.
// Once m_loaded has been cleared, WriteSettingToMouse and SwitchDPIToLevel refuse until a load
// succeeds.
int MouseLibrary::LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **zone1, int **zone2,
                                          int **zone3, int **zone4, int **calibration)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (current)
        *current = 0;
    m_busy.announceBusy();
    // For the exits after m_busyFlag is raised; the earlier ones just announce idle, because this
    // call has not set the flag yet.
    const auto fail = [this] {
        m_busy.announceIdle();
        m_busyFlag = false;
        return 0;
    };
    if (moravel() && m_updateFinished) {
        m_busy.announceIdle();
        return 0;
    }

    if (!command({0xC4, 0x08}, pause::kStatus)) {
        m_busy.announceIdle();
        return 0;
    }
    const Report status = readReply(report::kCommand);
    if (accepted(status)) {
        // Byte 4 is the first byte after the four-byte report header.
        const uint8_t version = status[4];
        if (version < m_build.minLoadVersion) {
            // The mouse needs a firmware update first.
            if (moravel() && version < 16)
                m_oldFirmware = true;
            m_busy.announceIdle();
            return 0;
        }
        if (moravel())
            m_oldFirmware = false;
    }

    if (moravel() && m_build.preambleOnLoad) {
        m_busyFlag = true;
        m_loaded = false;
        // Written only from a supplied preamble: the library carries none of its own.
        if (const auto preamble = m_resources->preamble()) {
            if (!writePreamble(*preamble, 0x80, 0xFF))
                return fail();
        }
    }
    command({0xC4, 0x00}, pause::kCommitLoad);
    m_loaded = false;
    m_busyFlag = true;
    zeroArrays(buttons, kDecodedButtons);
    zeroArrays(performance, kDecodedPerformance);
    for (int **zone : {zone1, zone2, zone3, zone4})
        zeroArrays(zone, kDecodedLighting);
    zeroArrays(calibration, kDecodedCalibration);

    uint8_t activeProfile = 0;
    if (!readOnboardByte(address::kActiveProfile, activeProfile))
        return fail();
    uint8_t handedness = 0;
    if (!readOnboardByte(address::kHandedness, handedness))
        return fail();
    {
        // SetMouseProfile stores 0x60 + profile, so the low four bits carry the number: 0x63 gives
        // profile 3.
        std::lock_guard<std::mutex> state(m_stateMutex);
        // A profile number the mouse cannot hold (above 5) is taken as profile 0.
        m_currentProfile = (activeProfile & 0x0F) < kProfileCount ? (activeProfile & 0x0F) : 0;
        m_handedness = handedness & 0x01;
    }
    if (current)
        *current = currentProfile();

    // Counted over the whole load, not per profile. A refusal leaves n as it is, so the same
    // profile is asked for again; the sixth refusal ends the load.
    int refusals = 0;
    for (int n = 0; n < kProfileCount;) {
        if (!command({0xC4, 0x0C, static_cast<uint8_t>(n)}, pause::kSelectProfile))
            return fail();
        const Report reply = readReply(report::kProfile);
        if (!accepted(reply)) {
            if (++refusals >= kMaxProfileRefusals)
                return fail();
            continue;
        }
        std::lock_guard<std::mutex> state(m_stateMutex);
        std::copy(reply.begin() + 4, reply.begin() + 4 + static_cast<long>(kImageSize), m_images[n].begin());
        // Equal image and shadow mean "nothing to send" to writeSettings.
        m_shadows[n] = m_images[n];
        ++n;
    }

    // Must come before the loop below: restoreFactory ends in WriteSettingToMouse, which refuses
    // while m_loaded is false. That nested call also takes m_exportMutex again, which is why the
    // mutex is recursive.
    m_loaded = true;
    m_busyFlag = false;
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileImage loaded = image(p);
        // A zero in either byte marks a profile without usable settings, which is replaced by its
        // factory image.
        if (loaded[offset::kButtonResponse] == 0 || loaded[offset::kDpiByte] == 0)
            restoreFactory(p);
    }

    {
        std::lock_guard<std::mutex> state(m_stateMutex);
        for (int p = 0; p < kProfileCount; ++p) {
            ProfileImage &image = m_images[p];
            // 11 is the lowest response code, the one for 8 ms. A stored 5 becomes 11 in the image
            // but not in the shadow, so the next write sends this profile.
            image[offset::kButtonResponse] = std::max<uint8_t>(image[offset::kButtonResponse], 11);
            if (buttons && buttons[p])
                decodeButtons(image, buttons[p]);
            if (performance && performance[p])
                decodePerformance(image, performance[p]);
            // LED indices in the order of zone1 to zone4; both arrays must keep the same order.
            const int leds[4] = {16, 17, 0, 15};
            int **zones[4] = {zone1, zone2, zone3, zone4};
            for (int z = 0; z < 4; ++z)
                if (zones[z] && zones[z][p])
                    decodeLighting(image, leds[z], zones[z][p]);
            if (calibration && calibration[p]) {
                // The mode comes from the image just read, value and level from the library's own
                // calibration record.
                calibration[p][0] = image[offset::kCalibrationMode];
                calibration[p][1] = m_calibration[p].value;
                calibration[p][2] = m_calibration[p].level;
            }
        }
    }
    command({0xC4, 0x6C, 0x02}, pause::kEndLoad);
    m_busy.announceIdle();
    return m_loaded ? 1 : 0;
}

// Needs a finished load, since what to send is found by comparing images with the shadows that the
// load filled.
int MouseLibrary::WriteSettingToMouse(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy() || !m_loaded)
        return 0;
    return writeSettings(moravel() ? mode : 1);
}

// Sends the profiles whose image differs from its shadow, then one commit for them all. A shadow
// is updated after its data was sent, so whatever failed still differs and is tried again by the
// next write.
int MouseLibrary::writeSettings(int mode)
{
    m_busy.announceBusy();
    m_busyFlag = true;
    const std::wstring path = activePath();
    bool allSent = true;
    for (int p = 0; p < kProfileCount; ++p) {
        // Copies, so that m_stateMutex is not held during the sends and their pauses of up to 600
        // ms.
        const ProfileImage wanted = image(p);
        const ProfileImage known = shadow(p);
        if (wanted == known)
            continue;
        if (mode == 0) {
            for (size_t i = 0; i < kImageSize; ++i) {
                if (wanted[i] == known[i])
                    continue;
                // Byte 5 of profile 2 goes to 0x0100 + 2 * 0x900 + 5 = 0x1305.
                if (!m_channel.writeByte(path, address::kProfiles + p * address::kProfileStride + static_cast<int>(i),
                                         wanted[i])) {
                    // Leaves without a commit. The bytes already sent are in the shadow, so a
                    // later byte-by-byte write resumes at this one.
                    m_busyFlag = false;
                    m_busy.announceIdle();
                    return 0;
                }
                std::lock_guard<std::mutex> state(m_stateMutex);
                m_shadows[p][i] = wanted[i];
            }
            continue;
        }
        const bool sent = m_channel.sendPayload(path, report::kProfile, 0x00, static_cast<uint8_t>(p), wanted.data(),
                                                wanted.size(), pause::kProfileWrite);
        m_channel.read(path, report::kCommand);
        if (!sent) {
            // The mouse did not get this image: it stays different from its shadow.
            allSent = false;
            continue;
        }
        std::lock_guard<std::mutex> state(m_stateMutex);
        m_shadows[p] = wanted;
    }
    // Also sent when an image failed, so that the delivered ones are committed; the result is
    // still 0 then.
    const bool committed = m_channel.command(path, {0xC4, 0x00}, pause::kCommitWrite);
    m_busyFlag = false;
    m_busy.announceIdle();
    return committed && allSent ? 1 : 0;
}

// Changes the level of the current profile by writing its one DPI byte and committing, without
// sending the whole image.
int MouseLibrary::SwitchDPIToLevel(int level)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy() || !m_loaded)
        return 0;
    m_busy.announceBusy();
    uint8_t dpiByte = 0;
    int profile = 0;
    {
        std::lock_guard<std::mutex> state(m_stateMutex);
        profile = m_currentProfile;
        ProfileImage &image = m_images[profile];
        const uint8_t wanted = static_cast<uint8_t>(level);
        // Levels count from 0 and must fit the low four bits: with four levels, 0 to 3 pass and 4
        // is refused before the image changes.
        if (wanted >= dpiLevelCount(image) || wanted > 0x0F) {
            m_busy.announceIdle();
            return 0;
        }
        // The high four bits are kept: 0x42 switched to level 1 becomes 0x41.
        image[offset::kDpiByte] = static_cast<uint8_t>((image[offset::kDpiByte] & 0xF0) | wanted);
        dpiByte = image[offset::kDpiByte];
    }
    m_busyFlag = true;
    const std::wstring path = activePath();
    const bool written = m_channel.writeByte(path, address::kProfiles + profile * address::kProfileStride
                                                           + static_cast<int>(offset::kDpiByte),
                                             dpiByte);
    const bool committed = m_channel.command(path, {0xC4, 0x00}, pause::kCommitDpi);
    m_busyFlag = false;
    m_busy.announceIdle();
    return written && committed ? 1 : 0;
}

// Works without a loaded profile set, as it writes one address and needs no image. A number
// outside 0..5 selects profile 0, and m_currentProfile keeps the new value even if the write
// fails.
int MouseLibrary::SetMouseProfile(int profile)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    m_busy.announceBusy();
    if (profile < 0 || profile >= kProfileCount)
        profile = 0;
    {
        std::lock_guard<std::mutex> state(m_stateMutex);
        m_currentProfile = profile;
    }
    const std::wstring path = activePath();
    const bool written = m_channel.writeByte(path, address::kActiveProfile, static_cast<uint8_t>(0x60 + profile));
    const bool committed = m_channel.command(path, {0xC4, 0x00}, pause::kCommitWrite);
    m_busy.announceIdle();
    return written && committed ? 1 : 0;
}

// A number outside 0..5 restores all six profiles.
int MouseLibrary::SetMouseDefaultData(int profile)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    return restoreFactory(profile);
}

// Fetches every needed factory image before changing any, so a missing one returns 0 with the
// current images intact.
int MouseLibrary::restoreFactory(int profile)
{
    const bool one = profile >= 0 && profile < kProfileCount;
    ProfileImage factory[kProfileCount];
    for (int p = 0; p < kProfileCount; ++p) {
        if (one && p != profile)
            continue;
        const std::optional<ProfileImage> image = m_resources->factoryProfile(p);
        if (!image)
            return 0;
        factory[p] = *image;
    }
    {
        std::lock_guard<std::mutex> state(m_stateMutex);
        for (int p = 0; p < kProfileCount; ++p)
            if (!one || p == profile)
                m_images[p] = factory[p];
    }
    // Sends every profile that differs from its shadow, so pending edits of other profiles go out
    // too. The result is 0 if no load has succeeded.
    return WriteSettingToMouse(1);
}

} // namespace kvmouse
