/*
 * Holds the parts of USB access that do not depend on one transport: sending a run of reports,
 * asking the scheduler for a short time slice, and choosing the transport in use. usbTransport()
 * returns the installed one or else the libusb one. Only the pointer is atomic and nothing here
 * owns its target, so an installed transport must outlive its use.
 */
#include "platform/usb_transport.h"

#include "platform/libusb_transport.h"

#include <QDebug>

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

namespace kv {

namespace {
std::atomic<UsbTransport *> g_installed{nullptr};
}

// Reports lie end to end in the buffer: with length 64, report 2 starts at byte 128. A failed
// report does not stop the run, except when the device is gone, and the first error is what the
// caller gets.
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

bool askShortTimeSlice()
{
#ifdef SYS_sched_setattr
    struct Attributes {  // the kernel's sched_attr, its first version
        uint32_t size;
        uint32_t policy;
        uint64_t flags;
        int32_t nice;
        uint32_t priority;
        uint64_t runtime;  // for an ordinary thread: its slice, in ns
        uint64_t deadline;
        uint64_t period;
        uint32_t utilMin;
        uint32_t utilMax;
    };
    constexpr uint64_t kSliceNs = 200 * 1000;
    Attributes attributes{};
    // Reading first keeps the thread's nice value in the later call, and a thread under another
    // policy is left alone.
    if (::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0 || attributes.policy != SCHED_OTHER)
        return false;
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtime = kSliceNs;
    if (::syscall(SYS_sched_setattr, 0, &attributes, 0) != 0) {
        qDebug() << "short time slice not set, errno" << errno;
        return false;
    }
    // A kernel may accept the call without using the slice, so only the value read back counts as
    // success.
    Attributes now{};
    return ::syscall(SYS_sched_getattr, 0, &now, sizeof now, 0) == 0 && now.runtime == kSliceNs;
#else
    return false;
#endif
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
    // Passing null brings the libusb transport back.
    g_installed.store(transport);
}

QString usbErrorName(int code)
{
    return QString::fromLatin1(libusb_error_name(code));
}

void registerUsbMetaTypes()
{
    // The static makes the registration run once, however often this is called.
    static const int id = qRegisterMetaType<libusb_device_handle *>("libusb_device_handle*");
    (void)id;
}

} // namespace kv
