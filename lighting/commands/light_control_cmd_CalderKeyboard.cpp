#include "lighting/commands/light_control_cmd_CalderKeyboard.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {

// The picture key without an LED of its own shows its neighbour's colour,
// just before that neighbour.
constexpr PictureCopy kUkCopies[] = {{54, 40, true}};
constexpr PictureCopy kJpCopies[] = {{55, 41, true}};

constexpr FrameLayout kCalderFrame{
    191,
    {{{0, 109}, {0, 113}, {0, 114}, {0, 111}}},
    // every key slot a layout sends takes the full colour
    {{{0, 110}, {0, 113}, {0, 115}, {0, 111}}},
    // JP slot 41 is shown but never sent.
    {{{}, {}, {{{{41, 41}, kNoSlots}}, true}, {}}},
    {{{}, {kUkCopies, 1}, {kJpCopies, 1}, {}}},
    {},
    {141, 190},
    999,
};

KeyboardReportReader *makeCalderReader(kv::UsbTransport *transport) { return new usb_drive_read_CalderKB(transport); }

KeyboardDescriptor makeCalder()
{
    KeyboardDescriptor d{};
    d.command.deviceType = 12;
    d.command.pictureType = 12;
    d.command.frame = kCalderFrame;
    d.command.reportPauseUs = 1500;
    d.command.framePeriodMs = 40;
    d.command.waveMapBase = 100;
    d.codes = KeyboardCodes{{0x78, -1}, {-1, -1, -1}, {0x7A, -1, -1}};
    d.makeReader = makeCalderReader;
    return d;
}

} // namespace

const KeyboardDescriptor &calderKeyboardDescriptor()
{
    static const KeyboardDescriptor d = makeCalder();
    return d;
}

} // namespace kv::commands

light_control_cmd_CalderKeyboard::light_control_cmd_CalderKeyboard(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_keyboard(kv::commands::calderKeyboardDescriptor(), transport, parent)
{
}

void light_control_cmd_CalderKeyboard::init_extra()
{
    light_control_cmd_keyboard::init_extra();
    on_own_thread([this] { frames().clear_report(); });
}
