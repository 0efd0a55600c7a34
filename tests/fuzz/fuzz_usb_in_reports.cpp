// The IN reports of the keyboards and the desk as their read objects decode
// them. Byte 0 picks the reader; the rest is the report as received.
#include "transport/usb_drive_read.h"
#include "transport/usb_drive_read_CalderDesk.h"
#include "transport/usb_drive_read_wirrapro.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<std::unique_ptr<UsbReaderBase>> readers = [] {
        std::vector<std::unique_ptr<UsbReaderBase>> r;
        r.push_back(std::make_unique<usb_drive_read>());
        r.push_back(std::make_unique<usb_drive_read_Calderdrive>());
        r.push_back(std::make_unique<usb_drive_read_CalderKB>());
        r.push_back(std::make_unique<usb_drive_read_trsgt>());
        r.push_back(std::make_unique<usb_drive_read_CalderDesk>());
        r.push_back(std::make_unique<usb_drive_read_wirrapro>());
        return r;
    }();
    if (size < 1)
        return 0;
    UsbReaderBase *reader = readers[data[0] % readers.size()].get();
    reader->decode_report(QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)));
    return 0;
}
