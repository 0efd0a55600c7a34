#include "lighting/commands/light_control_cmd_moravelBungee.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {

KeyboardReportReader *makeReader(kv::UsbTransport *transport) { return new usb_drive_read_Calderdrive(transport); }

SyncDeviceDescriptor makeBungee()
{
    SyncDeviceDescriptor d{};
    d.command.deviceType = 17;
    d.command.pictureType = 17;
    d.command.frame.frameSlots = 13;
    d.command.frame.insideExtra = {0, 12};
    d.command.reportPauseUs = 0;
    d.command.framePeriodMs = 40;
    d.command.allStops = kFlashPadStops;
    d.command.waveMapBase = 1700;
    d.command.waveMapFollowsLayout = false;
    d.command.fullColourStopsFrameTimer = true;
    d.takeOver = takeOverCommands(true);
    d.reader = ReaderDescriptor{&makeReader, true};
    d.music = meterMusicDisplay(13,
                                {{{0, 1}, {2, 3}, {4, 5}, {6, 7, 8}, {9, 10, 11}, {12}}},
                                {{{4}, {2, 3, 5, 6}, {0, 1, 7, 8, 9}, {10}, {11}, {12}}});
    return d;
}

} // namespace

const SyncDeviceDescriptor &bungeeDescriptor()
{
    static const SyncDeviceDescriptor d = makeBungee();
    return d;
}

} // namespace kv::commands

light_control_cmd_moravelBungee::light_control_cmd_moravelBungee(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_sync_device(kv::commands::bungeeDescriptor(), transport, parent)
{
}
