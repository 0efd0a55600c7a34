/*
 * Translates patterns between their ini texts and SavedPattern, and keeps the numbered pattern
 * files of one profile. The folder path is worked out anew on each call from the device type and
 * the profile lookup, so a change of profile is followed without a reset. Reading and writing go
 * through the store by index, while create and remove take the file number, which the effect
 * page's selector treats as index plus one. That match needs numbers without gaps, so removing a
 * file renames the ones after it.
 */
#include "lighting/pages/effect_view/pattern_folder.h"

#include "core/default_data_later.h"
#include "core/ini_file.h"

#include <QDebug>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace kv::pages {

namespace {

constexpr int kStops = kv::effects::kColourStopCount;

// A missing or non-numeric item reads as 0, so short lists need no check by the caller; numbers
// are not clamped.
int item(const QStringList &items, int i)
{
    return items.value(i).trimmed().toInt();
}

// An unused stop is written as 0 whatever it holds: a stop with 40 that is not used comes back as
// 0 on the next read.
QString join(const std::array<int, kStops> &values, const std::array<bool, kStops> &used)
{
    QStringList texts;
    for (int k = 0; k < kStops; ++k)
        texts << (used[k] ? QString::number(values[k]) : QStringLiteral("0"));
    return texts.join(QLatin1Char(','));
}

QString file_name(int number)
{
    return QStringLiteral("pattern%1.ini").arg(number);
}

} // namespace

// Expects the texts in the order red, green, blue, VColor, YValue. An empty list gives all-zero
// colours with only the end stops used.
SavedPattern parse_pattern(const QStringList &texts)
{
    SavedPattern p;
    const QStringList r = texts.value(0).split(QLatin1Char(','));
    const QStringList g = texts.value(1).split(QLatin1Char(','));
    const QStringList b = texts.value(2).split(QLatin1Char(','));
    const QStringList v = texts.value(3).split(QLatin1Char(','));
    const QStringList y = texts.value(4).split(QLatin1Char(','));
    for (int k = 0; k < kStops; ++k) {
        p.stops.r[k] = item(r, k);
        p.stops.g[k] = item(g, k);
        p.stops.b[k] = item(b, k);
        p.stops.used[k] = item(y, k) == 1;
    }
    // The two end stops count as used whatever the file says, so the pattern has a colour at both
    // ends.
    p.stops.used[0] = true;
    p.stops.used[kStops - 1] = true;
    for (int i = 0; i < 3; ++i)
        p.vcolor[i] = item(v, i);
    return p;
}

// The values are found by key, so the order of insertion does not matter, unlike the order
// parse_pattern expects.
ini_group_map pattern_map(const SavedPattern &p)
{
    QMap<QString, QString> group;
    group.insert(QStringLiteral("RColor"), join(p.stops.r, p.stops.used));
    group.insert(QStringLiteral("GColor"), join(p.stops.g, p.stops.used));
    group.insert(QStringLiteral("BColor"), join(p.stops.b, p.stops.used));
    QStringList flags;
    for (bool used : p.stops.used)
        flags << (used ? QStringLiteral("1") : QStringLiteral("0"));
    group.insert(QStringLiteral("YValue"), flags.join(QLatin1Char(',')));
    group.insert(QStringLiteral("VColor"), QStringLiteral("%1,%2,%3").arg(p.vcolor[0]).arg(p.vcolor[1]).arg(p.vcolor[2]));
    ini_group_map map;
    map.insert(QStringLiteral("pattern"), group);
    return map;
}

QString PatternFolder::profile() const
{
    // No lookup knows no profile: the store refuses the empty name.
    return m_profileName ? m_profileName(m_type) : QString();
}

QString PatternFolder::path() const
{
    if (m_underRoot)
        return readini::root_pattern_folder_path(profile());
    return readini::pattern_folder_path(readini::get_device_folder(m_type), profile());
}

int PatternFolder::count() const
{
    const QString folder = path();
    if (folder.isEmpty())
        return 0;
    // Matches the names file_name builds from 1 upwards; pattern0.ini, pattern01.ini and
    // pattern1.ini.bak are not counted.
    static const QRegularExpression kName(QStringLiteral("^pattern[1-9][0-9]*\\.ini$"));
    int n = 0;
    // A new installation's first pattern counts before it is in place (asked
    // first: one moved in meanwhile is in the list then).
    const QStringList pending = kv_ini::pending_names_in(folder);
    const QStringList there = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // A set, so that a name both pending and already in the folder counts once.
    QSet<QString> names(pending.begin(), pending.end());
    names.unite(QSet<QString>(there.begin(), there.end()));
    for (const QString &name : qAsConst(names)) {
        if (kName.match(name).hasMatch())
            ++n;
    }
    return n;
}

SavedPattern PatternFolder::read(int index) const
{
    readini store;
    return parse_pattern(store.readini_light_pattern_file_in(path(), index));
}

bool PatternFolder::create(int number) const
{
    readini store;
    return store.newini_light_pattern_file_in(path(), number);
}

bool PatternFolder::write(int index, const SavedPattern &pattern) const
{
    readini store;
    return store.writeini_light_pattern_file_in(path(), index, pattern_map(pattern));
}

void PatternFolder::remove(int number) const
{
    // The files it renames are all in place first.
    DefaultDataLater::wait_for_pending();
    const QString folder = path();
    if (folder.isEmpty() || number < 1)
        return;
    QDir dir(folder);
    if (!dir.remove(file_name(number)))
        qWarning() << "pattern: could not delete" << dir.filePath(file_name(number));
    // One file is gone but the numbering still has its gap, so the highest number is the count
    // plus one. Removing 6 of 8 leaves 7 files, and the loop renames 7 to 6 and then 8 to 7. The
    // order must be ascending, because QDir::rename does not replace an existing file and each
    // step frees the name the next one needs.
    const int files = count();
    for (int c = number + 1; c <= files + 1; ++c) {
        if (!dir.rename(file_name(c), file_name(c - 1)))
            qWarning() << "pattern: could not rename" << file_name(c) << "to" << file_name(c - 1);
    }
}

} // namespace kv::pages
