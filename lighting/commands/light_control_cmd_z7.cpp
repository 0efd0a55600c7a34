/*
 * Describes a 181-slot keyboard to the shared LED device class through one static descriptor. The
 * one behaviour it overrides is the whole-device colour, which goes out as a single command and
 * bypasses the stored frame.
 */
#include "lighting/commands/light_control_cmd_z7.h"

#include <iterator>

namespace kv::commands {

namespace {

// Both ends of a range count: {0, 109} is 110 slots, {131, 164} is 34 and {170, 180} is 11, so 155
// of the 181 slots are sent.
constexpr FrameLayout kZ7Frame{
    181,
    {{{0, 109}, {0, 109}, {0, 109}, {0, 109}}},
    {{{0, 129}, {0, 129}, {0, 129}, {0, 129}}},
    {},
    {},
    {131, 164},
    {},
    -1,
    {170, 180},
    // set_full_color leaves 130..169 as they are
    false,
    {170, 180},
};

// Pulse, music and static keep running.
constexpr EffectKind kZ7AllStops[] = {EffectKind::Wave,  EffectKind::Gyrate, EffectKind::Rain,
                                      EffectKind::Spectrum, EffectKind::Marquee, EffectKind::Cpu,
                                      EffectKind::Arrow, EffectKind::Ripple, EffectKind::Reactive,
                                      EffectKind::Hello};

CommandDescriptor makeZ7()
{
    CommandDescriptor d{};
    d.deviceType = 0;
    d.pictureType = 0;
    d.frame = kZ7Frame;
    d.reportPauseUs = 2000;
    d.framePeriodMs = 30;
    d.allStops = {kZ7AllStops, static_cast<int>(std::size(kZ7AllStops))};
    return d;
}

} // namespace

const CommandDescriptor &z7Descriptor()
{
    static const CommandDescriptor d = makeZ7();
    return d;
}

} // namespace kv::commands

light_control_cmd_z7::light_control_cmd_z7(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(kv::commands::z7Descriptor(), transport, parent)
{
}

void light_control_cmd_z7::set_led_full(int r, int g, int b)
{
    const led_frame_report::Bytes report = led_frame_report::wholeDevice(r, g, b);
    // The finished report is captured by value, so it outlives this call if the closure runs
    // later.
    on_own_thread([this, report] {
        // Tested inside the closure, because the frames may have been closed since the call was
        // made.
        if (!frames().closed())
            frames().write_command(report.data());
    });
}
