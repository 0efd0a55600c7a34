#pragma once
// What the USB manager knows about each product of vendor 0x264A: which device
// type a product id is, which product a single-type open looks for, and which
// interface the system talks over.
#include "core/device_models.h"

#include <array>
#include <cstddef>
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
constexpr int kNoInterface = kv_catalogue::kNoInterface;  // library-driven: never claimed

struct PidType {
    uint16_t productId;
    int type;
};

namespace detail {
constexpr std::size_t scan_pid_count()
{
    std::size_t n = 0;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        for (uint16_t pid : row.scanPids)
            n += pid != kv_catalogue::kNoPid;
    return n;
}
constexpr std::array<PidType, scan_pid_count()> scan_table()
{
    std::array<PidType, scan_pid_count()> table{};
    std::size_t n = 0;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        for (uint16_t pid : row.scanPids)
            if (pid != kv_catalogue::kNoPid)
                table[n++] = {pid, row.type};
    return table;
}
} // namespace detail

// Full scan: product id -> device type, from the model rows; any other product
// id is passed over.
inline constexpr std::array<PidType, detail::scan_pid_count()> kScanTable = detail::scan_table();

// Device type of a product id in the full scan, -1 when the scan passes it over.
constexpr int scanTypeOf(uint16_t productId)
{
    for (const PidType &row : kScanTable)
        if (row.productId == productId)
            return row.type;
    return -1;
}

// Product id a single-type open looks for. A type without one looks for the
// type number itself, which no device has, so that open fails.
constexpr uint16_t openPidOf(int type)
{
    const kv_catalogue::ModelRow *row = kv_catalogue::model_row(type);
    return row && row->openPid != kv_catalogue::kNoPid ? row->openPid : static_cast<uint16_t>(type);
}

// The interface claimed after an open (0 for anything outside 0..20).
constexpr int interfaceOf(int type)
{
    const kv_catalogue::ModelRow *row = kv_catalogue::model_row(type);
    return row ? row->interfaceNumber : 0;
}

constexpr bool isLibraryDriven(int type)
{
    return interfaceOf(type) == kNoInterface;
}

} // namespace usb_tables
