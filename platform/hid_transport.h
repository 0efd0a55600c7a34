#pragma once
// The one seam through which the program talks to HID devices (hidapi on
// Linux): enumerate, open by ids or path, output reports, input reports with a
// time-out, close. The program uses the hidapi implementation
// (platform/hidapi_transport.h); tests install a recording fake.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// One HID interface as an enumeration sees it.
struct HidDeviceInfo {
    QByteArray path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    QString serialNumber;
    QString product;
};

class HidTransport {
public:
    // An open device; kNoHandle when nothing is open. A handle is used by one
    // thread at a time; different handles may be used from different threads.
    using Handle = int;
    static constexpr Handle kNoHandle = 0;
    // Output reports of the maker's HID devices: report id 0x00 and 64 data bytes.
    static constexpr std::size_t kReportSize = 65;

    virtual ~HidTransport() = default;

    // Every interface with these ids; 0 matches any vendor or product.
    virtual std::vector<HidDeviceInfo> enumerate(uint16_t vendorId, uint16_t productId) = 0;
    // Opens the first interface with these ids (no serial number); kNoHandle when none opens.
    virtual Handle open(uint16_t vendorId, uint16_t productId) = 0;
    virtual Handle openPath(const QByteArray &path) = 0;
    // Writes one output report, byte 0 the report id. The bytes written, or -1.
    virtual int write(Handle handle, const unsigned char *data, std::size_t length) = 0;
    // Reads one input report (no report id in front): the bytes read, 0 when
    // nothing came within timeoutMs, -1 on error (the device is gone).
    virtual int read(Handle handle, unsigned char *data, std::size_t length, int timeoutMs) = 0;
    // Closes the handle; unknown handles are ignored.
    virtual void close(Handle handle) = 0;
    // The last error text of the handle (or of the last open when kNoHandle).
    virtual QString lastError(Handle handle) = 0;
};

// The process-wide transport: the hidapi one unless a test installed another.
HidTransport &hidTransport();
// Installs a transport for the whole process (tests); nullptr restores hidapi.
void setHidTransport(HidTransport *transport);

} // namespace kv
