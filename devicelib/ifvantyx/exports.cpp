// The exported functions of libIfVantyx.so: plain C names, each a thin call into
// the application object.
#include "devicelib/ifvantyx/ifvantyx.h"

#include "devicelib/ifvantyx/cifvantyxapp.h"
#include "devicelib/ifvantyx/osversion.h"
#include "devicelib/ifvantyx/stringtointeger.h"
#include "devicelib/ifvantyx/vantyxcontrol.h"
#include "devicelib/ifvantyx/vantyxinstance.h"

using ifvantyx::CIfVantyxApp;
using ifvantyx::theApp;

namespace {

// Both event values must stay equal to those promised in ifvantyx.h, since the host receives them
// through deviceChanged and hands them back to processDeviceConnectionChanged.
constexpr uintptr_t kDeviceArrival = 0x8000;
constexpr uintptr_t kDeviceRemoveComplete = 0x8004;

// The memory, profile and LED exports take no device index; they work on the object the
// application hands out here.
ifvantyx::CIcKD &io() { return theApp().io(); }

} // namespace

extern "C" {

int scaningConnectedDevices(void)
{
    CIfVantyxApp &app = theApp();
    app.scanByType(0);
    // The LED selection follows the selected device while its index is below ledCount(); otherwise
    // the earlier LED selection stays in place.
    if (app.selectedIndex() < app.io().ledCount())
        app.io().setLedSelection(app.selectedIndex());
    // The count comes from the device table after the scan, not from the result of scanByType.
    return app.deviceTable().GetRecognizedDevices();
}

int activatingDevice(int index) { return theApp().activate(index); }

int getDeviceType(int index) { return theApp().deviceTable().GetDeviceVer(index); }

int getNumberOfConnectedDevices(void) { return theApp().deviceTable().GetRecognizedDevices(); }

int readMemoryByte(int address, int *value) { return io().readByte(address, value); }

int writeMemoryByte(int address, int value) { return io().writeByte(address, value); }

int readMemoryDoubleWord(int address, char *out)
{
    return io().readDoubleWord(address, reinterpret_cast<std::uint8_t *>(out));
}

int writeMemoryDoubleWord(int address, const char *data)
{
    return io().writeDoubleWord(address, reinterpret_cast<const std::uint8_t *>(data));
}

int activatingNewFeatures(void) { return ifvantyx::activateNewFeatures(io()); }

int rebootingDevice(void) { return ifvantyx::rebootDevice(io()); }

// Failure is -1 here, not 0 as in the LED calls, because 0 is a valid profile.
int getCurrentProfile(void) { return ifvantyx::getCurrentProfile(io()); }

int setCurrentProfile(int profile, int persist)
{
    return ifvantyx::setCurrentProfile(io(), profile, persist);
}

int getOSVersion(void) { return ifvantyx::osVersion(); }

int ledEnterCtrlMode(int on) { return ifvantyx::ledEnterControlMode(io(), on); }

int ledCtrl(const char *data, int length)
{
    return ifvantyx::ledFrame(io(), reinterpret_cast<const std::uint8_t *>(data), length);
}

int ledTurnOn(int led, int red, int green, int blue)
{
    return ifvantyx::ledTurnOn(io(), led, red, green, blue);
}

// Zones 0 to 2 are single zones and 3 means all of them, so zone 3 with method 1 sets method 1
// three times.
int ledMethod(int zone, int method, int persist)
{
    return ifvantyx::ledMethod(io(), zone, method, persist);
}

int ledBrightness(int zone, int level, int persist)
{
    return ifvantyx::ledBrightness(io(), zone, level, persist);
}

int ledSpeed(int speed) { return ifvantyx::ledSpeed(io(), speed); }

int ledRainbowSpeed(int speed) { return ifvantyx::ledRainbowSpeed(io(), speed); }

// Pointer acceleration is the desktop's setting on Linux; the library leaves it
// alone and reports that nothing was changed.
int enablingEnhancedPointer(int) { return 0; }

int monitorInfoReport(void *window, int on)
{
    CIfVantyxApp &app = theApp();
    // The device list goes along on every call because the monitor writes to those devices and
    // also keeps their ids for matching later input.
    return app.launchKeys().monitor(window, on, app.tableDevices());
}

int monitorMouseReport(void *window, int on) { return monitorInfoReport(window, on); }

int monitorDeviceConnectionStatus(const IfVantyxDeviceWindow *recipient, int on)
{
    CHidClient &table = theApp().deviceTable();
    // Switching off comes before the recipient check, so the host may pass null when it stops
    // watching.
    if (!on)
        return table.UnRegisterNotify();
    if (recipient == nullptr || recipient->deviceChanged == nullptr)
        return 0;
    // The callback outlives this call, so it holds its own copy of the record. The context is
    // copied as a bare pointer: what it points to must stay alive while the registration stands.
    const IfVantyxDeviceWindow copy = *recipient;
    return table.RegisterNotify([copy](bool arrived, const std::wstring &) {
        copy.deviceChanged(copy.context, arrived ? kDeviceArrival : kDeviceRemoveComplete);
    });
}

int processDeviceConnectionChanged(uintptr_t event, intptr_t)
{
    // Other event values return 0 without touching the device table; both known events lead to the
    // same full rescan.
    if (event != kDeviceArrival && event != kDeviceRemoveComplete)
        return 0;
    theApp().rescan();
    return 1;
}

intptr_t processInfoReport(uintptr_t, const IfVantyxRawInput *input)
{
    return theApp().launchKeys().processInfoReport(input);
}

int stringToInteger(int *out, const wchar_t *text) { return ifvantyx::stringToInteger(out, text); }

} // extern "C"
