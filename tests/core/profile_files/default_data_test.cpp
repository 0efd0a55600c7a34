// The default data of a new installation: what it lays down, byte for byte as
// the store's writers give the defaults, and what it leaves alone.
#include "core/default_data.h"
#include "core/device_catalogue.h"
#include "core/device_traits.h"
#include "core/profile_layouts.h"
#include "profile_fixture.h"

#include <QMap>

#include <vector>

namespace {

// Every device type with a profile folder, with the facts of its rows that
// decide its files.
struct TypeRow {
    int type;
    // Borrowed from the device table, not copied.
    const char *folder;
    int leds;       // values per customised-colour list
    int keys;       // entries of the key-macro table (0: none)
    bool mouse;     // Region sections and a performance file
};

// Derives the rows from the catalogue, so a device type added there with a folder is covered by
// these tests without a change here. An empty folder name means the type has no profile folder and
// gets no row.
std::vector<TypeRow> folder_types()
{
    std::vector<TypeRow> rows;
    for (const kv_catalogue::DeviceEntry &entry : kv_catalogue::kDevices)
        if (*entry.folder)
            rows.push_back({entry.type, entry.folder, kv_catalogue::customised_length(entry.type),
                            kv_profile::key_macro_entries(entry.type), kv_catalogue::is_mouse_type(entry.type)});
    return rows;
}
const std::vector<TypeRow> kRows = folder_types();

// Ten values in the order of kLightKeys, where the fourth to sixth are red, green and blue: both
// lists are plain red and differ only in their first value.
const QStringList kKeyLight{"0", "0", "0", "255", "0", "0", "4", "4", "0", "0"};
const QStringList kEdgeLight{"13", "0", "0", "255", "0", "0", "4", "4", "0", "0"};
// Sixteen values, matched by position to kPerformanceKeys.
const QStringList kPerformance{"5", "800", "800", "1600", "1600", "3200", "3200", "6400", "6400",
                               "12000", "12000", "16000", "16000", "0", "0", "8"};
// Five values, matched by position to kPatternKeys; each is itself a comma-separated list.
const QStringList kPattern{"255,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "255,0,0",
                           "1,0,0,0,0,0,0,0,0,0,1"};
// One list per channel: red, green, blue. Read downwards they give six colours: the first entries
// 255, 0, 255 are magenta, the last 255, 0, 0 red.
const QStringList kMusic{"255,0,0,0,255,255", "0,0,255,255,255,0", "255,255,255,0,0,0"};
// Preset n stands at index n - 1, ten values each; presets 5 to 8 are flat.
const QStringList kEqPresets{"-1,1,-1,3,2,4,6,10,11,6", "8,12,4,2,0,4,6,0,0,0", "-2,0,2,4,6,8,8,-4,-2,2",
                             "0,4,8,10,0,4,10,6,6,10", "0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0",
                             "0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0"};

// Joins count copies with commas: "0" three times gives 0,0,0. The number of entries has to match
// the device's table, since the files are compared byte for byte.
QString repeated(const QString &item, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << item;
    return list.join(',');
}

// Builds a map with one section, pairing keys and values by position. A key without a value gets
// an empty one, and surplus values are dropped, so both lists must keep the same order and length.
ini_group_map group(const char *name, const QStringList &keys, const QStringList &values)
{
    ini_group_map map;
    for (int i = 0; i < keys.size(); ++i)
        map[QLatin1String(name)][keys[i]] = values.value(i);
    return map;
}

// Turns a half-open range of C strings into a list, so that the key tables of the layouts can be
// handed to group().
QStringList names(const char *const *begin, const char *const *end)
{
    QStringList out;
    for (auto it = begin; it != end; ++it)
        out << QLatin1String(*it);
    return out;
}

// The key names come from the layout tables while the values are stated above, so a reordered
// table needs the value lists reordered with it.
const QStringList kLightKeys = names(kv_profile::kLightKeys.begin(), kv_profile::kLightKeys.end());
const QStringList kPerformanceKeys = names(kv_profile::kPerformanceKeys.begin(), kv_profile::kPerformanceKeys.end());
const QStringList kPatternKeys = names(kv_profile::kPatternKeys.begin(), kv_profile::kPatternKeys.end());

QStringList g_warnings;
void capture(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Other message types are dropped, so that the counts taken from g_warnings concern warnings
    // alone.
    if (type == QtWarningMsg)
        g_warnings << text;
}

} // namespace

// Adds the comparison side: write_expected() fills whichever root the store points at. A caller
// that already has laid-down files must switch to an empty root first, or the two trees would mix.
class DefaultDataTest : public ProfileFilesTest
{
protected:
    // The stated defaults written through the store's own writers.
    void write_expected()
    {
        // An ASSERT that fails in here leaves only this function; the calling test goes on with
        // what was written so far.
        ASSERT_TRUE(store.write_language(0));
        ASSERT_TRUE(store.write_layout(0));
        ASSERT_TRUE(store.write__skin_setting(0));
        ASSERT_TRUE(store.set_open_and_mini(false));
        // This folder is empty by default, so no writer would bring it into being.
        ASSERT_TRUE(QDir().mkpath(path("macrofile")));
        for (int n = 1; n <= 8; ++n)
            ASSERT_TRUE(store.write_EQ_file(n, kEqPresets[n - 1]));
        for (const TypeRow &row : kRows) {
            const QString folder = QLatin1String(row.folder);
            // Slots 1 to 6 name the profiles; the next call makes slot 1 the current one.
            ASSERT_TRUE(store.write_profile_connect(group("profile_file", {"1", "2", "3", "4", "5", "6"},
                                                          {"PROFILE 1", "PROFILE 2", "PROFILE 3", "PROFILE 4",
                                                           "PROFILE 5", "PROFILE 6"}),
                                                    folder));
            ASSERT_TRUE(store.write_profile_number(group("profile_file", {"number"}, {"1"}), folder));
            ASSERT_TRUE(store.write_music_file_by_device({{"r", kMusic[0]}, {"g", kMusic[1]}, {"b", kMusic[2]}}, row.type));
            // PROFILE 1 .. 6 and the default profile, which moves to system/ below.
            for (int k = 1; k <= 7; ++k) {
                // The writers place a profile by its name below PROFILE/, so the default profile
                // is first written there as a seventh one.
                const QString profile = k == 7 ? QStringLiteral("DEF PROFILE") : QStringLiteral("PROFILE %1").arg(k);
                ASSERT_TRUE(store.write_profile_light_cmd(group("light", kLightKeys, kKeyLight), profile, row.type));
                ASSERT_TRUE(store.write_profile_light_outside_cmd(group("light", kLightKeys, kEdgeLight), profile, row.type));
                // The condition on row.mouse ends the loop at once for other devices; a mouse gets
                // regions 0 to 3, each with the key light's values.
                for (int region = 0; row.mouse && region < 4; ++region)
                    ASSERT_TRUE(store.write_profile_mouse_light_cmd(group("light", kLightKeys, kKeyLight), profile,
                                                                    region, row.type));
                // The same list of zeros serves as red, green and blue, which makes every LED
                // black.
                const QString black = repeated("0", row.leds);
                ASSERT_TRUE(store.writeini_light_customized_color(row.type, profile, black, black, black));
                // Patterns are counted from 0 here, but their files from 1: index 0 is
                // pattern1.ini.
                ASSERT_TRUE(store.writeini_light_pattern_file(0, group("pattern", kPatternKeys, kPattern), profile, row.type));
                // A type without a key-macro table must get no macro file at all, as an extra file
                // would already fail the comparison of file names.
                if (row.keys > 0) {
                    ASSERT_TRUE(store.writeini_macro_system_file(
                        group("macro_file", {"type", "file", "once"},
                              {repeated("0", row.keys), repeated("", row.keys), repeated("", row.keys)}),
                        profile, row.type));
                }
                if (row.mouse) {
                    ASSERT_TRUE(store.writeini_Performance_file(group("Performance_file", kPerformanceKeys, kPerformance),
                                                                profile, row.type));
                }
            }
            // QDir::rename creates no missing parent folders. It works because the slot files
            // written above have already made system/, and it has to wait until all seven profiles
            // are complete.
            ASSERT_TRUE(QDir().rename(path(folder + "/PROFILE/DEF PROFILE"), path(folder + "/system/DEF PROFILE")));
        }
    }
};

TEST_F(DefaultDataTest, EveryTypeGetsTheStoresOwnFilesForTheDefaults)
{
    const DefaultData::Result result = DefaultData::lay_down();
    EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join(", ").toStdString();
    // Taken while the store still points at the test's own root, since snapshot() reads the
    // current one.
    const QMap<QString, QByteArray> laid = snapshot();
    EXPECT_TRUE(QFileInfo(path("macrofile")).isDir());
    EXPECT_TRUE(QDir(path("macrofile")).isEmpty());
    EXPECT_FALSE(exists("EQFfile/EQ_count.ini")) << "no preset was applied yet";

    // Only the types with a profile folder get one.
    QStringList top = QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The shared folders; those of the devices are added from the catalogue, so a folder for a
    // type without one would show up as a surplus name.
    QStringList wanted{"EQFfile", "macrofile", "system"};
    for (const kv_catalogue::DeviceEntry &entry : kv_catalogue::kDevices)
        if (*entry.folder)
            wanted << QLatin1String(entry.folder);
    wanted.sort();
    EXPECT_EQ(top, wanted);

    // The same bytes as the store's writers give for the stated defaults.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    QMap<QString, QByteArray> expected;
    {
        // The scope ends with this block and gives the root back, so the snapshot must be taken
        // inside it.
        const StoreRootScope elsewhere(other.path() + "/KV_PREMIUM_Z7");
        write_expected();
        expected = snapshot();
    }
    // Comparing the names finds missing and surplus files; the loop after it then names each file
    // whose bytes differ.
    EXPECT_EQ(laid.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(laid.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(DefaultDataTest, EveryFileReadsBackAsTheDefaults)
{
    ASSERT_TRUE(DefaultData::lay_down().failed.isEmpty());
    EXPECT_EQ(store.read_language(), "0");
    EXPECT_EQ(store.read_layout(), "0");
    EXPECT_EQ(store.read_skin_setting(), 0);
    EXPECT_FALSE(store.read_open_and_mini());
    EXPECT_EQ(store.read_EQ_count(), 0);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(store.read_EQ_file(n), kEqPresets[n - 1]) << n;

    for (const TypeRow &row : kRows) {
        // Adds the device folder to each failure message below, which would otherwise not tell
        // which row it came from.
        SCOPED_TRACE(row.folder);
        const QString folder = QLatin1String(row.folder);
        EXPECT_EQ(store.readini_profile_connect(folder),
                  (QStringList{"PROFILE 1", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}));
        EXPECT_EQ(store.read_profile_slot(folder), 1);
        EXPECT_EQ(store.readini_music_file_by_device(row.type), kMusic);
        for (int k = 1; k <= 6; ++k) {
            const QString profile = QStringLiteral("PROFILE %1").arg(k);
            EXPECT_EQ(store.readini_profile_light_cmd(folder, profile), kKeyLight);
            // Types 1 and 12 have readers of their own that return the key light and the edge
            // light in one list, 20 values with the keys first.
            if (row.type == 1) {
                EXPECT_EQ(store.readini_profile_light_trs_cmd(profile), kKeyLight + kEdgeLight);
            }
            if (row.type == 12) {
                EXPECT_EQ(store.readini_profile_light_CalderKB_cmd(profile), kKeyLight + kEdgeLight);
            }
            const QStringList regions = store.readini_profile_mouse_light_cmd(0, profile, row.type);
            // Four regions of ten values. For a device that is not a mouse the reader still
            // returns 40 entries, all empty, so callers can index the list without asking for the
            // type.
            EXPECT_EQ(regions, row.mouse ? kKeyLight + kKeyLight + kKeyLight + kKeyLight : empties(40));
            const QString black = repeated("0", row.leds);
            EXPECT_EQ(store.readini_light_customized_color(row.type, profile), (QStringList{black, black, black}));
            EXPECT_EQ(store.readini_light_pattern_file(0, profile, row.type), kPattern);
            EXPECT_EQ(store.readini_light_pattern_file(1, profile, row.type), empties(5)) << "one pattern only";
            const QStringList table = store.readini_macro_system_file(row.type, profile);
            if (row.keys > 0) {
                EXPECT_EQ(table, (QStringList{repeated("0", row.keys), repeated("", row.keys), repeated("", row.keys)}));
            } else {
                // Without a table there is no file, and the reader answers with three empty
                // entries in place of the type, file and once lists.
                EXPECT_EQ(table, empties(3));
            }
            EXPECT_EQ(store.read_Performance_file(profile, row.type), row.mouse ? kPerformance : empties(16));
        }
        // A profile that does not exist reads as ten empty values, not as the defaults.
        EXPECT_EQ(store.readini_profile_light_cmd(folder, "PROFILE 7"), empties(10));
    }
}

TEST_F(DefaultDataTest, ASecondRunChangesNothing)
{
    ASSERT_TRUE(DefaultData::lay_down().failed.isEmpty());
    QMap<QString, QDateTime> times;
    // Times are kept beside the contents because a file rewritten with the same bytes would pass
    // the comparison of snapshots; only its time gives it away.
    for (const QString &file : files())
        times.insert(file, QFileInfo(path(file)).lastModified());
    const QMap<QString, QByteArray> before = snapshot();

    const DefaultData::Result again = DefaultData::lay_down();
    // Nothing may be reported as created either, since every file is already in place.
    EXPECT_TRUE(again.created.isEmpty()) << again.created.join(", ").toStdString();
    EXPECT_TRUE(again.failed.isEmpty());
    EXPECT_EQ(snapshot(), before);
    for (const QString &file : files())
        EXPECT_EQ(QFileInfo(path(file)).lastModified(), times.value(file)) << file.toStdString();
}

TEST_F(DefaultDataTest, WhatExistsStaysAsItWasAndOnlyTheAbsentIsFilled)
{
    // A user's own PROFILE 3, a damaged slot file, a language of their choice,
    // and an equaliser folder of their own.
    const QByteArray userLight = "[Setting]\neffect=3\nmode=1\ncolor_r=0\ncolor_g=0\ncolor_b=255\n";
    const QByteArray damaged = QByteArray("[Setting]\n1=PROFILE 1\n2=PRO\0\x01\xff", 20);
    put("KVR_Tarsis/PROFILE/PROFILE 3/lightfile/light_apply.ini", userLight);
    put("KVR_Tarsis/system/profile_connect.ini", damaged);
    put("system/language.ini", "[Setting]\nlanguage=5\n");
    put("EQFfile/EQ_count.ini", "[Setting]\nEQ=2\n");
    // put() dates its files about 100000 seconds back, more than a day, so any rewrite during the
    // lay-down would move these times visibly.
    const QDateTime lightTime = QFileInfo(path("KVR_Tarsis/PROFILE/PROFILE 3/lightfile/light_apply.ini")).lastModified();
    const QDateTime slotTime = QFileInfo(path("KVR_Tarsis/system/profile_connect.ini")).lastModified();

    ASSERT_TRUE(DefaultData::lay_down().failed.isEmpty());

    // The user's file holds only five keys. It is kept as a whole: the keys it lacks are not
    // filled in.
    EXPECT_EQ(contents("KVR_Tarsis/PROFILE/PROFILE 3/lightfile/light_apply.ini"), userLight);
    EXPECT_EQ(QFileInfo(path("KVR_Tarsis/PROFILE/PROFILE 3/lightfile/light_apply.ini")).lastModified(), lightTime);
    EXPECT_EQ(contents("KVR_Tarsis/system/profile_connect.ini"), damaged);
    EXPECT_EQ(QFileInfo(path("KVR_Tarsis/system/profile_connect.ini")).lastModified(), slotTime);
    // The damaged file is not set aside under another name either; the lay-down goes by whether a
    // file exists, not by what it holds.
    EXPECT_FALSE(exists("KVR_Tarsis/system/profile_connect.ini.corrupt"));
    EXPECT_EQ(contents("system/language.ini"), "[Setting]\nlanguage=5\n");
    EXPECT_EQ(contents("EQFfile/EQ_count.ini"), "[Setting]\nEQ=2\n");
    EXPECT_EQ(QDir(path("EQFfile")).entryList(QDir::Files).size(), 9) << "the eight presets beside it";

    // The existing profile folder gets its absent files (they read as the
    // defaults anyway); the user's file stays, and the rest of the type is
    // laid down.
    QStringList profile3;
    for (const QString &file : files())
        if (file.startsWith("KVR_Tarsis/PROFILE/PROFILE 3/"))
            profile3 << file;
    // files() is sorted, so this order is fixed. The three files beside light_apply.ini are the
    // ones the lay-down added.
    EXPECT_EQ(profile3, (QStringList{"KVR_Tarsis/PROFILE/PROFILE 3/lightfile/CUSTOMIZED.ini",
                                     "KVR_Tarsis/PROFILE/PROFILE 3/lightfile/light_apply.ini",
                                     "KVR_Tarsis/PROFILE/PROFILE 3/lightfile/pattern/pattern1.ini",
                                     "KVR_Tarsis/PROFILE/PROFILE 3/macro/macro_file.ini"}));
    // PROFILE 1 was laid down from nothing, so it serves as the model for a file filled into an
    // existing folder.
    EXPECT_EQ(contents("KVR_Tarsis/PROFILE/PROFILE 3/lightfile/CUSTOMIZED.ini"),
              contents("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini"));
    EXPECT_TRUE(exists("KVR_Tarsis/PROFILE/PROFILE 2/lightfile/CUSTOMIZED.ini"));
    EXPECT_TRUE(exists("KVR_Tarsis/PROFILE/PROFILE 4/macro/macro_file.ini"));
    EXPECT_TRUE(exists("KVR_Tarsis/system/music_file.ini"));
    EXPECT_TRUE(exists("system/SystemTheme.ini"));
}

TEST_F(DefaultDataTest, AFolderThatCannotBeCreatedIsLoggedAndTheStartGoesOn)
{
    // Plain files where folders belong: nothing can be created below them.
    put("KVR_GT/PROFILE", "not a folder");
    put("Calder_KB/system", "not a folder");
    // Warnings from an earlier test would otherwise count towards the totals below.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const DefaultData::Result result = DefaultData::lay_down();
    qInstallMessageHandler(previous);

    QStringList wanted;
    // The profile folders fail one by one, six entries for one blocked parent, while the blocked
    // system folder is reported once. The lists are compared in order, so these must stay in the
    // order in which the lay-down meets them.
    for (int k = 1; k <= 6; ++k)
        wanted << QStringLiteral("KVR_GT/PROFILE/PROFILE %1").arg(k);
    wanted << "Calder_KB/system";
    EXPECT_EQ(result.failed, wanted);
    // Each folder must be named by exactly one warning. The closing quote ends the path, so a
    // message about something deeper, such as a folder below Calder_KB/system, is not counted for
    // it.
    for (const QString &folder : wanted)
        EXPECT_TRUE(g_warnings.filter(path(folder) + '"').size() == 1) << folder.toStdString();

    EXPECT_EQ(contents("KVR_GT/PROFILE"), "not a folder");
    // The failure stays local: the other half of each blocked device is laid down, and so is a
    // device that comes with no obstacle.
    EXPECT_TRUE(exists("KVR_GT/system/profile_connect.ini"));
    EXPECT_TRUE(exists("Calder_KB/PROFILE/PROFILE 6/lightfile/light_apply.ini"));
    EXPECT_TRUE(exists("Calder_HeadSet/PROFILE/PROFILE 1/lightfile/light_apply.ini"));
}
