#include "lighting/commands/light_control_cmd_moravelmousepad.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {

KeyboardReportReader *makeReader(kv::UsbTransport *transport) { return new usb_drive_read_Calderdrive(transport); }

SyncDeviceDescriptor makeMoravelMousePad()
{
    SyncDeviceDescriptor d{};
    d.command.deviceType = 18;
    d.command.pictureType = 18;
    d.command.frame.frameSlots = 20;
    d.command.frame.insideExtra = {0, 19};
    d.command.reportPauseUs = 0;
    d.command.framePeriodMs = 40;
    d.command.allStops = kFlashPadStops;
    d.command.waveMapBase = 1800;
    d.command.waveMapFollowsLayout = false;
    d.command.fullColourStopsFrameTimer = true;
    d.takeOver = takeOverCommands(true);
    d.reader = ReaderDescriptor{&makeReader, true};
    d.music = meterMusicDisplay(20,
                                {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19}}},
                                {{{9, 10}, {7, 8, 11, 12}, {5, 6, 13, 14}, {3, 4, 15, 16}, {1, 2, 17, 18}, {0, 19}}});
    return d;
}

} // namespace

const SyncDeviceDescriptor &moravelMousePadDescriptor()
{
    static const SyncDeviceDescriptor d = makeMoravelMousePad();
    return d;
}

} // namespace kv::commands

light_control_cmd_moravelmousepad::light_control_cmd_moravelmousepad(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_sync_device(kv::commands::moravelMousePadDescriptor(), transport, parent)
{
}
