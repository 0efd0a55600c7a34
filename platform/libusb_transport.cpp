#include "platform/libusb_transport.h"

#include <QDebug>

#include <algorithm>

namespace kv {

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
    const int result = libusb_interrupt_transfer(handle, endpoint, data, length, &moved, timeoutMs);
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
    const int result = libusb_control_transfer(handle, requestType, request, value, index,
                                               data, length, timeoutMs);
    leave(handle);
    return result;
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
