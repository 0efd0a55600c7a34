/*
 * Drives the export and import of single profile files through the real column and transfer
 * object, with a fake in place of the file dialogs. A test queues the file name the dialog will
 * answer. Export then writes the named profile of the session's shown device type to that file,
 * while import takes the target device from the file itself and the profile's name from the file
 * name, lays the default profile down and puts the file's values over it. The column afterwards
 * rebuilds its list and signals. Results are checked byte by byte against stored samples or
 * through snapshots of the root.
 */
#include "app/main_left_profile.h"
#include "app/profile_export.h"
#include "app/profile_file_transfer.h"
#include "core/device_catalogue.h"
#include "core/ini_file.h"
#include "core/profile_layouts.h"
#include "core/readini.h"
#include "keys/assign/macro_file_view.h"
#include "platform/file_dialog.h"
#include "tests/core/common/temp_root.h"

#include <QComboBox>
#include <QSettings>
#include <QSignalSpy>
#include <algorithm>
#include <memory>

namespace {

// A file that cannot be read gives a marker text instead of an empty array, so a missing sample
// cannot pass as equal to an empty export.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KV_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}

// Answers the dialogs with the next queued name ("" = cancelled) and keeps
// what each call was asked.
class FakeFileDialog : public kv::FileDialog
{
public:
    // One request as the dialog received it, kept so that tests can check the parent, caption,
    // starting folder and filter.
    struct Call {
        QWidget *parent;
        QString caption, dir, filter;
    };
    // With nothing queued the answer is an empty name, the same as a cancelled dialog, so a test
    // cancels simply by queueing no answer.
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        opened.append({parent, caption, dir, filter});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        saved.append({parent, caption, dir, filter});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    // One queue serves both kinds of dialog, so names have to be queued in the order of the calls.
    // The requests are kept apart, in opened and saved.
    QStringList answers;
    QVector<Call> opened, saved;
};

// The same numbers stand in an exported file's device key, where import reads the target from.
constexpr int kKeyboard = 1;
constexpr int kCalderMouse = 13;

// A profile root with a keyboard (shown) and a Calder wired mouse: both have
// a default profile with three pattern files; the keyboard's slots hold
// PROFILE 1..6. "Source" (keyboard) and "Mouse" (mouse) are the profiles that
// are exported.
class ProfileFiles : public TempRootTest
{
protected:
    // Builds both devices before the column, then attaches the transfer and finally the spy, so
    // signals from the column's construction are not counted.
    void SetUp() override
    {
        TempRootTest::SetUp();
        // The session gets the same root as the store. A test that moves one has to move the
        // other.
        session.set_folders(QString(), root());
        session.set_shown_type(kKeyboard);
        for (const QString &device : {QStringLiteral("KVR_Tarsis"), QStringLiteral("Calder_Mouse")}) {
            const QString def = device + QStringLiteral("/system/DEF PROFILE/");
            put(def + "lightfile/light_apply.ini", "[Setting]\neffect=3\n");
            // The values default1 to default3 tell a pattern left over from the default profile
            // from one an import has written.
            for (int i = 1; i <= 3; ++i)
                put(def + QStringLiteral("lightfile/pattern/pattern%1.ini").arg(i),
                    "[Setting]\nRColor=default" + QByteArray::number(i) + "\n");
            put(def + "Performance/Performance_file.ini", "[Setting]\nhz=1000\n");
        }
        // Slots and names run together from 1 to 6, with slot 1 active. The mouse gets no slot
        // file.
        QByteArray bindings = "[Setting]\nnumber=1\n";
        for (int slot = 1; slot <= 6; ++slot) {
            bindings += QByteArray::number(slot) + "=PROFILE " + QByteArray::number(slot) + "\n";
            put(QStringLiteral("KVR_Tarsis/PROFILE/PROFILE %1/lightfile/light_apply.ini").arg(slot), "[Setting]\n");
        }
        put("KVR_Tarsis/system/profile_connect.ini", bindings);
        put("Calder_Mouse/PROFILE/PROFILE 1/lightfile/light_apply.ini", "[Setting]\n");

        const QString source = QStringLiteral("KVR_Tarsis/PROFILE/Source/");
        // This pattern has all five keys, while the next one lacks GColor, so the tests also see
        // how a missing value travels: it comes back as an empty text in its place.
        put(source + "lightfile/pattern/pattern1.ini",
            "[Setting]\nRColor=255,0,0,0,0,0,0,0,0,0,0\nGColor=0,255,0,0,0,0,0,0,0,0,0\n"
            "BColor=0,0,255,0,0,0,0,0,0,0,0\nVColor=255,0,0\nYValue=1,0,0,0,0,0,0,0,0,0,1\n");
        put(source + "lightfile/pattern/pattern2.ini", "[Setting]\nRColor=1,2,3\nBColor=7,8,9\nVColor=10\nYValue=11,12\n");
        QDir().mkpath(path(source + "lightfile/pattern/old"));   // a folder is no pattern file
        // color_b is left out on purpose; after an import it is expected as an empty third value.
        put(source + "lightfile/CUSTOMIZED.ini", "[Setting]\ncolor_r=1,2,3,4\ncolor_g=5,6,7,8\n");
        put(source + "macro/macro_file.ini", "[Setting]\ntype=0,1,0\nfile=\",Macro 1,\"\nonce=0,0,0\n");
        // The other two sections carry effects 8 and 7. A reader that took the wrong section would
        // show one of these in place of the 3 from [Setting].
        put(source + "lightfile/light_apply.ini",
            "[Setting]\neffect=3\nmode=1\nmode2=0\ncolor_r=255\ncolor_g=0\ncolor_b=0\nspeed=2\nbir=4\npattern=0\n"
            "[outside]\neffect=8\n[Region0]\neffect=7\n");

        const QString mouse = QStringLiteral("Calder_Mouse/PROFILE/Mouse/");
        // The pattern folder exists but is empty, which makes the exported pattern count 0.
        QDir().mkpath(path(mouse + "lightfile/pattern"));
        put(mouse + "lightfile/CUSTOMIZED.ini",
            "[Setting]\ncolor_r=\"0,0,0\"\ncolor_g=\"255,255,255\"\ncolor_b=\"9,9,9\"\n");
        put(mouse + "macro/macro_file.ini",
            "[Setting]\ntype=\"0,0,0,0,0,0,0,0,0,0\"\nfile=\",,,,,,,,,\"\nonce=\",,,,,,,,,\"\n");
        // The regions differ in how much they hold: 0 and 3 have ten keys, 1 has just an effect
        // and 2 is absent. [Setting] has effect 5 where the default has 3, so a value carried over
        // by mistake would show.
        put(mouse + "lightfile/light_apply.ini",
            "[Setting]\neffect=5\n"
            "[Region0]\neffect=1\nmode=2\nmode2=3\ncolor_r=4\ncolor_g=5\ncolor_b=6\nspeed=7\nbir=8\npattern=9\nsync=0\n"
            "[Region1]\neffect=5\n"
            "[Region3]\neffect=9\nmode=9\nmode2=9\ncolor_r=\"255,0\"\ncolor_g=0\ncolor_b=0\nspeed=1\nbir=2\npattern=3\nsync=1\n");

        ASSERT_TRUE(QDir().mkpath(outside()));
        column = std::make_unique<main_left_profile>(session);
        column->set_profile_file_flows(&transfer);
        profileSet = std::make_unique<QSignalSpy>(column.get(), &main_left_profile::left_profile_profile_set);
    }
    // The spy and the column go before the base class clears up the root they work on.
    void TearDown() override
    {
        profileSet.reset();
        column.reset();
        TempRootTest::TearDown();
    }

    // The user's folder for exported files, outside the profile root.
    QString outside() const { return dir.path() + QStringLiteral("/exports"); }
    QString exported(const QString &name) const { return outside() + QLatin1Char('/') + name; }
    // A file that cannot be opened reads as empty, so a comparison with a sample that has content
    // also shows that the file exists.
    QByteArray read(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes the bytes as given and replaces earlier content, for import files no export would
    // produce.
    void writeExport(const QString &name, const QByteArray &bytes)
    {
        QFile f(exported(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Calls the transfer directly with a profile name, so the profile need not be bound to a slot.
    // The device type is the session's shown one, and an empty target stands for a cancelled
    // dialog.
    void exportProfile(const QString &profile, const QString &to)
    {
        dialogs.answers << to;
        transfer.export_profile(column.get(), profile);
    }
    // Goes through the column and not straight to the transfer, so the rebuilt list and the signal
    // are part of what is tested.
    void importFile(const QString &name)
    {
        dialogs.answers << exported(name);
        column->left_profile_inport_function();
    }
    // Every file below the root with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> all;
        for (const QString &file : files())
            all.insert(file, contents(file));
        return all;
    }
    QStringList items() const
    {
        QStringList list;
        for (int i = 0; i < column->profile_combo()->count(); ++i)
            list << column->profile_combo()->itemText(i);
        return list;
    }
    // The values come in the order of kLightKeys: effect, mode, mode2, the three colours, speed,
    // bir, pattern and sync. The mouse's Region0 therefore reads 1 to 9 and then 0.
    QStringList lightSection(int type, const QString &profile, const QString &section)
    {
        QStringList texts;
        for (const char *key : kv_profile::kLightKeys)
            texts << kv_ini_value(type, profile, "lightfile/light_apply.ini", section + QLatin1Char('/') + QLatin1String(key));
        return texts;
    }
    // Builds the path from the device type's folder, so the same call serves both devices, and
    // adds the leading slash the reader's keys have: Setting/effect becomes /Setting/effect.
    QString kv_ini_value(int type, const QString &profile, const QString &file, const QString &key)
    {
        return kv_ini::read_text(
            path(readini::get_device_folder(type) + QStringLiteral("/PROFILE/") + profile + QLatin1Char('/') + file),
            QLatin1Char('/') + key);
    }

    FakeFileDialog dialogs;
    // The window's session: the keyboard shown, the profile root.
    kv::Session session;
    // Has to stay below dialogs and session, which it is built from, and above the column, which
    // is given its address. Members are built in this order and destroyed in reverse.
    profile_file_transfer transfer{dialogs, session};
    std::unique_ptr<main_left_profile> column;
    std::unique_ptr<QSignalSpy> profileSet;
    readini store;
};

// ---- export ----

// The file keeps each region's light setting for the series and the wired
// mouse; the wireless mouse, like every other device, exports its key-area
// setting as [apply].
TEST_F(ProfileFiles, ExportCarriesTheRegionsOfTheSeriesAndWiredMiceOnly)
{
    // The same light file is used for the three types, so the difference in output comes from the
    // type alone. Types 6 and 13 are to give the regions and no [apply] with effect 5, type 14 the
    // opposite.
    const struct {
        int type;
        bool regions;
    } mice[] = {{6, true}, {13, true}, {14, false}};
    for (const auto &mouse : mice) {
        put(kv_catalogue::device_folder(mouse.type) + QStringLiteral("/PROFILE/Race/lightfile/light_apply.ini"),
            "[Setting]\neffect=5\n[Region0]\neffect=1\n[Region3]\neffect=9\n");
        // Asks for the text directly, without a dialog or file. The values come out in quotes
        // although the source has none, hence effect="5" in the checks.
        const QByteArray bytes = profile_export::export_text(mouse.type, QStringLiteral("Race"));
        EXPECT_EQ(bytes.contains("[Region0]\neffect=\"1\"\n"), mouse.regions) << "type " << mouse.type;
        EXPECT_EQ(bytes.contains("[Region3]\neffect=\"9\"\n"), mouse.regions) << "type " << mouse.type;
        EXPECT_EQ(bytes.contains("[apply]\neffect=\"5\"\n"), !mouse.regions) << "type " << mouse.type;
    }
}

TEST_F(ProfileFiles, ExportWritesTheProfileInTheFileFormat)
{
    exportProfile(QStringLiteral("Source"), exported("keyboard.ini"));
    ASSERT_EQ(dialogs.saved.size(), 1);
    EXPECT_EQ(dialogs.saved[0].parent, column.get());
    EXPECT_EQ(dialogs.saved[0].caption, QStringLiteral("Save As"));
    EXPECT_EQ(dialogs.saved[0].dir, QDir::homePath());   // nothing chosen yet
    EXPECT_EQ(dialogs.saved[0].filter, QStringLiteral("Comma Separated Values (*.ini)"));
    const QByteArray bytes = read(exported("keyboard.ini"));
    EXPECT_EQ(bytes, golden("keyboard_export.ini"));
    // Covered by the comparison above as well, but stated apart: lines end in a bare line feed and
    // no UTF-8 byte order mark comes first, rules a regenerated sample could otherwise lose
    // unnoticed.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Nothing in the column changes.
    EXPECT_EQ(profileSet->count(), 0);

    // A region device without pattern files: pattern 0, then [Customized];
    // the four regions in place of [apply].
    session.set_shown_type(kCalderMouse);
    // Switching the session's shown type is enough to export from the other device, as the
    // transfer looks it up at the time of the call.
    exportProfile(QStringLiteral("Mouse"), exported("mouse.ini"));
    const QByteArray mouse = read(exported("mouse.ini"));
    EXPECT_EQ(mouse, golden("calder_mouse_export.ini"));
    EXPECT_TRUE(mouse.contains("pattern=\"0\"\n[Customized]\n"));
    EXPECT_FALSE(mouse.contains("[apply]"));
    EXPECT_FALSE(mouse.contains('\r'));
}

// Exporting to an existing file adds to it instead of replacing it, so two exports give the sample
// twice. Import has to cope with such files, which the last test shows.
TEST_F(ProfileFiles, ExportAppendsAndACancelWritesNothing)
{
    exportProfile(QStringLiteral("Source"), exported("twice.ini"));
    exportProfile(QStringLiteral("Source"), exported("twice.ini"));
    EXPECT_EQ(read(exported("twice.ini")), golden("keyboard_export.ini") + golden("keyboard_export.ini"));

    const QMap<QString, QByteArray> before = snapshot();
    exportProfile(QStringLiteral("Source"), QString());
    // The dialog was opened a third time, so the empty answer and not a skipped call is what
    // prevented the write.
    EXPECT_EQ(dialogs.saved.size(), 3);
    EXPECT_EQ(QDir(outside()).entryList(QDir::Files), QStringList({"twice.ini"}));
    EXPECT_EQ(snapshot(), before);

    // A file that cannot be opened ends the export without writing.
    exportProfile(QStringLiteral("Source"), outside() + QStringLiteral("/missing/folder.ini"));
    // The missing parent folder is not created on the way.
    EXPECT_FALSE(QFileInfo::exists(outside() + QStringLiteral("/missing")));
}

// The ending is compared without regard to case, so prof10.INI stays as typed. Only .ini counts as
// one: my.game gets it added and becomes my.game.ini.
TEST_F(ProfileFiles, AnExportNameTypedWithoutTheSuffixGetsIt)
{
    const struct { const char *typed; const char *written; } rows[] = {
        {"prof8", "prof8.ini"}, {"prof9.ini", "prof9.ini"}, {"prof10.INI", "prof10.INI"},
        {"my.game", "my.game.ini"},
    };
    for (const auto &row : rows)
        exportProfile(QStringLiteral("Source"), exported(row.typed));
    EXPECT_EQ(QDir(outside()).entryList(QDir::Files),
              (QStringList{"my.game.ini", "prof10.INI", "prof8.ini", "prof9.ini"}));
    EXPECT_EQ(read(exported("prof8.ini")), golden("keyboard_export.ini"));

    // Import lists only INI files: the file just written is the one it reads.
    importFile(QStringLiteral("prof8.ini"));
    EXPECT_TRUE(items().contains(QStringLiteral("prof8")));
}

// The macro library's dialogs and the column's share one folder: each opens
// where the last file was chosen in either.
TEST_F(ProfileFiles, MacroAndProfileDialogsOpenInTheFolderLastUsed)
{
    QDir().mkpath(path(QStringLiteral("macrofile")));
    {
        // Gets the same session and the same fake dialog as the column, so a folder chosen through
        // one object can be seen in the other's next request.
        macro_file_view macros(session, nullptr, &dialogs);
        QDir().mkpath(dir.path() + QStringLiteral("/macros"));
        dialogs.answers << dir.path() + QStringLiteral("/macros/m1");
        macros.macro_name_btn_export_function();
        ASSERT_EQ(dialogs.saved.size(), 1);
        EXPECT_EQ(dialogs.saved[0].dir, QDir::homePath());
        EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/macros/m1.ini")));

        // The column's Import opens where the macro went.
        column->left_profile_inport_function();
        // No answer was queued, so this import was cancelled; its request is recorded all the same
        // and shows the starting folder.
        ASSERT_EQ(dialogs.opened.size(), 1);
        EXPECT_EQ(dialogs.opened[0].dir, dir.path() + QStringLiteral("/macros"));

        // A profile exported elsewhere moves both on.
        exportProfile(QStringLiteral("Source"), exported("p1"));
        // Save requests are numbered across both objects: 0 was the macro export, 1 is this
        // profile export, and 2 will be the cancelled macro export below.
        EXPECT_EQ(dialogs.saved[1].dir, dir.path() + QStringLiteral("/macros"));
        macros.macro_name_btn_import_function();
        ASSERT_EQ(dialogs.opened.size(), 2);
        EXPECT_EQ(dialogs.opened[1].dir, outside());
        macros.macro_name_btn_export_function();   // cancelled: the folder stays
        EXPECT_EQ(dialogs.saved[2].dir, outside());
        column->left_profile_inport_function();
        EXPECT_EQ(dialogs.opened[2].dir, outside());
    }
}

// ---- import ----

TEST_F(ProfileFiles, ImportCreatesTheProfileOnceFromTheDefault)
{
    // Source is exported under another name because the import takes the profile's name from the
    // file: Race.ini makes the profile Race.
    exportProfile(QStringLiteral("Source"), exported("Race.ini"));
    importFile(QStringLiteral("Race.ini"));
    ASSERT_EQ(dialogs.opened.size(), 1);
    EXPECT_EQ(dialogs.opened[0].parent, column.get());
    EXPECT_EQ(dialogs.opened[0].caption, QStringLiteral("Open file"));
    EXPECT_EQ(dialogs.opened[0].dir, outside());   // where the export went
    EXPECT_EQ(dialogs.opened[0].filter, QStringLiteral("Kv Files(*.ini)"));

    // Nine values come from Source's [Setting]; the tenth, sync, is not in that section and ends
    // up empty.
    EXPECT_EQ(lightSection(kKeyboard, "Race", "Setting"),
              QStringList({"3", "1", "0", "255", "0", "0", "2", "4", "0", ""}));
    EXPECT_EQ(store.readini_light_customized_color(kKeyboard, "Race"), QStringList({"1,2,3,4", "5,6,7,8", ""}));
    EXPECT_EQ(store.readini_macro_system_file(kKeyboard, "Race"), QStringList({"0,1,0", ",Macro 1,", "0,0,0"}));
    // The default profile's other files came along; its third pattern stays.
    EXPECT_TRUE(exists("KVR_Tarsis/PROFILE/Race/Performance/Performance_file.ini"));
    // Pattern indices start at 0, so index 1 is pattern2.ini. The empty second value is the GColor
    // that Source lacks. Source has two pattern files, so index 2 keeps the default's content.
    EXPECT_EQ(store.readini_light_pattern_file_by_device("KVR_Tarsis", 1, "Race"),
              QStringList({"1,2,3", "", "7,8,9", "10", "11,12"}));
    EXPECT_EQ(store.readini_light_pattern_file_by_device("KVR_Tarsis", 2, "Race").at(0), QStringLiteral("default3"));
    EXPECT_EQ(profileSet->count(), 1);
    EXPECT_TRUE(items().contains(QStringLiteral("Race")));

    // Importing it again changes no file.
    const QMap<QString, QByteArray> before = snapshot();
    // The profile exists by now and is written over with the same values, which must leave its
    // files identical to the byte. The column still rebuilds and signals, so the count goes to 2.
    importFile(QStringLiteral("Race.ini"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(profileSet->count(), 2);

    // The name is the file name cut at its first ".".
    writeExport(QStringLiteral("my.game.ini"), read(exported("Race.ini")));
    importFile(QStringLiteral("my.game.ini"));
    EXPECT_TRUE(QFileInfo(path("KVR_Tarsis/PROFILE/my")).isDir());
    EXPECT_FALSE(exists("KVR_Tarsis/PROFILE/my.game"));
}

TEST_F(ProfileFiles, ImportWritesOnlyThePatternsTheFileCounts)
{
    writeExport(QStringLiteral("Two.ini"),
                "[Setting]\ndevice=\"1\"\npattern=\"2\"\n[pattern1]\nRColor=\"a\"\n[pattern2]\nRColor=\"b\"\n"
                "[pattern3]\nRColor=\"c\"\n");
    // The count of 2 decides, not the sections present: [pattern3] is in the file but is not read,
    // and pattern3.ini stays as the default profile had it.
    importFile(QStringLiteral("Two.ini"));
    const QString patterns = QStringLiteral("KVR_Tarsis/PROFILE/Two/lightfile/pattern/");
    EXPECT_EQ(store.readini_light_pattern_file_by_device("KVR_Tarsis", 0, "Two"), QStringList({"a", "", "", "", ""}));
    EXPECT_EQ(store.readini_light_pattern_file_by_device("KVR_Tarsis", 1, "Two"), QStringList({"b", "", "", "", ""}));
    EXPECT_EQ(contents(patterns + "pattern3.ini"), contents("KVR_Tarsis/system/DEF PROFILE/lightfile/pattern/pattern3.ini"));

    // A count past what a profile can hold is cut to 16 files.
    writeExport(QStringLiteral("Many.ini"), "[Setting]\ndevice=\"1\"\npattern=\"100000\"\n[pattern16]\nRColor=\"p\"\n");
    importFile(QStringLiteral("Many.ini"));
    QStringList expected;
    for (int i = 1; i <= kv_profile::kMaxPatterns; ++i)
        expected << QStringLiteral("pattern%1.ini").arg(i);
    QStringList written = QDir(path("KVR_Tarsis/PROFILE/Many/lightfile/pattern")).entryList(QDir::Files);
    // Both lists are put into the same plain text order, in which pattern10 comes before pattern2,
    // so the comparison does not depend on how the directory listing sorts.
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    // Index 15 is pattern16.ini: the limit of 16 includes the sixteenth file, and its section is
    // still read.
    EXPECT_EQ(store.readini_light_pattern_file_by_device("KVR_Tarsis", 15, "Many").at(0), QStringLiteral("p"));
    EXPECT_EQ(profileSet->count(), 2);
}

TEST_F(ProfileFiles, ImportOfAnotherDeviceTypeGoesToItsFolder)
{
    session.set_shown_type(kCalderMouse);
    exportProfile(QStringLiteral("Mouse"), exported("Rodent.ini"));
    session.set_shown_type(kKeyboard);
    // Selecting the slot again refreshes the column after the two type changes, so the list taken
    // next is the keyboard's.
    column->set_inster_left_profile_number(0);
    const QStringList keyboardItems = items();

    // The file names device type 13, so the profile goes to the mouse's folder although the
    // keyboard is shown. The keyboard's list stays the same, yet the signal is sent.
    importFile(QStringLiteral("Rodent.ini"));
    EXPECT_FALSE(exists("KVR_Tarsis/PROFILE/Rodent"));
    EXPECT_EQ(lightSection(kCalderMouse, "Rodent", "Region0"),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
    EXPECT_EQ(lightSection(kCalderMouse, "Rodent", "Region1"), QStringList({"5", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(lightSection(kCalderMouse, "Rodent", "Region3"),
              QStringList({"9", "9", "9", "255,0", "0", "0", "1", "2", "3", "1"}));
    // The group keys exist, empty where the export had empty values.
    QSettings light(path("Calder_Mouse/PROFILE/Rodent/lightfile/light_apply.ini"), QSettings::IniFormat);
    EXPECT_TRUE(light.contains(QStringLiteral("Region2/effect")));
    // The default's [Setting] stays untouched.
    EXPECT_EQ(light.value(QStringLiteral("Setting/effect")).toString(), QStringLiteral("3"));
    EXPECT_EQ(items(), keyboardItems);
    EXPECT_EQ(profileSet->count(), 1);
}

TEST_F(ProfileFiles, ImportRefusesFilesWithoutATargetAndWritesNothing)
{
    struct Case {
        const char *file;
        QByteArray content;
    };
    // Content that names a valid target, used for the files that are to be refused because of
    // their names alone.
    const QByteArray keyboard = "[Setting]\ndevice=\"1\"\npattern=\"1\"\n[pattern1]\nRColor=\"x\"\n[apply]\neffect=\"2\"\n";
    // The first five fail by content: a device number without a target, a word in place of the
    // number, or no sections. The others fail by name. Cut at the first dot, .x.ini and ...ini
    // leave an empty name, and the rest contain characters a profile name may not have.
    const Case cases[] = {
        {"Zero.ini", "[Setting]\ndevice=\"0\"\npattern=\"1\"\n[apply]\neffect=\"2\"\n"},
        {"Cable.ini", "[Setting]\ndevice=\"15\"\n[apply]\neffect=\"2\"\n"},
        {"Far.ini", "[Setting]\ndevice=\"99\"\n[apply]\neffect=\"2\"\n"},
        {"Word.ini", "[Setting]\ndevice=\"one\"\n"},
        {"Plain.ini", "not an exported profile\n"},
        {".x.ini", keyboard},
        {"a?b.ini", keyboard},
        {"a\\b.ini", keyboard},
        {"a:b.ini", keyboard},
        {"...ini", keyboard},
    };
    int emitted = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        writeExport(QLatin1String(c.file), c.content);
        // A folder that appears behind the column's back shows the rebuild.
        const QString stray = QStringLiteral("Stray") + QString::number(emitted);
        QDir().mkpath(path("KVR_Tarsis/PROFILE/" + stray));
        // The snapshot knows files but not empty folders, so the folder names are taken separately
        // to notice a profile folder created without content.
        const QMap<QString, QByteArray> before = snapshot();
        const QStringList folders = QDir(path("KVR_Tarsis/PROFILE")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        importFile(QLatin1String(c.file));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(QDir(path("KVR_Tarsis/PROFILE")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
        // A refused file still makes the column rebuild and signal once, so the total grows by one
        // per case. In the first case the stray is Stray0 and the expected count 1.
        EXPECT_EQ(profileSet->count(), ++emitted);
        EXPECT_TRUE(items().contains(stray));
    }
    // The refused device numbers must not have produced new folders beside the two that were
    // there.
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Calder_Mouse", "KVR_Tarsis"}));

    // A cancelled dialog: no rebuild, no signal.
    const QMap<QString, QByteArray> before = snapshot();
    column->left_profile_inport_function();
    EXPECT_EQ(profileSet->count(), emitted);
    EXPECT_EQ(snapshot(), before);
}

// ---- round trips ----

TEST_F(ProfileFiles, ExportThenImportIntoAFreshRootGivesTheSectionsBack)
{
    // A macro name beyond ASCII survives the trip.
    ini_group_map macro;
    macro[QStringLiteral("macro_file")] = {{"type", "3,0"}, {"file", QString::fromUtf8("Mákró 1,")}, {"once", "1,0"}};
    // Replaces Source's macro values before the export, so the accented name passes through both
    // the profile's file and the exported one.
    ASSERT_TRUE(store.writeini_macro_system_file(macro, QStringLiteral("Source"), kKeyboard));
    exportProfile(QStringLiteral("Source"), exported("Trip.ini"));
    const QByteArray first = read(exported("Trip.ini"));

    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    // The store and the session move to the new root together. It holds no devices and no default
    // profile, so what Trip contains there comes from the file.
    kv_store::set_root(fresh.path());
    session.set_folders(QString(), fresh.path());
    importFile(QStringLiteral("Trip.ini"));
    EXPECT_EQ(store.readini_macro_system_file(kKeyboard, "Trip"), QStringList({"3,0", QString::fromUtf8("Mákró 1,"), "1,0"}));
    exportProfile(QStringLiteral("Trip"), exported("Back.ini"));
    // A second export from the imported profile has to match the first byte for byte, which shows
    // in one check that no section was lost, added or reordered.
    EXPECT_EQ(read(exported("Back.ini")), first);
}

TEST_F(ProfileFiles, AFileExportedTwiceImportsTheLaterExport)
{
    const QString file = exported("Both.ini");
    QDir().mkpath(path("KVR_Tarsis/PROFILE/Five/lightfile/pattern"));
    // Five patterns against the mouse's two: the finished file has sections pattern3 to pattern5
    // that belong to the first export alone.
    for (int i = 1; i <= 5; ++i)
        put(QStringLiteral("KVR_Tarsis/PROFILE/Five/lightfile/pattern/pattern%1.ini").arg(i),
            "[Setting]\nRColor=five" + QByteArray::number(i) + "\n");
    put("KVR_Tarsis/PROFILE/Five/lightfile/light_apply.ini", "[Setting]\neffect=4\n");
    exportProfile(QStringLiteral("Five"), file);
    session.set_shown_type(kCalderMouse);
    for (int i = 1; i <= 2; ++i)
        put(QStringLiteral("Calder_Mouse/PROFILE/Mouse/lightfile/pattern/pattern%1.ini").arg(i),
            "[Setting]\nRColor=mouse" + QByteArray::number(i) + "\n");
    exportProfile(QStringLiteral("Mouse"), file);
    session.set_shown_type(kKeyboard);

    // The file now holds two exports in a row, and where a key occurs twice the later one counts.
    // The device is therefore 13 and the pattern count 2, and nothing is created for the keyboard.
    importFile(QStringLiteral("Both.ini"));
    EXPECT_FALSE(exists("KVR_Tarsis/PROFILE/Both"));
    const QString folder = QStringLiteral("Calder_Mouse");
    EXPECT_EQ(store.readini_light_pattern_file_by_device(folder, 0, "Both").at(0), QStringLiteral("mouse1"));
    EXPECT_EQ(store.readini_light_pattern_file_by_device(folder, 1, "Both").at(0), QStringLiteral("mouse2"));
    // Pattern 3 stays the default's: the later count of two wins.
    EXPECT_EQ(store.readini_light_pattern_file_by_device(folder, 2, "Both").at(0), QStringLiteral("default3"));
    EXPECT_EQ(lightSection(kCalderMouse, "Both", "Region3"),
              QStringList({"9", "9", "9", "255,0", "0", "0", "1", "2", "3", "1"}));
    // The keyboard's part of the file carries effect 4 under [apply]. For a mouse with regions it
    // must not reach [Setting], which keeps the default's 3.
    EXPECT_EQ(lightSection(kCalderMouse, "Both", "Setting").at(0), QStringLiteral("3"));
}

} // namespace
