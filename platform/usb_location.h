#pragma once
// Where a USB device sits on the bus: its bus number and device number. Two
// devices with the same ids differ here.
#include <cstdint>

namespace kv {

struct UsbLocation {
    uint8_t busNumber = 0;
    uint8_t address = 0;  // device number; 0 is never given to a device

    bool isValid() const { return address != 0; }
    friend bool operator==(const UsbLocation &a, const UsbLocation &b)
    {
        return a.busNumber == b.busNumber && a.address == b.address;
    }
    friend bool operator!=(const UsbLocation &a, const UsbLocation &b) { return !(a == b); }
};

} // namespace kv
