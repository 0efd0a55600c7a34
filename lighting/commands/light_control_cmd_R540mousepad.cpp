/*
 * Supplies the shared pad code with what differs for this pad: its command data, its library
 * writer and its rain effect. The two factories go into the descriptor as function pointers, so
 * the base class can create both objects without knowing their types.
 */
#include "lighting/commands/light_control_cmd_R540mousepad.h"


#include "lighting/effects/rain/light_rain_cmd.h"
#include "transport/usb_drive_write_pad.h"

namespace kv::commands {

namespace {

std::unique_ptr<pad_library_writer> makeWriter(kv::PadLedLibrary *library)
{
    return std::make_unique<usb_drive_write_R540mousepad>(library);
}

kv::effects::EffectController *makeRain(QObject *owner) { return new light_rain_cmd_R540mousepad(owner); }

PadLibraryDescriptor makeLargePad()
{
    PadLibraryDescriptor d{};
    d.command = padLibraryCommand(9);
    d.makeWriter = &makeWriter;
    d.makeRain = &makeRain;
    return d;
}

} // namespace

const PadLibraryDescriptor &largePadDescriptor()
{
    // Built on the first call and kept until the program ends, so the reference given to the base
    // class stays valid.
    static const PadLibraryDescriptor d = makeLargePad();
    return d;
}

} // namespace kv::commands

light_control_cmd_R540mousepad::light_control_cmd_R540mousepad(kv::PadLedLibrary *library, QObject *parent)
    : light_control_cmd_pad_library(kv::commands::largePadDescriptor(), library, parent)
{
}
