#pragma once
// A recording UsbTransport for tests: a configurable bus, every call and every
// byte kept in order, IN reports served from per-endpoint queues.
#include "platform/usb_transport.h"

#include <QByteArray>
#include <QVector>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace kv::test {

class FakeUsbTransport : public UsbTransport {
public:
    enum class Kind { Init, SetDebug, DeviceList, Open, Claim, Release, Close, Interrupt, Control };

    struct Call {
        Kind kind = Kind::Init;
        uint16_t productId = 0;  // of the device the call concerns (0 when none)
        UsbLocation at;          // Open: the place asked for (none: the first with the ids)
        libusb_device_handle *handle = nullptr;
        int number = 0;          // interface, debug level, or transfer length
        unsigned char endpoint = 0;
        unsigned int timeoutMs = 0;
        uint8_t requestType = 0, request = 0;
        uint16_t value = 0, index = 0;
        QByteArray data;         // bytes sent (OUT) or delivered (IN)
    };

    FakeUsbTransport() = default;
    ~FakeUsbTransport() override;

    // --- the bus
    // Devices sit on bus 1 at device numbers 2, 3, ... in the order added.
    UsbLocation addDevice(uint16_t productId, uint16_t vendorId = 0x264A, bool descriptorOk = true);
    // The device at that place leaves the bus (its handles are marked unplugged).
    void removeDevice(UsbLocation at);
    void setInitResult(int result);
    void setDeviceListResult(int result);
    void failOpen(uint16_t productId);
    void setClaimResult(uint16_t productId, int result);
    // A handle as a test would get it from a scan (already "claimed" nothing).
    libusb_device_handle *openFor(uint16_t productId);

    // --- transfers
    // The next IN transfer on this endpoint delivers these bytes (result 0) or
    // fails with result. An empty queue waits up to the time-out, then times out.
    void queueIn(unsigned char endpoint, const QByteArray &report, int result = 0);
    // Result of OUT interrupt transfers from now on.
    void setOutResult(int result);
    // Bytes answered by control IN transfers.
    void setControlAnswer(const QByteArray &answer);
    // Marks the device behind the handle as gone: every later call answers
    // LIBUSB_ERROR_NO_DEVICE, and a waiting IN transfer returns it at once.
    void unplug(libusb_device_handle *handle);

    // --- what happened
    QVector<Call> calls() const;
    QVector<Call> callsOf(Kind kind) const;
    // Every OUT interrupt transfer's bytes to this endpoint, in order.
    QVector<QByteArray> writes(unsigned char endpoint) const;
    uint16_t productOf(libusb_device_handle *handle) const;
    UsbLocation locationOf(libusb_device_handle *handle) const;
    bool isClosed(libusb_device_handle *handle) const;
    int pendingIn(unsigned char endpoint) const;
    void clearCalls();

    // UsbTransport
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

private:
    struct FakeHandle {
        uint16_t productId;
        UsbLocation at;
        bool closed = false;
        bool unplugged = false;
    };
    struct InReport {
        QByteArray bytes;
        int result;
    };
    FakeHandle *find(libusb_device_handle *handle) const;
    libusb_device_handle *makeHandle(uint16_t productId, UsbLocation at = {});
    void record(Call call);

    mutable std::mutex m_mutex;
    std::condition_variable m_inArrived;
    std::vector<UsbDeviceEntry> m_devices;
    uint8_t m_nextAddress = 2;
    int m_initResult = 0;
    int m_listResult = 0;
    int m_outResult = 0;
    QByteArray m_controlAnswer;
    std::map<uint16_t, int> m_claimResults;
    std::vector<uint16_t> m_failOpen;
    std::vector<std::unique_ptr<FakeHandle>> m_handles;
    std::map<unsigned char, std::deque<InReport>> m_in;
    QVector<Call> m_calls;
};

// Installs a fake as the process-wide transport for one scope.
class ScopedUsbTransport {
public:
    explicit ScopedUsbTransport(UsbTransport &transport) { setUsbTransport(&transport); }
    ~ScopedUsbTransport() { setUsbTransport(nullptr); }
    ScopedUsbTransport(const ScopedUsbTransport &) = delete;
    ScopedUsbTransport &operator=(const ScopedUsbTransport &) = delete;
};

} // namespace kv::test
