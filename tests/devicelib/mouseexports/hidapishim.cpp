// The hidapi functions over the fake HID backend, exported by the test program
// so that libraries loaded into it reach the simulated devices.
#include "hidapishim.h"

#include <hidapi/hidapi.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

// Completes the struct that hidapi's header leaves opaque. The handle owns the fake device, so
// deleting the handle also ends the device.
struct hid_device_ {
    std::unique_ptr<kvhid::HidDevice> device;
};

namespace kvtest {

// The backend is built on the first call and shared from then on, so a device added by a test is
// the same one that a loaded library finds through hid_enumerate.
kvhid::FakeHidBackend &shimBackend()
{
    static kvhid::FakeHidBackend backend;
    return backend;
}

} // namespace kvtest

namespace {

// Empty text becomes a null pointer instead of an empty string. The result comes from calloc and
// must be released with free, as hid_free_enumeration does.
wchar_t *copy(const std::wstring &text)
{
    if (text.empty())
        return nullptr;
    // The extra element stays zero and terminates the string, since wmemcpy below copies just the
    // characters.
    auto *out = static_cast<wchar_t *>(std::calloc(text.size() + 1, sizeof(wchar_t)));
    std::wmemcpy(out, text.c_str(), text.size());
    return out;
}

// max counts wide characters including the terminator, so "Gaming" read with max 4 gives "Gam".
// Null arguments, a zero max and a failed read give -1 and leave the buffer untouched.
int getString(hid_device *dev, kvhid::HidString kind, wchar_t *out, size_t max)
{
    std::wstring text;
    if (!dev || !out || max == 0 || !dev->device->getString(kind, text))
        return -1;
    // wcsncpy writes no terminator when the text fills the count, so the last element is set
    // separately.
    std::wcsncpy(out, text.c_str(), max - 1);
    out[max - 1] = 0;
    return 0;
}

} // namespace

extern "C" {

int hid_init(void) { return 0; }
int hid_exit(void) { return 0; }

// A zero vendor or product matches any device. Without a match the result is null, which
// hid_free_enumeration accepts.
hid_device_info *hid_enumerate(unsigned short vendor, unsigned short product)
{
    hid_device_info *first = nullptr;
    // Points at the link to fill next: first the list head, then the last entry's next field. The
    // first entry needs no special case and the order of the nodes is kept.
    hid_device_info **next = &first;
    for (const kvhid::HidInterfaceInfo &node : kvtest::shimBackend().enumerate()) {
        if ((vendor && node.vendorId != vendor) || (product && node.productId != product))
            continue;
        // Like hidapi on hidraw: one entry per top-level collection, all with the node's path.
        for (const kvhid::HidCollectionCaps &collection : node.collections) {
            // calloc leaves next null, so the list is terminated after each entry.
            auto *entry = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
            entry->path = strdup(node.osPath.c_str());
            entry->vendor_id = node.vendorId;
            entry->product_id = node.productId;
            entry->release_number = node.release;
            entry->serial_number = copy(node.serial);
            entry->manufacturer_string = copy(node.manufacturer);
            entry->product_string = copy(node.product);
            entry->usage_page = collection.usagePage;
            entry->usage = collection.usage;
            entry->interface_number = node.interfaceNumber;
            entry->bus_type = HID_API_BUS_USB;
            *next = entry;
            next = &entry->next;
        }
    }
    return first;
}

void hid_free_enumeration(hid_device_info *devices)
{
    while (devices) {
        // The link has to be read before its entry is freed.
        hid_device_info *next = devices->next;
        std::free(devices->path);
        std::free(devices->serial_number);
        std::free(devices->manufacturer_string);
        std::free(devices->product_string);
        std::free(devices);
        devices = next;
    }
}

hid_device *hid_open_path(const char *path)
{
    // A null path is turned into an empty one, because building a std::string from null is
    // undefined.
    std::unique_ptr<kvhid::HidDevice> device = kvtest::shimBackend().open(path ? path : "");
    if (!device)
        return nullptr;
    return new hid_device_{std::move(device)};
}

void hid_close(hid_device *dev)
{
    // Also fine for a null handle, since deleting null does nothing.
    delete dev;
}

int hid_send_feature_report(hid_device *dev, const unsigned char *data, size_t length)
{
    // A null handle gives -1. Otherwise the fake device's result passes through unchanged, so a
    // simulated refusal reaches the library as hidapi's own error would.
    return dev ? dev->device->sendFeatureReport(data, length) : -1;
}

int hid_get_feature_report(hid_device *dev, unsigned char *data, size_t length)
{
    return dev ? dev->device->getFeatureReport(data, length) : -1;
}

int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    // The timeout goes on to the fake device in milliseconds, as the caller gave it.
    return dev ? dev->device->readInput(data, length, milliseconds) : -1;
}

int hid_get_product_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    return getString(dev, kvhid::HidString::Product, string, maxlen);
}

int hid_get_manufacturer_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    return getString(dev, kvhid::HidString::Manufacturer, string, maxlen);
}

int hid_get_serial_number_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    return getString(dev, kvhid::HidString::Serial, string, maxlen);
}

} // extern "C"
