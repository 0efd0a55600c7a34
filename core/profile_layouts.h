#pragma once
// Key lists, defaults and sizes of the per-profile INI files. Every list is in
// the order the store reads and writes it.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "core/device_catalogue.h"
#include "core/device_traits.h"

namespace kv_profile {

// Characters a profile or macro name may not hold, tested in this order.
inline constexpr std::array<char, 9> kForbiddenNameCharacters{{'*', '|', '\\', ':', '"', '<', '>', '?', '/'}};
// True when the name holds one of kForbiddenNameCharacters.
bool has_forbidden_name_character(const QString &name);

// ---- light_apply.ini: sections Setting, outside, Region0..Region3 ----
inline constexpr std::array<const char *, 10> kLightKeys{{
    "effect", "mode", "mode2", "color_r", "color_g", "color_b", "speed", "bir", "pattern", "sync"}};
constexpr int kMouseRegions = 4;

// ---- CUSTOMIZED.ini: values per colour list, by device type (0: no list);
// the device-traits table's customised length ----
int customized_length(int type);

// ---- music_file.ini: six colours per device ----
constexpr int kMusicColours = 6;

// ---- pattern<N>.ini ----
inline constexpr std::array<const char *, 5> kPatternKeys{{"RColor", "GColor", "BColor", "VColor", "YValue"}};
inline constexpr std::array<const char *, 5> kPatternDefaults{{
    "255,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "255,0,0", "1,0,0,0,0,0,0,0,0,0,1"}};
constexpr int kPatternStops = 11;
// The pages keep at most this many patterns per profile.
constexpr int kMaxPatterns = 16;

// ---- exported profile file: [Setting] device, pattern; [pattern1..N];
//      [Customized]; [macro]; then [apply] or [Region0..3] ----
inline constexpr std::array<const char *, 3> kExportCustomizedKeys{{"RColor", "GColor", "BColor"}};
// Whether the export of a type carries the light settings of each region
// (its traits row says so); false outside 0..20.
constexpr bool exports_light_regions(int type)
{
    return kv_catalogue::has_trait(type, kv_catalogue::Trait::ExportsRegions);
}
namespace detail {
constexpr bool regionsFitTheExport()
{
    for (const kv_catalogue::DeviceTraits &t : kv_catalogue::kDeviceTraits) {
        if (t.has(kv_catalogue::Trait::ExportsRegions) && t.mouseRegions > kMouseRegions)
            return false;
    }
    return true;
}
static_assert(regionsFitTheExport(), "a type exporting its regions has at most the file's four region sections");
} // namespace detail

// ---- profile_connect.ini ----
constexpr int kProfileSlots = 6;
// Name of the default profile bound to a 1-based slot: "PROFILE " + slot.
QString default_profile_name(int slot);

// ---- macro/macro_file.ini (key-macro table) ----
inline constexpr std::array<const char *, 3> kKeyMacroKeys{{"type", "file", "once"}};
constexpr int kKeyboardKeyMacroEntries = 108;
constexpr int kMouseKeyMacroEntries = 10;
// 108 for the keyboards (types 1, 5, 12), 10 for the mice (6, 13, 14), else 0.
int key_macro_entries(int type);
// The writer's group "macro_file" from per-key lists: each list cut or padded to
// `entries` (a missing kind is "0", a missing value or extra ""), joined by ",".
QMap<QString, QMap<QString, QString>> key_macro_group_map(const QStringList &types, const QStringList &files,
                                                          const QStringList &onces, int entries);

// ---- Performance/Performance_file.ini ----
inline constexpr std::array<const char *, 16> kPerformanceKeys{{
    "level_max", "dpi1_x", "dpi1_y", "dpi2_x", "dpi2_y", "dpi3_x", "dpi3_y", "dpi4_x", "dpi4_y",
    "dpi5_x", "dpi5_y", "dpi6_x", "dpi6_y", "revise", "hz", "ms"}};

// ---- macrofile/<name>.ini ----
// Keys written by writeini_file from the group "macro".
inline constexpr std::array<const char *, 7> kRecordedMacroWriteKeys{{
    "macro_key", "macro_key_state", "macro_key_delaytime", "macro_cmd_str", "macro_key_count",
    "macro_user_del_time", "macro_del_type"}};
// Keys copied by the macro import, by kind.
inline constexpr std::array<const char *, 8> kRecordedMacroImportKeys{{
    "macro_type", "macro_key", "macro_key_state", "macro_key_delaytime", "macro_cmd_str",
    "macro_key_count", "macro_del_type", "macro_user_del_time"}};
inline constexpr std::array<const char *, 8> kTextMacroImportKeys{{
    "macro_type", "macro_key", "macro_staet_key", "macro_end_key", "macro_key_cmd",
    "macro_key_count", "macro_staet_key_cmd", "macro_end_key_cmd"}};
constexpr int kNewMacroEvents = 16;     // 64 zero bytes in a new recorded macro
constexpr int kMacroEventBytes = 4;
constexpr int kMaxLibraryMacros = 15;
// Start and end key codes are stored as signed 8-bit numbers (224 -> "-32");
// readers take the low eight bits.
QString macro_key_code_text(int code);
int macro_key_code_value(const QString &text);

// ---- EQFfile ----
constexpr int kEqPresets = 8;
constexpr int kEqBands = 10;
using EqBands = std::array<int, kEqBands>;
// The built-in levels in dB of the eight presets (FPS, MMORPG, ARPG, RTS,
// DEFAULT 1 to 4), bands 30 Hz to 16 kHz: the first content of the preset
// files and what RESET on the equalizer page restores.
inline constexpr std::array<EqBands, kEqPresets> kEqBuiltInPresets{{
    {{-1, 1, -1, 3, 2, 4, 6, 10, 11, 6}},
    {{8, 12, 4, 2, 0, 4, 6, 0, 0, 0}},
    {{-2, 0, 2, 4, 6, 8, 8, -4, -2, 2}},
    {{0, 4, 8, 10, 0, 4, 10, 6, 6, 10}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};
// The ten band values of a preset text; missing or non-numeric bands read 0,
// values past the tenth are ignored.
std::array<int, kEqBands> eq_bands(const QString &text);
QString eq_text(const std::array<int, kEqBands> &bands);
// The preset after `preset` (1..8): 8 is followed by 1.
int next_eq_preset(int preset);

} // namespace kv_profile
