#pragma once
// The series mouse (device type 6; its character edition arrives as type 10
// and is shown as 6): 18 LEDs, driven through the plain series library (skin
// 0) or the character edition's (skin 1).
#include "lighting/commands/light_control_cmd_mouse.h"

namespace kv::commands {
const MouseDescriptor &trsMouseDescriptor();
}

class light_control_cmd_trsmouse : public light_control_cmd_mouse {
    Q_OBJECT
public:
    // libraries empty: the process's loaded ones.
    explicit light_control_cmd_trsmouse(kv::commands::MouseLibrarySource libraries = {},
                                        QObject *parent = nullptr);
};
