// The exported functions of the mouse library, in both builds:
//   libTARSISSRE.so      TrsM_SRE_<name>
//   libMoravel_Wired.so  Moravel_Wired_<name>
// Plain C functions returning 1 for success and 0 for failure. The callbacks
// run on the library's monitor thread, not on the caller's.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// One macro step as the caller lays it out. The library reads it in place as kvmouse::MacroEvent,
// so a field added, removed or reordered here needs the same change there.
typedef struct KvMouseMacroEvent {
    int key;
    int flag;
    int delay;
} KvMouseMacroEvent;

// Receives 54 values, each one byte of the report (0 to 255). The array lives on the monitor
// thread's stack, so copy what is needed before returning. The event dispatcher ignores the result
// of this and the other event callbacks.
typedef bool (*KvMouseColourCallback)(int *colours);
// state is the raw report byte; button has already been translated by buttonOfIndex.
typedef bool (*KvMouseButtonCallback)(int state, int button);
// x and y are the reported words times 50, so a raw 16 arrives as 800. The profile is passed as
// reported, without a range check.
typedef bool (*KvMouseProfileDpiCallback)(int profile, int level, int x, int y);
// Called with (true, 0) after a successful calibration and with (false, -1) after a failed one.
typedef bool (*KvMouseCalibrationCallback)(bool success, int value);
// The build descriptors set the last progress value to 100 for one build and 99 for the other, so
// code serving both must not wait for 100.
typedef bool (*KvMouseFirmwareCallback)(int progress);
typedef bool (*KvMouseClickCallback)(int state, int button);

// Declares the functions both builds share, with P pasted before each name. A signature changed
// here must change in exports.cpp too: C linkage allows no overloads, so a mismatch there does not
// compile. The last declaration brings its own semicolon, so the uses below need none.
#define KV_MOUSE_API_COMMON(P)                                                                                   \
    int P##scaningConnectedDevices(void);                                                                      \
    int P##activatingDevice(int index);                                                                         \
    int P##SetUseDevice(const wchar_t *pathPart);                                                               \
    int P##LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **zone1, int **zone2,    \
                                   int **zone3, int **zone4, int **calibration);                                \
    int P##SetDPI(int level, int x, int y);                                                                     \
    int P##SwitchDPIToLevel(int level);                                                                         \
    int P##SetDPIMaxLevel(int count);                                                                           \
    int P##SetAngleSnap(bool on);                                                                               \
    int P##SetButtonDeBounce(int milliseconds);                                                                 \
    int P##SetReportRate(int index);                                                                            \
    int P##SetSensorON(bool on);                                                                                \
    int P##SetButtonFunction(int button, int function, int p1, int p2);                                         \
    int P##SetMacroFunction(int button, int mode, int count, KvMouseMacroEvent **events, char *text, int repeat); \
    int P##SetSensorCalibration(int mode, int value, int level);                                                \
    int P##SetZoneLED(int *record, int zone);                                                                   \
    int P##SetLEDSyncMode(bool on);                                                                             \
    int P##SetLEDSyncColors(int *colours);                                                                      \
    int P##SetMouseProfile(int profile);                                                                        \
    int P##StartFirmwareUpdate(void);                                                                           \
    int P##SetMouseDefaultData(int profile);                                                                    \
    int P##Get_Mouse_Hand(void);                                                                                \
    int P##STOPDLLFunction(void);                                                                               \
    int P##ClearDLLData(void);                                                                                  \
    int P##SetMouseRGBColorCallBack(KvMouseColourCallback callback);                                            \
    int P##SetMouseButtonCallBack(KvMouseButtonCallback callback);                                              \
    int P##SetMouseProfileDPICallBack(KvMouseProfileDpiCallback callback);                                      \
    int P##SetSensorCalibrationCallBack(KvMouseCalibrationCallback callback);                                   \
    int P##SetFirmwareUpdateCallBack(KvMouseFirmwareCallback callback);                                         \
    int P##SetButtonClickReportCallBack(KvMouseClickCallback callback);

// Both sets are declared whichever build is used, but each library defines only its own, so a call
// with the other prefix finds no symbol.
KV_MOUSE_API_COMMON(TrsM_SRE_)
int TrsM_SRE_WriteSettingToMouse(void);
// Takes no output buffer, unlike the Moravel form; only the return value comes back.
int TrsM_SRE_CheckMouseFirmwareUpdate(void);

// The same list again under the second prefix, followed by the two functions whose parameters
// differ.
KV_MOUSE_API_COMMON(Moravel_Wired_)
int Moravel_Wired_WriteSettingToMouse(int mode);
// versionOut is a caller's buffer passed straight to the library; no length goes with it.
int Moravel_Wired_CheckMouseFirmwareUpdate(char *versionOut);

#ifdef __cplusplus
}
#endif
