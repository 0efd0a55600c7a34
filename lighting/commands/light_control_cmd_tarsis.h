#pragma once
// The Tarsis keyboard (device type 1; the character edition, type 11, is shown
// as type 1): 181 frame slots, keys by layout, eleven side-bar LEDs at
// 125..135 and 34 edge LEDs at 141..174, 1500 us after each report.
#include "lighting/commands/light_control_cmd_keyboard.h"

namespace kv::commands {
const KeyboardDescriptor &tarsisDescriptor();
}

class light_control_cmd_tarsis : public light_control_cmd_keyboard {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_tarsis(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
