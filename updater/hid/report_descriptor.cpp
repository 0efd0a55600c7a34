/*
 * Parses a HID report descriptor in a single pass and uses the result to sort incoming reports by
 * collection. Global items persist until changed, local usages last until the next main item, and
 * each input, output or feature item adds its bits to the report id in force. When a top-level
 * collection closes, the bit sums become byte lengths. The ids gathered there later decide whether
 * a raw report belongs to that collection.
 */
#include "updater/hid/report_descriptor.h"

#include <QMap>

#include <algorithm>
#include <cstring>

namespace {

// The parser state that push and pop items save and restore as a whole.
struct Globals
{
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

struct Building
{
    HidTopLevelCollection tlc;
    QMap<uint8_t, uint32_t> bits[3]; // input, output, feature
};

// Takes the largest report, not the total, rounds it up to whole bytes and adds one for the id.
// Reports of 12 and 56 bits give 56, so 7 + 1 = 8. No report at all gives 0, not 1.
int lengthOf(const QMap<uint8_t, uint32_t> &bits)
{
    if (bits.isEmpty())
        return 0;
    uint32_t largest = 0;
    for (uint32_t b : bits)
        largest = std::max(largest, b);
    return int((largest + 7) / 8) + 1;
}

void finish(Building &b, QVector<HidTopLevelCollection> &out)
{
    b.tlc.inputReportLength = lengthOf(b.bits[0]);
    b.tlc.outputReportLength = lengthOf(b.bits[1]);
    b.tlc.featureReportLength = lengthOf(b.bits[2]);
    // The map yields the ids in ascending order, and an input report without an id is listed as 0.
    for (auto it = b.bits[0].cbegin(); it != b.bits[0].cend(); ++it)
        b.tlc.inputReportIds.append(it.key());
    out.append(b.tlc);
}

} // namespace

QVector<HidTopLevelCollection> parseReportDescriptor(const QByteArray &descriptor)
{
    QVector<HidTopLevelCollection> result;
    const auto *d = reinterpret_cast<const uint8_t *>(descriptor.constData());
    const int n = descriptor.size();
    Globals g;
    QVector<Globals> stack;
    QVector<uint32_t> usages; // local usages since the last main item
    int depth = 0;
    bool inTopLevel = false;
    Building current;

    int i = 0;
    while (i < n) {
        const uint8_t prefix = d[i];
        if (prefix == 0xFE) { // long item: skip it
            if (i + 2 >= n)
                break;
            // The byte after the prefix holds the data length; 3 covers the prefix, that length
            // and the tag.
            i += 3 + d[i + 1];
            continue;
        }
        const int sizeCode = prefix & 0x03;
        // Size code 3 stands for four data bytes, the other codes for themselves. The bytes 0x95
        // 0x40 have size 1, type 1 and tag 9, which sets the report count to 64.
        const int size = sizeCode == 3 ? 4 : sizeCode;
        if (i + 1 + size > n)
            break;
        uint32_t value = 0;
        for (int k = 0; k < size; ++k)
            value |= uint32_t(d[i + 1 + k]) << (8 * k);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        i += 1 + size;

        if (type == 1) { // global
            switch (tag) {
            case 0x0: g.usagePage = value; break;
            case 0x7: g.reportSize = value; break;
            case 0x8: g.reportId = uint8_t(value); break;
            case 0x9: g.reportCount = value; break;
            case 0xA: stack.append(g); break;
            case 0xB:
                if (!stack.isEmpty())
                    g = stack.takeLast();
                break;
            default: break;
            }
        } else if (type == 2) { // local
            if (tag == 0x0)
                usages.append(size == 4 ? value : ((g.usagePage << 16) | value));
        } else if (type == 0) { // main
            if (tag == 0xA) { // collection
                // Only an application collection (value 1) outside any other starts an entry.
                // Nested ones just change the depth, and their items count towards the enclosing
                // entry.
                if (depth == 0 && value == 0x01) {
                    current = Building();
                    const uint32_t u = usages.isEmpty() ? 0 : usages.first();
                    current.tlc.usagePage = uint16_t(u >> 16);
                    current.tlc.usage = uint16_t(u & 0xFFFF);
                    inTopLevel = true;
                }
                ++depth;
            } else if (tag == 0xC) { // end collection
                if (depth > 0)
                    --depth;
                if (depth == 0 && inTopLevel) {
                    finish(current, result);
                    inTopLevel = false;
                }
            } else if (inTopLevel && (tag == 0x8 || tag == 0x9 || tag == 0xB)) {
                const int kind = tag == 0x8 ? 0 : tag == 0x9 ? 1 : 2;
                if (g.reportId != 0)
                    current.tlc.usesReportIds = true;
                const uint64_t bits = uint64_t(g.reportSize) * g.reportCount;
                uint32_t &sum = current.bits[kind][g.reportId];
                // The product is formed in 64 bits and the sum is capped, so extreme sizes cannot
                // wrap round and the byte length still fits an int.
                sum = uint32_t(std::min<uint64_t>(uint64_t(sum) + bits, 0xFFFFFFu));
                if (kind == 1 && !current.tlc.outputReportIds.contains(g.reportId))
                    current.tlc.outputReportIds.append(g.reportId);
            }
            usages.clear();
        }
    }
    return result;
}

int restoreCollectionReport(const HidTopLevelCollection &collection, const uint8_t *raw, int got, uint8_t *out,
                            int capacity)
{
    // Zero and negative counts from a read end here, before raw[0] is looked at.
    if (got <= 0 || capacity < 1)
        return 0;
    if (collection.usesReportIds) {
        if (!collection.inputReportIds.contains(raw[0]))
            return 0;
        const int n = std::min(got, capacity);
        std::memcpy(out, raw, size_t(n));
        return n;
    }
    // hidapi hands over the data alone when there are no report ids.
    out[0] = 0;
    // One byte of the capacity is taken by the id, so 8 data bytes come back as 9.
    const int n = std::min(got, capacity - 1);
    std::memcpy(out + 1, raw, size_t(n));
    return n + 1;
}
