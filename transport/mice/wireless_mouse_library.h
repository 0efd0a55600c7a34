/*
 * Declares the calls the program makes to a wireless mouse, and a form of them that refuses.
 * Callers take the shared instance from processWirelessMouseLibrary and hold it as the abstract
 * class, asking available() whether its calls can succeed. In the absent form each device call
 * ends in refuse(), which returns 0 and leaves the arguments alone, so output buffers keep what
 * the caller put there. The macro event and most callback types come from the wired header and are
 * shared by both kinds of mouse.
 */
#pragma once
// The wireless mouse's library as the program sees it: the exports the
// wrapper calls (without their prefix), in the argument forms they take. No
// such library exists on Linux: the program has the absent form only, whose
// calls fail (0) and say so in the log once; tests use a recording fake.
//
// As with the wired libraries, the calls block and run on the mouse command
// object's thread only; callbacks come on the library's own thread.
#include "transport/mice/wired_mouse_library.h"

#include <QString>

#include <memory>

namespace kv::mice {

using WirelessCallback = bool (*)(bool connected);

// Not derived from WiredMouseLibrary, because calls of the same name differ in their arguments:
// the scan takes two byte pointers here and none there, and SetReportRate takes two ints against
// one. Code written for one interface cannot be handed the other.
class WirelessMouseLibrary {
public:
    virtual ~WirelessMouseLibrary() = default;
    // True by default, so a new implementation counts as usable unless it overrides this.
    virtual bool available() const { return true; }
    virtual QString name() const = 0;

    virtual int scaningConnectedDevices(unsigned char *a, unsigned char *b) = 0;
    virtual int activatingDevice(int index) = 0;
    virtual int SetMouseButtonCallBack(ButtonCallback callback) = 0;
    virtual int SetMouseProfileDPICallBack(ProfileDpiCallback callback) = 0;
    virtual int SetMouseRGBColorCallBack(ColourCallback callback) = 0;
    virtual int SetButtonClickReportCallBack(ClickCallback callback) = 0;
    virtual int SetFirmwareUpdateCallBack(FirmwareCallback callback) = 0;
    // Has no wired counterpart. The callback gets only the bool, without user data, so its
    // receiver must find its object by itself.
    virtual int SetWirelessConnectedCallBack(WirelessCallback callback) = 0;
    // Six pointers per table (buttons 30 ints, performance 16 ints).
    virtual int LoadMouseProfileSetting(int *current, int **buttons, int **performance) = 0;
    virtual int SetLEDSyncMode(int a, int b) = 0;
    virtual int SetLEDSyncColors(int *colours) = 0;
    virtual int SetButtonFunction(int button, int function, int p1, int p2) = 0;
    virtual int SetMacroFunction(int button, int mode, int count, MouseMacroEvent **events, char *name,
                                 int repeat) = 0;
    virtual int SetDPI(int level, int x, int y) = 0;
    // An int passed here or to SwitchDPIToLevel is narrowed to a byte without an error: 260
    // arrives as 4. Check the range before the call.
    virtual int SetDPIMaxLevel(unsigned char count) = 0;
    virtual int SwitchDPIToLevel(unsigned char level) = 0;
    virtual int SetReportRate(int rate, int b) = 0;
    virtual int SetButtonDeBounce(int ms) = 0;
    virtual int SetAngleSnap(bool on) = 0;
    virtual int SetMouseDefaultData(int profile) = 0;
    virtual int SetMouseProfile(int profile) = 0;
    // Takes no mode, unlike the wired call with its optional one.
    virtual int WriteSettingToMouse() = 0;
    virtual int CheckFirmwareUpdate() = 0;
    virtual int StartFirmwareUpdate() = 0;
    virtual int Check_Wireless_Mouse_FirmwareUpdate() = 0;
    // The answer is the return value itself, and the absent form returns 0 as well, so ask
    // available() before reading 0 as a connection state.
    virtual int GetWirelessConnected() = 0;
    // b: two bytes.
    virtual int Get_Battery_Level(unsigned char *b) = 0;
    // The reading comes back through the pointer. Look at the return value first: after a refused
    // call *v is still whatever the caller had in it.
    virtual int Get_BatteryLow(unsigned char *v) = 0;
    virtual int Get_Mouse_Sleep_Time(int *t) = 0;
    virtual int Set_Mouse_Sleep_Time(int sleep) = 0;
    virtual int Set_BatteryLow(int low) = 0;
    virtual int Set_Light_Brightness(int a, int b) = 0;
    virtual int Set_Light_Color(int a, int b, int c, int d) = 0;
    // The last two arguments are bytes and narrow like the DPI level, while the first keeps the
    // full int.
    virtual int Set_Light_Mode(int a, unsigned char b, unsigned char c) = 0;
    // Eleven bytes each.
    virtual int Set_Light_Pattern(unsigned char *r, unsigned char *g, unsigned char *b) = 0;
    virtual int Set_Light_Speed(int a, unsigned char b) = 0;
};

// Lets callers run unchanged without a library: they see failed calls, not a null pointer. Each
// override passes its own name to refuse(), for the log line; available() and name() are not
// counted as refused calls.
class AbsentWirelessMouseLibrary final : public WirelessMouseLibrary {
public:
    explicit AbsentWirelessMouseLibrary(QString name);

    bool available() const override { return false; }
    QString name() const override { return m_name; }

    int scaningConnectedDevices(unsigned char *, unsigned char *) override { return refuse("scaningConnectedDevices"); }
    int activatingDevice(int) override { return refuse("activatingDevice"); }
    int SetMouseButtonCallBack(ButtonCallback) override { return refuse("SetMouseButtonCallBack"); }
    int SetMouseProfileDPICallBack(ProfileDpiCallback) override { return refuse("SetMouseProfileDPICallBack"); }
    int SetMouseRGBColorCallBack(ColourCallback) override { return refuse("SetMouseRGBColorCallBack"); }
    int SetButtonClickReportCallBack(ClickCallback) override { return refuse("SetButtonClickReportCallBack"); }
    int SetFirmwareUpdateCallBack(FirmwareCallback) override { return refuse("SetFirmwareUpdateCallBack"); }
    int SetWirelessConnectedCallBack(WirelessCallback) override { return refuse("SetWirelessConnectedCallBack"); }
    // Neither current nor the tables are filled, so a caller must not take their contents for a
    // profile after a 0.
    int LoadMouseProfileSetting(int *, int **, int **) override { return refuse("LoadMouseProfileSetting"); }
    int SetLEDSyncMode(int, int) override { return refuse("SetLEDSyncMode"); }
    int SetLEDSyncColors(int *) override { return refuse("SetLEDSyncColors"); }
    int SetButtonFunction(int, int, int, int) override { return refuse("SetButtonFunction"); }
    int SetMacroFunction(int, int, int, MouseMacroEvent **, char *, int) override
    {
        return refuse("SetMacroFunction");
    }
    int SetDPI(int, int, int) override { return refuse("SetDPI"); }
    int SetDPIMaxLevel(unsigned char) override { return refuse("SetDPIMaxLevel"); }
    int SwitchDPIToLevel(unsigned char) override { return refuse("SwitchDPIToLevel"); }
    int SetReportRate(int, int) override { return refuse("SetReportRate"); }
    int SetButtonDeBounce(int) override { return refuse("SetButtonDeBounce"); }
    int SetAngleSnap(bool) override { return refuse("SetAngleSnap"); }
    int SetMouseDefaultData(int) override { return refuse("SetMouseDefaultData"); }
    int SetMouseProfile(int) override { return refuse("SetMouseProfile"); }
    int WriteSettingToMouse() override { return refuse("WriteSettingToMouse"); }
    int CheckFirmwareUpdate() override { return refuse("CheckFirmwareUpdate"); }
    int StartFirmwareUpdate() override { return refuse("StartFirmwareUpdate"); }
    int Check_Wireless_Mouse_FirmwareUpdate() override { return refuse("Check_Wireless_Mouse_FirmwareUpdate"); }
    int GetWirelessConnected() override { return refuse("GetWirelessConnected"); }
    // The two bytes stay as they were; a buffer that was not initialised is still so afterwards.
    int Get_Battery_Level(unsigned char *) override { return refuse("Get_Battery_Level"); }
    int Get_BatteryLow(unsigned char *) override { return refuse("Get_BatteryLow"); }
    int Get_Mouse_Sleep_Time(int *) override { return refuse("Get_Mouse_Sleep_Time"); }
    int Set_Mouse_Sleep_Time(int) override { return refuse("Set_Mouse_Sleep_Time"); }
    int Set_BatteryLow(int) override { return refuse("Set_BatteryLow"); }
    int Set_Light_Brightness(int, int) override { return refuse("Set_Light_Brightness"); }
    int Set_Light_Color(int, int, int, int) override { return refuse("Set_Light_Color"); }
    int Set_Light_Mode(int, unsigned char, unsigned char) override { return refuse("Set_Light_Mode"); }
    // The three arrays are not read, so even null pointers do no harm in this form.
    int Set_Light_Pattern(unsigned char *, unsigned char *, unsigned char *) override
    {
        return refuse("Set_Light_Pattern");
    }
    int Set_Light_Speed(int, unsigned char) override { return refuse("Set_Light_Speed"); }

private:
    // Returns 0 each time but warns only when the count was still 0: three refused calls give one
    // log line and a count of 3.
    int refuse(const char *call);

    const QString m_name;
    // Counted per object, not per call name. As the process shares one instance, its first refusal
    // uses up the warning for all callers.
    int m_refused = 0;
};

// The process's one instance: the absent form, since the library has no
// counterpart on Linux.
std::shared_ptr<WirelessMouseLibrary> processWirelessMouseLibrary();

} // namespace kv::mice
