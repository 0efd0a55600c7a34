/*
 * Describes this stand to the shared sync-device base, which carries out the lighting. The
 * settings are built once, and the constructor passes them on together with transport and parent.
 */
#include "lighting/commands/light_control_cmd_headsetstand.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {

KeyboardReportReader *makeReader(kv::UsbTransport *transport) { return new usb_drive_read(transport); }

SyncDeviceDescriptor makeHeadsetStand()
{
    SyncDeviceDescriptor d{};
    d.command.deviceType = 3;
    d.command.pictureType = 3;
    d.command.frame.frameSlots = 25;
    // Both ends are included, so 25 slots run from 0 to 24.
    d.command.frame.insideExtra = {0, 24};
    d.command.reportPauseUs = 1500;
    d.command.framePeriodMs = 40;
    d.command.allStops = kStandStops;
    d.command.waveMapBase = 300;
    d.command.waveMapFollowsLayout = false;
    d.takeOver = takeOverCommands(true);
    // False leaves the reader polling after the firmware version has arrived; true would stop it
    // until the next hand-over.
    d.reader = ReaderDescriptor{&makeReader, false};
    // Slot 24 is never drawn by the music modes.
    d.music = standMusicDisplay(24);
    return d;
}

} // namespace

const SyncDeviceDescriptor &headsetStandDescriptor()
{
    static const SyncDeviceDescriptor d = makeHeadsetStand();
    return d;
}

} // namespace kv::commands

light_control_cmd_headsetstand::light_control_cmd_headsetstand(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_sync_device(kv::commands::headsetStandDescriptor(), transport, parent)
{
}
