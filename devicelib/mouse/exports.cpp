// The exported functions of one build of the mouse library; the build is
// chosen by KV_MOUSE_BUILD_MORAVEL. Only these functions are visible outside
// the library.
#include "devicelib/mouse/mouseapi.h"
#include "devicelib/mouse/mouselibrary.h"

#ifdef KV_MOUSE_BUILD_MORAVEL
// Pastes the build's prefix onto the name, so KV_MOUSE_EXPORT(SetDPI) becomes Moravel_Wired_SetDPI
// here and TrsM_SRE_SetDPI in the other branch.
#define KV_MOUSE_EXPORT(name) Moravel_Wired_##name
#define KV_MOUSE_BUILD kvmouse::kMoravelBuild
#else
#define KV_MOUSE_EXPORT(name) TrsM_SRE_##name
#define KV_MOUSE_BUILD kvmouse::kTarsisBuild
#endif

// C linkage keeps the pasted name unmangled, so it can be looked up as written; default visibility
// exports it even when the rest is compiled as hidden.
#define KV_API extern "C" __attribute__((visibility("default")))

namespace {

// Constructed when the library is loaded, destroyed when it is unloaded.
kvmouse::MouseLibrary g_library(KV_MOUSE_BUILD);

// SetMacroFunction below casts between these two structs instead of copying. This checks their
// total size only, so the order and meaning of the fields must be kept equal by hand.
static_assert(sizeof(KvMouseMacroEvent) == sizeof(kvmouse::MacroEvent), "macro event layout");

} // namespace

// From here on each export hands its arguments to g_library and returns the answer unchanged. All
// callers in a process therefore share one library state, including the selected device.
KV_API int KV_MOUSE_EXPORT(scaningConnectedDevices)(void) { return g_library.scaningConnectedDevices(); }
KV_API int KV_MOUSE_EXPORT(activatingDevice)(int index) { return g_library.activatingDevice(index); }
KV_API int KV_MOUSE_EXPORT(SetUseDevice)(const wchar_t *pathPart) { return g_library.SetUseDevice(pathPart); }

// The current profile comes back through a plain int pointer, while the other seven arguments are
// pointers to int pointers. The four zones are passed by position, so their order must match the
// library method.
KV_API int KV_MOUSE_EXPORT(LoadMouseProfileSetting)(int *current, int **buttons, int **performance, int **zone1,
                                                    int **zone2, int **zone3, int **zone4, int **calibration)
{
    return g_library.LoadMouseProfileSetting(current, buttons, performance, zone1, zone2, zone3, zone4, calibration);
}

KV_API int KV_MOUSE_EXPORT(SetDPI)(int level, int x, int y) { return g_library.SetDPI(level, x, y); }
KV_API int KV_MOUSE_EXPORT(SwitchDPIToLevel)(int level) { return g_library.SwitchDPIToLevel(level); }
KV_API int KV_MOUSE_EXPORT(SetDPIMaxLevel)(int count) { return g_library.SetDPIMaxLevel(count); }
KV_API int KV_MOUSE_EXPORT(SetAngleSnap)(bool on) { return g_library.SetAngleSnap(on); }
KV_API int KV_MOUSE_EXPORT(SetButtonDeBounce)(int milliseconds) { return g_library.SetButtonDeBounce(milliseconds); }
KV_API int KV_MOUSE_EXPORT(SetReportRate)(int index) { return g_library.SetReportRate(index); }
KV_API int KV_MOUSE_EXPORT(SetSensorON)(bool on) { return g_library.SetSensorON(on); }

KV_API int KV_MOUSE_EXPORT(SetButtonFunction)(int button, int function, int p1, int p2)
{
    return g_library.SetButtonFunction(button, function, p1, p2);
}

KV_API int KV_MOUSE_EXPORT(SetMacroFunction)(int button, int mode, int count, KvMouseMacroEvent **events, char *text,
                                             int repeat)
{
    // The caller's pointer array is passed on as it is, without a copy made here; the size check
    // at the top of the file backs this cast.
    return g_library.SetMacroFunction(button, mode, count, reinterpret_cast<kvmouse::MacroEvent **>(events), text,
                                      repeat);
}

KV_API int KV_MOUSE_EXPORT(SetSensorCalibration)(int mode, int value, int level)
{
    return g_library.SetSensorCalibration(mode, value, level);
}

KV_API int KV_MOUSE_EXPORT(SetZoneLED)(int *record, int zone) { return g_library.SetZoneLED(record, zone); }
KV_API int KV_MOUSE_EXPORT(SetLEDSyncMode)(bool on) { return g_library.SetLEDSyncMode(on); }
KV_API int KV_MOUSE_EXPORT(SetLEDSyncColors)(int *colours) { return g_library.SetLEDSyncColors(colours); }
KV_API int KV_MOUSE_EXPORT(SetMouseProfile)(int profile) { return g_library.SetMouseProfile(profile); }
KV_API int KV_MOUSE_EXPORT(StartFirmwareUpdate)(void) { return g_library.StartFirmwareUpdate(); }
KV_API int KV_MOUSE_EXPORT(SetMouseDefaultData)(int profile) { return g_library.SetMouseDefaultData(profile); }
KV_API int KV_MOUSE_EXPORT(Get_Mouse_Hand)(void) { return g_library.Get_Mouse_Hand(); }
KV_API int KV_MOUSE_EXPORT(STOPDLLFunction)(void) { return g_library.STOPDLLFunction(); }
KV_API int KV_MOUSE_EXPORT(ClearDLLData)(void) { return g_library.ClearDLLData(); }

#ifdef KV_MOUSE_BUILD_MORAVEL
// The two builds have different signatures for the next two functions, which is why they stay
// outside the shared name macro. Here the caller chooses the mode.
KV_API int Moravel_Wired_WriteSettingToMouse(int mode) { return g_library.WriteSettingToMouse(mode); }
KV_API int Moravel_Wired_CheckMouseFirmwareUpdate(char *versionOut)
{
    return g_library.CheckMouseFirmwareUpdate(versionOut);
}
#else
// This build takes no mode from its caller and passes 1.
KV_API int TrsM_SRE_WriteSettingToMouse(void) { return g_library.WriteSettingToMouse(1); }
// There is no version argument in this build, so the library gets a null output pointer.
KV_API int TrsM_SRE_CheckMouseFirmwareUpdate(void) { return g_library.CheckMouseFirmwareUpdate(nullptr); }
#endif

// The six setters below only pass the function pointer on; the calls to it come later, from the
// monitor thread.
KV_API int KV_MOUSE_EXPORT(SetMouseRGBColorCallBack)(KvMouseColourCallback callback)
{
    return g_library.SetMouseRGBColorCallBack(callback);
}
KV_API int KV_MOUSE_EXPORT(SetMouseButtonCallBack)(KvMouseButtonCallback callback)
{
    return g_library.SetMouseButtonCallBack(callback);
}
// Served by two mouse reports, 0xA2 and 0xA3, which carry the same four values in a different byte
// order.
KV_API int KV_MOUSE_EXPORT(SetMouseProfileDPICallBack)(KvMouseProfileDpiCallback callback)
{
    return g_library.SetMouseProfileDPICallBack(callback);
}
KV_API int KV_MOUSE_EXPORT(SetSensorCalibrationCallBack)(KvMouseCalibrationCallback callback)
{
    return g_library.SetSensorCalibrationCallBack(callback);
}
KV_API int KV_MOUSE_EXPORT(SetFirmwareUpdateCallBack)(KvMouseFirmwareCallback callback)
{
    return g_library.SetFirmwareUpdateCallBack(callback);
}
// Has the same parameters as the button callback but is fed by report 0xA7 instead of 0xA5, so the
// two registrations are independent.
KV_API int KV_MOUSE_EXPORT(SetButtonClickReportCallBack)(KvMouseClickCallback callback)
{
    return g_library.SetButtonClickReportCallBack(callback);
}
