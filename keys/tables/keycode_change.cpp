#include "keys/tables/keycode_change.h"

#include <array>

#include "keys/tables/key_table_build.h"

namespace {

using namespace kv::keys;
using namespace kv::keys::build;

// Key number -> firmware key code per layout (0 for none). UK 40 and JP 41 are the
// upper part of the Enter key in the picture and carry the code 0x31.
constexpr auto kCodeUs = data::kFwCodeUs;
constexpr auto kCodeUk =
    renumber<106>(data::kFwCodeUs, LayoutUk, 106, 0, {{40, 0x31}, {53, 0x32}, {56, 0x64}});
constexpr auto kCodeJp = renumber<109>(data::kFwCodeUs, LayoutJp, 109, 0,
                                       {{26, 0x89}, {41, 0x31}, {54, 0x32}, {67, 0x87},
                                        {72, 0x8B}, {74, 0x8A}, {75, 0x88}});
constexpr auto kCodeKr =
    renumber<106>(data::kFwCodeUs, LayoutKr, 106, 0, {{69, 0x91}, {71, 0x90}});

static_assert(distinct(kCodeUs, 0, 103, 0));
static_assert(distinct(kCodeUk, 0, 105, 0));
static_assert(distinct(kCodeJp, 0, 108, 0));
static_assert(distinct(kCodeKr, 0, 105, 0));

// Firmware key code -> key number. The US and KR tables also read 0x32, which no key
// of theirs carries, as the B key (59); B itself keeps its own code 0x05.
template <std::size_t N>
constexpr std::array<int, 256> numbersOf(const std::array<int, N>& codes, bool isoKeyAsB)
{
    std::array<int, 256> out = filled<256>(kNoKey);
    for (std::size_t k = 0; k < N; ++k) {
        if (codes[k] != 0)
            out[static_cast<std::size_t>(codes[k])] = static_cast<int>(k);
    }
    if (isoKeyAsB)
        out[0x32] = 59;
    return out;
}

constexpr auto kNumberUs = numbersOf(kCodeUs, true);
constexpr auto kNumberUk = numbersOf(kCodeUk, false);
constexpr auto kNumberJp = numbersOf(kCodeJp, false);
constexpr auto kNumberKr = numbersOf(kCodeKr, true);

template <std::size_t N>
char codeOf(const std::array<int, N>& codes, int key, const char* name)
{
    const char code = static_cast<char>(at(codes, key, kNoFwCode));
    qCDebug(lcKeyTables) << name << static_cast<int>(static_cast<signed char>(code));
    return code;
}

} // namespace

int keycode_change::key_fw_code_to_number(unsigned char code)
{
    qCDebug(lcKeyTables) << "key_fw_code_to_number" << code;
    return kNumberUs[code];
}

int keycode_change::key_fw_code_to_number_uk(unsigned char code)
{
    const int key = kNumberUk[code];
    qCDebug(lcKeyTables) << "key_fw_code_to_number_uk" << code << key;
    return key;
}

int keycode_change::key_fw_code_to_number_jp(unsigned char code)
{
    const int key = kNumberJp[code];
    qCDebug(lcKeyTables) << "key_fw_code_to_number_jp" << code << key;
    return key;
}

int keycode_change::key_fw_code_to_number_kr(unsigned char code)
{
    qCDebug(lcKeyTables) << "key_fw_code_to_number_kr" << code;
    return kNumberKr[code];
}

char keycode_change::key_number_to_fw_code(int key) { return codeOf(kCodeUs, key, "key_number_to_fw_code"); }
char keycode_change::key_number_to_fw_code_uk(int key) { return codeOf(kCodeUk, key, "key_number_to_fw_code_uk"); }
char keycode_change::key_number_to_fw_code_jp(int key) { return codeOf(kCodeJp, key, "key_number_to_fw_code_jp"); }
char keycode_change::key_number_to_fw_code_kr(int key) { return codeOf(kCodeKr, key, "key_number_to_fw_code_kr"); }
