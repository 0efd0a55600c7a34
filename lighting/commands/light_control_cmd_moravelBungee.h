#pragma once
// The co-branded mouse bungee (device type 17): 13 LEDs whose ids are their
// slots, one report a frame, no pause; it reads its firmware version once
// after the take-over. Its external frame and sync columns go through gyrate
// map 1700.
#include "lighting/commands/light_control_cmd_sync_device.h"

namespace kv::commands {
const SyncDeviceDescriptor &bungeeDescriptor();
}

class light_control_cmd_moravelBungee : public light_control_cmd_sync_device {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_moravelBungee(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
