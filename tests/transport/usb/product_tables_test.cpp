// What the USB manager reads from the model rows: which type a product id is
// in the full scan, which product a single-type open looks for and which
// interface it claims, for every product and type the program knows.
#include "transport/usb_device_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductTables, EveryProductIdScansAsItsType)
{
    const struct {
        uint16_t pid;
        int type;
    } cases[] = {
        {0x3017, 1},  {0x07D1, 2},  {0x8002, 3},  {0x9005, 4},  {0x3023, 5},  {0x3027, 5},
        {0x1018, 6},  {0x1020, 6},  {0x9007, 7},  {0x5007, 8},  {0x9009, 9},  {0x1024, 10},
        {0x3029, 11}, {0x3033, 12}, {0x1028, 13}, {0x1029, 13}, {0x1026, 14}, {0x1027, 14},
        {0x8022, 16}, {0x8020, 17}, {0x9011, 18}, {0x8025, 19}, {0x5008, 20},
        // Passed over: the broken-firmware keyboard, the sync-page devices, nothing.
        {usb_tables::kBrokenFirmwarePid, -1}, {0x1016, -1}, {0x2329, -1}, {0x0000, -1}, {0xFFFF, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(usb_tables::scanTypeOf(c.pid), c.type) << std::hex << c.pid;
}

TEST(ProductTables, EachTypeOpensItsProductOnItsInterface)
{
    const struct {
        int type;
        uint16_t openPid;
        int interfaceNumber;
    } cases[] = {
        {0, 0, 0},           {1, 0x3017, 1},  {2, 0x07D1, 0},  {3, 0x8002, 1},  {4, 0x9005, 1},
        {5, 0x3023, 1},      {6, 0x1020, -1}, {7, 0x9007, 0},  {8, 0x5007, 3},  {9, 0x9009, 0},
        {10, 0x1024, -1},    {11, 0x3029, 1}, {12, 0x3033, 1}, {13, 0x1028, -1}, {14, 0x1026, -1},
        {15, 0x1027, 0},     {16, 0x8022, 1}, {17, 0x8020, 1}, {18, 0x9011, 1}, {19, 0x8025, 0},
        {20, 0x5008, -1},
        // Outside 0..20 an open looks for the number itself, which no device has.
        {99, 99, 0},         {-1, 0xFFFF, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(usb_tables::openPidOf(c.type), c.openPid) << c.type;
        EXPECT_EQ(usb_tables::interfaceOf(c.type), c.interfaceNumber) << c.type;
        EXPECT_EQ(usb_tables::isLibraryDriven(c.type), c.interfaceNumber == usb_tables::kNoInterface) << c.type;
    }
}

} // namespace
