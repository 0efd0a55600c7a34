/*
 * Plays a set of HID devices in memory. Devices are keyed by product id, and open() maps a fresh
 * handle to that id; write() and read() go from handle to id to device, so a device can vanish
 * while its handles stay open. A write is remembered as the device's last one, which the responder
 * gets when a read finds no queued reply. One non-recursive mutex guards the devices, handles and
 * call log, so a method that holds it must not call another that locks.
 */
#include "fake_hid_transport.h"

#include <algorithm>
#include <cstring>

namespace kv::test {

QByteArray FakeHidTransport::pathOf(uint16_t vendorId, uint16_t productId)
{
    // Hex without padding: vendor 0x264A and product 0x12 give "fake-hid:264a:12". enumerate() and
    // openPath() both build paths here, so they always match.
    return QByteArray("fake-hid:") + QByteArray::number(vendorId, 16) + ':'
        + QByteArray::number(productId, 16);
}

void FakeHidTransport::addDevice(uint16_t productId, uint16_t vendorId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a known product plugs it back in but keeps its queued replies, write result and last
    // write. Two vendors cannot share a product id: the later one replaces the earlier.
    Device &device = m_devices[productId];
    device.vendorId = vendorId;
    device.unplugged = false;
}

void FakeHidTransport::removeDevice(uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Handles stay in m_open, so openHandles() still counts them until they are closed. Reads and
    // writes on them give -1 unless the product is added again.
    m_devices.erase(productId);
}

void FakeHidTransport::setWriteResult(uint16_t productId, int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown product is created here with the default vendor id, so this alone makes a device
    // that can be opened.
    m_devices[productId].writeResult = result;
}

void FakeHidTransport::unplug(uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_devices.find(productId);
    if (it != m_devices.end())
        it->second.unplugged = true;
}

void FakeHidTransport::queueReply(uint16_t productId, const QByteArray &reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Also creates the device if it is unknown, as setWriteResult() does.
    m_devices[productId].replies.push_back(reply);
}

void FakeHidTransport::setResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

QVector<FakeHidTransport::Call> FakeHidTransport::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QVector<FakeHidTransport::Call> FakeHidTransport::callsOf(Kind kind) const
{
    QVector<Call> out;
    // Works on the copy from calls(), which does its own locking; taking the mutex here as well
    // would deadlock.
    for (const Call &call : calls())
        if (call.kind == kind)
            out << call;
    return out;
}

QVector<FakeHidTransport::Call> FakeHidTransport::callsOf(Kind kind, uint16_t productId) const
{
    QVector<Call> out;
    for (const Call &call : calls())
        if (call.kind == kind && call.productId == productId)
            out << call;
    return out;
}

QVector<QByteArray> FakeHidTransport::writes(uint16_t productId) const
{
    QVector<QByteArray> out;
    for (const Call &call : callsOf(Kind::Write, productId))
        out << call.data;
    return out;
}

QVector<QByteArray> FakeHidTransport::allWrites() const
{
    QVector<QByteArray> out;
    for (const Call &call : callsOf(Kind::Write))
        out << call.data;
    return out;
}

int FakeHidTransport::openHandles(uint16_t productId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(std::count_if(m_open.begin(), m_open.end(),
                             [productId](const auto &entry) { return entry.second == productId; }));
}

void FakeHidTransport::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

std::vector<HidDeviceInfo> FakeHidTransport::enumerate(uint16_t vendorId, uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HidDeviceInfo> out;
    for (const auto &entry : m_devices) {
        // An id of 0 matches everything: vendor 0x264A with product 0 lists every device of that
        // vendor.
        if ((vendorId && entry.second.vendorId != vendorId) || (productId && entry.first != productId))
            continue;
        HidDeviceInfo info;
        info.vendorId = entry.second.vendorId;
        info.productId = entry.first;
        info.path = pathOf(info.vendorId, info.productId);
        out.push_back(info);
    }
    Call call;
    call.kind = Kind::Enumerate;
    // The id asked for, so a wildcard search is logged under product 0; the result holds the
    // number of devices found.
    call.productId = productId;
    call.result = int(out.size());
    m_calls << call;
    return out;
}

HidTransport::Handle FakeHidTransport::open(uint16_t vendorId, uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Call call;
    call.kind = Kind::Open;
    call.productId = productId;
    auto it = m_devices.find(productId);
    if (it != m_devices.end() && it->second.vendorId == vendorId && !it->second.unplugged) {
        // Handles count up and are not reused after a close, so an old handle cannot reach a
        // device opened later. A refused open leaves kNoHandle in both the handle and the result.
        call.handle = m_next++;
        m_open[call.handle] = productId;
    }
    call.result = call.handle;
    m_calls << call;
    return call.handle;
}

HidTransport::Handle FakeHidTransport::openPath(const QByteArray &path)
{
    uint16_t vendorId = 0, productId = 0;
    {
        // The lock ends with this block because open() takes it again.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &entry : m_devices)
            if (pathOf(entry.second.vendorId, entry.first) == path) {
                vendorId = entry.second.vendorId;
                productId = entry.first;
            }
    }
    // Product id 0 stands for "no match", so a device added with id 0 cannot be opened by path.
    if (!productId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        Call call;
        call.kind = Kind::OpenPath;
        m_calls << call;
        return kNoHandle;
    }
    // A path that matches is logged by open() as Kind::Open; Kind::OpenPath appears in the log
    // just for paths that match nothing.
    return open(vendorId, productId);
}

int FakeHidTransport::write(Handle handle, const unsigned char *data, std::size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Call call;
    call.kind = Kind::Write;
    call.handle = handle;
    call.length = length;
    call.data = QByteArray(reinterpret_cast<const char *>(data), int(length));
    // Stays -1 for an unknown handle and for a removed or unplugged device. The attempt is logged
    // with its bytes all the same, but an unknown handle leaves product id 0, so writes(productId)
    // does not show it.
    call.result = -1;
    auto open = m_open.find(handle);
    if (open != m_open.end()) {
        call.productId = open->second;
        auto device = m_devices.find(open->second);
        if (device != m_devices.end() && !device->second.unplugged) {
            // Set even when writeResult is negative, so the responder also sees a write that was
            // answered as failed.
            device->second.lastWrite = call.data;
            // With writeResult 0 a 65-byte write answers 65; with -1 it answers -1.
            call.result = device->second.writeResult ? device->second.writeResult : int(length);
        }
    }
    m_calls << call;
    return call.result;
}

int FakeHidTransport::read(Handle handle, unsigned char *data, std::size_t length, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Call call;
    call.kind = Kind::Read;
    call.handle = handle;
    call.length = length;
    call.timeoutMs = timeoutMs;
    call.result = -1;
    auto open = m_open.find(handle);
    Device *device = nullptr;
    if (open != m_open.end()) {
        call.productId = open->second;
        auto it = m_devices.find(open->second);
        if (it != m_devices.end() && !it->second.unplugged)
            device = &it->second;
    }
    if (device) {
        QByteArray reply;
        // Queued replies go first, oldest first, and the responder is asked once the queue is
        // empty. With neither, the reply stays empty and the result is 0 at once; timeoutMs is
        // just logged.
        if (!device->replies.empty()) {
            reply = device->replies.front();
            device->replies.pop_front();
        } else if (m_responder) {
            reply = m_responder(call.productId, device->lastWrite);
        }
        // Must come before the copy, or a long reply would overrun the caller's buffer. A 64-byte
        // reply read with length 8 delivers 8 bytes, and the other 56 are dropped, not kept for
        // the next read.
        reply.truncate(int(std::min<std::size_t>(length, std::size_t(reply.size()))));
        std::memcpy(data, reply.constData(), std::size_t(reply.size()));
        call.data = reply;
        call.result = reply.size();
    }
    m_calls << call;
    return call.result;
}

void FakeHidTransport::close(Handle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Call call;
    call.kind = Kind::Close;
    call.handle = handle;
    auto open = m_open.find(handle);
    // Works for unplugged and removed devices too. Closing an unknown handle, or one twice, is
    // logged with product id 0 and changes nothing else.
    if (open != m_open.end()) {
        call.productId = open->second;
        m_open.erase(open);
    }
    m_calls << call;
}

QString FakeHidTransport::lastError(Handle)
{
    return QStringLiteral("fake error");
}

} // namespace kv::test
