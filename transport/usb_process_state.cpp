/*
 * Forwards each trace line to a temporary readini object's log writer.
 */
#include "transport/usb_process_state.h"

#include "core/readini.h"

namespace usb_state {

void write_trace(const QString &key, const QString &value)
{
    readini().write_log_int(key, value);
}

} // namespace usb_state
