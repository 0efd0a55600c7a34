#include "transport/usb_process_state.h"

#include "core/process_globals.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"

namespace usb_state {

void write_trace(const QString &key, const QString &value)
{
    readini().write_log_int(key, value);
}

void set_skin_flag(int index)
{
    Singleton_ProfileData::getInstance()->setSkinFlag(index, true);
}

bool receiver_flag() { return wireless_receiver_flag; }
void set_receiver_flag(bool on) { wireless_receiver_flag = on; }
bool cable_flag() { return wireless_cable_flag; }
void set_cable_flag(bool on) { wireless_cable_flag = on; }

} // namespace usb_state
