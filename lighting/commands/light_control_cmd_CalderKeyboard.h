#pragma once
// The Calder keyboard (device type 12): 191 frame slots, keys by layout, 50
// edge LEDs at 141..190 with the US edge ids, 1500 us after each report; a
// table answer of 999 is no LED.
#include "lighting/commands/light_control_cmd_keyboard.h"

namespace kv::commands {
const KeyboardDescriptor &calderKeyboardDescriptor();
}

class light_control_cmd_CalderKeyboard : public light_control_cmd_keyboard {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_CalderKeyboard(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);

protected:
    // Also starts the report buffer from zeros.
    void init_extra() override;
};
