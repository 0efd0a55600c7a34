// One hidraw node carries every collection of an interface: the descriptor is
// read into per-collection report ids and lengths.
#include "updater/hid/hidraw_backend.h"
#include "updater/hid/report_descriptor.h"

#include <gtest/gtest.h>

namespace {

// A vendor collection with 64-byte input and output reports and no report id.
const QByteArray kVendor64 = QByteArray::fromHex("0600FF" "0901" "A101" "0902" "1500" "26FF00" "7508" "9540" "8102"
                                                 "0903" "9540" "9102" "C0");

// Keyboard (report id 1, 8 bytes in, 1 byte out) and a consumer control
// (report id 2, 2 bytes in) on one interface.
const QByteArray kTwoCollections = QByteArray::fromHex(
    "0501" "0906" "A101" "8501" "0507" "19E0" "29E7" "1500" "2501" "7501" "9508" "8102" "9538" "7501" "8101"
    "0508" "1901" "2905" "9505" "9102" "9503" "9101" "C0"
    "050C" "0901" "A101" "8502" "1500" "26FF03" "7510" "9501" "8100" "C0");

// The expected 65 is a report size plus one byte. The descriptor declares 8-bit fields (75 08)
// with a count of 0x40, so 64 × 8 = 512 bits = 64 bytes. One place for the report id is added even
// though this collection declares none, which keeps lengths comparable between both kinds of
// collection.
TEST(ReportDescriptor, VendorCollectionWithoutReportIds)
{
    const auto tlcs = parseReportDescriptor(kVendor64);
    ASSERT_EQ(tlcs.size(), 1);
    EXPECT_EQ(tlcs[0].usagePage, 0xFF00);
    EXPECT_EQ(tlcs[0].usage, 1);
    EXPECT_FALSE(tlcs[0].usesReportIds);
    EXPECT_EQ(tlcs[0].inputReportLength, 65);
    EXPECT_EQ(tlcs[0].outputReportLength, 65);
}

// Lengths are summed in bits per report. The keyboard input has 8 one-bit modifiers and 0x38 = 56
// one-bit constants, which is 64 bits or 8 bytes, plus the id: 9. Its output is 5 + 3 bits = 1
// byte, plus the id: 2. The consumer control has one 16-bit field, so 2 + 1 = 3. A direction
// without a report stays 0 rather than becoming 1.
TEST(ReportDescriptor, SeveralCollectionsWithReportIds)
{
    const auto tlcs = parseReportDescriptor(kTwoCollections);
    ASSERT_EQ(tlcs.size(), 2);
    EXPECT_EQ(tlcs[0].usagePage, 1);
    EXPECT_EQ(tlcs[0].usage, 6);
    EXPECT_TRUE(tlcs[0].usesReportIds);
    EXPECT_EQ(tlcs[0].inputReportIds, QVector<uint8_t>{1});
    EXPECT_EQ(tlcs[0].inputReportLength, 9);
    EXPECT_EQ(tlcs[0].outputReportLength, 2);
    EXPECT_EQ(tlcs[0].outputReportIds, QVector<uint8_t>{1});
    EXPECT_EQ(tlcs[1].usagePage, 0x0C);
    EXPECT_EQ(tlcs[1].inputReportIds, QVector<uint8_t>{2});
    EXPECT_EQ(tlcs[1].inputReportLength, 3);
    EXPECT_EQ(tlcs[1].outputReportLength, 0);
}

TEST(ReportDescriptor, TruncatedOrGarbageInputDoesNotCrash)
{
    // Each proper prefix is parsed, so the cut falls once inside every item and between every pair
    // of items. The results are ignored because only surviving the call matters here.
    for (int cut = 0; cut < kTwoCollections.size(); ++cut)
        parseReportDescriptor(kTwoCollections.left(cut));
    const auto none = parseReportDescriptor(QByteArray(300, char(0xFF)));
    EXPECT_TRUE(none.isEmpty());
    // Without the last byte (C0, End Collection) the consumer control is never closed. Only the
    // finished keyboard collection is reported.
    EXPECT_EQ(parseReportDescriptor(kTwoCollections.left(kTwoCollections.size() - 1)).size(), 1);
}

// The keyboard's single output report id reaches the backend's own record as a plain number. The
// consumer control keeps an output length of 0, which marks it as a collection that cannot be
// written to.
TEST(ReportDescriptor, CollectionsOfANodeShareItsPath)
{
    const auto cs = HidrawBackend::collectionsOf("/dev/hidraw4", 0x264A, 0x1101, kTwoCollections);
    ASSERT_EQ(cs.size(), 2);
    EXPECT_EQ(cs[0].path, "/dev/hidraw4");
    EXPECT_EQ(cs[1].path, "/dev/hidraw4");
    EXPECT_EQ(cs[0].outputReportId, 1);
    EXPECT_EQ(cs[1].outputReportLength, 0);
}

TEST(ReportDescriptor, ReportsAreRestoredToTheCollectionsView)
{
    const auto tlcs = parseReportDescriptor(kTwoCollections);
    ASSERT_EQ(tlcs.size(), 2);
    uint8_t out[16];
    const uint8_t keyboard[9] = {1, 2, 0, 4, 0, 0, 0, 0, 0};
    const uint8_t consumer[3] = {2, 0xE9, 0};
    EXPECT_EQ(restoreCollectionReport(tlcs[0], keyboard, 9, out, sizeof out), 9);
    EXPECT_EQ(out[0], 1);
    // The first byte is 2, which is not among the keyboard's input ids, so the result is 0. Since
    // both collections share one node, this filtering keeps one collection's reports from reaching
    // a reader of the other.
    EXPECT_EQ(restoreCollectionReport(tlcs[0], consumer, 3, out, sizeof out), 0); // the other collection's
    EXPECT_EQ(restoreCollectionReport(tlcs[1], consumer, 3, out, sizeof out), 3);

    const auto vendor = parseReportDescriptor(kVendor64);
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(i + 1);
    // One byte larger than the data: everything moves up by one to make room for a leading zero,
    // so data[63] = 64 ends up in report[64].
    uint8_t report[65];
    EXPECT_EQ(restoreCollectionReport(vendor[0], data, 64, report, sizeof report), 65);
    EXPECT_EQ(report[0], 0); // the report-id byte hidapi left out
    EXPECT_EQ(report[1], 1);
    EXPECT_EQ(report[64], 64);
    EXPECT_EQ(restoreCollectionReport(vendor[0], data, 64, report, 10), 10); // bounded
    // An empty read must give 0, not a report of length 1 made of nothing but the added id byte.
    EXPECT_EQ(restoreCollectionReport(vendor[0], data, 0, report, 10), 0);
}

} // namespace
