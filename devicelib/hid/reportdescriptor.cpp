/*
 * Walks the bytes of a HID report descriptor once and sums up each top-level collection as one
 * HidCollectionCaps. Global items change a running state that lasts until overwritten, local items
 * gather usages for the next main item, and main items open or close collections or add report
 * bits. Bits are totalled per report type and report id while scanning, and byteLength turns the
 * totals into lengths only after the nesting has proved balanced.
 */
#include "devicelib/hid/reportdescriptor.h"

#include <map>

namespace kvhid {
namespace {

struct GlobalState {
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

struct Collection {
    HidCollectionCaps caps;
    // bits per report id, one map per report type (input, output, feature)
    std::map<uint32_t, uint32_t> bits[3];
};

// Gives the length of the longest report of one type, with each id's bits rounded up to whole
// bytes. The id byte is added even when no report id was declared: 8 fields of 8 bits are 64 bits,
// 8 bytes, so 9. A type with no bits gives 0, which tells "no such report" from a short one.
uint16_t byteLength(const Collection &c, int type)
{
    uint32_t longest = 0;
    for (const auto &entry : c.bits[type])
        longest = std::max(longest, (entry.second + 7) / 8);
    if (longest == 0)
        return 0;
    return static_cast<uint16_t>(longest + 1);   // the report-id byte
}

} // namespace

std::vector<HidCollectionCaps> parseReportDescriptor(const uint8_t *data, size_t length)
{
    std::vector<Collection> collections;
    std::vector<GlobalState> stack;
    GlobalState global;
    std::vector<uint32_t> usages;
    uint32_t usageMinimum = 0;
    bool haveUsageMinimum = false;
    // Nesting level: 0 is outside any collection, so only a Collection item met at 0 starts a new
    // entry.
    int depth = 0;

    size_t pos = 0;
    while (pos < length) {
        const uint8_t prefix = data[pos];
        if (prefix == 0xFE) {   // long item: size byte, tag byte, data
            if (pos + 2 >= length)
                return {};
            pos += 3 + data[pos + 1];
            if (pos > length)
                return {};
            continue;
        }
        // The low two bits of the prefix are a size code, not a byte count: code 3 means four data
        // bytes.
        static constexpr size_t kSizes[4] = {0, 1, 2, 4};
        const size_t size = kSizes[prefix & 0x03];
        if (pos + 1 + size > length)
            return {};
        uint32_t value = 0;
        // Item data is little-endian, so the bytes 01 FF give 0xFF01.
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint32_t>(data[pos + 1 + i]) << (8 * i);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        pos += 1 + size;

        if (type == 1) {   // global
            switch (tag) {
            case 0x0: global.usagePage = value; break;
            case 0x7: global.reportSize = value; break;
            case 0x8: global.reportId = value; break;
            case 0x9: global.reportCount = value; break;
            // Push saves the whole global state and Pop brings it back; a Pop with nothing saved
            // makes the descriptor malformed.
            case 0xA: stack.push_back(global); break;
            case 0xB:
                if (stack.empty())
                    return {};
                global = stack.back();
                stack.pop_back();
                break;
            default: break;
            }
            continue;
        }
        if (type == 2) {   // local
            // A 4-byte usage carries its own page in the high half.
            const uint32_t full = size == 4 ? value : (global.usagePage << 16) | value;
            if (tag == 0x0)
                usages.push_back(full);
            else if (tag == 0x1) {
                // A usage range counts by its lower end only, and only when no single usage was
                // listed, since just the first usage is needed to name a collection.
                usageMinimum = full;
                haveUsageMinimum = true;
            } else if (tag == 0x2 && haveUsageMinimum && usages.empty())
                usages.push_back(usageMinimum);
            continue;
        }
        if (type != 0)
            continue;   // reserved item type

        // main item
        switch (tag) {
        case 0xA:   // Collection
            if (depth == 0) {
                Collection c;
                // The first usage names the collection, with the page in the high half: page 1 and
                // usage 2 give 0x00010002, split again below. With no usage at all, the page stays
                // and the usage is 0.
                const uint32_t usage = usages.empty()
                        ? (haveUsageMinimum ? usageMinimum : global.usagePage << 16)
                        : usages.front();
                c.caps.usagePage = static_cast<uint16_t>(usage >> 16);
                c.caps.usage = static_cast<uint16_t>(usage & 0xFFFF);
                c.caps.known = true;
                collections.push_back(c);
            }
            ++depth;
            break;
        case 0xC:   // End Collection
            if (depth == 0)
                return {};
            --depth;
            break;
        case 0x8:     // Input
        case 0x9:     // Output
        case 0xB: {   // Feature
            if (depth == 0 || collections.empty())
                break;   // outside any collection: not part of a top-level collection
            // With depth above 0, the last entry is the top-level collection still open, so fields
            // in nested collections count towards it.
            Collection &c = collections.back();
            const int reportType = tag == 0x8 ? 0 : (tag == 0x9 ? 1 : 2);
            // Added up, because one report is usually described by several main items sharing an
            // id.
            c.bits[reportType][global.reportId] += global.reportSize * global.reportCount;
            const bool constant = value & 0x01;
            const bool array = !(value & 0x02);
            // Counts items, not buttons: five 1-bit variable fields in one Input item add 1.
            // Constant padding is left out, and so are wider variable fields such as 8-bit axes.
            if (reportType == 0 && !constant && (global.reportSize == 1 || array))
                ++c.caps.inputButtonCaps;
            break;
        }
        default:
            break;
        }
        // Local items apply to one main item only. Global and local items skip this through
        // continue, so usages survive until that main item is reached.
        usages.clear();
        haveUsageMinimum = false;
    }
    if (depth != 0)
        return {};

    std::vector<HidCollectionCaps> result;
    result.reserve(collections.size());
    for (Collection &c : collections) {
        c.caps.inputReportByteLength = byteLength(c, 0);
        c.caps.outputReportByteLength = byteLength(c, 1);
        c.caps.featureReportByteLength = byteLength(c, 2);
        result.push_back(c.caps);
    }
    return result;
}

} // namespace kvhid
