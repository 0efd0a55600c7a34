#pragma once
// The first-series USB mouse pad (device type 4): 15 LEDs in five columns of
// three, one report a frame, no pause; its external frame goes through
// gyrate map 400.
#include "lighting/commands/light_control_cmd_sync_device.h"

namespace kv::commands {
const SyncDeviceDescriptor &mousePadDescriptor();
}

class light_control_cmd_mousepad : public light_control_cmd_sync_device {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_mousepad(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
