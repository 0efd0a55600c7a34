#pragma once
// The hidapi (hidraw) implementation of the HID seam. hid_init runs once for
// the life of the program; handles are small numbers mapped to hid_device.
#include "platform/hid_transport.h"

#include <map>
#include <mutex>

struct hid_device_;

namespace kv {

class HidapiTransport final : public HidTransport {
public:
    static HidapiTransport &instance();

    std::vector<HidDeviceInfo> enumerate(uint16_t vendorId, uint16_t productId) override;
    Handle open(uint16_t vendorId, uint16_t productId) override;
    Handle openPath(const QByteArray &path) override;
    int write(Handle handle, const unsigned char *data, std::size_t length) override;
    int read(Handle handle, unsigned char *data, std::size_t length, int timeoutMs) override;
    void close(Handle handle) override;
    QString lastError(Handle handle) override;

private:
    HidapiTransport();
    ~HidapiTransport() override;
    HidapiTransport(const HidapiTransport &) = delete;
    HidapiTransport &operator=(const HidapiTransport &) = delete;

    bool ready();
    Handle adopt(hid_device_ *device);
    hid_device_ *find(Handle handle);

    std::mutex m_mutex;
    bool m_initialised = false;
    bool m_initFailed = false;
    Handle m_next = 1;
    std::map<Handle, hid_device_ *> m_devices;
};

} // namespace kv
