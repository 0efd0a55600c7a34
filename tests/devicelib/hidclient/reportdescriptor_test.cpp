#include "devicelib/hid/reportdescriptor.h"

#include <gtest/gtest.h>

using kvhid::parseReportDescriptor;

namespace {

// Interface 1 of a gaming mouse: a keyboard, a consumer control and a vendor
// collection whose feature report 5 carries 2109 data bytes.
const std::vector<uint8_t> kThreeCollections = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,             // Generic Desktop / Keyboard
    0x85, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7,
    0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,   // 8 modifier bits
    0x95, 0x06, 0x75, 0x08, 0x26, 0xFF, 0x00, 0x19, 0x00, 0x2A, 0xFF, 0x00, 0x81, 0x00,  // key array
    0xC0,
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,             // Consumer / Consumer Control
    0x85, 0x02, 0x75, 0x10, 0x95, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x03,
    0x19, 0x00, 0x2A, 0xFF, 0x03, 0x81, 0x00,
    0xC0,
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,       // vendor page
    0x85, 0x05, 0x75, 0x08, 0x96, 0x3D, 0x08, 0x15, 0x00, 0x26, 0xFF, 0x00,
    0x09, 0x02, 0xB1, 0x02,                         // feature: 2109 bytes
    0x85, 0x07, 0x95, 0x39, 0x09, 0x03, 0x81, 0x02, // input: 57 bytes (value, not a button)
    0xC0,
};

} // namespace

TEST(ReportDescriptor, TopLevelCollectionsWithTheirLengthsAndButtons)
{
    const auto caps = parseReportDescriptor(kThreeCollections.data(), kThreeCollections.size());
    ASSERT_EQ(caps.size(), 3u);
    EXPECT_EQ(caps[0].usagePage, 0x01);
    EXPECT_EQ(caps[0].usage, 0x06);
    EXPECT_EQ(caps[0].inputButtonCaps, 2);          // the modifier bits and the key array
    EXPECT_EQ(caps[0].inputReportByteLength, 8);    // 7 data bytes + report id
    EXPECT_EQ(caps[1].usagePage, 0x0C);
    EXPECT_EQ(caps[1].usage, 0x01);
    EXPECT_EQ(caps[1].inputButtonCaps, 1);          // an array of usages
    EXPECT_EQ(caps[2].usagePage, 0xFF00);
    EXPECT_EQ(caps[2].usage, 0x01);
    EXPECT_EQ(caps[2].inputButtonCaps, 0);
    EXPECT_EQ(caps[2].featureReportByteLength, 2110);
    EXPECT_EQ(caps[2].inputReportByteLength, 58);
    for (const auto &c : caps)
        EXPECT_TRUE(c.known);
}

TEST(ReportDescriptor, BootMouseWithoutReportIdsCountsTheIdByte)
{
    const std::vector<uint8_t> mouse = {
        0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00,
        0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02,
        0x95, 0x01, 0x75, 0x05, 0x81, 0x03,         // padding (constant)
        0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06,
        0xC0, 0xC0,
    };
    const auto caps = parseReportDescriptor(mouse.data(), mouse.size());
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_EQ(caps[0].usage, 0x02);
    EXPECT_EQ(caps[0].inputButtonCaps, 1);
    EXPECT_EQ(caps[0].inputReportByteLength, 4);
    EXPECT_EQ(caps[0].featureReportByteLength, 0);
}

TEST(ReportDescriptor, MalformedDescriptorsGiveNoCollections)
{
    const std::vector<std::vector<uint8_t>> broken = {
        {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01},             // collection never closed
        {0x05, 0x01, 0xC0},                               // end without a collection
        {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x96, 0x3D}, // item cut short
        {0xB4},                                           // pop without push
        {0xFE, 0x10, 0x00},                               // long item past the end
    };
    for (const auto &bytes : broken)
        EXPECT_TRUE(parseReportDescriptor(bytes.data(), bytes.size()).empty());
    EXPECT_TRUE(parseReportDescriptor(nullptr, 0).empty());
}
