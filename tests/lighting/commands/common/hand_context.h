// What the hub's port hands a command object whenever its session's state
// changes: the shown type and the keyboard layout as the test's session holds
// them now, and whether the picture is seen (as the test says). A test that
// changes one of them hands it in, as the port would; the object never reads
// them itself.
#pragma once

#include "lighting/commands/light_control_cmd_base.h"

#include "core/session.h"

namespace kv::commands::test {

inline void handContext(light_control_cmd_base &cmd, const kv::Session &session, bool pictureOnScreen = true)
{
    DeviceContext context;
    context.shownType = session.shown_type();
    context.keyboardLayout = session.layout();
    context.pictureOnScreen = pictureOnScreen;
    cmd.set_device_context(context);
}

// The object's context with another keyboard layout, as the port hands it
// when the layout changes.
inline void handLayout(light_control_cmd_base &cmd, int layout)
{
    DeviceContext context = cmd.device_context();
    context.keyboardLayout = layout;
    cmd.set_device_context(context);
}

} // namespace kv::commands::test
