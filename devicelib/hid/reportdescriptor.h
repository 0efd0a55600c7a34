// A small HID report-descriptor parser: the top-level collections of a
// descriptor with their usage, input button capabilities and report lengths.
#pragma once

#include "devicelib/hid/hidbackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvhid {

// Returns the top-level collections in descriptor order. A malformed descriptor
// (truncated item, unbalanced collections) gives an empty list.
std::vector<HidCollectionCaps> parseReportDescriptor(const uint8_t *data, size_t length);

} // namespace kvhid
