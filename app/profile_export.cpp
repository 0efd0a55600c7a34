/*
 * Collects a profile's stored settings section by section into one byte array, then appends that
 * array to a file in a single write. The key arrays of core/profile_layouts.h fix the order: the
 * n-th text read from the store goes with the n-th key, so the two have to stay in step.
 */
#include "app/profile_export.h"

#include "core/profile_layouts.h"
#include "core/readini.h"
#include "core/default_data_later.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace profile_export {

namespace {

class ExportWriter
{
public:
    void section(const QString &name) { bytes += '[' + name.toLocal8Bit() + "]\n"; }
    void value(const QString &key, const QString &text)
    {
        bytes += key.toLocal8Bit() + "=\"" + text.toLocal8Bit() + "\"\n";
    }
    // Writes one line for each key, whatever the length of texts: QStringList::value gives an
    // empty string past the end, so a short list yields key="" lines instead of an out-of-range
    // access. `first` is where this section's texts begin in a longer list.
    template <std::size_t N>
    void values(const std::array<const char *, N> &keys, const QStringList &texts, int first = 0)
    {
        for (std::size_t i = 0; i < N; ++i)
            value(QLatin1String(keys[i]), texts.value(first + int(i)));
    }
    QByteArray bytes;
};

// The files (not folders) of the profile's pattern folder.
int pattern_file_count(const QString &folder, const QString &profile)
{
    // Waits first, so that default data still being handled does not change the folder during the
    // count.
    DefaultDataLater::wait_for_pending();
    const QString path = readini::pattern_folder_path(folder, profile);
    // An empty path has to be caught here, because QDir would take it for the current directory
    // and count the files there.
    return path.isEmpty() ? 0 : int(QDir(path).entryList(QDir::Files).size());
}

} // namespace

QByteArray export_text(int type, const QString &profile)
{
    readini store;
    const QString folder = readini::get_device_folder(type);
    ExportWriter out;

    const int patterns = pattern_file_count(folder, profile);
    qDebug() << "save pattern..........";
    out.section(QStringLiteral("Setting"));
    out.value(QStringLiteral("device"), QString::number(type));
    out.value(QStringLiteral("pattern"), QString::number(patterns));
    // Sections count from 1 and the store from 0: with 2 patterns, [pattern1] reads index 0 and
    // [pattern2] index 1.
    for (int i = 1; i <= patterns; ++i) {
        out.section(QStringLiteral("pattern") + QString::number(i));
        out.values(kv_profile::kPatternKeys, store.readini_light_pattern_file_by_device(folder, i - 1, profile));
    }

    qDebug() << "save Customized..........";
    out.section(QStringLiteral("Customized"));
    out.values(kv_profile::kExportCustomizedKeys, store.readini_light_customized_color(type, profile));

    qDebug() << "save macro..........";
    out.section(QStringLiteral("macro"));
    out.values(kv_profile::kKeyMacroKeys, store.readini_macro_system_file(type, profile));

    // Types with light regions have the regions' values in one flat list, perRegion entries each.
    // Region 0 starts at entry 0, region 2 at 2 * perRegion.
    if (kv_profile::exports_light_regions(type)) {
        const QStringList regions = store.readini_profile_mouse_light_cmd(0, profile, type);
        const int perRegion = int(kv_profile::kLightKeys.size());
        for (int region = 0; region < kv_profile::kMouseRegions; ++region) {
            out.section(QStringLiteral("Region") + QString::number(region));
            out.values(kv_profile::kLightKeys, regions, region * perRegion);
        }
    } else {
        qDebug() << "save apply..........";
        out.section(QStringLiteral("apply"));
        out.values(kv_profile::kLightKeys, store.readini_profile_light_cmd(folder, profile));
    }
    return out.bytes;
}

bool append_to_file(const QString &path, int type, const QString &profile)
{
    QFile file(path);
    // Opened before the text is built, so a bad path costs no reading of the store. Text mode is
    // left out, which keeps the line ends LF on Windows too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning() << "profile export: cannot open" << path << file.errorString();
        return false;
    }
    const QByteArray bytes = export_text(type, profile);
    // QFile buffers, so a full disk may show up only at the flush. After a failure part of the
    // text can already be in the file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qWarning() << "profile export: cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

} // namespace profile_export
