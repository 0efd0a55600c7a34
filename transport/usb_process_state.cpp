#include "transport/usb_process_state.h"

#include <QDebug>

#include <atomic>

// Until the profile store and the current-device record exist, the trace goes
// to the debug log and the flags are kept here.
namespace usb_state {

namespace {
std::atomic<bool> g_skin[3];
std::atomic<bool> g_receiver{false};
std::atomic<bool> g_cable{false};
}

void write_trace(const QString &key, const QString &value)
{
    qDebug().noquote() << "z7_log" << key << "=" << value;
}

void set_skin_flag(int index)
{
    if (index >= 0 && index < 3)
        g_skin[index] = true;
}

bool receiver_flag() { return g_receiver; }
void set_receiver_flag(bool on) { g_receiver = on; }
bool cable_flag() { return g_cable; }
void set_cable_flag(bool on) { g_cable = on; }

} // namespace usb_state
