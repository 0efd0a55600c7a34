// Byte layout of the control reports and LED frames, number parsing, OS version.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "devicelib/ifvantyx/controlreport.h"
#include "devicelib/ifvantyx/osversion.h"
#include "devicelib/ifvantyx/stringtointeger.h"
#include "devicelib/ifvantyx/vantyxtypes.h"

using namespace ifvantyx;

namespace {

// Widened to int so that expected lists need no casts and a failure prints numbers, not
// characters.
std::vector<int> bytes(const ControlReport &report)
{
    return std::vector<int>(report.begin(), report.end());
}

} // namespace

TEST(VantyxControlReport, RequestsCarryIdCodeAndLittleEndianAddress)
{
    const std::uint8_t dword[4] = {1, 2, 3, 4};
    // Memory requests hold the address in bytes 2 and 3, low byte first: 0x8000 | 0x27FF is
    // 0xA7FF, sent as 0xFF, 0xA7. A command has no address; its arguments follow 0xC4 directly,
    // and what is left of the nine bytes stays 0.
    struct Case
    {
        const char *name;
        ControlReport report;
        std::vector<int> expected;
    } cases[] = {
        {"read byte", makeReadByteRequest(0x0C, 25), {0x0C, 0xDF, 25, 0, 0, 0, 0, 0, 0}},
        {"write byte high half", makeWriteByteRequest(0x00, 0x8000 | 0x27FF, 0x5A),
         {0x00, 0xDE, 0xFF, 0xA7, 0x5A, 0, 0, 0, 0}},
        {"read dword", makeReadDoubleWordRequest(0x00, 0x3AB), {0x00, 0xDD, 0xAB, 0x03, 0, 0, 0, 0, 0}},
        {"write dword", makeWriteDoubleWordRequest(0x0C, 0x1234, dword),
         {0x0C, 0xDC, 0x34, 0x12, 1, 2, 3, 4, 0}},
        {"command", makeCommand(0x0C, 0x0F, 0x00, 13, 255), {0x0C, 0xC4, 0x0F, 0x00, 13, 255, 0, 0, 0}},
        {"command five params", makeCommand(0x00, 0x03, 7, 3, 10, 20, 30),
         {0x00, 0xC4, 0x03, 7, 3, 10, 20, 30, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bytes(c.report), c.expected) << c.name;
}

TEST(VantyxControlReport, RepliesAreMatchedByKindStatusAndAddress)
{
    // A fresh buffer counts as pending, so one the device has not filled yet is not taken for an
    // answer.
    ControlReport reply = makeReplyBuffer(0x0C);
    EXPECT_EQ(bytes(reply), (std::vector<int>{0x0C, 255, 255, 255, 255, 255, 255, 255, 255}));
    EXPECT_TRUE(replyPending(reply));

    reply = ControlReport{0x0C, 0xB0, 0xC0, 0x19, 0x00, 0x10, 0, 0, 0};
    EXPECT_FALSE(replyPending(reply));
    EXPECT_TRUE(isDataReplyFor(reply, 25));
    EXPECT_FALSE(isDataReplyFor(reply, 26));
    // 25 + 0x100 has the same low byte, 0x19, so this fails unless the high address byte is
    // compared too.
    EXPECT_FALSE(isDataReplyFor(reply, 25 + 0x100));
    EXPECT_FALSE(isAcknowledgeFor(reply, 25));

    // Only the status changes: 0xC0 marks data and 0xC1 an acknowledgement, for the same address.
    reply[2] = 0xC1;
    EXPECT_TRUE(isAcknowledgeFor(reply, 25));
    // 0xB1 means busy and outweighs a status and address that still match.
    reply[1] = 0xB1;
    EXPECT_TRUE(replyPending(reply));
    EXPECT_FALSE(isAcknowledgeFor(reply, 25));
}

TEST(VantyxLedFrame, LayoutPerDeviceType)
{
    // n is the most data bytes the type takes and sent the whole frame length. The two are not
    // tied by a fixed offset: 30 bytes give 35, but 6 bytes also give 35.
    struct Case
    {
        int type;
        int id;
        int n;
        int sent;
    } cases[] = {
        {0x5501, 0x0F, 30, 35}, {0x6901, 0x0F, 24, 29}, {0x6801, 0x09, 36, 41},
        {0x6803, 0x09, 36, 41}, {0x4401, 0x09, 6, 35},  {0x4701, 0x09, 6, 35},
    };
    for (const Case &c : cases) {
        const VantyxTypeInfo *type = findVantyxType(c.type);
        ASSERT_NE(type, nullptr) << std::hex << c.type;
        std::vector<std::uint8_t> data(static_cast<std::size_t>(c.n));
        // Counts up from 1, so a shifted or dropped byte cannot pass as zero fill.
        std::iota(data.begin(), data.end(), 1);
        const std::vector<std::uint8_t> frame = buildLedFrame(*type, data.data(), c.n);
        ASSERT_EQ(static_cast<int>(frame.size()), c.sent) << std::hex << c.type;
        EXPECT_EQ(frame[0], c.id);
        EXPECT_EQ(frame[1], 0);
        EXPECT_EQ(frame[2], c.n);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), frame.begin() + 4));
        EXPECT_TRUE(std::all_of(frame.begin() + 4 + c.n, frame.end(), [](int b) { return b == 0; }));
        // Only the checksum and the data are summed, not the id or the length. For n = 6 the data
        // sums to 21, so byte 3 must be 235 to reach 256.
        unsigned sum = frame[3];
        for (int i = 0; i < c.n; ++i)
            sum += frame[4 + i];
        EXPECT_EQ(sum & 0xFF, 0u) << "checksum makes the sum 0";
        // The length alone must cause the refusal, as data holds just n bytes.
        EXPECT_TRUE(buildLedFrame(*type, data.data(), c.n + 1).empty()) << "one byte too many";
    }
    EXPECT_EQ(findVantyxType(0x1234), nullptr);
}

TEST(VantyxLedFrame, ShortFrameIsZeroFilledAndChecksumCoversAllBytes)
{
    const std::uint8_t data[10] = {0xFF, 0x80, 0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70};
    const std::vector<std::uint8_t> frame = buildLedFrame(*findVantyxType(0x5501), data, 10);
    ASSERT_EQ(frame.size(), 35u);
    // The length byte gives the type's full 30 although 10 bytes were passed.
    EXPECT_EQ(frame[2], 30);
    unsigned sum = 0;
    for (std::uint8_t b : data)
        sum += b;
    // The bytes add up to 832, whose low byte is 0x40, so the checksum is 0xC0. The outer mask
    // turns 0x100 into 0 when the low byte is 0.
    EXPECT_EQ(frame[3], (0x100 - (sum & 0xFF)) & 0xFF);
    for (int i = 14; i < 35; ++i)
        EXPECT_EQ(frame[i], 0) << i;

    EXPECT_TRUE(buildLedFrame(*findVantyxType(0x5501), nullptr, 5).empty());
    EXPECT_TRUE(buildLedFrame(*findVantyxType(0x5501), data, -1).empty());
    // A count of 0 is valid, unlike the null data and negative count above, and still gives a
    // frame long enough to index.
    EXPECT_EQ(buildLedFrame(*findVantyxType(0x5501), data, 0)[3], 0) << "empty frame sums to 0";
}

TEST(VantyxStringToInteger, ParsesLikeTheDeviceTools)
{
    // A blank or comma starts a new number, so the last one wins: "12 34" gives 34. A character
    // that fits no number makes the result 0 and clears the value, even after valid digits as in
    // "12a". Overflow keeps the low 32 bits: 4294967295 becomes -1 and 0x100000000 becomes 0.
    struct Case
    {
        const wchar_t *text;
        int value;
        int result;
    } cases[] = {
        {L"", 0, 1},
        {L"0xff", 255, 1},
        {L"0XFF", 255, 1},
        {L"-42", -42, 1},
        {L"+17", 17, 1},
        {L"12 34", 34, 1},
        {L"12   34", 34, 1},
        {L"1,2", 2, 1},
        {L"1, 2", 2, 1},
        {L"1 ,2", 2, 1},
        {L",5", 5, 1},
        {L"-0x10", -16, 1},
        {L"0x", 0, 1},
        {L"5x", 5, 1},           // an x that is not a prefix is ignored
        {L"12a", 0, 0},
        {L"ff", 0, 0},
        {L"1.5", 0, 0},
        {L"0x1g", 0, 0},
        {L"4294967295", -1, 1},  // 32-bit wrap-around
        {L"0xffffffff", -1, 1},
        {L"0x100000000", 0, 1},
        {L"-2147483648", -2147483647 - 1, 1},
    };
    for (const Case &c : cases) {
        // A preset that no case expects, so a parser that leaves the value untouched on failure is
        // noticed.
        int value = 12345;
        EXPECT_EQ(stringToInteger(&value, c.text), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int value = 7;
    EXPECT_EQ(stringToInteger(&value, nullptr), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(stringToInteger(nullptr, L"1"), 0);
}

TEST(VantyxOsVersion, MajorAndMinorOfTheKernelRelease)
{
    // The major number fills the high byte and the minor the low one: 5.15 gives 0x050F. A minor
    // that is absent or not a number counts as 0, and without a major the whole version is 0.
    struct Case
    {
        const char *release;
        int version;
    } cases[] = {
        {"6.1.0-18-amd64", 0x0601}, {"5.15.0", 0x050F}, {"3", 0x0300},
        {"4.x", 0x0400},            {"abc", 0},        {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(versionFromRelease(c.release), c.version) << c.release;
    EXPECT_EQ(versionFromRelease(nullptr), 0);
    EXPECT_GT(osVersion(), 0x0200) << "the running kernel reports its version";
}
