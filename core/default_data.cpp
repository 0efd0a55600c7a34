/*
 * Fills in the files a new installation lacks, in two steps. plan() goes through the program-wide
 * files and then the device types that have a folder, making folders at once while the store's
 * writers hand their keys to one NewFiles batch; Plan::lay_down() writes that batch to disk.
 * Failures of both steps gather in one Result, which plan() copies from its temporary DefaultData
 * into the Plan. Collecting has to end before the plan is handed out, and a redirect set for one
 * profile folder has to be cleared before other files are gathered.
 */
#include "core/default_data.h"

#include "core/device_catalogue.h"
#include "core/device_traits.h"
#include "core/light_record.h"
#include "core/new_files.h"
#include "core/profile_layouts.h"
#include "core/readini.h"
#include "core/regular_file.h"
#include "core/store_root.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

ini_group_map light_record(int effect)
{
    return kv_profile::LightRecord::newProfile(effect).groupMap();
}

// The six sound-control colours every lighting page starts with.
const QMap<QString, QString> kMusicColours{
    {QStringLiteral("r"), QStringLiteral("255,0,0,0,255,255")},
    {QStringLiteral("g"), QStringLiteral("0,0,255,255,255,0")},
    {QStringLiteral("b"), QStringLiteral("255,255,255,0,0,0")},
};

// What the performance page shows before a profile is loaded: six levels in
// use, levels 1 to 6 at 800, 1600, 3200, 6400, 12000 and 16000 DPI on both
// axes, no angle snapping, the first polling rate and 8 ms button response.
ini_group_map performance_record()
{
    constexpr std::array<int, 6> kLevelDpi{{800, 1600, 3200, 6400, 12000, 16000}};
    QMap<QString, QString> group;
    // Counts from 0, so six levels give 5; it has to change together with the size of kLevelDpi.
    group.insert(QStringLiteral("level_max"), QStringLiteral("5"));
    for (std::size_t i = 0; i < kLevelDpi.size(); ++i) {
        const QString level = QStringLiteral("dpi") + QString::number(i + 1);
        group.insert(level + QStringLiteral("_x"), QString::number(kLevelDpi[i]));
        group.insert(level + QStringLiteral("_y"), QString::number(kLevelDpi[i]));
    }
    group.insert(QStringLiteral("revise"), QStringLiteral("0"));
    group.insert(QStringLiteral("hz"), QStringLiteral("0"));
    group.insert(QStringLiteral("ms"), QStringLiteral("8"));
    return {{QStringLiteral("Performance_file"), group}};
}

// The program-wide settings read at start-up, each as a missing file reads:
// English, the US layout, the default theme, no hiding to the tray.
struct SystemDefault {
    const char *file;
    bool (*write)(readini &);
};
constexpr std::array<SystemDefault, 4> kSystemDefaults{{
    {"language.ini", [](readini &s) { return s.write_language(0); }},
    {"keyboard_layout.ini", [](readini &s) { return s.write_layout(0); }},
    {"SystemTheme.ini", [](readini &s) { return s.write__skin_setting(0); }},
    {"SystemOpen.ini", [](readini &s) { return s.set_open_and_mini(false); }},
}};

// zeros(3) gives "0,0,0"; a count of 0 gives an empty string.
QString zeros(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("0"));
    return list.join(QLatin1Char(','));
}

// QFileInfo::exists follows links and is false for a dangling one, so links are asked for
// separately: a link whose target is gone still counts as present and is left alone.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString relative(const QString &path)
{
    return QDir(readini::root()).relativeFilePath(path);
}

} // namespace

QString DefaultData::unsaved_summary(const Result &result)
{
    // An error of 0 is told as EIO, as strerror(0) would read as success.
    return QStringLiteral("%1 of the program's files could not be written below %2 (%3): settings cannot be saved "
                          "until space is freed; the next start completes them")
        .arg(result.failed.size())
        .arg(readini::root(), QString::fromLocal8Bit(std::strerror(result.error != 0 ? result.error : EIO)));
}

DefaultData::Result DefaultData::lay_down()
{
    return plan()->lay_down();
}

// The clock starts with the plan, so the time logged by lay_down covers the planning and any wait
// between the two steps.
DefaultData::Plan::Plan() : newFiles(std::make_unique<kv_ini::NewFiles>()) { clock.start(); }

DefaultData::Plan::~Plan() = default;

std::shared_ptr<const kv_ini::PendingFiles> DefaultData::Plan::files() const
{
    return newFiles->pending();
}

std::unique_ptr<DefaultData::Plan> DefaultData::plan()
{
    std::unique_ptr<Plan> plan(new Plan);
    // Files that find no room are said together below.
    const kv_files::SpaceFailuresSaidTogether together;
    if (kv_store::path_below_root(QString()).isEmpty()) {
        // An empty plan: it lays nothing down.
        qWarning() << "default data: no profile root is set - no file is laid down";
        plan->newFiles->end_collecting();
        return plan;
    }
    // What a start that was cut short left half made.
    kv_files::remove_dead_scratch(readini::root());
    readini store;
    DefaultData data(store, *plan->newFiles);
    data.program_files();
    for (const kv_catalogue::DeviceEntry &entry : kv_catalogue::kDevices) {
        // A type without a folder of its own is skipped; the catalogue hands type 10, for one,
        // over as type 6, whose folder is filled in its own turn.
        if (!readini::get_device_folder(entry.type).isEmpty())
            data.device_files(entry.type);
    }
    plan->newFiles->end_collecting();
    // Folders that could not be made and files the store refused are known by now; the plan
    // carries them on, so lay_down reports them with its own failures.
    plan->result = data.result;
    return plan;
}

DefaultData::Result DefaultData::Plan::lay_down()
{
    const kv_files::SpaceFailuresSaidTogether together;
    const kv_ini::NewFiles::Outcome outcome = newFiles->lay_down();
    for (const QString &path : outcome.written)
        result.created.append(relative(path));
    // Each was said, in the log file, where it failed.
    for (const QString &path : outcome.failed)
        result.failed.append(relative(path));
    // An outcome without an error keeps the errno noted while planning.
    if (outcome.error != 0)
        result.error = outcome.error;
    if (!result.created.isEmpty() || !result.failed.isEmpty())
        qInfo() << "default data:" << result.created.size() << "laid down," << result.failed.size()
                << "failed below" << readini::root() << "in" << clock.elapsed() << "ms";
    if (!result.failed.isEmpty())
        qWarning().noquote() << unsaved_summary(result);
    return result;
}

void DefaultData::program_files()
{
    if (make_folder(kv_store::path_below_root(QStringLiteral("system")))) {
        for (const SystemDefault &entry : kSystemDefaults)
            write_missing(readini::system_file_path(QLatin1String(entry.file)), entry.write);
    }

    const QString macros = kv_store::path_below_root(QStringLiteral("macrofile"));
    // Only this folder is itself listed as created, since no file is laid down in it that would
    // show up in the result.
    if (!present(macros) && make_folder(macros))
        result.created.append(relative(macros));

    const QString presets = kv_store::path_below_root(QStringLiteral("EQFfile"));
    if (make_folder(presets)) {
        // Presets count from 1 and the built-in table from 0, so EQ_1.ini takes entry 0.
        for (int n = 1; n <= kv_profile::kEqPresets; ++n)
            write_missing(presets + QStringLiteral("/EQ_") + QString::number(n) + QStringLiteral(".ini"),
                          [n](readini &s) { return s.write_EQ_file(n, kv_profile::eq_text(kv_profile::kEqBuiltInPresets[n - 1])); });
    }
}

// The slot file, the music colours and the template depend on the system folder; the default
// profiles do not, so they are still gathered when that folder cannot be made.
void DefaultData::device_files(int type)
{
    const QString folder = readini::get_device_folder(type);

    const QString system = kv_store::path_below_root(folder + QStringLiteral("/system"));
    if (make_folder(system)) {
        write_missing(readini::device_file_path(folder, QStringLiteral("profile_connect.ini")), [&](readini &s) {
            ini_group_map binding;
            QMap<QString, QString> &group = binding[QStringLiteral("profile_file")];
            for (int slot = 1; slot <= kv_profile::kProfileSlots; ++slot)
                group.insert(QString::number(slot), kv_profile::default_profile_name(slot));
            // Kept in a variable so that the second write runs even when this one fails; joining
            // the calls with && in this order would skip it.
            const bool bound = s.write_profile_connect(binding, folder);
            const ini_group_map first{{QStringLiteral("profile_file"), {{QStringLiteral("number"), QStringLiteral("1")}}}};
            return s.write_profile_number(first, folder) && bound;
        });
        write_missing(readini::device_file_path(folder, QStringLiteral("music_file.ini")),
                      [type](readini &s) { return s.write_music_file_by_device(kMusicColours, type); });
        // The template that New and Import copy: the files of a fresh profile.
        const QString templateFolder = system + QStringLiteral("/DEF PROFILE");
        if (make_folder(templateFolder))
            profile_folder(type, QStringLiteral("DEF PROFILE"), templateFolder);
    }

    for (int slot = 1; slot <= kv_profile::kProfileSlots; ++slot) {
        const QString profile = kv_profile::default_profile_name(slot);
        // Cleaned in the same way as in profile_folder, so the two paths compare equal there and
        // no redirect is set.
        const QString path = QDir::cleanPath(readini::profile_file_path(folder, profile, QString()));
        if (make_folder(path))
            profile_folder(type, profile, path);
    }
}

// Gathers the files of one profile. When `where` is the folder the writers use for `profile`
// anyway, no redirect is needed; when it differs, as the template's may, the redirect sends the
// writers' files to `where`. The check for existing files uses paths below `where` too, so the
// check and the write have to agree.
void DefaultData::profile_folder(int type, const QString &profile, const QString &where)
{
    const QString folder = readini::get_device_folder(type);
    const QString natural = QDir::cleanPath(readini::profile_file_path(folder, profile, QString()));
    files.redirect(natural == where ? QString() : natural, where);
    const auto file = [&](const QString &subPath) { return where + QLatin1Char('/') + subPath; };

    write_missing(file(QStringLiteral("lightfile/light_apply.ini")), [&](readini &s) {
        bool lit = s.write_profile_light_cmd(light_record(kv_profile::kNewProfileKeyEffect), profile, type);
        // The writer stands left of &&, so each record is written even after an earlier one
        // failed, and the result is true only if all of them succeeded.
        lit = s.write_profile_light_outside_cmd(light_record(kv_profile::kNewProfileEdgeEffect), profile, type) && lit;
        if (kv_catalogue::is_mouse_type(type)) {
            for (int region = 0; region < kv_profile::kMouseRegions; ++region)
                lit = s.write_profile_mouse_light_cmd(light_record(kv_profile::kNewProfileKeyEffect), profile, region, type) && lit;
        }
        return lit;
    });

    const int leds = kv_profile::customized_length(type);
    // A type with a length of 0 gets no file. Otherwise one list with a 0 per LED serves for all
    // three colour arguments.
    if (leds > 0) {
        const QString black = zeros(leds);
        write_missing(file(QStringLiteral("lightfile/CUSTOMIZED.ini")), [&](readini &s) {
            return s.writeini_light_customized_color(type, profile, black, black, black);
        });
    }

    write_missing(file(QStringLiteral("lightfile/pattern/pattern1.ini")),
                  [&](readini &s) { return s.newini_light_pattern_file(1, profile, type); });

    const int keys = kv_profile::key_macro_entries(type);
    if (keys > 0)
        write_missing(file(QStringLiteral("macro/macro_file.ini")), [&](readini &s) {
            return s.writeini_macro_system_file(kv_profile::key_macro_group_map({}, {}, {}, keys), profile, type);
        });

    if (kv_catalogue::is_mouse_type(type))
        write_missing(file(QStringLiteral("Performance/Performance_file.ini")),
                      [&](readini &s) { return s.writeini_Performance_file(performance_record(), profile, type); });
    // Without this, files gathered next would still be subject to this profile's redirect.
    files.redirect(QString(), QString());
}

// An existing folder counts as made, and missing parents are created along with a new one. A plain
// file standing at the path makes mkpath fail, and the caller then skips that part.
bool DefaultData::make_folder(const QString &path)
{
    if (QFileInfo(path).isDir() || QDir().mkpath(path))
        return true;
    // errno is read straight after mkpath, before a later call can change it.
    result.error = kv_files::write_error_at(path, errno);
    kv_files::report_write_failure("default data:", path, result.error, "the folder cannot be created");
    result.failed.append(relative(path));
    return false;
}

// The writer's keys are gathered by the batch; what it refuses (a path the
// store does not take) is noted as failed at once.
template <typename Write>
void DefaultData::write_missing(const QString &path, Write write)
{
    // `path` serves only for the check and the report: the writer picks its own file, so both have
    // to name the same one. The short circuit keeps the writer from running when an entry is
    // present, which is what leaves existing files untouched.
    if (present(path) || write(store))
        return;
    // Said where the store refused it.
    result.failed.append(relative(path));
}
