#include "transport/mice/usb_drive_write_mouse.h"

#include "transport/mice/mouse_library_log.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace kv::mice {

const MouseWrapperDescriptor kTrsMouseWrapper{"usb_drive_write_trsmouse", 0, 0, 1, false};
const MouseWrapperDescriptor kTrsMouseSorraWrapper{"usb_drive_write_trsmouse_sorra", 1, -1, std::nullopt, false};
const MouseWrapperDescriptor kMoravelMouseWrapper{"usb_drive_write_moravelmouse", 2, -1, 1, true};

} // namespace kv::mice

namespace {

using kv::mice::kWrapperSlots;

// The newest wrapper of each library, and the lock its callbacks hold while
// they use it.
struct Instance {
    std::atomic<usb_drive_write_mouse *> wrapper{nullptr};
    std::shared_mutex lock;
};

Instance &instance(int slot)
{
    static std::array<Instance, kWrapperSlots> instances;
    return instances[static_cast<std::size_t>(slot)];
}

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
    static bool button(int, int button)
    {
        qCDebug(lcMouseLibrary) << "ButtonCallBackCC()" << button;
        return true;
    }
    static bool profileDpi(int profile, int level, int x, int y)
    {
        qCDebug(lcMouseLibrary) << "ProfileDPICallBackCC()" << profile << level << x << y;
        withInstance(Slot, [=](usb_drive_write_mouse &w) { w.ProfileDPICallBackCC_function(profile, level); });
        return true;
    }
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
};

struct CallbackSet {
    kv::mice::ButtonCallback button;
    kv::mice::ProfileDpiCallback profileDpi;
    kv::mice::ColourCallback colours;
    kv::mice::CalibrationCallback calibration;
    kv::mice::ClickCallback click;
    kv::mice::FirmwareCallback firmware;
};

template <int Slot>
constexpr CallbackSet callbacksOf()
{
    using C = Callbacks<Slot>;
    return {&C::button, &C::profileDpi, &C::colours, &C::calibration, &C::click, &C::firmware};
}

template <std::size_t... Slots>
constexpr std::array<CallbackSet, sizeof...(Slots)> allCallbacks(std::index_sequence<Slots...>)
{
    return {{callbacksOf<static_cast<int>(Slots)>()...}};
}

constexpr std::array<CallbackSet, kWrapperSlots> kCallbacks =
    allCallbacks(std::make_index_sequence<static_cast<std::size_t>(kWrapperSlots)>());

} // namespace

usb_drive_write_mouse::usb_drive_write_mouse(const kv::mice::MouseWrapperDescriptor &descriptor,
                                             std::shared_ptr<kv::mice::WiredMouseLibrary> library, QObject *parent)
    : QObject(parent), m_desc(descriptor),
      m_library(library ? std::move(library) : std::make_shared<kv::mice::AbsentWiredMouseLibrary>(descriptor.name))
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
    in.wrapper.compare_exchange_strong(self, nullptr);
}

void usb_drive_write_mouse::logResult(const char *call, int result) const
{
    qCDebug(lcMouseLibrary).noquote() << m_desc.name << call << (result != 0);
}

bool usb_drive_write_mouse::SetUseDevice_function()
{
    m_library->scaningConnectedDevices();
    const int active = m_library->activatingDevice(0);
    logResult("SetUseDevice_function", active);
    setcallback();
    return active != 0;
}

void usb_drive_write_mouse::setcallback()
{
    const CallbackSet &c = kCallbacks[static_cast<std::size_t>(m_desc.instanceSlot)];
    logResult("SetMouseButtonCallBack", m_library->SetMouseButtonCallBack(c.button));
    logResult("SetMouseProfileDPICallBack", m_library->SetMouseProfileDPICallBack(c.profileDpi));
    logResult("SetMouseRGBColorCallBack", m_library->SetMouseRGBColorCallBack(c.colours));
    logResult("SetSensorCalibrationCallBack", m_library->SetSensorCalibrationCallBack(c.calibration));
    logResult("SetButtonClickReportCallBack", m_library->SetButtonClickReportCallBack(c.click));
    logResult("SetFirmwareUpdateCallBack", m_library->SetFirmwareUpdateCallBack(c.firmware));
}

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
        for (std::size_t k = 0; k < leds.size(); ++k)
            leds[k][i] = m_tables.ledEffects[k][i].data();
    }
    logResult("LoadMouseProfileSetting_function",
              m_library->LoadMouseProfileSetting(&m_tables.currentProfile, buttons.data(), performance.data(),
                                                 leds[0].data(), leds[1].data(), leds[2].data(), leds[3].data(),
                                                 calibration.data()));
}

void usb_drive_write_mouse::SetLedSycMode_function()
{
    logResult("SetLedSycMode_function", m_library->SetLEDSyncMode(true));
}

void usb_drive_write_mouse::teeeeee_cmd(int *colours)
{
    const int result = m_library->SetLEDSyncColors(colours);
    qCDebug(lcMouseLibraryFrames).noquote() << m_desc.name << "teeeeee_cmd" << (result != 0);
}

void usb_drive_write_mouse::set_Button_function(int button, int function)
{
    logResult("set_Button_function", m_library->SetButtonFunction(button, function, 800, 800));
}

void usb_drive_write_mouse::SetMacroFunction_function(int button, int mode, int count,
                                                      kv::mice::MouseMacroEvent **events, char *name, int repeat)
{
    logResult("SetMacroFunction_function", m_library->SetMacroFunction(button, mode, count, events, name, repeat));
}

void usb_drive_write_mouse::SetDPI_function(int level, int x, int y)
{
    logResult("SetDPI_function", m_library->SetDPI(level, x, y));
}

void usb_drive_write_mouse::SetDPIMaxLevel_function(int count)
{
    logResult("SetDPIMaxLevel_function", m_library->SetDPIMaxLevel(count));
}

int usb_drive_write_mouse::SwitchDPIToLevel_function(int level)
{
    const int result = m_library->SwitchDPIToLevel(level);
    logResult("SwitchDPIToLevel_function", result);
    return result;
}

void usb_drive_write_mouse::SetReportRate_function(int rate)
{
    logResult("SetReportRate_function", m_library->SetReportRate(rate));
}

void usb_drive_write_mouse::DeBounce_function(int ms) { logResult("DeBounce_function", m_library->SetButtonDeBounce(ms)); }

void usb_drive_write_mouse::SetAngleSnap_function(bool on)
{
    logResult("SetAngleSnap_function", m_library->SetAngleSnap(on));
}

void usb_drive_write_mouse::SetMouseDefData_function(int profile)
{
    logResult("SetMouseDefData_function", m_library->SetMouseDefaultData(profile + m_desc.defaultDataOffset));
}

void usb_drive_write_mouse::Set_Mouse_Profile(int profile)
{
    logResult("Set_Mouse_Profile", m_library->SetMouseProfile(profile));
}

void usb_drive_write_mouse::Write_Setting_Mouse()
{
    logResult("Write_Setting_Mouse", m_library->WriteSettingToMouse(m_desc.writeMode));
}

bool usb_drive_write_mouse::CheckMouseFirmwareUpdate_function()
{
    char version = 0;
    const int result = m_library->CheckMouseFirmwareUpdate(m_desc.checkPassesVersion ? &version : nullptr);
    logResult("CheckMouseFirmwareUpdate_function", result);
    return result != 0;
}

void usb_drive_write_mouse::StartFirmwareUpdate_function()
{
    logResult("StartFirmwareUpdate_function", m_library->StartFirmwareUpdate());
}

void usb_drive_write_mouse::ProfileDPICallBackCC_function(int profile, int level)
{
    // A level of -1 is no report of a level.
    if (level == -1)
        return;
    emit return_ProfileDPICallBack(profile, level);
}

void usb_drive_write_mouse::ButtonClickReportCallBackCC_function(int, int button)
{
    emit return_ButtonClickReportCallBack(button);
}

void usb_drive_write_mouse::SetFirmwareUpdateCallBackCC_function(int progress)
{
    emit return_SetFirmwareUpdateCallBack(progress);
}
