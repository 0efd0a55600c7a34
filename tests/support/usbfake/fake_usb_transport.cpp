/*
 * Plays a USB bus in memory: a test adds devices, queues IN reports and sets results, and the
 * transport calls answer from that state. Each transport call is also appended to one log, which
 * the test reads back as copies. A single mutex guards all of this, and only an IN interrupt
 * transfer sleeps, on a condition variable that new reports, unplugging and closing wake. Closing
 * or unplugging merely flags a handle, so it can still be looked up afterwards.
 */
#include "fake_usb_transport.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kv::test {

namespace {
FakeUsbTransport::Call makeCall(FakeUsbTransport::Kind kind)
{
    FakeUsbTransport::Call call;
    call.kind = kind;
    return call;
}
} // namespace

FakeUsbTransport::~FakeUsbTransport() = default;

// An address is not given back on removal, so a device that is added again shows up at a new
// location. With a bad descriptor the entry is still listed, but with zero ids, and openDevice
// passes over it.
UsbLocation FakeUsbTransport::addDevice(uint16_t productId, uint16_t vendorId, bool descriptorOk)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    UsbDeviceEntry entry;
    entry.descriptorOk = descriptorOk;
    entry.vendorId = descriptorOk ? vendorId : 0;
    entry.productId = descriptorOk ? productId : 0;
    entry.busNumber = 1;
    entry.address = m_nextAddress++;
    m_devices.push_back(entry);
    return UsbLocation{entry.busNumber, entry.address};
}

// Handles open at that location stay in the list and are flagged, so later claims and transfers on
// them report LIBUSB_ERROR_NO_DEVICE.
void FakeUsbTransport::removeDevice(UsbLocation at)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                       [&](const UsbDeviceEntry &d) {
                                           return UsbLocation{d.busNumber, d.address} == at;
                                       }),
                        m_devices.end());
        for (const auto &h : m_handles)
            if (h->at == at)
                h->unplugged = true;
    }
    // Wakes an IN transfer that is already waiting, which would otherwise notice the loss only at
    // its time-out.
    m_inArrived.notify_all();
}

void FakeUsbTransport::setInitResult(int result) { std::lock_guard<std::mutex> l(m_mutex); m_initResult = result; }
void FakeUsbTransport::setDeviceListResult(int result) { std::lock_guard<std::mutex> l(m_mutex); m_listResult = result; }
void FakeUsbTransport::failOpen(uint16_t productId) { std::lock_guard<std::mutex> l(m_mutex); m_failOpen.push_back(productId); }
// The result holds for every interface of that product.
void FakeUsbTransport::setClaimResult(uint16_t productId, int result) { std::lock_guard<std::mutex> l(m_mutex); m_claimResults[productId] = result; }
// Applies to OUT interrupt transfers on all endpoints; control transfers ignore it.
void FakeUsbTransport::setOutResult(int result) { std::lock_guard<std::mutex> l(m_mutex); m_outResult = result; }
void FakeUsbTransport::setControlAnswer(const QByteArray &answer) { std::lock_guard<std::mutex> l(m_mutex); m_controlAnswer = answer; }

// The caller holds m_mutex. The handle is really the address of a FakeHandle, so it must never
// reach libusb itself; each one is allocated separately, so its address holds when the list grows.
libusb_device_handle *FakeUsbTransport::makeHandle(uint16_t productId, UsbLocation at)
{
    m_handles.push_back(std::make_unique<FakeHandle>(FakeHandle{productId, at}));
    return reinterpret_cast<libusb_device_handle *>(m_handles.back().get());
}

// Gives a handle without needing a listed device and without logging an Open call.
libusb_device_handle *FakeUsbTransport::openFor(uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return makeHandle(productId);
}

// Compares addresses without dereferencing the argument, so null or an unknown pointer simply
// gives nullptr. The caller holds m_mutex.
FakeUsbTransport::FakeHandle *FakeUsbTransport::find(libusb_device_handle *handle) const
{
    for (const auto &h : m_handles)
        if (reinterpret_cast<libusb_device_handle *>(h.get()) == handle)
            return h.get();
    return nullptr;
}

// The caller holds m_mutex already; locking it again here would deadlock.
void FakeUsbTransport::record(Call call)
{
    m_calls.push_back(std::move(call));
}

// The queue belongs to the endpoint, not to a handle: whichever transfer reads that endpoint first
// takes the report. A nonzero result becomes that transfer's return value, and its bytes are not
// delivered.
void FakeUsbTransport::queueIn(unsigned char endpoint, const QByteArray &report, int result)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_in[endpoint].push_back(InReport{report, result});
    }
    m_inArrived.notify_all();
}

void FakeUsbTransport::unplug(libusb_device_handle *handle)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (FakeHandle *h = find(handle))
            h->unplugged = true;
    }
    m_inArrived.notify_all();
}

QVector<FakeUsbTransport::Call> FakeUsbTransport::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QVector<FakeUsbTransport::Call> FakeUsbTransport::callsOf(Kind kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<Call> out;
    for (const Call &call : m_calls)
        if (call.kind == kind)
            out.push_back(call);
    return out;
}

// Includes writes that failed, since they are logged before the handle is checked. An IN endpoint
// such as 0x83 has bit 7 set and gives an empty list.
QVector<QByteArray> FakeUsbTransport::writes(unsigned char endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<QByteArray> out;
    for (const Call &call : m_calls)
        if (call.kind == Kind::Interrupt && call.endpoint == endpoint && !(endpoint & 0x80))
            out.push_back(call.data);
    return out;
}

uint16_t FakeUsbTransport::productOf(libusb_device_handle *handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const FakeHandle *h = find(handle);
    return h ? h->productId : 0;
}

UsbLocation FakeUsbTransport::locationOf(libusb_device_handle *handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const FakeHandle *h = find(handle);
    return h ? h->at : UsbLocation{};
}

// An unknown handle counts as closed, an unplugged one does not until closeDevice.
bool FakeUsbTransport::isClosed(libusb_device_handle *handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const FakeHandle *h = find(handle);
    return !h || h->closed;
}

int FakeUsbTransport::pendingIn(unsigned char endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_in.find(endpoint);
    return it == m_in.end() ? 0 : static_cast<int>(it->second.size());
}

void FakeUsbTransport::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

int FakeUsbTransport::init()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    record(makeCall(Kind::Init));
    return m_initResult;
}

void FakeUsbTransport::setDebugLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Call call = makeCall(Kind::SetDebug);
    call.number = level;
    record(call);
}

// Returns 0 on success, not the number of devices; on failure the list comes back empty.
int FakeUsbTransport::deviceList(std::vector<UsbDeviceEntry> &out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    record(makeCall(Kind::DeviceList));
    out.clear();
    if (m_listResult < 0)
        return m_listResult;
    out = m_devices;
    return 0;
}

// Takes the first device with these ids, at any location when `at` is not valid. A product named
// in failOpen is refused even when it is present.
libusb_device_handle *FakeUsbTransport::openDevice(uint16_t vendorId, uint16_t productId, UsbLocation at)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Call call = makeCall(Kind::Open);
    call.productId = productId;
    call.at = at;
    const auto device = std::find_if(m_devices.begin(), m_devices.end(), [&](const UsbDeviceEntry &d) {
        return d.descriptorOk && d.vendorId == vendorId && d.productId == productId
               && (!at.isValid() || UsbLocation{d.busNumber, d.address} == at);
    });
    const bool failing = std::find(m_failOpen.begin(), m_failOpen.end(), productId) != m_failOpen.end();
    if (device != m_devices.end() && !failing)
        call.handle = makeHandle(productId, UsbLocation{device->busNumber, device->address});
    // Logged last so that the entry carries the new handle; a refused open is logged as well.
    record(call);
    return call.handle;
}

// Claims are logged but not tracked, so claiming an interface twice gives the same result both
// times.
int FakeUsbTransport::claimInterface(libusb_device_handle *handle, int interfaceNumber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FakeHandle *h = find(handle);
    Call call = makeCall(Kind::Claim);
    call.handle = handle;
    call.number = interfaceNumber;
    call.productId = h ? h->productId : 0;
    record(call);
    if (!h || h->closed || h->unplugged)
        return LIBUSB_ERROR_NO_DEVICE;
    auto it = m_claimResults.find(h->productId);
    return it == m_claimResults.end() ? 0 : it->second;
}

// Unlike a claim, this still succeeds on an unplugged handle; only a closed or unknown one fails.
int FakeUsbTransport::releaseInterface(libusb_device_handle *handle, int interfaceNumber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FakeHandle *h = find(handle);
    Call call = makeCall(Kind::Release);
    call.handle = handle;
    call.number = interfaceNumber;
    call.productId = h ? h->productId : 0;
    record(call);
    return h && !h->closed ? 0 : LIBUSB_ERROR_NO_DEVICE;
}

void FakeUsbTransport::closeDevice(libusb_device_handle *handle)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        FakeHandle *h = find(handle);
        Call call = makeCall(Kind::Close);
        call.handle = handle;
        call.productId = h ? h->productId : 0;
        record(call);
        if (h)
            h->closed = true;
    }
    m_inArrived.notify_all();
}

// Bit 7 of the endpoint picks the direction: 0x04 is written and returns at once, 0x83 is read and
// may wait.
int FakeUsbTransport::interruptTransfer(libusb_device_handle *handle, unsigned char endpoint,
                                        unsigned char *data, int length, int *transferred,
                                        unsigned int timeoutMs)
{
    if (transferred)
        *transferred = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    FakeHandle *h = find(handle);
    Call call = makeCall(Kind::Interrupt);
    call.handle = handle;
    call.endpoint = endpoint;
    call.number = length;
    call.timeoutMs = timeoutMs;
    call.productId = h ? h->productId : 0;
    if (!(endpoint & 0x80)) {
        call.data = QByteArray(reinterpret_cast<const char *>(data), length);
        record(call);
        if (!h || h->closed || h->unplugged)
            return LIBUSB_ERROR_NO_DEVICE;
        if (m_outResult == 0 && transferred)
            *transferred = length;
        return m_outResult;
    }

    // IN: serve the queue; wait for a report no longer than the time-out.
    auto gone = [&] { return !h || h->closed || h->unplugged; };
    auto ready = [&] { return gone() || !m_in[endpoint].empty(); };
    // Zero means no time-out in libusb; here it becomes 60 seconds, so a stuck test still ends.
    const auto wait = std::chrono::milliseconds(timeoutMs == 0 ? 60000 : timeoutMs);
    // An IN transfer is logged when it ends, so one that is still waiting does not show in
    // calls().
    if (!m_inArrived.wait_for(lock, wait, ready)) {
        record(call);
        return LIBUSB_ERROR_TIMEOUT;
    }
    // Tested before the queue: once the device is gone, reports still queued are not delivered.
    if (gone()) {
        record(call);
        return LIBUSB_ERROR_NO_DEVICE;
    }
    InReport report = m_in[endpoint].front();
    m_in[endpoint].pop_front();
    // A 64-byte report read with length 8 delivers 8 bytes; the other 56 are lost, as the report
    // has left the queue.
    const int n = std::min(length, static_cast<int>(report.bytes.size()));
    if (report.result == 0) {
        std::memcpy(data, report.bytes.constData(), static_cast<size_t>(n));
        if (transferred)
            *transferred = n;
        call.data = report.bytes.left(n);
    }
    record(call);
    return report.result;
}

// An IN request (bit 7 of requestType) gets the set answer, cut to `length`: 3 bytes asked for
// with length 8 return 3. The answer is not used up, so each later request gets it again. An OUT
// request logs its data and returns the full length.
int FakeUsbTransport::controlTransfer(libusb_device_handle *handle, uint8_t requestType,
                                      uint8_t request, uint16_t value, uint16_t index,
                                      unsigned char *data, uint16_t length,
                                      unsigned int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FakeHandle *h = find(handle);
    Call call = makeCall(Kind::Control);
    call.handle = handle;
    call.requestType = requestType;
    call.request = request;
    call.value = value;
    call.index = index;
    call.number = length;
    call.timeoutMs = timeoutMs;
    call.productId = h ? h->productId : 0;
    if (!h || h->closed || h->unplugged) {
        record(call);
        return LIBUSB_ERROR_NO_DEVICE;
    }
    if (requestType & 0x80) {
        const int n = std::min<int>(length, m_controlAnswer.size());
        std::memcpy(data, m_controlAnswer.constData(), static_cast<size_t>(n));
        call.data = m_controlAnswer.left(n);
        record(call);
        return n;
    }
    call.data = QByteArray(reinterpret_cast<const char *>(data), length);
    record(call);
    return length;
}

} // namespace kv::test
