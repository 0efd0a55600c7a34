#include "lighting/commands/light_control_cmd_tarsis.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {


constexpr FrameLayout kTarsisFrame{
    181,
    // keys sent and painted: US 111, UK 113, JP 116, KR 113 slots from 0
    {{{0, 110}, {0, 112}, {0, 115}, {0, 112}}},
    {{{0, 110}, {0, 112}, {0, 115}, {0, 112}}},
    // JP slot 41 has no LED of its own (its table answer is slot 24's LED):
    // it is shown on the picture but never sent.
    {{{}, {}, {{{{41, 41}, kNoSlots}}, true}, {}}},
    {},
    {125, 135},
    {141, 174},
    -1,
};

KeyboardReportReader *makeTarsisReader(kv::UsbTransport *transport) { return new usb_drive_read(transport); }

KeyboardDescriptor makeTarsis()
{
    KeyboardDescriptor d{};
    d.command.deviceType = 1;
    d.command.pictureType = 1;
    d.command.frame = kTarsisFrame;
    d.command.reportPauseUs = 1500;
    d.command.framePeriodMs = 40;
    d.command.waveMapBase = 100;
    d.codes = KeyboardCodes{{0x73, 0x99}, {0x74, 0x9A, -1}, {0x74, 0x9A, -1}};
    d.makeReader = makeTarsisReader;
    return d;
}

} // namespace

const KeyboardDescriptor &tarsisDescriptor()
{
    static const KeyboardDescriptor d = makeTarsis();
    return d;
}

} // namespace kv::commands

light_control_cmd_tarsis::light_control_cmd_tarsis(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_keyboard(kv::commands::tarsisDescriptor(), transport, parent)
{
}
