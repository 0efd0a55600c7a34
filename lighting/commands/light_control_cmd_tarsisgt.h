#pragma once
// The Tarsis GT keyboard (device type 5): 120 frame slots, keys by layout, no
// edge, 2 ms after each report; its external colour frame uses map 500 in
// every layout.
#include "lighting/commands/light_control_cmd_keyboard.h"

namespace kv::commands {
const KeyboardDescriptor &tarsisGtDescriptor();
}

class light_control_cmd_tarsisgt : public light_control_cmd_keyboard {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_tarsisgt(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
};
