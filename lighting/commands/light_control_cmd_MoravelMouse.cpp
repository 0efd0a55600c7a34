/*
 * Describes a 27-LED wired mouse to the shared mouse code, which does the driving. The descriptor
 * is built on the first call and lives until the program ends, so the base class may refer to it
 * throughout.
 */
#include "lighting/commands/light_control_cmd_MoravelMouse.h"

#include "lighting/commands/mouse_music.h"

#include "transport/mice/usb_drive_write_mouse.h"

namespace kv::commands {

namespace {

const MouseWrapperChoice kMoravel{&kv::mice::kMoravelMouseWrapper, kv::mice::WiredLibraryId::MoravelWired};

MouseDescriptor makeMoravelMouse()
{
    MouseDescriptor d{};
    d.command.deviceType = 13;
    d.command.pictureType = 13;
    d.command.frame.frameSlots = 27;
    // The last LED index, so it moves together with frameSlots and the count given to the music
    // display.
    d.command.frame.insideExtra = {0, 26};
    d.command.framePeriodMs = 40;
    d.command.waveMapBase = 1300;
    d.command.waveMapFollowsLayout = false;
    d.otherStops = wiredMouseOtherStops();
    d.skins = {&kMoravel, nullptr};
    d.wrapperAtInit = true;
    // Nine groups that hold each LED 0..26 exactly once. Most pair LEDs whose numbers add up to
    // 24, such as 10 and 14 or 9 and 15; a regrouping should neither drop nor repeat an LED.
    d.music = mouseMusicDisplay(27, {{{26, 12, 11, 13},
                                      {10, 14},
                                      {9, 15},
                                      {8, 16},
                                      {6, 7, 17, 18},
                                      {5, 19},
                                      {4, 20},
                                      {2, 3, 21, 22},
                                      {25, 0, 1, 23, 24}}});
    return d;
}

} // namespace

const MouseDescriptor &moravelMouseDescriptor()
{
    static const MouseDescriptor d = makeMoravelMouse();
    return d;
}

} // namespace kv::commands

light_control_cmd_MoravelMouse::light_control_cmd_MoravelMouse(kv::commands::MouseLibrarySource libraries,
                                                               QObject *parent)
    : light_control_cmd_mouse(kv::commands::moravelMouseDescriptor(), std::move(libraries), parent)
{
}
