#include "lighting/commands/light_control_cmd_mousepad.h"

namespace kv::commands {

namespace {

SyncDeviceDescriptor makeMousePad()
{
    SyncDeviceDescriptor d{};
    d.command.deviceType = 4;
    d.command.pictureType = 4;
    d.command.frame.frameSlots = 15;
    d.command.frame.insideExtra = {0, 14};
    d.command.reportPauseUs = 0;
    d.command.framePeriodMs = 40;
    d.command.allStops = kStandStops;
    d.command.waveMapBase = 400;
    d.command.waveMapFollowsLayout = false;
    d.command.fullColourStopsFrameTimer = true;
    d.takeOver = takeOverCommands(false);
    d.music = meterMusicDisplay(15, mousePadRisingMeter(), mousePadCentredMeter());
    return d;
}

} // namespace

const SyncDeviceDescriptor &mousePadDescriptor()
{
    static const SyncDeviceDescriptor d = makeMousePad();
    return d;
}

} // namespace kv::commands

light_control_cmd_mousepad::light_control_cmd_mousepad(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_sync_device(kv::commands::mousePadDescriptor(), transport, parent)
{
}
