#pragma once
// The co-branded wired mouse (device type 13): 27 LEDs, driven through its
// own library.
#include "lighting/commands/light_control_cmd_mouse.h"

namespace kv::commands {
const MouseDescriptor &moravelMouseDescriptor();
}

class light_control_cmd_MoravelMouse : public light_control_cmd_mouse {
    Q_OBJECT
public:
    // libraries empty: the process's loaded ones.
    explicit light_control_cmd_MoravelMouse(kv::commands::MouseLibrarySource libraries = {},
                                            QObject *parent = nullptr);
};
