#pragma once
// Facts about the maker's sync-capable devices: which product ids a USB scan
// looks for, and the name and picture of each kind's row on the SYNC page.
#include <QString>

#include <cstdint>

namespace sync_devices {

constexpr uint16_t kVendorId = 0x264A;
// A product id the scan does not know.
constexpr int kNoKind = -1;

// The sync id of a product of the maker, or kNoKind.
int sync_id_of_product(uint16_t productId);

struct RowFacts {
    QString pictureName;
    QString name;
};
// Empty texts for an id without a row.
RowFacts row_facts(int syncId);

// The ids in the order of their rows.
constexpr int kRowOrder[] = {1, 3, 4, 5, 0, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21};

} // namespace sync_devices
