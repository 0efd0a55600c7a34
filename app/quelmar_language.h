#pragma once
// The interface languages the start-up knows: translation file, interface font,
// the language number it sets and the start-up trace value.
#include <array>

namespace quelmar_language {

struct Language {
    const char *file;        // below the program's folder
    const char *font;        // UTF-8
    int number;              // interface language number set; -1: left as it was
    const char *trace;       // value of "log_lanuage"; null: none written
};

inline constexpr std::array<Language, 9> kLanguages{{
    {"Language/en.qm", "Arial Unicode MS", 0, "lanuage_en"},
    {"Language/tc.qm", "\xe5\xbe\xae\xe8\xbb\x9f\xe6\xad\xa3\xe9\xbb\x91\xe9\xab\x94", -1, "lanuage_tc"},
    {"Language/cn.qm", "\xe5\xbe\xae\xe8\xbb\x9f\xe6\xad\xa3\xe9\xbb\x91\xe9\xab\x94", -1, "lanuage_cn"},
    {"Language/ge.qm", "Arial Unicode MS", 3, nullptr},
    {"Language/en.qm", "Arial Unicode MS", 4, nullptr},
    {"Language/fr.qm", "Arial Unicode MS", 5, nullptr},
    {"Language/it.qm", "Arial Unicode MS", 6, nullptr},
    {"Language/jp.qm", "MS Mincho", 7, nullptr},
    {"Language/kr.qm", "MS Mincho", 8, nullptr},
}};

// Trace value for a stored language outside 0..8.
inline constexpr const char *kNoCountry = "lanuage_no_country";

// The row of a stored language, or null.
inline const Language *language_of(int stored)
{
    return stored >= 0 && stored < static_cast<int>(kLanguages.size()) ? &kLanguages[stored] : nullptr;
}

} // namespace quelmar_language
