#pragma once
// The co-branded USB mouse pad (device type 18): 20 LEDs whose ids are their
// slots, two reports a frame (15 and 5 entries), no pause; it reads its
// firmware version once after the take-over. Its external frame and sync
// columns go through gyrate map 1800.
#include "lighting/commands/light_control_cmd_sync_device.h"

namespace kv::commands {
const SyncDeviceDescriptor &moravelMousePadDescriptor();
}

class light_control_cmd_moravelmousepad : public light_control_cmd_sync_device {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_moravelmousepad(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
