#pragma once
// The pictures' legends and balloon texts name the family "Arial Unicode MS";
// on Linux it is mapped onto an installed font that covers Latin, kana, CJK
// and Hangul (Debian's fonts-wqy-microhei).
#include <QFont>
#include <QString>

namespace kv::pictures {

inline constexpr const char *kLegendFamily = "Arial Unicode MS";

inline void install_legend_font()
{
    const QString family = QString::fromLatin1(kLegendFamily);
    if (QFont::substitutes(family).isEmpty())
        QFont::insertSubstitutions(family, {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK JP"),
                                            QStringLiteral("DejaVu Sans")});
}

} // namespace kv::pictures
