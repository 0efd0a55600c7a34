#pragma once
// The libusb implementation of the transport seam: one libusb context for the
// whole life of the program, handles that are closed only once no transfer on
// them is running, and an event thread for hot-plug while someone needs it.
#include "platform/usb_transport.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kv {

class LibusbTransport final : public UsbTransport {
public:
    static LibusbTransport &instance();

    int init() override;
    void setDebugLevel(int level) override;
    int deviceList(std::vector<UsbDeviceEntry> &out) override;
    libusb_device_handle *openDevice(uint16_t vendorId, uint16_t productId, UsbLocation at = {}) override;
    int claimInterface(libusb_device_handle *handle, int interfaceNumber) override;
    int releaseInterface(libusb_device_handle *handle, int interfaceNumber) override;
    void closeDevice(libusb_device_handle *handle) override;
    int interruptTransfer(libusb_device_handle *handle, unsigned char endpoint,
                          unsigned char *data, int length, int *transferred,
                          unsigned int timeoutMs) override;
    int controlTransfer(libusb_device_handle *handle, uint8_t requestType, uint8_t request,
                        uint16_t value, uint16_t index, unsigned char *data,
                        uint16_t length, unsigned int timeoutMs) override;

    // The program's context (initialised on demand); null when libusb cannot start.
    libusb_context *context();
    // Hot-plug callbacks only run while some thread handles libusb events: the
    // first acquire starts that thread, the last release stops and joins it.
    void acquireEventThread();
    void releaseEventThread();

private:
    LibusbTransport() = default;
    ~LibusbTransport() override;
    LibusbTransport(const LibusbTransport &) = delete;
    LibusbTransport &operator=(const LibusbTransport &) = delete;

    struct HandleState {
        int busy = 0;          // transfers running right now
        bool closing = false;  // closeDevice was called; closes when busy drops to 0
        std::vector<int> claimed;
    };
    bool enter(libusb_device_handle *handle);
    void leave(libusb_device_handle *handle);
    void finishClose(libusb_device_handle *handle, HandleState &state);
    void eventLoop();
    // Submits a filled transfer and waits for its completion alone (see the
    // platform README); returns libusb's result for the transfer.
    int runTransfer(libusb_transfer *transfer);

    std::mutex m_mutex;
    libusb_context *m_context = nullptr;
    std::unordered_map<libusb_device_handle *, HandleState> m_handles;

    std::mutex m_eventMutex;
    int m_eventUsers = 0;
    std::atomic<bool> m_eventsRunning{false};
    std::thread m_eventThread;
};

} // namespace kv
