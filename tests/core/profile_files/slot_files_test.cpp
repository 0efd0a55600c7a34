/*
 * Checks the file that binds six profile slots and holds the number of the chosen one. Bindings
 * and number are written by separate calls into the same section, so each write has to keep what
 * the other stored. Callers pass both in a group named profile_file, while the file itself uses
 * Setting. Readers give six texts and a slot from 1 to 6 even when the file is missing or damaged.
 */
#include "core/profile_layouts.h"
#include "profile_fixture.h"

#include <functional>
#include <sys/stat.h>

class SlotFilesTest : public ProfileFilesTest {};

namespace {
// Global because a Qt message handler is a plain function pointer and cannot carry a capture.
QStringList g_warnings;
void keep_warning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}
} // namespace

TEST_F(SlotFilesTest, DamagedSlotFileIsLoggedByItsName)
{
    // Cut off and binary junk, a folder, a FIFO: each reads as six empty slots
    // and the log names the file.
    const QString file = path("KVR_GT/system/profile_connect.ini");
    // The explicit length keeps the NUL byte in the data, where a plain C string would end.
    const std::function<void()> damage[] = {
        [this] { put("KVR_GT/system/profile_connect.ini", QByteArray("[Setting]\n1=PROF\0\x01\x02", 17)); },
        [file] { QDir().mkpath(file); },
        [file] { QDir().mkpath(QFileInfo(file).absolutePath()); ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); },
    };
    for (const auto &make : damage) {
        // Each kind of damage needs the path free: mkfifo, for one, fails if something already
        // stands there.
        QDir(path("KVR_GT")).removeRecursively();
        make();
        g_warnings.clear();
        // The handler is in place for the read alone, so the list holds only what that call logs.
        // Exactly one warning must contain the full path.
        const QtMessageHandler previous = qInstallMessageHandler(keep_warning);
        const QStringList bindings = store.readini_profile_connect("KVR_GT");
        qInstallMessageHandler(previous);
        EXPECT_EQ(bindings.size(), 6);
        EXPECT_TRUE(g_warnings.filter(file).size() == 1) << qPrintable(g_warnings.join('\n'));
    }
}

TEST_F(SlotFilesTest, OnlyTheNumber)
{
    put("KVR_GT/system/profile_connect.ini", "[Setting]\nnumber=3\n");
    EXPECT_EQ(store.readini_profile_connect("KVR_GT"), empties(6));
    EXPECT_EQ(store.readini_profile_number("KVR_GT"), QStringLiteral("3"));
    EXPECT_EQ(store.read_profile_slot("KVR_GT"), 3);
}

TEST_F(SlotFilesTest, BindingsWithAMissingSlotAndInnerSpaces)
{
    ini_group_map map;
    // Slot 4 is left out on purpose. It must come back as an empty text in its place, so that
    // slots 5 and 6 do not move up.
    map["profile_file"] = {{"1", "PROFILE 1"}, {"2", "PROFILE 12"}, {"3", "PROFILE 3"}, {"5", "my  game"}, {"6", "PROFILE 6"}};
    ASSERT_TRUE(store.write_profile_connect(map, "Calder_Mouse"));
    ini_group_map number;
    number["profile_file"]["number"] = QString::number(4 + 1); // slot index 4 chosen
    // The second write goes to the same file, and the golden file holds the bindings together with
    // the number.
    ASSERT_TRUE(store.write_profile_number(number, "Calder_Mouse"));
    EXPECT_EQ(contents("Calder_Mouse/system/profile_connect.ini"), golden("profile_connect.ini"));
    EXPECT_EQ(store.readini_profile_connect("Calder_Mouse"),
              (QStringList{"PROFILE 1", "PROFILE 12", "PROFILE 3", "", "my  game", "PROFILE 6"}));
    EXPECT_EQ(store.read_profile_slot("Calder_Mouse"), 5);
}

TEST_F(SlotFilesTest, SlotNumbersOutOfRangeCountAsSlotOne)
{
    // Only whole numbers from 1 to 6 count. 0 and 7 lie just outside, 2.5 is not whole, and
    // 99999999999 does not fit an int.
    const struct { const char *stored; int slot; } rows[] = {
        {"1", 1}, {"6", 6}, {"0", 1}, {"7", 1}, {"-2", 1}, {"x", 1}, {"", 1}, {"2.5", 1}, {"99999999999", 1},
    };
    for (const auto &row : rows) {
        put("KVR_DISK/system/profile_connect.ini", QByteArray("[Setting]\nnumber=") + row.stored + "\n");
        EXPECT_EQ(store.read_profile_slot("KVR_DISK"), row.slot) << row.stored;
    }
    EXPECT_EQ(store.read_profile_slot("headsetstand"), 1); // no file at all
    EXPECT_EQ(kv_profile::default_profile_name(4), QStringLiteral("PROFILE 4"));
}

TEST_F(SlotFilesTest, UnsafeFoldersAreRefused)
{
    ini_group_map number;
    // A valid number, so that a refusal below can only come from the folder name.
    number["profile_file"]["number"] = "2";
    for (const char *folder : {"", "..", "../x", "a/b"}) {
        EXPECT_FALSE(store.write_profile_number(number, folder)) << folder;
        EXPECT_FALSE(store.write_profile_connect(number, folder)) << folder;
        EXPECT_EQ(store.readini_profile_connect(folder), empties(6));
    }
    EXPECT_TRUE(files().isEmpty());
}

// Names written in plain UTF-8 by hand or by another tool read as written;
// Qt's escapes read as ever; bytes that are no UTF-8 read as before (Latin-1).
// A save keeps every name and writes them as the program always does.
TEST_F(SlotFilesTest, PlainUtf8NamesReadAsWrittenAndSurviveASave)
{
    // Slots 2 and 4 hold raw UTF-8 bytes. Slot 3 holds a backslash escape as text, since the
    // doubled backslash puts the four characters \xe9 into the file.
    put("KVR_GT/system/profile_connect.ini",
        "[Setting]\n1=PROFILE 1\n2=Spiel \xc3\xa9t\xc3\xa9\n3=caf\\xe9\n4=\xe6\xb8\xb8\xe6\x88\x8f\nnumber=2\n");
    const QStringList utf8{"PROFILE 1", QStringLiteral("Spiel \u00e9t\u00e9"), QStringLiteral("caf\u00e9"),
                           QStringLiteral("\u6e38\u620f"), "", ""};
    EXPECT_EQ(store.readini_profile_connect("KVR_GT"), utf8);
    EXPECT_EQ(store.read_profile_slot("KVR_GT"), 2);

    ini_group_map number;
    number["profile_file"]["number"] = "3";
    // Only the number changes, yet the names have to survive the rewrite in the same file.
    ASSERT_TRUE(store.write_profile_number(number, "KVR_GT"));
    EXPECT_EQ(store.readini_profile_connect("KVR_GT"), utf8);
    EXPECT_EQ(store.read_profile_slot("KVR_GT"), 3);
    const QByteArray saved = contents("KVR_GT/system/profile_connect.ini");
    // The cast matters: where char is signed, a byte such as 0xe9 is negative and would pass the
    // comparison unnoticed.
    EXPECT_TRUE(std::all_of(saved.begin(), saved.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << saved.constData();

    // A lone 0xe9 before a line end is not valid UTF-8, so it is read as Latin-1.
    put("KVR_DISK/system/profile_connect.ini", "[Setting]\n1=caf\xe9\n");
    EXPECT_EQ(store.readini_profile_connect("KVR_DISK").value(0), QStringLiteral("caf\u00e9"));
}
