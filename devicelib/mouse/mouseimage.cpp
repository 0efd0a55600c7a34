/*
 * Translates between callers' integers and the packed bytes of a profile image, working purely in
 * memory. Encoders turn a setting into table codes or little-endian pairs and store them at fixed
 * offsets; decoders read the same offsets back into int arrays. Both directions rely on the same
 * layout, so a moved field has to move in both. The round trip is not exact: DPI loses what is
 * below a step of 50, and scaled lighting values come back as stored. Nothing here locks, so a
 * caller sharing an image between threads must hold its own lock.
 */
#include "devicelib/mouse/mouseimage.h"

#include "devicelib/mouse/mousetables.h"

#include <algorithm>

namespace kvmouse {
namespace {

// Low byte first, and anything above 16 bits is dropped: 0x1234 is stored as 34 12.
void put16(uint8_t *at, int value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A caller's parameter times a factor, without overflow for any int.
int scaled(int value, unsigned factor)
{
    // Unsigned arithmetic wraps where a signed product could overflow with undefined behaviour.
    // For example, 10 x 28 gives 280, which a caller storing one byte keeps as 24.
    return static_cast<int>((static_cast<unsigned>(value) * factor) & 0xFFFFu);
}

int get16(const uint8_t *at)
{
    return at[0] | (at[1] << 8);
}

// The index is not checked, so callers must keep it within 0 to 17. LED 2 starts at byte 266, and
// LED 17 ends at 1913, before the shared lighting block.
uint8_t *ledBlock(ProfileImage &image, int led)
{
    return image.data() + offset::kLedBlocks + offset::kLedBlockSize * static_cast<size_t>(led);
}

const uint8_t *ledBlock(const ProfileImage &image, int led)
{
    return image.data() + offset::kLedBlocks + offset::kLedBlockSize * static_cast<size_t>(led);
}

// The eleven colours of a zone effect record, each preceded by p3 x 28.
void putColourStops(uint8_t *at, const int *record)
{
    // Reads record[7] to record[39], the end of the 40-int record, and writes 44 bytes. From block
    // + 59 that reaches byte 102, the last of the LED block.
    for (int j = 0; j < 11; ++j) {
        at[4 * j] = static_cast<uint8_t>(scaled(record[3], 28));
        at[4 * j + 1] = static_cast<uint8_t>(record[7 + 3 * j]);
        at[4 * j + 2] = static_cast<uint8_t>(record[8 + 3 * j]);
        at[4 * j + 3] = static_cast<uint8_t>(record[9 + 3 * j]);
    }
}

// Expects a pointer just past the first stop's leading byte, which the caller reads separately.
// Decoded colours are four ints apart while a record has them three apart, so this output cannot
// be passed back as a record.
void getColourStops(const uint8_t *at, int *out)
{
    for (int j = 0; j < 11; ++j) {
        out[7 + 4 * j] = at[4 * j];
        out[8 + 4 * j] = at[4 * j + 1];
        out[9 + 4 * j] = at[4 * j + 2];
    }
}

// Only the fields of the given type are written; bytes left by an earlier effect stay in the
// block.
void writeLed(ProfileImage &image, int led, const int *record)
{
    uint8_t *block = ledBlock(image, led);
    const int type = record[0];
    block[0] = static_cast<uint8_t>(type);
    switch (type) {
    case 1:
        block[1] = static_cast<uint8_t>(scaled(record[3], 28));
        block[2] = static_cast<uint8_t>(record[7]);
        block[3] = static_cast<uint8_t>(record[8]);
        block[4] = static_cast<uint8_t>(record[9]);
        break;
    case 2:
        // Type 2 ends at byte 55, directly before the parameters of the next group at 56, so the
        // two layouts do not overlap.
        put16(block + 5, record[1]);
        block[11] = static_cast<uint8_t>(record[2]);
        putColourStops(block + 12, record);
        break;
    case 3: case 5: case 6: case 9:
        put16(block + 56, record[1]);
        block[58] = static_cast<uint8_t>(record[2]);
        putColourStops(block + 59, record);
        break;
    case 10:
        block[58] = static_cast<uint8_t>(record[2]);
        putColourStops(block + 59, record);
        // The speed of type 10 lies outside the LED block, in a table with two bytes per LED, and
        // is scaled by 60 where types 2 and 3 store it as given.
        put16(image.data() + offset::kType10Speeds + 2 * static_cast<size_t>(led), scaled(record[1], 60));
        break;
    default:
        break;   // 7, 8, 19 keep their parameters in the shared block; others only the type
    }
}

} // namespace

uint8_t pollingRateCode(int index)
{
    // Index 3 and anything outside the table mean code 1.
    return index >= 0 && index < 6 ? kPollingRateCodes[index] : 1;
}

// The search stops at the first match, so if two indexes share a code the lower one is returned.
int pollingRateIndex(uint8_t code)
{
    for (int i = 0; i < 6; ++i)
        if (kPollingRateCodes[i] == code)
            return i;
    return -1;
}

uint8_t buttonResponseCode(int milliseconds)
{
    // The table has one entry per millisecond from 8 to 32: 20 ms takes entry 12, and 5 ms is
    // treated as 8.
    return kButtonResponseCodes[std::clamp(milliseconds, 8, 32) - 8];
}

// Depends on the table being in ascending order. A code above its last entry reads as 32.
int buttonResponseMs(uint8_t code)
{
    // A code below the table reads as its first entry; a code the table skips
    // reads as the entry that follows it.
    for (int i = 0; i < 25; ++i)
        if (kButtonResponseCodes[i] >= code)
            return 8 + i;
    return 32;
}

// The tests run in order and the first match wins, so a code added to one of the tables takes
// precedence over the ranges further down.
std::optional<ButtonSlot> encodeFunction(int function, int p1, int p2)
{
    if (function == 138 || function == 139)
        return ButtonSlot{0x00, static_cast<uint8_t>(function - 138), 0, 0, 0};
    if (const int mask = findValue(kMouseButtonMasks, function); mask >= 0)
        return ButtonSlot{0x01, static_cast<uint8_t>(mask), 0, 0, 0};
    // A key goes into byte 2 and a modifier into byte 1 as a bit, which lets decodeSlot tell them
    // apart under the same kind 0x02.
    if (const int usage = findValue(kKeyUsages, function); usage >= 0)
        return ButtonSlot{0x02, 0, static_cast<uint8_t>(usage), 0, 0};
    if (const int bit = findValue(kModifierBits, function); bit >= 0)
        return ButtonSlot{0x02, static_cast<uint8_t>(1u << bit), 0, 0, 0};
    if (const int usage = findValue(kConsumerUsages, function); usage >= 0)
        return ButtonSlot{0x03, static_cast<uint8_t>(usage & 0xFF), static_cast<uint8_t>(usage >> 8), 0, 0};
    if (function == 152)
        return ButtonSlot{0x06, 0, 0, 0, 0};
    // The function selects the kind byte itself: 153 becomes 0x09 and 159 becomes 0x0F.
    if (function >= 153 && function <= 159)
        return ButtonSlot{static_cast<uint8_t>(function - 144), 0, 0, 0, 0};
    if (function == 160) {
        const int x = p1 / 50;
        const int y = p2 / 50;
        return ButtonSlot{0x10, static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>((x >> 8) & 0xFF),
                          static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>((y >> 8) & 0xFF)};
    }
    if (function == 65535)
        return ButtonSlot{0x15, 0, 0, 0, 0};
    // Counts downwards: 65534 is stored as 0 and 65529 as 5.
    if (function >= 65529 && function <= 65534)
        return ButtonSlot{0x17, static_cast<uint8_t>(65534 - function), 0, 0, 0};
    if (function == 233 || function == 234)
        return ButtonSlot{0x23, static_cast<uint8_t>(function - 232), 0, 0, 0};
    if (function == 161)
        return ButtonSlot{0xFF, 0x10, 0, 0, 0};
    return std::nullopt;
}

namespace {

// These three usages are answered before the reverse search, so their result does not depend on
// the order of the key table.
int keyOfUsage(int usage)
{
    if (usage == 0x13)
        return 42;
    if (usage == 0x31)
        return 53;
    if (usage == 0x60)
        return 75;
    return findCode(kKeyUsages, usage);
}

} // namespace

// Unused places stay -1, which is also the result for a kind or parameter that is not recognised.
std::array<int, 3> decodeSlot(const uint8_t *slot)
{
    std::array<int, 3> out{-1, -1, -1};
    const int kind = slot[0];
    const int a = slot[1];
    switch (kind) {
    case 0x00:
        if (a == 0 || a == 1)
            out[0] = 138 + a;
        break;
    case 0x01:
        out[0] = findCode(kMouseButtonMasks, a);
        break;
    case 0x02: {
        int position = 0;
        for (int bit = 0; bit < 8; ++bit)
            if ((a & (1 << bit)) && position < 3)
                out[position++] = findCode(kModifierBits, bit);
        // The keys follow from position 1 when a modifier was found.
        const int first = position > 0 ? 1 : 0;
        // Without a modifier all three key bytes are decoded; after a modifier only slot[2] and
        // slot[3] still fit.
        for (int k = 0; k < 3 && first + k < 3; ++k)
            out[first + k] = keyOfUsage(slot[2 + k]);
        break;
    }
    case 0x03:
        out[0] = findCode(kConsumerUsages, a | (slot[2] << 8));
        break;
    case 0x06:
        out[0] = 152;
        break;
    case 0x10:
        out = {160, slot[2] * 50, slot[3] * 50};
        break;
    case 0x15:
        out[0] = 65535;
        break;
    case 0x17:
        if (a <= 5)
            out[0] = 65534 - a;
        break;
    case 0x23:
        if (a == 1 || a == 2)
            out[0] = 232 + a;
        break;
    case 0xFF:
        out[0] = 161;
        break;
    default:
        if (kind >= 0x09 && kind <= 0x0F)
            out[0] = kind + 144;
        break;
    }
    return out;
}

// An unknown level is ignored silently. Division drops the remainder, so 1630 is stored as 32 and
// reads back as 1600.
void setDpi(ProfileImage &image, int level, int x, int y)
{
    if (level < 0 || level >= kDpiLevels)
        return;
    put16(image.data() + offset::kDpiLevels + 4 * static_cast<size_t>(level), x / 50);
    put16(image.data() + offset::kDpiLevels + 4 * static_cast<size_t>(level) + 2, y / 50);
}

int dpiLevelCount(const ProfileImage &image)
{
    // The DPI byte holds the count in its high half and the current level in its low half: 0x63 is
    // six levels with level 3 current.
    return image[offset::kDpiByte] >> 4;
}

int dpiCurrentLevel(const ProfileImage &image)
{
    return image[offset::kDpiByte] & 0x0F;
}

void setDpiMaxLevel(ProfileImage &image, int count)
{
    // Six levels exist; a count outside 1..6 would corrupt the DPI byte.
    count = std::clamp(count, 1, kDpiLevels);
    int current = dpiCurrentLevel(image);
    // The current level counts from zero and must stay below the count. Reducing to 3 levels while
    // level 4 is current selects level 2 and stores 0x32.
    if (count <= current + 1)
        current = count - 1;
    image[offset::kDpiByte] = static_cast<uint8_t>(count * 16 + current);
}

// The slot is not checked and must be 0 to 9; slot 10 would run past the end of the image.
void setButtonSlot(ProfileImage &image, int slot, const ButtonSlot &bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<long>(offset::kButtonSlots + 5 * static_cast<size_t>(slot)));
}

void writeZoneLed(ProfileImage &image, const int *record, int zone)
{
    if (!record)
        return;
    const int type = record[0];
    // These types cover LEDs 0 to 15 whatever the zone, so even an unknown zone is accepted for
    // them.
    const bool allSixteen = type == 5 || type == 6 || type == 7 || type == 8 || type == 19;
    int first = 0;
    int last = -1;
    if (allSixteen) {
        first = 0;
        last = 15;
    } else {
        switch (zone) {
        case 1: first = last = 16; break;
        case 2: first = last = 17; break;
        case 3: first = 0; last = 7; break;
        case 4: first = 8; last = 15; break;
        default: return;
        }
    }
    for (int led = first; led <= last; ++led)
        writeLed(image, led, record);
    // These effects have one common parameter set, written once after the type bytes. Its 51 bytes
    // end at 2011, just before the type 10 speeds.
    if (type == 7 || type == 8 || type == 19) {
        uint8_t *shared = image.data() + offset::kSharedLighting;
        put16(shared, scaled(record[1], 60));
        shared[2] = static_cast<uint8_t>(record[2]);
        shared[3] = static_cast<uint8_t>(scaled(record[3], 28));
        shared[4] = static_cast<uint8_t>(record[4]);
        shared[5] = static_cast<uint8_t>(record[5]);
        shared[6] = static_cast<uint8_t>(record[6]);
        putColourStops(shared + 7, record);
    }
}

// Ten slots give three ints each. The zero fill is overwritten completely, so an unused place
// reads -1.
void decodeButtons(const ProfileImage &image, int *out)
{
    std::fill(out, out + kDecodedButtons, 0);
    for (int s = 0; s < 10; ++s) {
        const std::array<int, 3> slot = decodeSlot(image.data() + offset::kButtonSlots + 5 * static_cast<size_t>(s));
        std::copy(slot.begin(), slot.end(), out + 3 * s);
    }
}

void decodePerformance(const ProfileImage &image, int *out)
{
    std::fill(out, out + kDecodedPerformance, 0);
    out[0] = dpiLevelCount(image);
    out[1] = dpiCurrentLevel(image);
    // Only five levels fit before the flags at out[12]; the sixth is delivered in out[16] and
    // out[17].
    for (int n = 0; n < 5; ++n) {
        out[2 + 2 * n] = get16(image.data() + offset::kDpiLevels + 4 * n) * 50;
        out[3 + 2 * n] = get16(image.data() + offset::kDpiLevels + 4 * n + 2) * 50;
    }
    out[12] = (image[offset::kAngleSnap] & 0x80) ? 1 : 0;
    out[13] = image[offset::kSensorFlags] & 0x01;
    out[14] = pollingRateIndex(image[offset::kPollingRate]);
    out[15] = buttonResponseMs(image[offset::kButtonResponse]);
    out[16] = get16(image.data() + offset::kDpiLevels + 20) * 50;
    out[17] = get16(image.data() + offset::kDpiLevels + 22) * 50;
}

// An LED outside the image leaves the array all zero, and a type without a case fills only out[0].
// Values are not divided by their factor again: a record[3] of 2 comes back as 56.
void decodeLighting(const ProfileImage &image, int led, int *out)
{
    std::fill(out, out + kDecodedLighting, 0);
    if (led < 0 || led >= kImageLeds)
        return;
    const uint8_t *block = ledBlock(image, led);
    const int type = block[0];
    out[0] = type;
    switch (type) {
    case 1:
        out[3] = block[1];
        out[7] = block[2];
        out[8] = block[3];
        out[9] = block[4];
        break;
    case 2:
        out[1] = get16(block + 5);
        out[2] = block[11];
        out[3] = block[12];
        getColourStops(block + 13, out);
        break;
    case 3: case 5: case 6: case 9:
        out[1] = get16(block + 56);
        out[2] = block[58];
        out[3] = block[59];
        getColourStops(block + 60, out);
        break;
    case 10:
        out[1] = get16(image.data() + offset::kType10Speeds + 2 * static_cast<size_t>(led));
        out[2] = block[58];
        out[3] = block[59];
        getColourStops(block + 60, out);
        break;
    case 7: case 8: case 19: {
        const uint8_t *shared = image.data() + offset::kSharedLighting;
        out[1] = get16(shared);
        out[2] = shared[2];
        out[3] = shared[7];
        out[4] = out[5] = out[6] = shared[3];
        getColourStops(shared + 8, out);
        break;
    }
    default:
        break;
    }
}

} // namespace kvmouse
