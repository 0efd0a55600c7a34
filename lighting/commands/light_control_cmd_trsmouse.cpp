/*
 * Describes an 18-LED mouse in one static descriptor and passes it to the shared mouse command
 * class, which does the work. The descriptor is built on first use and lives until the process
 * ends, so references to it stay valid.
 */
#include "lighting/commands/light_control_cmd_trsmouse.h"

#include "lighting/commands/mouse_music.h"

#include "transport/mice/usb_drive_write_mouse.h"

namespace kv::commands {

namespace {

// The descriptor stores the addresses of these two choices, so they need static lifetime.
const MouseWrapperChoice kPlain{&kv::mice::kTrsMouseWrapper, kv::mice::WiredLibraryId::Tarsis};
const MouseWrapperChoice kEdition{&kv::mice::kTrsMouseSorraWrapper, kv::mice::WiredLibraryId::TarsisSre};

// Page profiles 1..5 are library profiles 0..4; page profile 6 is 4 as well.
int libraryProfile(int pageProfile) { return pageProfile == 6 ? 4 : pageProfile - 1; }

MouseDescriptor makeTrsMouse()
{
    MouseDescriptor d{};
    d.command.deviceType = 6;
    d.command.pictureType = 6;
    d.command.frame.frameSlots = 18;
    d.command.frame.insideExtra = {0, 17};
    d.command.framePeriodMs = 40;
    d.command.waveMapBase = 600;
    d.command.waveMapFollowsLayout = false;
    d.otherStops = wiredMouseOtherStops();
    d.skins = {&kPlain, &kEdition};
    d.libraryProfile = &libraryProfile;
    d.firmwareStartAnswers = true;
    // Each inner list is one meter step, lowest level first, and each of the 18 LEDs appears once.
    // Step 3, for example, lights LEDs 4, 5, 10 and 11 from level 31.
    d.music = mouseMusicDisplay(18, {{{17}, {7, 8}, {6, 9}, {4, 5, 10, 11}, {3, 12}, {2, 13}, {1, 14}, {0, 15}, {16}}});
    return d;
}

} // namespace

const MouseDescriptor &trsMouseDescriptor()
{
    static const MouseDescriptor d = makeTrsMouse();
    return d;
}

} // namespace kv::commands

light_control_cmd_trsmouse::light_control_cmd_trsmouse(kv::commands::MouseLibrarySource libraries, QObject *parent)
    : light_control_cmd_mouse(kv::commands::trsMouseDescriptor(), std::move(libraries), parent)
{
}
