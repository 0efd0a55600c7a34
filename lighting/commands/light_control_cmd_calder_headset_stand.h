#pragma once
// The Calder headset stand (device type 16): 20 LEDs whose ids are their slots,
// no pause between reports; its external frame and sync columns go through
// gyrate map 1600.
#include "lighting/commands/light_control_cmd_sync_device.h"

namespace kv::commands {
const SyncDeviceDescriptor &calderHeadsetStandDescriptor();
}

class light_control_cmd_calder_headset_stand : public light_control_cmd_sync_device {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_calder_headset_stand(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
