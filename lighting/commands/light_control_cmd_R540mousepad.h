#pragma once
// The large mouse pad (device type 9): three zones through its pad library;
// no sync, no external frame.
#include "lighting/commands/light_control_cmd_pad_library.h"

namespace kv::commands {
const PadLibraryDescriptor &largePadDescriptor();
}

class light_control_cmd_R540mousepad : public light_control_cmd_pad_library {
    Q_OBJECT
public:
    // library null: the process-wide one.
    explicit light_control_cmd_R540mousepad(kv::PadLedLibrary *library = nullptr, QObject *parent = nullptr);
};
