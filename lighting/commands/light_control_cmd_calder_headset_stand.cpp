/*
 * Builds the constant settings for this stand once and hands them to the shared sync-device base,
 * which does all the work. The class itself adds no behaviour; its constructor only picks the
 * settings and passes transport and parent on.
 */
#include "lighting/commands/light_control_cmd_calder_headset_stand.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {

KeyboardReportReader *makeReader(kv::UsbTransport *transport) { return new usb_drive_read_Calderdrive(transport); }

SyncDeviceDescriptor makeCalderHeadsetStand()
{
    SyncDeviceDescriptor d{};
    d.command.deviceType = 16;
    d.command.pictureType = 16;
    d.command.frame.frameSlots = 20;
    // First and last slot of the painted range, both included: 20 slots give 0 to 19, so this pair
    // changes together with frameSlots.
    d.command.frame.insideExtra = {0, 19};
    d.command.reportPauseUs = 0;
    d.command.framePeriodMs = 40;
    d.command.allStops = kCalderStandStops;
    d.command.waveMapBase = 1600;
    d.command.waveMapFollowsLayout = false;
    d.takeOver = takeOverCommands(true);
    d.reader = ReaderDescriptor{&makeReader, true};
    // A music step reaching past slot 19 is left out whole.
    d.music = standMusicDisplay(20);
    return d;
}

} // namespace

const SyncDeviceDescriptor &calderHeadsetStandDescriptor()
{
    // Built on the first call and shared by every instance afterwards.
    static const SyncDeviceDescriptor d = makeCalderHeadsetStand();
    return d;
}

} // namespace kv::commands

light_control_cmd_calder_headset_stand::light_control_cmd_calder_headset_stand(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_sync_device(kv::commands::calderHeadsetStandDescriptor(), transport, parent)
{
}
