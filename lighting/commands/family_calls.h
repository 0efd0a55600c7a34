#pragma once
// The families a command object belongs to, by the family class that holds
// their calls: each family's constructor names itself here, so a caller (the
// hub's port) reaches a family's calls through one of these pointers, null
// where the object is of no such family.
class light_control_cmd_led_device;
class light_control_cmd_keyboard;
class light_control_cmd_mouse;
class light_control_cmd_sync_device;
class light_control_cmd_WirraPro;
class light_control_cmd_CalderMouseWIFI;
class light_control_cmd_CalderDesk;

namespace kv::commands {

struct FamilyCalls {
    light_control_cmd_led_device *led = nullptr;            // raw reports, pauses, the exit report
    light_control_cmd_keyboard *keyboard = nullptr;         // key reports, sync master, game mode
    light_control_cmd_mouse *mouse = nullptr;               // the mouse library's calls
    light_control_cmd_sync_device *syncTarget = nullptr;    // relayed sync colours
    light_control_cmd_WirraPro *headset = nullptr;          // the headset's sound services
    light_control_cmd_CalderMouseWIFI *wireless = nullptr;  // battery, sleep, the profile record
    light_control_cmd_CalderDesk *desk = nullptr;           // the desk's height
};

} // namespace kv::commands
