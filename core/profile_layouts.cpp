/*
 * Converts between the INI texts of a profile and the values the program works with, and answers
 * size questions per device type from the catalogue. The functions keep no state, and those that
 * read numbers turn unreadable text into 0 rather than report it.
 */
#include "core/profile_layouts.h"

#include <QMap>

namespace kv_profile {

int customized_length(int type)
{
    return kv_catalogue::customised_length(type);
}

QString default_profile_name(int slot)
{
    return QStringLiteral("PROFILE ") + QString::number(slot);
}

int key_macro_entries(int type)
{
    switch (kv_catalogue::menu_group(type)) {
    case kv_catalogue::MenuGroup::Keyboard: return kKeyboardKeyMacroEntries;
    case kv_catalogue::MenuGroup::Mouse: return kMouseKeyMacroEntries;
    default: return 0;
    }
}

QMap<QString, QMap<QString, QString>> key_macro_group_map(const QStringList &types, const QStringList &files,
                                                          const QStringList &onces, int entries)
{
    // Position in the joined text is the key's index, so gaps must be filled: with 3 entries and
    // missing "0", the list "1", "" gives "1,0,0". Surplus values are dropped.
    auto column = [entries](const QStringList &values, const QString &missing) {
        QStringList out;
        out.reserve(entries);
        for (int i = 0; i < entries; ++i) {
            const QString value = i < values.size() ? values.at(i) : missing;
            out.append(value.isEmpty() ? missing : value);
        }
        return out.join(QLatin1Char(','));
    };
    QMap<QString, QMap<QString, QString>> map;
    QMap<QString, QString> &group = map[QStringLiteral("macro_file")];
    group.insert(QStringLiteral("type"), column(types, QStringLiteral("0")));
    group.insert(QStringLiteral("file"), column(files, QString()));
    group.insert(QStringLiteral("once"), column(onces, QString()));
    return map;
}

bool has_forbidden_name_character(const QString &name)
{
    for (const char c : kForbiddenNameCharacters) {
        if (name.contains(QLatin1Char(c)))
            return true;
    }
    return false;
}

QString macro_key_code_text(int code)
{
    // Only the low byte survives, so 300 is stored as 44.
    return QString::number(static_cast<int>(static_cast<qint8>(static_cast<quint8>(code & 0xFF))));
}

int macro_key_code_value(const QString &text)
{
    // The mask undoes the sign: "-32" gives 224, and an unsigned "224" gives the same. Text that
    // is no number gives 0.
    return text.trimmed().toInt() & 0xFF;
}

std::array<int, kEqBands> eq_bands(const QString &text)
{
    std::array<int, kEqBands> bands{};
    const QStringList parts = text.split(QLatin1Char(','));
    for (int i = 0; i < kEqBands && i < parts.size(); ++i)
        bands[i] = parts.at(i).trimmed().toInt();
    return bands;
}

QString eq_text(const std::array<int, kEqBands> &bands)
{
    QStringList parts;
    for (int value : bands)
        parts.append(QString::number(value));
    return parts.join(QLatin1Char(','));
}

int next_eq_preset(int preset)
{
    // A number outside 1..8, such as the 0 that stands for no stored preset, also leads to 1.
    return (preset >= 1 && preset < kEqPresets) ? preset + 1 : 1;
}

} // namespace kv_profile
