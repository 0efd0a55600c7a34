#pragma once
// Tables of the program-wide settings: interface languages with their
// translation and keyboard layout, theme style sheets and the keys of the
// start-up trace (z7_log.ini).
#include <QString>
#include <array>

namespace kv_settings {

struct LanguageEntry {
    int value;
    const char *list_entry;   // UTF-8, as the settings page lists it
    const char *translation;  // below the program's folder
    int keyboard_layout;      // the layout stored together with the language
    const char *trace;        // value of log_lanuage in the start-up trace; "" writes none
};

constexpr int kLanguageCount = 9;

inline constexpr std::array<LanguageEntry, kLanguageCount> kLanguages{{
    {0, "English", "Language/en.qm", 0, "lanuage_en"},
    {1, "\xe7\xb9\x81\xe9\xab\x94\xe4\xb8\xad\xe6\x96\x87", "Language/tc.qm", 0, "lanuage_tc"},
    {2, "\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87", "Language/cn.qm", 0, "lanuage_cn"},
    {3, "German", "Language/ge.qm", 1, ""},
    {4, "British", "Language/en.qm", 1, ""},
    {5, "French", "Language/fr.qm", 1, ""},
    {6, "Italian", "Language/it.qm", 1, ""},
    {7, "Japanese", "Language/jp.qm", 2, ""},
    {8, "Korean", "Language/kr.qm", 3, ""},
}};

constexpr bool is_language(int value) { return value >= 0 && value < kLanguageCount; }

// Layout that goes with a language (0 for a value outside 0..8).
int layout_for_language(int language);
// Translation file of a language; "" for a value outside 0..8.
QString translation_file(int language);
// Settings page list entry of a language; "" outside 0..8.
QString language_list_entry(int language);
// Value of the trace key log_lanuage for a language: "lanuage_en", "lanuage_tc",
// "lanuage_cn", "lanuage_no_country" outside 0..8, "" for 3..8 (nothing written).
QString language_trace_value(int language);

// Style sheets of the themes of SystemTheme.ini.
inline constexpr std::array<const char *, 3> kThemeStyleSheets{{"quel_qss.qss", "sorra1_qss.qss", "sorra2_qss.qss"}};
QString theme_style_sheet(int theme);

// Keys of the start-up trace file z7_log.ini.
namespace trace {
inline const char *const kLanguage = "log_lanuage";
inline const char *const kInitIcon = "log_init_icon";
inline const char *const kInitView = "log_init_view";
inline const char *const kInitClass = "log_init_class";
inline const char *const kInitConnect = "log_init_connect";
inline const char *const kInitMenuView = "log_init_menu_view";
inline const char *const kInitControlView = "log_init_control_view";
inline const char *const kInitLeftProfileView = "log_init_left_profile_view";
inline const char *const kInitRegisterDevice = "log_init_RegisterDevice";
inline const char *const kInitLibUsb = "log_init_lib_usb";
inline const char *const kClaimInterface = "libusb_claim_interface_x";
inline const char *const kInitDo = "log_init_do";
} // namespace trace

} // namespace kv_settings
