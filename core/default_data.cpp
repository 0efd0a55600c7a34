#include "core/default_data.h"

#include "core/device_catalogue.h"
#include "core/device_traits.h"
#include "core/process_globals.h"
#include "core/profile_layouts.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <array>

namespace {

// The lighting of a new profile: static red at full speed and brightness, for
// the keys (effect 0), the edge (13) and each mouse region (0).
constexpr int kKeyEffect = 0;
constexpr int kEdgeEffect = 13;

ini_group_map light_record(int effect)
{
    const std::array<int, kv_profile::kLightKeys.size()> values{{effect, 0, 0, 255, 0, 0, 4, 4, 0, 0}};
    ini_group_map map;
    QMap<QString, QString> &light = map[QStringLiteral("light")];
    for (std::size_t i = 0; i < values.size(); ++i)
        light.insert(QLatin1String(kv_profile::kLightKeys[i]), QString::number(values[i]));
    return map;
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

QString zeros(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("0"));
    return list.join(QLatin1Char(','));
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString relative(const QString &path)
{
    return QDir(data_root).relativeFilePath(path);
}

// The pattern, key-macro and performance writers take the folder of the
// current device type: the type is made current while its files are written.
class CurrentType
{
public:
    explicit CurrentType(int type) : saved(Singleton_ProfileData::getInstance()->getNowUseDeviceCount())
    {
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(type);
    }
    ~CurrentType() { Singleton_ProfileData::getInstance()->setNowUseDeviceCount(saved); }
    CurrentType(const CurrentType &) = delete;
    CurrentType &operator=(const CurrentType &) = delete;

private:
    int saved;
};

} // namespace

DefaultData::Result DefaultData::lay_down()
{
    QElapsedTimer clock;
    clock.start();
    readini store;
    DefaultData data(store);
    data.program_files();
    for (const kv_catalogue::DeviceEntry &entry : kv_catalogue::kDevices) {
        if (!readini::get_device_folder(entry.type).isEmpty())
            data.device_files(entry.type);
    }
    if (!data.result.created.isEmpty() || !data.result.failed.isEmpty())
        qInfo() << "default data:" << data.result.created.size() << "laid down," << data.result.failed.size()
                << "failed below" << data_root << "in" << clock.elapsed() << "ms";
    return data.result;
}

void DefaultData::program_files()
{
    if (make_folder(data_root + QStringLiteral("/system"))) {
        for (const SystemDefault &entry : kSystemDefaults)
            write_missing(readini::system_file_path(QLatin1String(entry.file)), entry.write);
    }

    const QString macros = data_root + QStringLiteral("/macrofile");
    if (!present(macros) && make_folder(macros))
        result.created.append(relative(macros));

    const QString presets = data_root + QStringLiteral("/EQFfile");
    if (!present(presets) && make_folder(presets)) {
        for (int n = 1; n <= kv_profile::kEqPresets; ++n)
            note(store.write_EQ_file(n, kv_profile::eq_text(kv_profile::kEqBuiltInPresets[n - 1])),
                 presets + QStringLiteral("/EQ_") + QString::number(n) + QStringLiteral(".ini"));
    }
}

void DefaultData::device_files(int type)
{
    const CurrentType current(type);
    const QString folder = readini::get_device_folder(type);

    if (make_folder(data_root + QLatin1Char('/') + folder + QStringLiteral("/system"))) {
        write_missing(readini::device_file_path(folder, QStringLiteral("profile_connect.ini")), [&](readini &s) {
            ini_group_map binding;
            QMap<QString, QString> &group = binding[QStringLiteral("profile_file")];
            for (int slot = 1; slot <= kv_profile::kProfileSlots; ++slot)
                group.insert(QString::number(slot), kv_profile::default_profile_name(slot));
            const bool bound = s.write_profile_connect(binding, folder);
            const ini_group_map first{{QStringLiteral("profile_file"), {{QStringLiteral("number"), QStringLiteral("1")}}}};
            return s.write_profile_number(first, folder) && bound;
        });
        write_missing(readini::device_file_path(folder, QStringLiteral("music_file.ini")),
                      [type](readini &s) { return s.write_music_file_by_device(kMusicColours, type); });
    }

    for (int slot = 1; slot <= kv_profile::kProfileSlots; ++slot) {
        const QString profile = kv_profile::default_profile_name(slot);
        const QString path = QDir::cleanPath(readini::profile_file_path(folder, profile, QString()));
        if (!present(path) && make_folder(path))
            profile_folder(type, profile);
    }
}

void DefaultData::profile_folder(int type, const QString &profile)
{
    const QString folder = readini::get_device_folder(type);
    const auto file = [&](const QString &subPath) { return readini::profile_file_path(folder, profile, subPath); };

    const QString light = file(QStringLiteral("lightfile/light_apply.ini"));
    bool lit = store.write_profile_light_cmd(light_record(kKeyEffect), profile, type);
    lit = store.write_profile_light_outside_cmd(light_record(kEdgeEffect), profile, type) && lit;
    if (kv_catalogue::is_mouse_type(type)) {
        for (int region = 0; region < kv_profile::kMouseRegions; ++region)
            lit = store.write_profile_mouse_light_cmd(light_record(kKeyEffect), profile, region, type) && lit;
    }
    note(lit, light);

    const int leds = kv_profile::customized_length(type);
    if (leds > 0) {
        const QString black = zeros(leds);
        note(store.writeini_light_customized_color(type, profile, black, black, black),
             file(QStringLiteral("lightfile/CUSTOMIZED.ini")));
    }

    note(store.newini_light_pattern_file(1, profile), file(QStringLiteral("lightfile/pattern/pattern1.ini")));

    const int keys = kv_profile::key_macro_entries(type);
    if (keys > 0)
        note(store.writeini_macro_system_file(kv_profile::key_macro_group_map({}, {}, {}, keys), profile),
             file(QStringLiteral("macro/macro_file.ini")));

    if (kv_catalogue::is_mouse_type(type))
        note(store.writeini_Performance_file(performance_record(), profile),
             file(QStringLiteral("Performance/Performance_file.ini")));
}

bool DefaultData::make_folder(const QString &path)
{
    if (QFileInfo(path).isDir() || QDir().mkpath(path))
        return true;
    qWarning() << "default data: cannot create folder" << path;
    result.failed.append(relative(path));
    return false;
}

template <typename Write>
void DefaultData::write_missing(const QString &path, Write write)
{
    if (!present(path))
        note(write(store), path);
}

void DefaultData::note(bool ok, const QString &path)
{
    if (ok) {
        result.created.append(relative(path));
        return;
    }
    qWarning() << "default data: cannot write" << path;
    result.failed.append(relative(path));
}
