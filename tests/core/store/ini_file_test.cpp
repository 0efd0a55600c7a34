#include "core/ini_file.h"
#include "tests/core/common/temp_root.h"

#include <QFile>
#include <cstring>
#include <random>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using kv_ini::is_safe_path_component;

namespace {
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(KV_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(IniPathComponent, RefusesNamesThatLeaveTheirFolder)
{
    for (const char *bad : {"", ".", "..", "a/b", "/etc", "..\\x", "a\\b", "../PROFILE 1"})
        EXPECT_FALSE(is_safe_path_component(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(is_safe_path_component(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    for (const char *good : {"PROFILE 1", "PROFILE 12", "...", "..a", "Race", "my.game", "Macro 3"})
        EXPECT_TRUE(is_safe_path_component(QString::fromLatin1(good))) << good;
    EXPECT_TRUE(is_safe_path_component(QStringLiteral("\u914d\u7f6e")));
}

class IniFileTest : public TempRootTest {};

TEST_F(IniFileTest, RoundTripKeepsTextsAndOtherSections)
{
    const QString file = path(QStringLiteral("a/b/light_apply.ini"));
    ASSERT_TRUE(kv_ini::write_texts(file, {{"/Setting/effect", "3"}, {"/Setting/list", "255,0,0,0,0,0,0,0,0,0,0"}}));
    ASSERT_TRUE(kv_ini::write_texts(file, {{"/outside/effect", "7"}, {"/Setting/empty", ""}}));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/effect", "/Setting/list", "/outside/effect", "/Setting/empty", "/Setting/none"}),
              (QStringList{"3", "255,0,0,0,0,0,0,0,0,0,0", "7", "", ""}));
    // The list stands in quotes in the file, the way older files hold it.
    EXPECT_TRUE(contents(QStringLiteral("a/b/light_apply.ini")).contains("list=\"255,0,0,0,0,0,0,0,0,0,0\""));
    EXPECT_FALSE(exists(QStringLiteral("a/b/light_apply.ini.corrupt")));
}

TEST_F(IniFileTest, AFileReplacedWithinOneTickOfTheClockReadsAsItIsNow)
{
    // The file system's clock ticks coarser than a write takes: a file
    // rewritten at once, or one moved over another (the patterns moving down),
    // can have the size and time the reader saw before. Whatever the writer,
    // a read gives what the file holds now.
    struct Replace {
        const char *what;
        bool byWrite;
    };
    for (const Replace &r : {Replace{"rewritten by the store", true}, Replace{"replaced by another file", false}}) {
        SCOPED_TRACE(r.what);
        const QString name = QStringLiteral("tick_%1.ini").arg(r.byWrite);
        const QString file = path(name);
        ASSERT_TRUE(kv_ini::write_text(file, "/Setting/tag", QStringLiteral("101")));
        ASSERT_EQ(kv_ini::read_text(file, "/Setting/tag"), QStringLiteral("101"));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
        if (r.byWrite) {
            ASSERT_TRUE(kv_ini::write_text(file, "/Setting/tag", QStringLiteral("102")));
        } else {
            const QString other = path(QStringLiteral("other.ini"));
            put(QStringLiteral("other.ini"), contents(name).replace("101", "102"));
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
        }
        // The same tick: the time the file had when it was read.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        EXPECT_EQ(kv_ini::read_text(file, "/Setting/tag"), QStringLiteral("102"));
        EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/tag"}), QStringList{QStringLiteral("102")});
    }
}

TEST_F(IniFileTest, ReadingNeverCreates)
{
    const QString file = path(QStringLiteral("x/y/z.ini"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/a", "/Setting/b"}), (QStringList{"", ""}));
    EXPECT_TRUE(kv_ini::read_text(QString(), "/Setting/a").isEmpty());
    EXPECT_FALSE(QDir(root()).exists());
}

TEST_F(IniFileTest, UnquotedListReadsAsItsText)
{
    put(QStringLiteral("l.ini"), fixture("unquoted_list.ini"));
    EXPECT_EQ(kv_ini::read_text(path(QStringLiteral("l.ini")), "/Setting/RColor"), QStringLiteral("255,0,0"));
}

TEST_F(IniFileTest, TruncatedFileReadsMissingKeysAsEmptyAndNextWriteRestoresIt)
{
    put(QStringLiteral("t.ini"), fixture("truncated_language.ini"));
    const QString file = path(QStringLiteral("t.ini"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/Setting/keyboard_layout"}), (QStringList{"3", ""}));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/keyboard_layout", "1"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/Setting/keyboard_layout"}), (QStringList{"3", "1"}));
    EXPECT_EQ(contents(QStringLiteral("t.ini")), QByteArray("[Setting]\nkeyboard_layout=1\nlanguage=3\n"));
    EXPECT_EQ(contents(QStringLiteral("t.ini.corrupt")), fixture("truncated_language.ini"));
}

TEST_F(IniFileTest, CorruptFileIsKeptAsideAndRewrittenWhole)
{
    put(QStringLiteral("c.ini"), fixture("corrupt_handed.ini"));
    const QString file = path(QStringLiteral("c.ini"));
    (void)kv_ini::read_texts(file, {"/Setting/handed", "/Setting/other"}); // must not crash
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/other", "5"));
    EXPECT_EQ(contents(QStringLiteral("c.ini.corrupt")), fixture("corrupt_handed.ini"));
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/other"), QStringLiteral("5"));
    // A second write finds a sound file and sets nothing more aside.
    QFile::remove(path(QStringLiteral("c.ini.corrupt")));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/other", "6"));
    EXPECT_FALSE(exists(QStringLiteral("c.ini.corrupt")));
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/other"), QStringLiteral("6"));
}

TEST_F(IniFileTest, WindowsMadeFilesAreWholeFiles)
{
    // A byte-order mark, CR LF lines, comments and blanks around "=" are no damage.
    put(QStringLiteral("w.ini"), "\xEF\xBB\xBF[Setting]\r\n; note\r\nlanguage = 2\r\n\r\n[outside]\r\nflag=1\r\n");
    const QString file = path(QStringLiteral("w.ini"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/outside/flag"}), (QStringList{"2", "1"}));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/handed", "0"));
    EXPECT_FALSE(exists(QStringLiteral("w.ini.corrupt")));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/language", "/outside/flag", "/Setting/handed"}), (QStringList{"2", "1", "0"}));
}

TEST_F(IniFileTest, DamagedFileWrittenWithoutReadingFirstReportsSuccess)
{
    put(QStringLiteral("d.ini"), fixture("corrupt_handed.ini"));
    EXPECT_TRUE(kv_ini::write_text(path(QStringLiteral("d.ini")), "/Setting/x", "1"));
    EXPECT_EQ(kv_ini::read_text(path(QStringLiteral("d.ini")), "/Setting/x"), QStringLiteral("1"));
    EXPECT_TRUE(exists(QStringLiteral("d.ini.corrupt")));
}

TEST_F(IniFileTest, FailedWriteReportsAndKeepsTheOldFile)
{
    // The write fails at its rename: a folder that is not empty stands where the
    // file goes. Once the file is back, neither the disk nor any read (nor a
    // later write of another key) may show the value of the failed write.
    const QString file = path(QStringLiteral("f.ini"));
    ASSERT_TRUE(kv_ini::write_texts(file, {{"/Setting/a", "1"}, {"/Setting/b", "1"}}));
    const QByteArray before = contents(QStringLiteral("f.ini"));
    ASSERT_TRUE(QFile::rename(file, path(QStringLiteral("kept.ini"))));
    put(QStringLiteral("f.ini/inside"), "x");
    EXPECT_FALSE(kv_ini::write_text(file, "/Setting/a", "2"));
    EXPECT_EQ(contents(QStringLiteral("f.ini/inside")), QByteArray("x"));
    ASSERT_TRUE(QDir(file).removeRecursively());
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("kept.ini")), file));

    EXPECT_EQ(kv_ini::read_text(file, "/Setting/a"), QStringLiteral("1"));
    EXPECT_EQ(contents(QStringLiteral("f.ini")), before);
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/b", "3"));
    EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/a", "/Setting/b"}), (QStringList{"1", "3"}));
    EXPECT_EQ(files(), QStringList{"f.ini"});
}

TEST_F(IniFileTest, WriteIntoAFileThatIsAFolderFails)
{
    QDir().mkpath(path(QStringLiteral("dir.ini")));
    EXPECT_FALSE(kv_ini::write_text(path(QStringLiteral("dir.ini")), "/Setting/a", "1"));
    // A file where a folder of the path should be: nothing can be created.
    put(QStringLiteral("blocker"), "x");
    EXPECT_FALSE(kv_ini::write_text(path(QStringLiteral("blocker/sub/f.ini")), "/Setting/a", "1"));
    EXPECT_EQ(contents(QStringLiteral("blocker")), QByteArray("x"));
}

TEST_F(IniFileTest, AWriteThatChangesNothingLeavesTheFileAndItsTimeAlone)
{
    put("system/a.ini", "[Setting]\nkey=1\nlist=\"1,2,3\"\n");
    const QDateTime before = QFileInfo(path("system/a.ini")).lastModified();
    ASSERT_TRUE(kv_ini::write_texts(path("system/a.ini"), {{"/Setting/key", "1"}, {"/Setting/list", "1,2,3"}}));
    EXPECT_EQ(QFileInfo(path("system/a.ini")).lastModified(), before);
    EXPECT_EQ(contents("system/a.ini"), "[Setting]\nkey=1\nlist=\"1,2,3\"\n");

    // One text differs, or a key is new: the file is written.
    ASSERT_TRUE(kv_ini::write_texts(path("system/a.ini"), {{"/Setting/key", "1"}, {"/Setting/other", ""}}));
    EXPECT_NE(QFileInfo(path("system/a.ini")).lastModified(), before);
    EXPECT_EQ(kv_ini::read_text(path("system/a.ini"), "/Setting/other"), "");
    EXPECT_TRUE(contents("system/a.ini").contains("other="));
}

namespace {
// How often a file was opened for reading and closed unwritten (inotify).
class ReadsOf
{
public:
    ReadsOf(const QString &folder, const char *name) : m_name(name), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~ReadsOf() { ::close(m_fd); }
    ReadsOf(const ReadsOf &) = delete;
    ReadsOf &operator=(const ReadsOf &) = delete;
    int take()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        int opens = 0;
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if (e->len > 0 && std::strcmp(e->name, m_name) == 0 && (e->mask & IN_OPEN))
                    ++opens;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return opens;
    }

private:
    const char *m_name;
    int m_fd;
};
} // namespace

// A file as the store last wrote it is not read back by the next write; one
// another writer changed since (same size, its time set back) is, and the
// change stays beside the new keys.
TEST_F(IniFileTest, TheNextWriteReadsTheFileOnlyWhenAnotherWriterChangedIt)
{
    struct Change {
        const char *what;
        void (*change)(const QString &file, const QString &other);
    };
    const Change changes[] = {
        {"rewritten in place",
         [](const QString &file, const QString &) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray bytes = f.readAll().replace("tag=101", "tag=202");
             f.seek(0);
             f.write(bytes);
         }},
        {"another file moved over it",
         [](const QString &file, const QString &other) {
             QFile from(file);
             ASSERT_TRUE(from.open(QIODevice::ReadOnly));
             QFile to(other);
             ASSERT_TRUE(to.open(QIODevice::WriteOnly));
             to.write(from.readAll().replace("tag=101", "tag=202"));
             to.close();
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
         }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("lightfile/light_apply.ini"));
        QFile::remove(file);
        ASSERT_TRUE(kv_ini::write_texts(file, {{"/Setting/effect", "1"}, {"/outside/tag", "101"}}));
        ReadsOf reads(path(QStringLiteral("lightfile")), "light_apply.ini");
        for (const char *effect : {"2", "3", "2"})
            ASSERT_TRUE(kv_ini::write_texts(file, {{"/Setting/effect", QString::fromLatin1(effect)}}));
        EXPECT_EQ(reads.take(), 0) << "the store's own file read back";

        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
        c.change(file, path(QStringLiteral("lightfile/other.ini")));
        // The same size and the times the store saw: only the inode or the
        // change time tell.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        reads.take();
        ASSERT_TRUE(kv_ini::write_texts(file, {{"/Setting/effect", "4"}}));
        EXPECT_GE(reads.take(), 1);
        EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/effect", "/outside/tag"}), (QStringList{"4", "202"}));
        // A write that changes nothing of the changed file leaves it alone.
        ASSERT_TRUE(kv_ini::write_texts(file, {{"/outside/tag", "202"}}));
        EXPECT_EQ(kv_ini::read_texts(file, {"/Setting/effect", "/outside/tag"}), (QStringList{"4", "202"}));
    }
}

namespace {
// Bytes that no INI file holds: random bytes with NULs and stray brackets.
QByteArray junk(int size, quint32 seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random() % 256);
    return bytes;
}

// Text-like junk out of the characters INI syntax gives a meaning to.
QByteArray junk_text(int size, quint32 seed)
{
    static const char alphabet[] = "ab=[]\n\r;#@\\\"%,(V)x ";
    std::mt19937 random(seed);
    QByteArray bytes(size, ' ');
    for (char &byte : bytes)
        byte = alphabet[random() % (sizeof alphabet - 1)];
    return bytes;
}
} // namespace

TEST_F(IniFileTest, RewriteOfJunkPassesTheDamageCheckSoItIsRepairedOnce)
{
    // Junk whose readable keys, written back, made a file the damage check
    // refused again: every later write repeated the repair.
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        const QString name = QStringLiteral("j%1.ini").arg(seed);
        const QByteArray original = junk_text(4000, seed);
        put(name, original);
        for (int write = 0; write < 3; ++write)
            ASSERT_TRUE(kv_ini::write_text(path(name), "/Setting/log_init_class", QString::number(write))) << seed;
        EXPECT_EQ(contents(name + ".corrupt"), original) << seed;
        EXPECT_FALSE(exists(name + ".corrupt.1")) << seed;
        EXPECT_EQ(kv_ini::read_text(path(name), "/Setting/log_init_class"), QStringLiteral("2")) << seed;
        EXPECT_FALSE(contents(name).contains('\0')) << seed;
    }
}

TEST_F(IniFileTest, HugeFileIsDamagedReadAsEmptyKeptOnceAndRewrittenSmall)
{
    // Above the cap even a file of sound lines is damage: it is not parsed.
    QByteArray huge = "[Setting]\nlog_init_class=old\n";
    while (huge.size() <= kv_ini::kMaxFileBytes)
        huge += "k" + QByteArray::number(huge.size()) + "=" + QByteArray(100, 'v') + "\n";
    put(QStringLiteral("system/z7_log.ini"), huge);
    const QString file = path(QStringLiteral("system/z7_log.ini"));
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/log_init_class"), QString());
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/log_init_class", "init_keyboard_view"));
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/log_init_class", "init_light_cmd"));
    EXPECT_EQ(contents(QStringLiteral("system/z7_log.ini")), QByteArray("[Setting]\nlog_init_class=init_light_cmd\n"));
    EXPECT_EQ(contents(QStringLiteral("system/z7_log.ini.corrupt")), huge);
    EXPECT_EQ(files(), (QStringList{"system/z7_log.ini", "system/z7_log.ini.corrupt"}));
}

TEST_F(IniFileTest, LaterRepairKeepsTheEarlierCopy)
{
    const QString file = path(QStringLiteral("c.ini"));
    const QByteArray first = fixture("corrupt_handed.ini");
    const QByteArray second = junk(300, 9);
    put(QStringLiteral("c.ini"), first);
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/other", "5"));
    put(QStringLiteral("c.ini"), second);
    ASSERT_TRUE(kv_ini::write_text(file, "/Setting/other", "6"));
    EXPECT_EQ(contents(QStringLiteral("c.ini.corrupt")), first);
    EXPECT_EQ(contents(QStringLiteral("c.ini.corrupt.1")), second);
    EXPECT_EQ(kv_ini::read_text(file, "/Setting/other"), QStringLiteral("6"));
}

TEST_F(IniFileTest, FifoOrDeviceAtTheFileIsDamageAndNeverWaitedOn)
{
    // Opened for reading, a FIFO without a writer waits for ever; a device
    // node never ends. Both read as empty and are set aside by a write.
    QDir().mkpath(root());
    const QString fifo = path(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.ini"))));
    for (const QString &name : {QStringLiteral("fifo.ini"), QStringLiteral("zero.ini")}) {
        EXPECT_EQ(kv_ini::read_text(path(name), "/Setting/a"), QString()) << qPrintable(name);
        ASSERT_TRUE(kv_ini::write_text(path(name), "/Setting/a", "1")) << qPrintable(name);
        EXPECT_EQ(kv_ini::read_text(path(name), "/Setting/a"), QStringLiteral("1")) << qPrintable(name);
        EXPECT_TRUE(QFileInfo(path(name) + ".corrupt").exists() || QFileInfo(path(name) + ".corrupt").isSymLink()) << qPrintable(name);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo + ".corrupt").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(fifo).isFile());
}

TEST_F(IniFileTest, LinkedFileStaysALinkKeepsItsModeAndIsRepairedLikeARegularOne)
{
    // Profiles kept in a synced folder: the link stays, the file it leads to
    // is written, and its mode is not changed through the link.
    put(QStringLiteral("synced/light_apply.ini"), fixture("corrupt_handed.ini"));
    const QString real = path(QStringLiteral("synced/light_apply.ini"));
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QDir().mkpath(path(QStringLiteral("PROFILE 1")));
    const QString link = path(QStringLiteral("PROFILE 1/light_apply.ini"));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(kv_ini::write_text(link, "/Setting/effect", "3"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(QStringLiteral("synced/light_apply.ini.corrupt")), fixture("corrupt_handed.ini"));
    ASSERT_TRUE(kv_ini::write_text(link, "/Setting/mode", "1"));
    EXPECT_FALSE(exists(QStringLiteral("synced/light_apply.ini.corrupt.1")));
    EXPECT_EQ(kv_ini::read_texts(link, {"/Setting/effect", "/Setting/mode"}), (QStringList{"3", "1"}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(IniFileTest, WritersOnSeveralThreadsKeepEachOthersKeys)
{
    const QString file = path(QStringLiteral("shared.ini"));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([file, t] {
            for (int i = 0; i < 10; ++i)
                kv_ini::write_text(file, QStringLiteral("/Setting/t%1_%2").arg(t).arg(i), QString::number(i));
        });
    }
    for (auto &writer : writers)
        writer.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(kv_ini::read_text(file, QStringLiteral("/Setting/t%1_%2").arg(t).arg(i)), QString::number(i)) << t << " " << i;
}
