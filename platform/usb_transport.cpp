#include "platform/usb_transport.h"

#include "platform/libusb_transport.h"

#include <atomic>

namespace kv {

namespace {
std::atomic<UsbTransport *> g_installed{nullptr};
}

UsbTransport &usbTransport()
{
    UsbTransport *installed = g_installed.load();
    if (installed)
        return *installed;
    return LibusbTransport::instance();
}

void setUsbTransport(UsbTransport *transport)
{
    g_installed.store(transport);
}

QString usbErrorName(int code)
{
    return QString::fromLatin1(libusb_error_name(code));
}

void registerUsbMetaTypes()
{
    static const int id = qRegisterMetaType<libusb_device_handle *>("libusb_device_handle*");
    (void)id;
}

} // namespace kv
