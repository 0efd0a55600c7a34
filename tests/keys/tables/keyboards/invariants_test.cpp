// Invariants shared by the three full-size keyboards' tables in every layout: one LED
// per key, grid cells where the shared grid puts each key, key events back to keys.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "keyboard_models.h"

namespace {

using namespace kvtest;

// Cell that the ripple table should give for LED index k, or 999 if k is no key. The four extra
// keys take cells 17 to 20 of the top row: with extraFirst 110, index 113 belongs at 20.
int expectedCell(const BaseLayout& base, const ModelLayout& m, int k)
{
    if (k >= m.extraFirst && k < m.extraFirst + 4)
        return 17 + (k - m.extraFirst);
    return k >= 0 && k < base.keyCount ? base.countToRipple(k) : 999;
}

// Arrow position from the shared flow grid, found independently of the model.
int expectedArrow(int layout, const BaseLayout& base, const ModelLayout& m, int k, int cell)
{
    const int row = cell / 100;
    // The grid has its own numbers for the extra keys, so the model's index is moved over first:
    // GT US index 108 becomes 106.
    const int gridKey =
        k >= m.extraFirst && k < m.extraFirst + 4 ? base.gridExtraFirst + (k - m.extraFirst) : k;
    // The slot in the flow grid is the arrow column, and it can differ from the ripple column.
    // Calder KR key 71 sits at cell 509 but is expected at arrow position 505.
    for (int n = 0; n < 22; ++n) {
        if (base.arrowToTable(row, n) == gridKey) {
            // UK key-event tables count the backslash LED in row 2, column 13.
            const int shift = layout == 1 && row == 2 && cell % 100 > 13 ? 1 : 0;
            return row * 100 + n + shift;
        }
    }
    // Differs from the 999 of a missing arrow position, so a key absent from the flow grid fails
    // the comparison instead of matching by chance.
    return -1;
}

// The Tarsis GT keyboard reports these keys at other key-matrix indices than their
// LED ids: KR 69 and 71 in the arrow and key-number tables, JP 74 in the key-number
// table (checked with the examples).
bool irregularArrow(const Model& model, int layout, int k)
{
    return std::string(model.name) == "TarsisGT" && layout == 3 && (k == 69 || k == 71);
}

// JP 74 is an exception for key numbers only; its LED id 53 does have the regular arrow position
// 505.
bool irregularCount(const Model& model, int layout, int k)
{
    return irregularArrow(model, layout, k) ||
           (std::string(model.name) == "TarsisGT" && layout == 2 && k == 74);
}

TEST(KeyboardTables, EverySentLedHasItsOwnId)
{
    for (const Model* model : kModels) {
        for (int l = 0; l < 4; ++l) {
            const ModelLayout& m = model->layouts[l];
            std::set<int> ids;
            for (int i : m.sent) {
                const int id = m.led(i);
                EXPECT_NE(id, 999) << model->name << " " << kBase[l].name << " " << i;
                EXPECT_GE(id, 0);
                EXPECT_LE(id, model->maxId);
                // Two indices with one id would address the same LED, and one of them could not be
                // lit on its own.
                EXPECT_TRUE(ids.insert(id).second)
                    << model->name << " " << kBase[l].name << " id twice: " << id << " at " << i;
            }
        }
    }
}

TEST(KeyboardTables, KeysSitOnTheSharedGrid)
{
    for (const Model* model : kModels) {
        for (int l = 0; l < 4; ++l) {
            const BaseLayout& base = kBase[l];
            const ModelLayout& m = model->layouts[l];
            int keys = 0;
            for (int k = 0; k < 191; ++k) {
                const int cell = expectedCell(base, m, k);
                if (cell == 999)
                    continue;
                ++keys;
                const int id = m.led(k);
                // ASSERT, because the id is the input of the lookups below. It leaves the whole
                // test, so later keys, layouts and models are not checked after such a failure.
                ASSERT_GE(id, 0);
                ASSERT_LT(id, 128) << model->name << " " << base.name << " key " << k;
                SCOPED_TRACE(std::string(model->name) + " " + base.name + " key " +
                             std::to_string(k) + " id " + std::to_string(id));
                EXPECT_EQ(m.ripple(id), cell);
                if (!irregularArrow(*model, l, k)) {
                    EXPECT_EQ(m.arrow(id), expectedArrow(l, base, m, k, cell));
                }
                if (m.count && !irregularCount(*model, l, k)) {
                    EXPECT_EQ(m.count(id), k);
                }
            }
            // UK and JP each have one number without a key, so UK must reach 106 - 1 + 4 = 109.
            // This also catches keys skipped above because the grid lost them.
            EXPECT_EQ(keys, base.keyCount - (l == 1 || l == 2 ? 1 : 0) + 4)
                << model->name << " " << base.name << ": every key and extra key has a cell";
        }
    }
}

TEST(KeyboardTables, LedsWithoutAKeyHaveNoCell)
{
    for (const Model* model : kModels) {
        for (int l = 0; l < 4; ++l) {
            const ModelLayout& m = model->layouts[l];
            for (int i : m.noCell) {
                const int id = m.led(i);
                SCOPED_TRACE(std::string(model->name) + " " + kBase[l].name + " LED " +
                             std::to_string(i));
                // Ripple can use 0 for "no cell" because its first key is at 1. In the arrow
                // tables 0 is a real position, so they need 999.
                EXPECT_EQ(m.ripple(id), 0);
                // The Tarsis UK arrow table gives id 70 the position 20, though that LED has no
                // key.
                if (!(std::string(model->name) == "Tarsis" && l == 1 && id == 70)) {
                    EXPECT_EQ(m.arrow(id), 999);
                }
            }
        }
    }
}

TEST(KeyboardTables, TotalOverAllInts)
{
    for (const Model* model : kModels) {
        for (int l = 0; l < 4; ++l) {
            const ModelLayout& m = model->layouts[l];
            for (int v : {-1, INT_MIN, INT_MAX, 1000, 191}) {
                const int led = m.led(v);
                // Some tables hand the index back and others answer noLed; both are accepted. 191
                // is the first index after the Calder strip.
                EXPECT_TRUE(led == v || led == m.noLed) << model->name << " " << v;
            }
            // 183 is a real LED id on the Tarsis, yet it has no cell, like the other ids from 128
            // up tried here.
            for (int v : {-1, 128, INT_MIN, INT_MAX, 183, 255}) {
                EXPECT_EQ(m.ripple(v), 0) << model->name << " " << v;
                EXPECT_EQ(m.arrow(v), 999) << model->name << " " << v;
                if (m.count) {
                    EXPECT_EQ(m.count(v), 300) << model->name << " " << v;
                }
            }
        }
    }
}

} // namespace
