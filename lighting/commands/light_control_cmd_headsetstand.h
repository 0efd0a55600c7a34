#pragma once
// The premium headset stand (device type 3): 25 LEDs in the stand's id order,
// 1500 us after each report; its external frame and sync columns go through
// gyrate map 300.
#include "lighting/commands/light_control_cmd_sync_device.h"

namespace kv::commands {
const SyncDeviceDescriptor &headsetStandDescriptor();
}

class light_control_cmd_headsetstand : public light_control_cmd_sync_device {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_headsetstand(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
