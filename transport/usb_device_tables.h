#pragma once
// What the USB manager knows about each product of vendor 0x264A: which device
// type a product id is, which product a single-type open looks for, and which
// interface the system talks over.
#include "core/device_catalogue.h"

#include <cstdint>

namespace usb_tables {

constexpr uint16_t kVendorId = 0x264A;
// A keyboard whose firmware is broken; it has no device type.
constexpr uint16_t kBrokenFirmwarePid = 0x3012;
constexpr uint16_t kReceiverPid = 0x1026;       // wireless mouse through its receiver
constexpr uint16_t kCablePid = 0x1027;          // wireless mouse on its cable
constexpr uint16_t kCharacterMousePid = 0x1024;
constexpr uint16_t kCharacterKeyboardPid = 0x3029;
constexpr int kTypeCount = kv_catalogue::kTypeCount;  // device types 0..20
constexpr int kNoInterface = -1;                // library-driven: never claimed

struct PidType {
    uint16_t productId;
    int type;
};

// Full scan: product id -> device type; any other product id is passed over.
constexpr PidType kScanTable[] = {
    {0x3017, 1},  {0x07D1, 2},  {0x8002, 3},  {0x9005, 4},  {0x3023, 5},
    {0x3027, 5},  {0x1018, 6},  {0x1020, 6},  {0x9007, 7},  {0x5007, 8},
    {0x9009, 9},  {0x1024, 10}, {0x3029, 11}, {0x3033, 12}, {0x1028, 13},
    {0x1029, 13}, {0x1026, 14}, {0x1027, 14}, {0x8022, 16}, {0x8020, 17},
    {0x9011, 18}, {0x8025, 19}, {0x5008, 20},
};

// Single-type open: device type -> the one product id it opens.
constexpr PidType kOpenTable[] = {
    {0x3017, 1},  {0x07D1, 2},  {0x8002, 3},  {0x9005, 4},  {0x3023, 5},
    {0x1020, 6},  {0x9007, 7},  {0x5007, 8},  {0x9009, 9},  {0x1024, 10},
    {0x3029, 11}, {0x3033, 12}, {0x1028, 13}, {0x1026, 14}, {0x1027, 15},
    {0x8022, 16}, {0x8020, 17}, {0x9011, 18}, {0x8025, 19}, {0x5008, 20},
};

struct TypeInterface {
    int type;
    int interfaceNumber;
};

// The interface claimed after an open; types not listed use interface 0.
constexpr TypeInterface kInterfaceTable[] = {
    {1, 1},  {3, 1},  {4, 1},  {5, 1},  {11, 1}, {12, 1}, {16, 1}, {17, 1}, {18, 1},
    {8, 3},
    {6, kNoInterface},  {10, kNoInterface}, {13, kNoInterface},
    {14, kNoInterface}, {20, kNoInterface},
};

// Device type of a product id in the full scan, -1 when the scan passes it over.
constexpr int scanTypeOf(uint16_t productId)
{
    for (const PidType &row : kScanTable)
        if (row.productId == productId)
            return row.type;
    return -1;
}

// Product id a single-type open looks for. A type without a row looks for the
// type number itself, which no device has, so that open fails.
constexpr uint16_t openPidOf(int type)
{
    for (const PidType &row : kOpenTable)
        if (row.type == type)
            return row.productId;
    return static_cast<uint16_t>(type);
}

constexpr int interfaceOf(int type)
{
    for (const TypeInterface &row : kInterfaceTable)
        if (row.type == type)
            return row.interfaceNumber;
    return 0;
}

constexpr bool isLibraryDriven(int type)
{
    return interfaceOf(type) == kNoInterface;
}

} // namespace usb_tables
