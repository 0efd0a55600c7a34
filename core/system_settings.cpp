/*
 * Looks up language and theme values by using the number as the table index, after a range check.
 * Rows must therefore stay in number order: language 7 reads the eighth row and gives layout 2.
 */
#include "core/system_settings.h"

namespace kv_settings {

int layout_for_language(int language)
{
    return is_language(language) ? kLanguages[language].keyboard_layout : 0;
}

QString translation_file(int language)
{
    return is_language(language) ? QString::fromLatin1(kLanguages[language].translation) : QString();
}

QString language_list_entry(int language)
{
    return is_language(language) ? QString::fromUtf8(kLanguages[language].list_entry) : QString();
}

QString language_trace_value(int language)
{
    if (!is_language(language))
        return QStringLiteral("lanuage_no_country");
    return QString::fromLatin1(kLanguages[language].trace);
}

QString theme_style_sheet(int theme)
{
    // The size is cast to int to keep the comparison signed; theme 3 is the first one refused.
    if (theme < 0 || theme >= static_cast<int>(kThemeStyleSheets.size()))
        return QString();
    return QString::fromLatin1(kThemeStyleSheets[theme]);
}

} // namespace kv_settings
