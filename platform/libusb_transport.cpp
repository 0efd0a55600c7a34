#include "platform/libusb_transport.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>

namespace kv {

namespace {

// One transfer's completion, told to the one thread that waits for it. The
// callback notifies while it holds the lock, so the waiter cannot return and
// take the wait off its stack while the callback still uses it.
struct TransferWait {
    std::mutex mutex;
    std::condition_variable done;
    int completed = 0;
};

void LIBUSB_CALL transferFinished(libusb_transfer *transfer)
{
    auto *wait = static_cast<TransferWait *>(transfer->user_data);
    std::lock_guard<std::mutex> lock(wait->mutex);
    wait->completed = 1;
    wait->done.notify_all();
}

// The synchronous calls' mapping of a finished transfer's status.
int resultOf(const libusb_transfer *transfer)
{
    switch (transfer->status) {
    case LIBUSB_TRANSFER_COMPLETED:
        return LIBUSB_SUCCESS;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return LIBUSB_ERROR_TIMEOUT;
    case LIBUSB_TRANSFER_STALL:
        return LIBUSB_ERROR_PIPE;
    case LIBUSB_TRANSFER_OVERFLOW:
        return LIBUSB_ERROR_OVERFLOW;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return LIBUSB_ERROR_NO_DEVICE;
    default:
        return LIBUSB_ERROR_IO;
    }
}

constexpr auto kWaitSlice = std::chrono::milliseconds(50);

} // namespace

LibusbTransport &LibusbTransport::instance()
{
    static LibusbTransport transport;
    return transport;
}

LibusbTransport::~LibusbTransport()
{
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_eventUsers = 1;
    }
    releaseEventThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &entry : m_handles) {
        for (int number : entry.second.claimed)
            libusb_release_interface(entry.first, number);
        libusb_close(entry.first);
    }
    m_handles.clear();
    if (m_context)
        libusb_exit(m_context);
    m_context = nullptr;
}

int LibusbTransport::init()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_context)
        return LIBUSB_SUCCESS;
    libusb_context *context = nullptr;
    const int result = libusb_init(&context);
    if (result < 0)
        return result;
    m_context = context;
    return LIBUSB_SUCCESS;
}

libusb_context *LibusbTransport::context()
{
    init();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_context;
}

void LibusbTransport::setDebugLevel(int level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_context)
        libusb_set_option(m_context, LIBUSB_OPTION_LOG_LEVEL, level);
}

int LibusbTransport::deviceList(std::vector<UsbDeviceEntry> &out)
{
    out.clear();
    libusb_context *context = this->context();
    if (!context)
        return LIBUSB_ERROR_NOT_SUPPORTED;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0)
        return static_cast<int>(count);
    out.reserve(static_cast<size_t>(count));
    for (ssize_t i = 0; i < count; ++i) {
        UsbDeviceEntry entry;
        libusb_device_descriptor descriptor{};
        entry.descriptorOk = libusb_get_device_descriptor(list[i], &descriptor) == LIBUSB_SUCCESS;
        if (entry.descriptorOk) {
            entry.vendorId = descriptor.idVendor;
            entry.productId = descriptor.idProduct;
        }
        entry.busNumber = libusb_get_bus_number(list[i]);
        entry.address = libusb_get_device_address(list[i]);
        out.push_back(entry);
    }
    libusb_free_device_list(list, 1);
    return LIBUSB_SUCCESS;
}

libusb_device_handle *LibusbTransport::openDevice(uint16_t vendorId, uint16_t productId, UsbLocation at)
{
    libusb_context *context = this->context();
    if (!context)
        return nullptr;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0)
        return nullptr;
    libusb_device_handle *handle = nullptr;
    for (ssize_t i = 0; i < count && !handle; ++i) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS
            || descriptor.idVendor != vendorId || descriptor.idProduct != productId)
            continue;
        const UsbLocation here{libusb_get_bus_number(list[i]), libusb_get_device_address(list[i])};
        if (at.isValid() && here != at)
            continue;
        // The first device with these ids decides, as when no place is given.
        const int result = libusb_open(list[i], &handle);
        if (result != LIBUSB_SUCCESS) {
            handle = nullptr;
            break;
        }
    }
    libusb_free_device_list(list, 1);
    if (!handle)
        return nullptr;
    // HID interfaces are bound to the kernel's driver; claiming detaches it and
    // releasing gives it back.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handles[handle] = HandleState{};
    return handle;
}

int LibusbTransport::claimInterface(libusb_device_handle *handle, int interfaceNumber)
{
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    const int result = libusb_claim_interface(handle, interfaceNumber);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (result == LIBUSB_SUCCESS && it != m_handles.end())
            it->second.claimed.push_back(interfaceNumber);
    }
    leave(handle);
    return result;
}

int LibusbTransport::releaseInterface(libusb_device_handle *handle, int interfaceNumber)
{
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    const int result = libusb_release_interface(handle, interfaceNumber);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_handles.find(handle);
        if (it != m_handles.end()) {
            auto &claimed = it->second.claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), interfaceNumber), claimed.end());
        }
    }
    leave(handle);
    return result;
}

void LibusbTransport::closeDevice(libusb_device_handle *handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.closing)
        return;
    it->second.closing = true;
    if (it->second.busy == 0)
        finishClose(handle, it->second);
}

int LibusbTransport::interruptTransfer(libusb_device_handle *handle, unsigned char endpoint,
                                       unsigned char *data, int length, int *transferred,
                                       unsigned int timeoutMs)
{
    int moved = 0;
    if (transferred)
        *transferred = 0;
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    int result = LIBUSB_ERROR_NO_MEM;
    if (libusb_transfer *transfer = libusb_alloc_transfer(0)) {
        libusb_fill_interrupt_transfer(transfer, handle, endpoint, data, length, nullptr, nullptr, timeoutMs);
        result = runTransfer(transfer);
        moved = transfer->actual_length;
        libusb_free_transfer(transfer);
    }
    leave(handle);
    if (transferred)
        *transferred = moved;
    return result;
}

int LibusbTransport::controlTransfer(libusb_device_handle *handle, uint8_t requestType,
                                     uint8_t request, uint16_t value, uint16_t index,
                                     unsigned char *data, uint16_t length,
                                     unsigned int timeoutMs)
{
    if (!enter(handle))
        return LIBUSB_ERROR_NO_DEVICE;
    int result = LIBUSB_ERROR_NO_MEM;
    std::vector<unsigned char> buffer(LIBUSB_CONTROL_SETUP_SIZE + length);
    libusb_transfer *transfer = libusb_alloc_transfer(0);
    if (transfer) {
        libusb_fill_control_setup(buffer.data(), requestType, request, value, index, length);
        const bool out = (requestType & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT;
        if (out && length > 0 && data)
            std::memcpy(buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, data, length);
        libusb_fill_control_transfer(transfer, handle, buffer.data(), nullptr, nullptr, timeoutMs);
        result = runTransfer(transfer);
        if (result == LIBUSB_SUCCESS) {
            const int moved = std::min<int>(transfer->actual_length, length);
            if (!out && moved > 0 && data)
                std::memcpy(data, buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, size_t(moved));
            result = moved;
        }
        libusb_free_transfer(transfer);
    }
    leave(handle);
    return result;
}

int LibusbTransport::runTransfer(libusb_transfer *transfer)
{
    // libusb's synchronous calls wait on one condition shared by every thread
    // in a transfer: each completion anywhere wakes all of them, and the
    // waiters take turns at the event lock with the event thread. Here the
    // caller waits for its own transfer only; the event thread completes it,
    // or the caller itself handles events while no event thread runs.
    TransferWait wait;
    transfer->callback = transferFinished;
    transfer->user_data = &wait;
    const int submitted = libusb_submit_transfer(transfer);
    if (submitted != LIBUSB_SUCCESS)
        return submitted;
    std::unique_lock<std::mutex> lock(wait.mutex);
    while (!wait.completed) {
        if (m_eventsRunning) {
            wait.done.wait_for(lock, kWaitSlice);
            continue;
        }
        lock.unlock();
        timeval slice{0, 50000};
        libusb_handle_events_timeout_completed(m_context, &slice, &wait.completed);
        lock.lock();
    }
    return resultOf(transfer);
}

bool LibusbTransport::enter(libusb_device_handle *handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.closing)
        return false;
    ++it->second.busy;
    return true;
}

void LibusbTransport::leave(libusb_device_handle *handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return;
    if (--it->second.busy == 0 && it->second.closing)
        finishClose(handle, it->second);
}

void LibusbTransport::finishClose(libusb_device_handle *handle, HandleState &state)
{
    for (int number : state.claimed)
        libusb_release_interface(handle, number);
    libusb_close(handle);
    m_handles.erase(handle);
}

void LibusbTransport::acquireEventThread()
{
    libusb_context *context = this->context();
    std::lock_guard<std::mutex> lock(m_eventMutex);
    if (!context || m_eventUsers++ > 0)
        return;
    m_eventsRunning = true;
    m_eventThread = std::thread([this] { eventLoop(); });
}

void LibusbTransport::releaseEventThread()
{
    std::lock_guard<std::mutex> lock(m_eventMutex);
    if (m_eventUsers == 0 || --m_eventUsers > 0)
        return;
    m_eventsRunning = false;
    if (m_eventThread.joinable()) {
        libusb_interrupt_event_handler(m_context);
        m_eventThread.join();
    }
}

void LibusbTransport::eventLoop()
{
    // Stopping interrupts the wait, so the thread may sleep long when idle.
    while (m_eventsRunning) {
        timeval timeout{2, 0};
        libusb_handle_events_timeout_completed(m_context, &timeout, nullptr);
    }
}

} // namespace kv
