/*
 * Implements the library's calls for choosing a mouse, changing its settings and shutting down.
 * Most setters change only the in-memory image of the current profile, while macros, LED sync and
 * one calibration mode talk to the mouse at once. Calls that need the device or shared state take
 * the export mutex first and the state or firmware mutex after it, and that order must be kept.
 * isBusy turns setters away while a transfer or firmware update runs here or in another process.
 */
#include "devicelib/mouse/mouselibrary.h"

#include "devicelib/mouse/mousetables.h"

#include <algorithm>
#include <cwchar>

namespace kvmouse {
namespace {

// A null option selects the default, so the constructor can dereference the clock without a test.
std::shared_ptr<MouseClock> orSystemClock(std::shared_ptr<MouseClock> clock)
{
    return clock ? std::move(clock) : std::make_shared<SystemMouseClock>();
}

std::shared_ptr<kvhid::HidBackend> orDefaultBackend(std::shared_ptr<kvhid::HidBackend> backend)
{
    return backend ? std::move(backend) : kvhid::defaultHidBackend();
}

} // namespace

MouseLibrary::MouseLibrary(const MouseBuild &build) : MouseLibrary(build, Options()) {}

// Members are initialised in the order of their declaration, not of this list. The channels refer
// to the clients and the clock, and the clients use the backend, so those must be declared first.
// The firmware sender has its own client, so its table rebuilds do not disturb the device indexes
// that callers hold for m_hid.
MouseLibrary::MouseLibrary(const MouseBuild &build, Options options)
    : m_build(build),
      m_backend(orDefaultBackend(std::move(options.backend))),
      m_clock(orSystemClock(std::move(options.clock))),
      m_resources(options.resources ? std::move(options.resources)
                                    : std::make_shared<BuiltInMouseResources>(build)),
      m_useMonitorThread(options.monitorThread),
      m_firmwareTickMs(options.firmwareTickMs),
      m_hid(CHidClient::Revision::Current, m_backend),
      m_channel(m_hid, *m_clock),
      m_busy(build.monitorName, options.busyFolder),
      m_firmwareHid(CHidClient::Revision::Current, m_backend),
      m_firmwareClock(*m_clock),
      m_firmwareChannel(m_firmwareHid, *m_clock)
{
}

// The monitor thread is stopped first because it works with the members that are about to be
// destroyed.
MouseLibrary::~MouseLibrary()
{
    stopMonitor();
    m_busy.clear();
}

// Takes none of this class's mutexes, so it can be called with or without them held.
bool MouseLibrary::isBusy() const
{
    return m_busyFlag || m_firmwareRunning || m_busy.otherProcessBusy();
}

// Returns a copy made under the lock, so later edits do not show in it. A profile outside the
// range gives an image of zeros.
ProfileImage MouseLibrary::image(int profile) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return profile >= 0 && profile < kProfileCount ? m_images[profile] : ProfileImage{};
}

ProfileImage MouseLibrary::shadow(int profile) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return profile >= 0 && profile < kProfileCount ? m_shadows[profile] : ProfileImage{};
}

CalibrationRecord MouseLibrary::calibrationRecord(int profile) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return profile >= 0 && profile < kProfileCount ? m_calibration[profile] : CalibrationRecord{};
}

int MouseLibrary::currentProfile() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_currentProfile;
}

// Handing out a copy keeps the state lock from being held during slow device traffic.
std::wstring MouseLibrary::activePath() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_activePath;
}

std::wstring MouseLibrary::bootPathA() const
{
    std::lock_guard<std::mutex> lock(m_firmwareMutex);
    return m_firmware.pathA;
}

std::wstring MouseLibrary::bootPathB() const
{
    std::lock_guard<std::mutex> lock(m_firmwareMutex);
    return m_firmware.pathB;
}

// Locks the state mutex through activePath, so calling this or readReply with that mutex already
// held would deadlock.
bool MouseLibrary::command(std::initializer_list<uint8_t> bytes, int pauseMs)
{
    return m_channel.command(activePath(), bytes, pauseMs);
}

Report MouseLibrary::readReply(uint8_t reportId)
{
    return m_channel.read(activePath(), reportId);
}

// The address is sent low byte first and the result is taken from byte 5 of the reply. On failure
// value is left untouched, so callers must test the result.
bool MouseLibrary::readOnboardByte(int address, uint8_t &value)
{
    if (!command({0xDF, static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>((address >> 8) & 0xFF)},
                 pause::kByte))
        return false;
    const Report reply = readReply(report::kCommand);
    if (!accepted(reply))
        return false;
    value = reply[5];
    return true;
}

// The second product is searched only when the first yields no table. The returned count bounds
// the index for activatingDevice, which refers to the table built last.
int MouseLibrary::scaningConnectedDevices()
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    SUsbId id{m_build.vendorId, m_build.productIds[0]};
    if (!m_hid.CreateDeviceTable(&id, 1)) {
        id.pid = m_build.productIds[1];
        m_hid.CreateDeviceTable(&id, 1);
    }
    return m_hid.GetRecognizedDevices();
}

int MouseLibrary::activatingDevice(int index)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    // Comes before the index check, so the monitor is started even if no device is activated.
    ensureMonitor();
    if (index < 0 || index >= m_hid.GetRecognizedDevices())
        return 0;
    std::lock_guard<std::mutex> state(m_stateMutex);
    m_activePath = m_hid.GetDevice(index);
    return 1;
}

// Tries the products in order and takes the first path containing pathPart. Without a match the
// active path stays as it was, but the device table has been rebuilt, so indexes from an earlier
// scan no longer apply.
int MouseLibrary::SetUseDevice(const wchar_t *pathPart)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    ensureMonitor();
    if (!pathPart)
        return 0;
    for (uint16_t pid : m_build.productIds) {
        m_hid.CreateDeviceTable(m_build.vendorId, pid, 0);
        for (int i = 0; i < m_hid.GetRecognizedDevices(); ++i) {
            if (std::wcsstr(m_hid.GetDevice(i), pathPart)) {
                std::lock_guard<std::mutex> state(m_stateMutex);
                m_activePath = m_hid.GetDevice(i);
                return 1;
            }
        }
    }
    return 0;
}

// Common path of the image setters. The edit runs with the state lock held, so it must not send
// commands or call the getters. A result of 1 means that the edit ran, not that it changed
// something: setDpi ignores a bad level, for instance.
int MouseLibrary::editCurrentImage(const std::function<void(ProfileImage &image)> &edit)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    std::lock_guard<std::mutex> state(m_stateMutex);
    edit(m_images[m_currentProfile]);
    return 1;
}

int MouseLibrary::SetDPI(int level, int x, int y)
{
    return editCurrentImage([&](ProfileImage &image) { setDpi(image, level, x, y); });
}

int MouseLibrary::SetDPIMaxLevel(int count)
{
    return editCurrentImage([&](ProfileImage &image) { setDpiMaxLevel(image, count); });
}

int MouseLibrary::SetAngleSnap(bool on)
{
    return editCurrentImage([&](ProfileImage &image) { image[offset::kAngleSnap] = on ? 0x80 : 0x00; });
}

int MouseLibrary::SetButtonDeBounce(int milliseconds)
{
    return editCurrentImage(
            [&](ProfileImage &image) { image[offset::kButtonResponse] = buttonResponseCode(milliseconds); });
}

int MouseLibrary::SetReportRate(int index)
{
    return editCurrentImage([&](ProfileImage &image) { image[offset::kPollingRate] = pollingRateCode(index); });
}

int MouseLibrary::SetSensorON(bool on)
{
    return editCurrentImage([&](ProfileImage &image) {
        uint8_t &flags = image[offset::kSensorFlags];
        // Only bit 0 belongs to this setting; the other flags in the byte are preserved.
        flags = static_cast<uint8_t>(on ? (flags | 0x01) : (flags & ~0x01));
    });
}

int MouseLibrary::SetButtonFunction(int button, int function, int p1, int p2)
{
    // A function outside the tables leaves the button as it is.
    const std::optional<ButtonSlot> slot = encodeFunction(function, p1, p2);
    // This 0 looks the same to the caller as the one for a busy library.
    if (!slot)
        return 0;
    return editCurrentImage([&](ProfileImage &image) { setButtonSlot(image, buttonSlot(button), *slot); });
}

// Assigns the macro function to the button in the image and sends the events to the mouse at once.
// An event count of 0 is allowed and then needs no array.
int MouseLibrary::SetMacroFunction(int button, int mode, int count, MacroEvent **events, const char *, int repeat)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (count < 0 || count > kMaxMacroEvents || (count > 0 && !events) || isBusy())
        return 0;
    const MacroBlock block = buildMacroBlock(mode, count, events, repeat);
    // Has to run before m_busyFlag is set, or the nested call would find the library busy and
    // refuse. The nested lock works because the export mutex is recursive.
    SetButtonFunction(button, 152, 0, 0);
    // Macros are numbered across profiles, ten to each: profile 2 with slot 3 is macro 23.
    const uint8_t macroSlot = static_cast<uint8_t>(currentProfile() * 10 + buttonSlot(button));
    m_busyFlag = true;
    m_busy.announceBusy();
    const bool sent = m_channel.sendPayload(activePath(), report::kMacro, 0x00, macroSlot, block.data(), block.size(),
                                            pause::kMacroWrite);
    // The reply is fetched but not evaluated; the result depends only on whether the payload was
    // sent.
    readReply(report::kCommand);
    m_busyFlag = false;
    m_busy.announceIdle();
    return sent ? 1 : 0;
}

int MouseLibrary::SetSensorCalibration(int mode, int value, int level)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    std::unique_lock<std::mutex> state(m_stateMutex);
    ProfileImage &image = m_images[m_currentProfile];
    CalibrationRecord &record = m_calibration[m_currentProfile];
    // Mode -1 only rescales the stored pair: a pairX of 15 at level 2 is divided by 3 and stored
    // as 5. The mode byte is not touched.
    if (mode == -1) {
        // A negative level would divide by zero or below; it counts as level 0.
        const int divisor = std::max(level, 0) + 1;
        image[offset::kCalibrationSecond] = static_cast<uint8_t>(record.pairY / divisor);
        image[offset::kCalibrationFirst] = static_cast<uint8_t>(record.pairX / divisor);
        record.level = level;
        return 1;
    }
    value = std::clamp(value, 0, 255);
    // Levels 0 to 5 pass unchanged, negative ones become 0, and 6 or more becomes 4.
    level = level >= 6 ? 4 : std::max(level, 0);
    // The image knows modes 0 to 2 only, so mode 3 is stored as 2 and differs through the fixed
    // pair set below.
    image[offset::kCalibrationMode] = static_cast<uint8_t>(mode <= 2 ? std::max(mode, 0) : 2);
    if (mode == 3) {
        record.value = value;
        record.level = level;
        record.pairX = 15;
        record.pairY = 0;
        image[offset::kCalibrationSecond] = 0;
        image[offset::kCalibrationFirst] = static_cast<uint8_t>(15 / (level + 1));
    }
    // The command below reads the active path under this same mutex, which is not recursive. From
    // here on image and record must no longer be used.
    state.unlock();
    if (mode == 2)
        command({0xC4, 0x6C, 0x07}, pause::kCalibrate);
    return 1;
}

int MouseLibrary::SetZoneLED(const int *record, int zone)
{
    return editCurrentImage([&](ProfileImage &image) { writeZoneLed(image, record, zone); });
}

int MouseLibrary::SetLEDSyncMode(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (isBusy())
        return 0;
    return command({0xC4, 0x03, static_cast<uint8_t>(on ? 0x03 : 0x04)}, pause::kLedMode) ? 1 : 0;
}

int MouseLibrary::SetLEDSyncColors(const int *colours)
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    if (!colours || isBusy())
        return 0;
    uint8_t frame[81] = {};
    // The build sets how many values are read, limited to the frame's 81 bytes, and the caller's
    // array must hold that many ints. Only the low byte of each is sent.
    const int count = std::min<int>(m_build.liveColourBytes, sizeof frame);
    for (int i = 0; i < count; ++i)
        frame[i] = static_cast<uint8_t>(colours[i] & 0xFF);
    return m_channel.sendPayload(activePath(), report::kColours, 0x00, 0x00, frame, static_cast<size_t>(count),
                                 pause::kNone)
            ? 1
            : 0;
}

// Needs only the state lock, so it answers even while the library is busy.
int MouseLibrary::Get_Mouse_Hand()
{
    std::lock_guard<std::mutex> state(m_stateMutex);
    return m_handedness;
}

// Does not test isBusy, so it can also stop a running firmware update. Callbacks are dropped even
// if the stop command fails.
int MouseLibrary::STOPDLLFunction()
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    command({0xC4, 0x10}, pause::kStop);
    m_colourCallback = nullptr;
    m_buttonCallback = nullptr;
    m_profileDpiCallback = nullptr;
    m_calibrationCallback = nullptr;
    m_firmwareCallback = nullptr;
    m_clickCallback = nullptr;
    // A stopped sender withdraws its busy announcement, or the library would stay busy.
    std::lock_guard<std::mutex> firmware(m_firmwareMutex);
    // The exchange tells whether an update was really running, so idle is announced only for an
    // announcement this sender made. Holding the sender's lock lets a tick in progress finish
    // first.
    if (m_firmwareRunning.exchange(false))
        m_busy.announceIdle();
    return 1;
}

// The firmware and state locks are taken one after the other, never together. With the active path
// cleared, a device has to be chosen again before commands can reach a mouse.
int MouseLibrary::ClearDLLData()
{
    std::lock_guard<std::recursive_mutex> lock(m_exportMutex);
    {
        std::lock_guard<std::mutex> firmware(m_firmwareMutex);
        // The sender cannot go on without its image.
        m_firmwareRunning = false;
        // Also forgets the boot paths, so a later update searches for them afresh.
        m_firmware = FirmwareState();
    }
    std::lock_guard<std::mutex> state(m_stateMutex);
    m_activePath.clear();
    m_loaded = false;
    m_busyFlag = false;
    m_busy.clear();
    m_handedness = 0;
    for (int p = 0; p < kProfileCount; ++p) {
        m_images[p].fill(0);
        m_shadows[p].fill(0);
    }
    return 1;
}

// The generated setters refuse while the library is busy, so the firmware callback must be
// registered before StartFirmwareUpdate. Passing null for it switches progress reports off.
#define KV_MOUSE_CALLBACK_SETTER(setter, member, type)                  \
    int MouseLibrary::setter(type callback)                             \
    {                                                                   \
        if (isBusy())                                                   \
            return 0;                                                   \
        member = callback;                                              \
        return 1;                                                       \
    }

KV_MOUSE_CALLBACK_SETTER(SetMouseRGBColorCallBack, m_colourCallback, ColourCallback)
KV_MOUSE_CALLBACK_SETTER(SetMouseButtonCallBack, m_buttonCallback, ButtonCallback)
KV_MOUSE_CALLBACK_SETTER(SetMouseProfileDPICallBack, m_profileDpiCallback, ProfileDpiCallback)
KV_MOUSE_CALLBACK_SETTER(SetSensorCalibrationCallBack, m_calibrationCallback, CalibrationCallback)
KV_MOUSE_CALLBACK_SETTER(SetFirmwareUpdateCallBack, m_firmwareCallback, FirmwareCallback)
KV_MOUSE_CALLBACK_SETTER(SetButtonClickReportCallBack, m_clickCallback, ClickCallback)

#undef KV_MOUSE_CALLBACK_SETTER

} // namespace kvmouse
