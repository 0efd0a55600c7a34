#include "platform/usb_transport.h"

#include "platform/libusb_transport.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace kv {

namespace {
std::atomic<UsbTransport *> g_installed{nullptr};
}

int UsbTransport::interruptSequence(libusb_device_handle *handle, unsigned char endpoint, const unsigned char *reports,
                                    int length, int count, unsigned int pauseUs, unsigned int timeoutMs)
{
    int first = LIBUSB_SUCCESS;
    for (int i = 0; i < count; ++i) {
        int moved = 0;
        // libusb does not write through the buffer of an OUT transfer.
        const int result = interruptTransfer(handle, endpoint, const_cast<unsigned char *>(reports + i * length), length,
                                             &moved, timeoutMs);
        if (result < 0 && first == LIBUSB_SUCCESS)
            first = result;
        if (result == LIBUSB_ERROR_NO_DEVICE)
            break;
        if (pauseUs > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
    }
    return first;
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
