#include "lighting/commands/light_control_cmd_tarsisgt.h"

#include "transport/usb_drive_read.h"

namespace kv::commands {

namespace {

// The picture shows slot 0's colour at the first two skipped keys and the
// last sent key's colour at the key after it; UK and JP also copy one key.
constexpr PictureCopy kUsCopies[] = {{0, 104, false}, {0, 105, false}, {111, 112, false}};
constexpr PictureCopy kUkCopies[] = {{0, 108, false}, {0, 109, false}, {54, 40, false}, {113, 114, false}};
constexpr PictureCopy kJpCopies[] = {{0, 111, false}, {0, 112, false}, {55, 41, false}, {116, 117, false}};
constexpr PictureCopy kKrCopies[] = {{0, 108, false}, {0, 109, false}, {113, 114, false}};

constexpr FrameLayout kTarsisGtFrame{
    120,
    {{{0, 112}, {0, 113}, {0, 116}, {0, 113}}},
    // every key slot a layout sends takes the full colour
    {{{0, 112}, {0, 113}, {0, 116}, {0, 113}}},
    // US 104..107 are shown but not sent; the others' skipped slots are neither
    {{{{{{104, 107}, kNoSlots}}, true},
      {{{{40, 40}, {106, 109}}}, false},
      {{{{41, 41}, {109, 112}}}, false},
      {{{{40, 40}, {106, 109}}}, false}}},
    {{{kUsCopies, 3}, {kUkCopies, 4}, {kJpCopies, 4}, {kKrCopies, 3}}},
    {},
    {},
    -1,
};

KeyboardReportReader *makeTarsisGtReader(kv::UsbTransport *transport) { return new usb_drive_read_trsgt(transport); }

KeyboardDescriptor makeTarsisGt()
{
    KeyboardDescriptor d{};
    d.command.deviceType = 5;
    d.command.pictureType = 5;
    d.command.frame = kTarsisGtFrame;
    d.command.reportPauseUs = 2000;
    d.command.framePeriodMs = 40;
    d.command.waveMapBase = 500;
    d.command.waveMapFollowsLayout = false;
    d.codes = KeyboardCodes{{0x7E, -1}, {0x6E, -1, -1}, {0x6E, 0x74, 0x9A}};
    d.makeReader = makeTarsisGtReader;
    return d;
}

} // namespace

const KeyboardDescriptor &tarsisGtDescriptor()
{
    static const KeyboardDescriptor d = makeTarsisGt();
    return d;
}

} // namespace kv::commands

light_control_cmd_tarsisgt::light_control_cmd_tarsisgt(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_keyboard(kv::commands::tarsisGtDescriptor(), transport, parent)
{
}
