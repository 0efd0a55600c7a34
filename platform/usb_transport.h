#pragma once
// The one seam through which the program talks to libusb devices: open, claim,
// interrupt and control transfers. The program uses the libusb implementation
// (platform/libusb_transport.h); tests install a recording fake.
#include "platform/usb_location.h"

#include <libusb.h>

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

// One device of the bus as the scans see it.
struct UsbDeviceEntry {
    bool descriptorOk = true;  // false: the device descriptor could not be read
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint8_t busNumber = 0;
    uint8_t address = 0;
};

class UsbTransport {
public:
    virtual ~UsbTransport() = default;

    // Makes sure the program's one libusb context exists; later calls only
    // answer. 0 or a negative libusb error.
    virtual int init() = 0;
    virtual void setDebugLevel(int level) = 0;
    // A snapshot of the bus in bus order; the library's own list is freed before
    // this returns. 0 or a negative libusb error (the list is then empty).
    virtual int deviceList(std::vector<UsbDeviceEntry> &out) = 0;
    // Opens the device with these ids at that place on the bus, or the first
    // one with these ids when no place is given; null when none opens. The
    // handle detaches a kernel driver automatically when an interface is claimed.
    virtual libusb_device_handle *openDevice(uint16_t vendorId, uint16_t productId, UsbLocation at = {}) = 0;
    virtual int claimInterface(libusb_device_handle *handle, int interfaceNumber) = 0;
    virtual int releaseInterface(libusb_device_handle *handle, int interfaceNumber) = 0;
    // Releases what the handle claimed and closes it once no transfer on it is
    // running any more. Later transfers on it answer LIBUSB_ERROR_NO_DEVICE.
    virtual void closeDevice(libusb_device_handle *handle) = 0;
    // Unknown or closed handles answer LIBUSB_ERROR_NO_DEVICE.
    virtual int interruptTransfer(libusb_device_handle *handle, unsigned char endpoint,
                                  unsigned char *data, int length, int *transferred,
                                  unsigned int timeoutMs) = 0;
    // The reports of one frame, `count` reports of `length` bytes one after the
    // other in `reports`, to an OUT endpoint: a report is submitted once the one
    // before it has completed and `pauseUs` microseconds have passed after that
    // completion; the call returns after the pause that follows the last one.
    // 0, or the first negative libusb error (after a vanished device nothing more
    // is submitted). By default one interrupt transfer after the other on the
    // caller's thread, each followed by its pause.
    virtual int interruptSequence(libusb_device_handle *handle, unsigned char endpoint, const unsigned char *reports,
                                  int length, int count, unsigned int pauseUs, unsigned int timeoutMs);
    // A long-lived read of an IN endpoint: one transfer without a time-out,
    // submitted again from its own completion; each completion is handed to
    // `deliver` (0 and the bytes, or a negative libusb error; after
    // LIBUSB_ERROR_NO_DEVICE nothing follows) on the transport's event thread.
    // Returns the read's id (> 0), a negative libusb error, or 0 when the
    // transport has no such reads (the caller then reads with
    // interruptTransfer).
    using InReports = std::function<void(int result, const unsigned char *data, int length)>;
    virtual int startInterruptReads(libusb_device_handle *handle, unsigned char endpoint, int length,
                                    InReports deliver)
    {
        (void)handle;
        (void)endpoint;
        (void)length;
        (void)deliver;
        return 0;
    }
    // Ends a read: no delivery of it runs once this returns. Not on the
    // transport's event thread.
    virtual void stopInterruptReads(int id) { (void)id; }
    // Returns the number of bytes moved or a negative libusb error.
    virtual int controlTransfer(libusb_device_handle *handle, uint8_t requestType,
                                uint8_t request, uint16_t value, uint16_t index,
                                unsigned char *data, uint16_t length,
                                unsigned int timeoutMs) = 0;
};

// The process-wide transport: the libusb one unless a test installed another.
UsbTransport &usbTransport();

// The calling thread asks the scheduler for a short time slice: the same share
// of the CPU, but when it wakes (a completion, a pause's or a frame's end) it
// runs before a busy thread of the same priority has used up its turn, instead
// of waiting for it. For threads that wake often and run briefly, such as the
// ones that pace LED frames. Ordinary threads may ask this without privileges;
// where the scheduler knows no such slice the thread keeps the default.
// Returns whether the slice was set.
bool askShortTimeSlice();
// Installs a transport for the whole process (tests); nullptr restores libusb.
void setUsbTransport(UsbTransport *transport);

// libusb's own name of an error code ("LIBUSB_ERROR_IO", ...).
QString usbErrorName(int code);

// Lets handles travel through queued connections.
void registerUsbMetaTypes();

} // namespace kv

Q_DECLARE_OPAQUE_POINTER(libusb_device_handle *)
Q_DECLARE_METATYPE(libusb_device_handle *)
