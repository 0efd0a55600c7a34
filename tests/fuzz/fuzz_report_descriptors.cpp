// Both HID report-descriptor parsers, the device libraries' and the updater's,
// on the same bytes; the updater's collections then sort a report made of the
// same bytes.
#include "devicelib/hid/reportdescriptor.h"
#include "updater/hid/report_descriptor.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<kvhid::HidCollectionCaps> caps = kvhid::parseReportDescriptor(data, size);
    for (const kvhid::HidCollectionCaps &c : caps)
        (void)c.inputReportByteLength;

    const QByteArray descriptor(reinterpret_cast<const char *>(data), int(size));
    const QVector<HidTopLevelCollection> collections = parseReportDescriptor(descriptor);
    uint8_t out[1100];
    for (const HidTopLevelCollection &c : collections) {
        const int got = restoreCollectionReport(c, data, int(size), out, int(sizeof out));
        if (got < 0 || got > int(sizeof out))
            __builtin_trap();
    }
    return 0;
}
