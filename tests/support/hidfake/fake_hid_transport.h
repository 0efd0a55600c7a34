#pragma once
// A recording HidTransport for tests: a configurable set of devices, every call
// and every byte kept in order, replies served from per-device queues or a
// reply function. Reads that find nothing time out at once (result 0).
#include "platform/hid_transport.h"

#include <QByteArray>
#include <QVector>

#include <functional>
#include <map>
#include <mutex>
#include <deque>

namespace kv::test {

class FakeHidTransport : public HidTransport {
public:
    enum class Kind { Enumerate, Open, OpenPath, Write, Read, Close };

    struct Call {
        Kind kind = Kind::Open;
        uint16_t productId = 0;   // of the device the call concerns
        Handle handle = kNoHandle;
        QByteArray data;          // bytes written, or bytes a read delivered
        std::size_t length = 0;   // buffer length of a read or write
        int timeoutMs = 0;        // of a read
        int result = 0;
    };

    // Answers a read on a device with an empty queue: the reply, or empty for a
    // time-out. Runs under the fake's lock: it must not call the fake.
    using Responder = std::function<QByteArray(uint16_t productId, const QByteArray &lastWrite)>;

    // --- devices
    void addDevice(uint16_t productId, uint16_t vendorId = 0x264A);
    void removeDevice(uint16_t productId);
    // Writes to the device answer this from now on (a negative value fails them).
    void setWriteResult(uint16_t productId, int result);
    // Every later call on the device's open handles fails with -1.
    void unplug(uint16_t productId);

    // --- replies
    void queueReply(uint16_t productId, const QByteArray &reply);
    void setResponder(Responder responder);

    // --- what happened
    QVector<Call> calls() const;
    QVector<Call> callsOf(Kind kind) const;
    QVector<Call> callsOf(Kind kind, uint16_t productId) const;
    // Every write's bytes to the device, in order.
    QVector<QByteArray> writes(uint16_t productId) const;
    // Every write's bytes to any device, in order.
    QVector<QByteArray> allWrites() const;
    int openHandles(uint16_t productId) const;
    void clearCalls();

    // HidTransport
    std::vector<HidDeviceInfo> enumerate(uint16_t vendorId, uint16_t productId) override;
    Handle open(uint16_t vendorId, uint16_t productId) override;
    Handle openPath(const QByteArray &path) override;
    int write(Handle handle, const unsigned char *data, std::size_t length) override;
    int read(Handle handle, unsigned char *data, std::size_t length, int timeoutMs) override;
    void close(Handle handle) override;
    QString lastError(Handle handle) override;

private:
    struct Device {
        uint16_t vendorId = 0x264A;
        int writeResult = 0;  // 0: the whole report
        bool unplugged = false;
        QByteArray lastWrite;
        std::deque<QByteArray> replies;
    };
    static QByteArray pathOf(uint16_t vendorId, uint16_t productId);

    mutable std::mutex m_mutex;
    std::map<uint16_t, Device> m_devices;
    std::map<Handle, uint16_t> m_open;
    Handle m_next = 1;
    Responder m_responder;
    QVector<Call> m_calls;
};

// Installs a fake as the process-wide HID transport for one scope.
class ScopedHidTransport {
public:
    explicit ScopedHidTransport(HidTransport &transport) { setHidTransport(&transport); }
    ~ScopedHidTransport() { setHidTransport(nullptr); }
    ScopedHidTransport(const ScopedHidTransport &) = delete;
    ScopedHidTransport &operator=(const ScopedHidTransport &) = delete;
};

} // namespace kv::test
