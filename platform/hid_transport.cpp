/*
 * Chooses the process-wide HID transport on every call: the installed one, held by a pointer it
 * does not own, else the hidapi singleton.
 */
#include "platform/hid_transport.h"

#include "platform/hidapi_transport.h"

#include <atomic>

namespace kv {

namespace {
std::atomic<HidTransport *> g_installedHid{nullptr};
}

HidTransport &hidTransport()
{
    HidTransport *installed = g_installedHid.load();
    if (installed)
        return *installed;
    return HidapiTransport::instance();
}

void setHidTransport(HidTransport *transport)
{
    g_installedHid.store(transport);
}

} // namespace kv
