#pragma once
// The start-up trace the USB manager writes. The presence flags of the
// character editions and of the wireless mouse's two identities are the
// session's shared state (core/shared_state.h), handed to the manager.
#include <QString>

namespace usb_state {

// One line of the start-up trace ("z7_log.ini").
void write_trace(const QString &key, const QString &value);

} // namespace usb_state
