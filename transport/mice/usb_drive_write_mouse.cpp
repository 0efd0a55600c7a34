/*
 * Sends each wrapper call to the wired or the wireless library, as the descriptor says, and shifts
 * levels and profiles by the descriptor's offsets on the way. The libraries take plain function
 * pointers without a context argument, so a separate set of static callbacks is compiled for each
 * slot, and the slot number leads back to the wrapper registered there. Reports flow only after
 * SetUseDevice_function or setcallback has handed that set over. They then pass through the
 * descriptor's report rules and leave as signals.
 */
#include "transport/mice/usb_drive_write_mouse.h"

#include "transport/mice/mouse_library_log.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace kv::mice {

// name, slot, wireless, default data, write mode, check with version, level
// offset, report offset, level -1 dropped, firmware 0 as
const MouseWrapperDescriptor kTrsMouseWrapper{"usb_drive_write_trsmouse", 0, false, 0, 1, false, 0, 0, true, 0};
// With the offset of -1, SetMouseDefData_function(1) passes 0 to the library, where
// kTrsMouseWrapper would pass 1.
const MouseWrapperDescriptor kTrsMouseSorraWrapper{
    "usb_drive_write_trsmouse_sorra", 1, false, -1, std::nullopt, false, 0, 0, true, 0};
const MouseWrapperDescriptor kMoravelMouseWrapper{
    "usb_drive_write_moravelmouse", 2, false, -1, 1, true, 0, 0, true, 0};
// Levels go out one higher and reports come back one lower: level 2 is sent as 3, and a reported 3
// is emitted as 2.
const MouseWrapperDescriptor kCalderMouseWirelessWrapper{
    "usb_drive_write_CalderMouseWireless", 3, true, -1, std::nullopt, false, 1, -1, false, 1};

} // namespace kv::mice

namespace {

using kv::mice::kWrapperSlots;

// The newest wrapper of each library, and the lock its callbacks hold while
// they use it.
struct Instance {
    std::atomic<usb_drive_write_mouse *> wrapper{nullptr};
    // Held shared by callbacks, so several may run at once, and exclusively while a wrapper
    // registers or leaves.
    std::shared_mutex lock;
};

// The array is built on the first call, which C++ makes thread-safe. The index is not checked:
// slot must lie in 0 .. kWrapperSlots - 1.
Instance &instance(int slot)
{
    static std::array<Instance, kWrapperSlots> instances;
    return instances[static_cast<std::size_t>(slot)];
}

// The lock is held for the whole of f, so the wrapper cannot finish its destructor while f uses
// it. For the same reason f, and any slot connected directly to a signal it emits, must not create
// or destroy a wrapper of this slot: that would wait for the lock forever. With no wrapper
// registered the report is dropped.
template <class F>
void withInstance(int slot, F &&f)
{
    Instance &in = instance(slot);
    std::shared_lock<std::shared_mutex> lock(in.lock);
    if (usb_drive_write_mouse *w = in.wrapper.load())
        f(*w);
}

// The callbacks a library is given: plain functions, one set per slot.
template <int Slot>
struct Callbacks {
    // Only logged; no wrapper is looked up and no lock is taken.
    static bool button(int, int button)
    {
        qCDebug(lcMouseLibrary) << "ButtonCallBackCC()" << button;
        return true;
    }
    // The lambda copies profile and level; x and y go no further than the log.
    static bool profileDpi(int profile, int level, int x, int y)
    {
        qCDebug(lcMouseLibrary) << "ProfileDPICallBackCC()" << profile << level << x << y;
        withInstance(Slot, [=](usb_drive_write_mouse &w) { w.ProfileDPICallBackCC_function(profile, level); });
        return true;
    }
    // Logs only whether a pointer came; the array is not read.
    static bool colours(int *colours)
    {
        qCDebug(lcMouseLibrary) << "SetMouseRGBColorCallBackCC()" << (colours != nullptr);
        return true;
    }
    static bool calibration(bool success, int value)
    {
        qCDebug(lcMouseLibrary) << "SetSensorCalibrationCallBackCC()" << success << value;
        return true;
    }
    static bool click(int state, int button)
    {
        qCDebug(lcMouseLibrary) << "SetButtonClickReportCallBackCC()" << button;
        withInstance(Slot, [=](usb_drive_write_mouse &w) { w.ButtonClickReportCallBackCC_function(state, button); });
        return true;
    }
    static bool firmware(int progress)
    {
        withInstance(Slot, [=](usb_drive_write_mouse &w) { w.SetFirmwareUpdateCallBackCC_function(progress); });
        return true;
    }
    static bool wireless(bool connected)
    {
        withInstance(Slot, [=](usb_drive_write_mouse &w) { w.WirelessConnectedCallBackCC_function(connected); });
        return true;
    }
};

struct CallbackSet {
    kv::mice::ButtonCallback button;
    kv::mice::ProfileDpiCallback profileDpi;
    kv::mice::ColourCallback colours;
    kv::mice::CalibrationCallback calibration;
    kv::mice::ClickCallback click;
    kv::mice::FirmwareCallback firmware;
    kv::mice::WirelessCallback wireless;
};

// The order must follow the fields of CallbackSet. button and click have the same signature, so
// the compiler would not notice if those two were swapped.
template <int Slot>
constexpr CallbackSet callbacksOf()
{
    using C = Callbacks<Slot>;
    return {&C::button, &C::profileDpi, &C::colours, &C::calibration, &C::click, &C::firmware, &C::wireless};
}

// Expands to one set per slot in the order 0, 1, 2, 3, so that kCallbacks[slot] and instance(slot)
// belong together.
template <std::size_t... Slots>
constexpr std::array<CallbackSet, sizeof...(Slots)> allCallbacks(std::index_sequence<Slots...>)
{
    return {{callbacksOf<static_cast<int>(Slots)>()...}};
}

constexpr std::array<CallbackSet, kWrapperSlots> kCallbacks =
    allCallbacks(std::make_index_sequence<static_cast<std::size_t>(kWrapperSlots)>());

} // namespace

// The descriptor, not the type of the library passed, decides which pointer is used. Whichever one
// that is gets an absent form if nothing fitting was given, so KV_MOUSE_CALL never meets a null
// pointer. m_desc is a reference, so the descriptor must outlive the wrapper.
usb_drive_write_mouse::usb_drive_write_mouse(const kv::mice::MouseWrapperDescriptor &descriptor,
                                             std::shared_ptr<kv::mice::WiredMouseLibrary> library, QObject *parent)
    : QObject(parent), m_desc(descriptor), m_wired(std::move(library))
{
    if (m_desc.wireless)
        m_wireless = std::make_shared<kv::mice::AbsentWirelessMouseLibrary>(m_desc.name);
    else if (!m_wired)
        m_wired = std::make_shared<kv::mice::AbsentWiredMouseLibrary>(m_desc.name);
    // Comes last, because a callback may use the wrapper as soon as it is registered.
    registerInstance();
}

usb_drive_write_mouse::usb_drive_write_mouse(const kv::mice::MouseWrapperDescriptor &descriptor,
                                             std::shared_ptr<kv::mice::WirelessMouseLibrary> library, QObject *parent)
    : QObject(parent), m_desc(descriptor), m_wireless(std::move(library))
{
    if (!m_desc.wireless)
        m_wired = std::make_shared<kv::mice::AbsentWiredMouseLibrary>(m_desc.name);
    else if (!m_wireless)
        m_wireless = std::make_shared<kv::mice::AbsentWirelessMouseLibrary>(m_desc.name);
    registerInstance();
}

// Takes the place of an earlier wrapper of the same slot, which receives no callbacks from then
// on. The exclusive lock waits for callbacks still running on the earlier one.
void usb_drive_write_mouse::registerInstance()
{
    Instance &in = instance(m_desc.instanceSlot);
    std::unique_lock<std::shared_mutex> lock(in.lock);
    in.wrapper.store(this);
}

usb_drive_write_mouse::~usb_drive_write_mouse()
{
    Instance &in = instance(m_desc.instanceSlot);
    std::unique_lock<std::shared_mutex> lock(in.lock);
    usb_drive_write_mouse *self = this;
    // Clears the pointer only if it still names this wrapper; a newer one that has taken the slot
    // stays registered. self is a separate variable because a failed exchange overwrites it.
    in.wrapper.compare_exchange_strong(self, nullptr);
}

bool usb_drive_write_mouse::library_available() const
{
    return m_desc.wireless ? m_wireless->available() : m_wired->available();
}

// Logs whether the result was nonzero, not its value.
void usb_drive_write_mouse::logResult(const char *call, int result) const
{
    qCDebug(lcMouseLibrary).noquote() << m_desc.name << call << (result != 0);
}

namespace {
unsigned char lowByte(int v) { return static_cast<unsigned char>(v & 0xFF); }
} // namespace

// Each call goes to the library of the descriptor's shape, in the argument
// form that shape takes.
#define KV_MOUSE_CALL(wiredCall, wirelessCall) (m_desc.wireless ? m_wireless->wirelessCall : m_wired->wiredCall)

// Scans first, then activates device 0, then hands over the callbacks. The callbacks are set even
// if activation returned 0, and only the activation decides the return value.
bool usb_drive_write_mouse::SetUseDevice_function()
{
    if (m_desc.wireless) {
        // Both outputs of the wireless scan share one byte, since neither is used.
        unsigned char n = 0;
        m_wireless->scaningConnectedDevices(&n, &n);
    } else {
        m_wired->scaningConnectedDevices();
    }
    const int active = KV_MOUSE_CALL(activatingDevice(0), activatingDevice(0));
    logResult("SetUseDevice_function", active);
    setcallback();
    return active != 0;
}

void usb_drive_write_mouse::setcallback()
{
    // Picked by the same slot number as registerInstance uses, so the library's reports find this
    // wrapper.
    const CallbackSet &c = kCallbacks[static_cast<std::size_t>(m_desc.instanceSlot)];
    logResult("SetMouseButtonCallBack", KV_MOUSE_CALL(SetMouseButtonCallBack(c.button), SetMouseButtonCallBack(c.button)));
    logResult("SetMouseProfileDPICallBack",
              KV_MOUSE_CALL(SetMouseProfileDPICallBack(c.profileDpi), SetMouseProfileDPICallBack(c.profileDpi)));
    logResult("SetMouseRGBColorCallBack",
              KV_MOUSE_CALL(SetMouseRGBColorCallBack(c.colours), SetMouseRGBColorCallBack(c.colours)));
    // Only the wired shape takes a calibration callback here, and only the wireless one a
    // connection callback.
    if (!m_desc.wireless)
        logResult("SetSensorCalibrationCallBack", m_wired->SetSensorCalibrationCallBack(c.calibration));
    logResult("SetButtonClickReportCallBack",
              KV_MOUSE_CALL(SetButtonClickReportCallBack(c.click), SetButtonClickReportCallBack(c.click)));
    logResult("SetFirmwareUpdateCallBack",
              KV_MOUSE_CALL(SetFirmwareUpdateCallBack(c.firmware), SetFirmwareUpdateCallBack(c.firmware)));
    if (m_desc.wireless)
        logResult("SetWirelessConnectedCallBack", m_wireless->SetWirelessConnectedCallBack(c.wireless));
}

// The library wants arrays of row pointers, one row per profile. These point into m_tables, so it
// writes straight into the members that tables() returns. The pointer arrays themselves are locals
// and end with this call. The wireless form gets only buttons and performance, so ledEffects and
// calibration stay zero there.
void usb_drive_write_mouse::LoadMouseProfileSetting_function()
{
    using P = std::array<int *, kv::mice::kMouseProfiles>;
    P buttons{}, performance{}, calibration{};
    std::array<P, 4> leds{};
    for (int p = 0; p < kv::mice::kMouseProfiles; ++p) {
        const auto i = static_cast<std::size_t>(p);
        buttons[i] = m_tables.buttons[i].data();
        performance[i] = m_tables.performance[i].data();
        calibration[i] = m_tables.calibration[i].data();
        // ledEffects is indexed by effect table first and profile second: leds[2][0] points to the
        // 64 values of table 2 for profile 0.
        for (std::size_t k = 0; k < leds.size(); ++k)
            leds[k][i] = m_tables.ledEffects[k][i].data();
    }
    int *current = &m_tables.currentProfile;
    logResult("LoadMouseProfileSetting_function",
              KV_MOUSE_CALL(LoadMouseProfileSetting(current, buttons.data(), performance.data(), leds[0].data(),
                                                    leds[1].data(), leds[2].data(), leds[3].data(),
                                                    calibration.data()),
                            LoadMouseProfileSetting(current, buttons.data(), performance.data())));
}

void usb_drive_write_mouse::SetLedSycMode_function()
{
    logResult("SetLedSycMode_function", KV_MOUSE_CALL(SetLEDSyncMode(true), SetLEDSyncMode(1, 1)));
}

// Logs on the frames category instead of through logResult, as it is called per frame. The length
// of colours is not checked here.
void usb_drive_write_mouse::teeeeee_cmd(int *colours)
{
    const int result = KV_MOUSE_CALL(SetLEDSyncColors(colours), SetLEDSyncColors(colours));
    qCDebug(lcMouseLibraryFrames).noquote() << m_desc.name << "teeeeee_cmd" << (result != 0);
}

void usb_drive_write_mouse::set_Button_function(int button, int function)
{
    logResult("set_Button_function",
              KV_MOUSE_CALL(SetButtonFunction(button, function, 800, 800), SetButtonFunction(button, function, 800, 800)));
}

// Events and name are passed on as they are, so the caller must keep them valid during the call.
void usb_drive_write_mouse::SetMacroFunction_function(int button, int mode, int count,
                                                      kv::mice::MouseMacroEvent **events, char *name, int repeat)
{
    logResult("SetMacroFunction_function", KV_MOUSE_CALL(SetMacroFunction(button, mode, count, events, name, repeat),
                                                         SetMacroFunction(button, mode, count, events, name, repeat)));
}

// Only the level is shifted: with an offset of 1, level 0 goes out as 1, while x and y stay as
// given.
void usb_drive_write_mouse::SetDPI_function(int level, int x, int y)
{
    const int l = level + m_desc.levelOffset;
    logResult("SetDPI_function", KV_MOUSE_CALL(SetDPI(l, x, y), SetDPI(l, x, y)));
}

// The count takes the same offset as a level, so 5 becomes 6 on the wireless mouse, whose library
// receives it as one byte.
void usb_drive_write_mouse::SetDPIMaxLevel_function(int count)
{
    const int n = count + m_desc.levelOffset;
    logResult("SetDPIMaxLevel_function", KV_MOUSE_CALL(SetDPIMaxLevel(n), SetDPIMaxLevel(lowByte(n))));
}

// Hands back the library's own result. The offset is added before the cut to a byte, so a wireless
// level of 255 would become 256 and be sent as 0.
int usb_drive_write_mouse::SwitchDPIToLevel_function(int level)
{
    const int l = level + m_desc.levelOffset;
    const int result = KV_MOUSE_CALL(SwitchDPIToLevel(l), SwitchDPIToLevel(lowByte(l)));
    logResult("SwitchDPIToLevel_function", result);
    return result;
}

void usb_drive_write_mouse::SetReportRate_function(int rate)
{
    logResult("SetReportRate_function", KV_MOUSE_CALL(SetReportRate(rate), SetReportRate(rate, 0)));
}

void usb_drive_write_mouse::DeBounce_function(int ms)
{
    logResult("DeBounce_function", KV_MOUSE_CALL(SetButtonDeBounce(ms), SetButtonDeBounce(ms)));
}

void usb_drive_write_mouse::SetAngleSnap_function(bool on)
{
    logResult("SetAngleSnap_function", KV_MOUSE_CALL(SetAngleSnap(on), SetAngleSnap(on)));
}

void usb_drive_write_mouse::SetMouseDefData_function(int profile)
{
    const int p = profile + m_desc.defaultDataOffset;
    logResult("SetMouseDefData_function", KV_MOUSE_CALL(SetMouseDefaultData(p), SetMouseDefaultData(p)));
}

// Unlike in SetMouseDefData_function, no offset is added to the profile.
void usb_drive_write_mouse::Set_Mouse_Profile(int profile)
{
    logResult("Set_Mouse_Profile", KV_MOUSE_CALL(SetMouseProfile(profile), SetMouseProfile(profile)));
}

// An empty writeMode is handed to the wired library as such; the wireless call has no mode at all.
void usb_drive_write_mouse::Write_Setting_Mouse()
{
    logResult("Write_Setting_Mouse", KV_MOUSE_CALL(WriteSettingToMouse(m_desc.writeMode), WriteSettingToMouse()));
}

bool usb_drive_write_mouse::CheckMouseFirmwareUpdate_function()
{
    // Passed only where the descriptor asks for it and not read afterwards; the answer is the
    // call's result.
    char version = 0;
    const int result = KV_MOUSE_CALL(CheckMouseFirmwareUpdate(m_desc.checkPassesVersion ? &version : nullptr),
                                     CheckFirmwareUpdate());
    logResult("CheckMouseFirmwareUpdate_function", result);
    return result != 0;
}

int usb_drive_write_mouse::StartFirmwareUpdate_function()
{
    const int result = KV_MOUSE_CALL(StartFirmwareUpdate(), StartFirmwareUpdate());
    logResult("StartFirmwareUpdate_function", result);
    return result;
}

#undef KV_MOUSE_CALL

// ---------------------------------------------------------------- wireless only

bool usb_drive_write_mouse::CheckMouseFirmwareUpdateW_function()
{
    // m_wireless can be null with a wired descriptor, so this test must stand before the call. The
    // other wireless-only methods below start with the same test.
    if (!m_desc.wireless)
        return false;
    const int result = m_wireless->Check_Wireless_Mouse_FirmwareUpdate();
    logResult("CheckMouseFirmwareUpdateW_function", result);
    return result != 0;
}

bool usb_drive_write_mouse::GetWirelessConnected_function()
{
    if (!m_desc.wireless)
        return false;
    const int result = m_wireless->GetWirelessConnected();
    logResult("GetWirelessConnected_function", result);
    return result != 0;
}

int usb_drive_write_mouse::Get_Battery_Level_function()
{
    if (!m_desc.wireless)
        return 0;
    // The library fills two bytes and the second is returned. It stays 0 if the call writes
    // nothing.
    unsigned char b[2] = {0, 0};
    logResult("Get_Battery_Level_function", m_wireless->Get_Battery_Level(b));
    return b[1];
}

int usb_drive_write_mouse::Get_BatteryLow_function()
{
    if (!m_desc.wireless)
        return 0;
    // The result of the call is only logged; the caller gets 0 if the library leaves v untouched.
    unsigned char v = 0;
    logResult("Get_BatteryLow_function", m_wireless->Get_BatteryLow(&v));
    return v;
}

int usb_drive_write_mouse::GetSleepTime_function()
{
    if (!m_desc.wireless)
        return 0;
    int t = 0;
    m_wireless->Get_Mouse_Sleep_Time(&t);
    qCDebug(lcMouseLibrary) << "GetSleepTime_function() sleepmode" << t;
    return t;
}

// Two independent calls: the second is made whatever the first returned.
void usb_drive_write_mouse::SetSleepMode_function(int sleep, int low)
{
    if (!m_desc.wireless)
        return;
    logResult("Set_Mouse_Sleep_Time", m_wireless->Set_Mouse_Sleep_Time(sleep));
    logResult("Set_BatteryLow", m_wireless->Set_BatteryLow(low));
}

void usb_drive_write_mouse::Set_Light_Brightness_function(int a, int b)
{
    if (m_desc.wireless)
        logResult("Set_Light_Brightness_function", m_wireless->Set_Light_Brightness(a, b));
}

void usb_drive_write_mouse::Set_Light_Color_function(int a, int b, int c, int d)
{
    if (m_desc.wireless)
        logResult("Set_Light_Color_function", m_wireless->Set_Light_Color(a, b, c, d));
}

void usb_drive_write_mouse::Set_Light_Mode_function(int a, int b, int c)
{
    // Only a goes through at full width; b and c are cut to their low bytes.
    if (m_desc.wireless)
        logResult("Set_Light_Mode_function", m_wireless->Set_Light_Mode(a, lowByte(b), lowByte(c)));
}

// Each array must hold at least 11 values, as only null is checked. They are narrowed into byte
// arrays first: 300 arrives as 44.
void usb_drive_write_mouse::Set_Light_Pattern_function(const int *r, const int *g, const int *b)
{
    if (!m_desc.wireless || !r || !g || !b)
        return;
    constexpr int kEntries = 11;
    unsigned char rb[kEntries], gb[kEntries], bb[kEntries];
    for (int i = 0; i < kEntries; ++i) {
        rb[i] = lowByte(r[i]);
        gb[i] = lowByte(g[i]);
        bb[i] = lowByte(b[i]);
    }
    logResult("Set_Light_Pattern_function", m_wireless->Set_Light_Pattern(rb, gb, bb));
}

void usb_drive_write_mouse::Set_Light_Speed_function(int a, int b)
{
    if (m_desc.wireless)
        logResult("Set_Light_Speed_function", m_wireless->Set_Light_Speed(a, lowByte(b)));
}

// ---------------------------------------------------------------- callbacks

void usb_drive_write_mouse::ProfileDPICallBackCC_function(int profile, int level)
{
    // Tests the raw level, before any offset is applied.
    if (level == -1 && m_desc.levelMinusOneDropped)
        return;
    // Without the exception for -1, an offset of -1 would turn it into -2. On the wireless mouse,
    // profile 1 and level 3 are emitted as 0 and 2, while profile 1 and level -1 become 0 and -1.
    const auto shifted = [this](int v) { return v == -1 ? -1 : v + m_desc.reportOffset; };
    emit return_ProfileDPICallBack(shifted(profile), shifted(level));
}

// The state is not used, so the signal carries only the button and is emitted for each report,
// whatever its state.
void usb_drive_write_mouse::ButtonClickReportCallBackCC_function(int, int button)
{
    emit return_ButtonClickReportCallBack(button);
}

void usb_drive_write_mouse::SetFirmwareUpdateCallBackCC_function(int progress)
{
    // Replaces only an exact 0: the wireless mouse's 0 is emitted as 1, and 50 stays 50.
    emit return_SetFirmwareUpdateCallBack(progress == 0 ? m_desc.firmwareZeroAs : progress);
}

void usb_drive_write_mouse::WirelessConnectedCallBackCC_function(bool connected)
{
    emit return_WirelessConnectedCallBackCC(connected);
}
