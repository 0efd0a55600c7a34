#pragma once
// The few process-wide values the USB manager reads and writes: the start-up
// trace and the presence flags of the character editions and of the wireless
// mouse's two identities.
#include <QString>

namespace usb_state {

// One line of the start-up trace ("z7_log.ini").
void write_trace(const QString &key, const QString &value);

void set_skin_flag(int index);  // 1: character-edition keyboard, 2: mouse
bool receiver_flag();
void set_receiver_flag(bool on);
bool cable_flag();
void set_cable_flag(bool on);

} // namespace usb_state
