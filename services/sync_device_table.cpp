/*
 * Resolves a USB product id to the sync id of its device kind, and a sync id to the picture and
 * name of its row. A product is looked up first in the ranges below and then in the catalogue's
 * model rows, so a range wins where both match. Both lookups scan constant tables from the top and
 * keep no state.
 */
#include "services/sync_device_table.h"

#include "core/device_models.h"

namespace sync_devices {

namespace {

// Both ends are inclusive: 0x1FA5 to 0x1FB4 covers 16 ids, and a single product has first equal to
// last.
struct ProductRange {
    uint16_t first;
    uint16_t last;
    int syncId;
};

// The products of the maker that are no device type of the program; the
// three fan controller families share one row. The device types' products
// are their model rows' (their first scan product id).
constexpr ProductRange kOtherProducts[] = {
    {0x1FA5, 0x1FB4, 0}, {0x2135, 0x2144, 0}, {0x2199, 0x21A8, 0},
    {0x2329, 0x2329, 1}, {0x5003, 0x5003, 3}, {0x1017, 0x1017, 4},
    {0x1016, 0x1016, 5},
};

struct RowEntry {
    int syncId;
    const char *pictureName;
    const char *name;
};

// Found by syncId, not by position, so gaps in the ids do no harm; of two rows with one id the
// first would win.
constexpr RowEntry kRows[] = {
    {0, "Halvion_Sync", "HALVION"},
    {1, "power", "Voltra"},
    {2, "kb", "Z7 RGB"},
    {3, "headset", "VESKOR RGB 7.1"},
    {4, "mouse_lumo", "LUMO"},
    {5, "mouse", "TAVRIN"},
    {6, "mousePad", "MOUSE PAD"},
    {10, "mousePad_Trs", "TARSIS MOUSE PAD"},
    {11, "HeadsetStand_Trs", "J6 HEADSET STAND"},
    {12, "KVRDesk", "TARSIS DESK"},
    {13, "mouse_Trs", "TARSIS MOUSE"},
    {14, "Extend", "TRS EXTEND MOUSE PAD"},
    {17, "Calder_Mouse", "CALDER MOUSE"},
    {18, "Calder_MousePad", "CALDER MOUSE PAD"},
    {19, "Calder_Bungee", "CALDER MOUSE BUNGEE"},
    {20, "Calder_HeadsetStand", "CALDER HEADSET STAND"},
    {21, "CalderDeskC", "CALDER DESK"},
    {100, "XG240R", "VIEWSONIC-ELITE-XG240R"},
    {101, "Asrock_TeamGroup_DRAM", "T-FORCE RGB DRAM"},
};

// Every model's sync row has its picture and name.
constexpr bool model_rows_named()
{
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        // A model without a sync row needs no entry here and passes at once.
        bool named = !kv_catalogue::has_sync_row(model);
        for (const RowEntry &row : kRows)
            named = named || row.syncId == model.sync.syncId;
        if (!named)
            return false;
    }
    return true;
}
// A catalogue sync id missing from kRows stops the build.
static_assert(model_rows_named(), "a model's sync row has its picture and name");

} // namespace

int sync_id_of_product(uint16_t productId)
{
    for (const ProductRange &range : kOtherProducts)
        if (productId >= range.first && productId <= range.last)
            return range.syncId;
    // Only the first scan id is compared.
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        if (kv_catalogue::has_sync_row(row) && row.scanPids[0] == productId)
            return row.sync.syncId;
    return kNoKind;
}

RowFacts row_facts(int syncId)
{
    for (const RowEntry &row : kRows)
        if (row.syncId == syncId)
            return {QString::fromLatin1(row.pictureName), QString::fromLatin1(row.name)};
    return {};
}

} // namespace sync_devices
