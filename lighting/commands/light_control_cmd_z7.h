#pragma once
// The Z7 keyboard (device type 0), the family's oldest: no reader, take-over,
// keyboard commands or sync. Slots 0..109, 131..164 and 170..180 go out with
// the Tarsis US ids in every layout, 2 ms after each report, every 30 ms.
#include "lighting/commands/light_control_cmd_led_device.h"

namespace kv::commands {
const CommandDescriptor &z7Descriptor();
}

class light_control_cmd_z7 : public light_control_cmd_led_device {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_z7(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);

    // One whole-device report; the frame is not touched.
    void set_led_full(int r, int g, int b) override;
};
