// The default data and the store's writers on a full disk, after a start that
// was cut short, and with scratch files of ended processes lying about: a file
// is either whole or absent, nothing present is replaced, and the next start
// finishes what is missing.
#include "core/default_data.h"
#include "core/ini_file.h"
#include "core/new_files.h"
#include "core/regular_file.h"
#include "core/write_failure_watch.h"
#include "profile_fixture.h"

#include <QMap>
#include <QSettings>
#include <QSignalSpy>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every file below `root` with its bytes.
QMap<QString, QByteArray> tree(const QString &root)
{
    // Names are stored relative to `root`, so trees taken from two different roots compare equal
    // when names and bytes agree. Folders are not entered, and an absent root gives an empty map.
    // A file that cannot be opened is entered as "?", so it shows up as a difference and does not
    // drop out.
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        out.insert(QDir(root).relativeFilePath(file), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return out;
}

// What a first start lays down, made once in a roomy folder.
QMap<QString, QByteArray> complete_tree()
{
    // The lambda runs on the first call alone; later calls get the same map. The bytes are read
    // while the scope and the temporary folder still exist, since both go when the lambda returns.
    static const QMap<QString, QByteArray> complete = [] {
        QTemporaryDir roomy;
        const QString root = roomy.path() + QStringLiteral("/KV_PREMIUM_Z7");
        const StoreRootScope scope(root);
        DefaultData::lay_down();
        return tree(root);
    }();
    return complete;
}

// The match is on ".tmp" anywhere in the name, so a lock beside a scratch file (x.tmp.lock) or a
// name with a further ending (x.tmp.aB3dE9) counts as well.
QStringList scratch_files(const QMap<QString, QByteArray> &files)
{
    QStringList out;
    for (const QString &name : files.keys())
        if (name.contains(QLatin1String(".tmp")))
            out << name;
    return out;
}

// A pid that no process holds: a child that has ended and was waited for.
pid_t ended_pid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // An ended child keeps its pid as a zombie until the parent has waited for it, so the pid is
    // free only after waitpid.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// A small tmpfs as the profile root (needs the right to mount: root in CI).
class FullDiskTest : public ProfileFilesTest
{
protected:
    void SetUp() override
    {
        ProfileFilesTest::SetUp();
        complete_tree();
        mountPoint = dir.path() + QStringLiteral("/disk");
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        // The limit of 600 KB has to stay below the size of the complete default tree, as the
        // first test expects some files to fail. A skip returns from here with `mounted` false and
        // `diskRoot` unset; TearDown still runs and has to cope with both.
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=600k") != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << "): run as root";
        mounted = true;
        diskRoot = std::make_unique<StoreRootScope>(mountPoint + QStringLiteral("/KV_PREMIUM_Z7"));
    }
    void TearDown() override
    {
        // The root scope ends before the disk under it goes. MNT_DETACH takes the mount out of the
        // tree even if a file on it is still open, where a plain unmount would fail as busy.
        diskRoot.reset();
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        ProfileFilesTest::TearDown();
    }
    // A remount changes the limit in place and keeps the files, so the next start meets what the
    // cut-short one left behind.
    void grow() { ASSERT_EQ(::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_REMOUNT, "size=16m"), 0); }
    // Fills the disk but for about `room` bytes.
    void fill(qint64 room)
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // The flush is needed because QFile buffers small writes: write alone could report success
        // for bytes the disk never took.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        // tmpfs hands out whole pages, so `room` is approximate: with 4096-byte pages, a filler
        // that ends on a page boundary and is cut by 2048 bytes still holds its last page, and
        // nothing is freed.
        ASSERT_TRUE(filler.resize(qMax<qint64>(0, filler.size() - room)));
    }

    QString mountPoint;
    bool mounted = false;
    std::unique_ptr<StoreRootScope> diskRoot;
};

TEST_F(FullDiskTest, AFirstStartOnAFullDiskLeavesOnlyWholeFilesAndTheNextStartFinishesIt)
{
    const DefaultData::Result cut = DefaultData::lay_down();
    EXPECT_FALSE(cut.failed.isEmpty()) << "600 KB cannot hold the whole tree";
    const QMap<QString, QByteArray> complete = complete_tree();
    const QMap<QString, QByteArray> left = tree(kv_store::root());
    EXPECT_EQ(scratch_files(left), QStringList{});
    // A name the complete tree lacks is compared with the marker text and not with an empty array,
    // so a stray empty file fails here too.
    for (auto it = left.begin(); it != left.end(); ++it)
        EXPECT_EQ(it.value(), complete.value(it.key(), "<not a default file>")) << it.key().toStdString();
    for (const QString &failed : cut.failed)
        EXPECT_FALSE(left.contains(failed)) << failed.toStdString();

    grow();
    const DefaultData::Result next = DefaultData::lay_down();
    EXPECT_EQ(next.failed, QStringList{});
    EXPECT_EQ(tree(kv_store::root()), complete);
}

TEST_F(FullDiskTest, AWriteThatDoesNotFitLeavesTheFileAsItWasAndSaysSo)
{
    // However little room is left, each write gives the whole file or leaves
    // what was there (nothing, or the file before) and says false.
    const QString old = path("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini");
    ASSERT_TRUE(kv_ini::write_text(old, "/Setting/color_r", "1,2,3"));
    // `before` is taken once, so the check against it holds only until a round manages to rewrite
    // the old file. Keep the rooms rising: a failure after a success would be compared with
    // outdated bytes.
    const QByteArray before = contents("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini");
    int failed = 0;
    for (const qint64 room : {0, 2048, 4096, 8192, 12288, 16384}) {
        SCOPED_TRACE(room);
        fill(room);
        // The room is part of the name (new0.ini, new2048.ini and so on), so each round starts
        // with a file that does not exist yet.
        const QString fresh = QStringLiteral("KVR_Tarsis/PROFILE/PROFILE 2/new%1.ini").arg(room);
        if (kv_ini::write_text(path(fresh), "/Setting/color_g", "4,5,6")) {
            EXPECT_EQ(kv_ini::read_text(path(fresh), "/Setting/color_g"), "4,5,6");
        } else {
            ++failed;
            EXPECT_FALSE(QFileInfo::exists(path(fresh)));
        }
        if (kv_ini::write_text(old, "/Setting/color_g", QString::number(room))) {
            EXPECT_EQ(kv_ini::read_text(old, "/Setting/color_r"), "1,2,3");
        } else {
            ++failed;
            EXPECT_EQ(contents("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini"), before);
        }
        EXPECT_EQ(scratch_files(tree(kv_store::root())), QStringList{});
        ASSERT_TRUE(QFile::remove(mountPoint + QStringLiteral("/filler")));
    }
    // Without this the loop would also pass if no write ever ran out of space.
    EXPECT_GT(failed, 0) << "some writes did not fit";
}

TEST_F(FullDiskTest, AReplacedPlainFileIsWholeOrUntouched)
{
    ASSERT_TRUE(QDir().mkpath(root()));
    const QString file = path("UUID.txt");
    ASSERT_TRUE(kv_files::replace_file(file, "first-id"));
    fill(0);
    EXPECT_FALSE(kv_files::replace_file(file, "second-id"));
    EXPECT_EQ(contents("UUID.txt"), "first-id");
    EXPECT_EQ(scratch_files(tree(kv_store::root())), QStringList{});
}

// Saves during a run on a disk without room: this process's files below the
// profile root fail as on a full disk (no mount needed, as root or not).
class FullDiskDuringARunTest : public ProfileFilesTest
{
protected:
    void SetUp() override
    {
        ProfileFilesTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(root()));
        // Qt returns the handler it had, which TearDown puts back. Until then messages are
        // gathered in `lines` and not passed on to the earlier handler.
        previous = qInstallMessageHandler(&FullDiskDuringARunTest::handle);
        self = this;
    }
    void TearDown() override
    {
        kv_files::set_full_folder_for_tests(QString());
        qInstallMessageHandler(previous);
        self = nullptr;
        ProfileFilesTest::TearDown();
    }
    void disk_full(bool full) { kv_files::set_full_folder_for_tests(full ? root() + QLatin1Char('/') : QString()); }
    // The lines of a level that name the file, taken from what was logged.
    int said(QtMsgType type, const QString &file)
    {
        // The quotes keep a longer path that contains this one from being counted, and they tie
        // the test to log lines that print the path quoted. `lines` is not cleared during a test,
        // so the count runs from SetUp on.
        const QString named = QLatin1Char('"') + file + QLatin1Char('"');
        int n = 0;
        for (const auto &line : lines)
            n += line.first == type && line.second.contains(named) ? 1 : 0;
        return n;
    }

    QVector<QPair<QtMsgType, QString>> lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (self)
            self->lines.append({type, text});
    }
    // A Qt message handler is a plain function pointer without a context argument, so it reaches
    // the running fixture through this static. While it is null, the handler drops the message.
    static inline FullDiskDuringARunTest *self = nullptr;
    QtMessageHandler previous = nullptr;
};

TEST_F(FullDiskDuringARunTest, TheFirstFailedSaveOfEachFileIsAWarningUntilItIsWrittenAgain)
{
    const QString light = path("KVR_Tarsis/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    const QString macro = path("KVR_Tarsis/PROFILE/PROFILE 1/macro/macro_file.ini");
    const QString uuid = path("UUID.txt");
    // The light and UUID files exist before the disk fills and the macro file does not, so the
    // saves below cover both a rewrite and a first write.
    ASSERT_TRUE(kv_ini::write_text(light, "/Setting/effect", "1"));
    ASSERT_TRUE(kv_files::replace_file(uuid, "first-id"));
    QSignalSpy failed(&kv_files::WriteFailureWatch::instance(), &kv_files::WriteFailureWatch::space_failed);
    QSignalSpy again(&kv_files::WriteFailureWatch::instance(), &kv_files::WriteFailureWatch::saved_again);
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

    disk_full(true);
    struct Save {
        QString file;
        std::function<bool()> save;
        int warningsAfter; // lines that name the file, once saved
        int failedAfter;   // the watch's failures so far
    };
    // warningsAfter counts per file, failedAfter over the whole run, so the rows depend on their
    // order. The second light save adds nothing (1, 1); the first macro failure brings the total
    // to 2 and the first UUID failure to 3, where the second one leaves it.
    const std::vector<Save> saves{
        {light, [&] { return kv_ini::write_text(light, "/Setting/effect", "2"); }, 1, 1},
        {light, [&] { return kv_ini::write_text(light, "/Setting/speed", "3"); }, 1, 1},
        {macro, [&] { return kv_ini::write_text(macro, "/Setting/key", "4"); }, 1, 2},
        {uuid, [&] { return kv_files::replace_file(uuid, "second-id"); }, 1, 3},
        {uuid, [&] { return kv_files::replace_file(uuid, "third-id"); }, 1, 3},
    };
    for (const Save &s : saves) {
        SCOPED_TRACE(s.file.toStdString());
        EXPECT_FALSE(s.save());
        EXPECT_EQ(said(QtWarningMsg, s.file), s.warningsAfter);
        EXPECT_EQ(failed.count(), s.failedAfter);
    }
    for (const auto &line : lines)
        EXPECT_TRUE(line.first != QtWarningMsg || line.second.contains(noSpace)) << line.second.toStdString();
    EXPECT_EQ(failed.first().value(0).toString(), light);
    EXPECT_EQ(failed.first().value(1).toInt(), ENOSPC);
    EXPECT_EQ(kv_ini::read_text(light, "/Setting/effect"), "1") << "the file stays as it was";
    EXPECT_EQ(again.count(), 0);

    // Room again: the next save succeeds and is heard once; the file's next
    // failure is said again, the macro file's (not written since) is not.
    disk_full(false);
    EXPECT_TRUE(kv_ini::write_text(light, "/Setting/effect", "5"));
    EXPECT_TRUE(kv_ini::write_text(light, "/Setting/effect", "6"));
    EXPECT_EQ(again.count(), 1);
    disk_full(true);
    EXPECT_FALSE(kv_ini::write_text(light, "/Setting/effect", "7"));
    EXPECT_FALSE(kv_ini::write_text(macro, "/Setting/key", "8"));
    // The light file has its old warning and a new one, since the good save in between reset it;
    // the macro file still has one. The total goes from 3 to 4 through the light file alone.
    EXPECT_EQ(said(QtWarningMsg, light), 2);
    EXPECT_EQ(said(QtWarningMsg, macro), 1);
    EXPECT_EQ(failed.count(), 4);
}

TEST_F(FullDiskDuringARunTest, AFirstStartSaysItsFilesTogetherAndTellsTheWatchNothing)
{
    QSignalSpy failed(&kv_files::WriteFailureWatch::instance(), &kv_files::WriteFailureWatch::space_failed);
    disk_full(true);
    const DefaultData::Result laidDown = DefaultData::lay_down();
    ASSERT_FALSE(laidDown.failed.isEmpty());
    EXPECT_EQ(failed.count(), 0);
    int warnings = 0;
    // Warnings and critical messages are counted together, so the summary may have either level
    // but must be the only such line. The failed files are named at info level.
    for (const auto &line : lines)
        warnings += line.first == QtWarningMsg || line.first == QtCriticalMsg ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "one summary line";
    EXPECT_EQ(said(QtInfoMsg, path(laidDown.failed.first())), 1);
    // The run that follows says its own first failure of such a file.
    EXPECT_FALSE(kv_ini::write_text(path(laidDown.failed.first()), "/Setting/x", "1"));
    EXPECT_EQ(said(QtWarningMsg, path(laidDown.failed.first())), 1);
    EXPECT_EQ(failed.count(), 1);
}

// The rest needs no mount.
class CutShortStartTest : public ProfileFilesTest
{
};

TEST_F(CutShortStartTest, ALaterStartFillsInEveryAbsentDefaultFileAndRemovesDeadScratch)
{
    ASSERT_TRUE(DefaultData::lay_down().failed.isEmpty());
    const QMap<QString, QByteArray> complete = tree(root());
    // A start killed part way: every third file missing, one left empty (an
    // empty file is present and stays), scratch files of an ended process and
    // of this one beside them.
    int n = 0;
    QStringList removed;
    for (const QString &file : complete.keys()) {
        if (++n % 3 == 0) {
            ASSERT_TRUE(QFile::remove(path(file)));
            removed << file;
        }
    }
    // EQ_8.ini must be missing whatever the loop hit. If the loop already took it, the short
    // circuit skips a second remove, which would fail. The name may then stand in the list twice,
    // which removeDuplicates settles after the sort.
    ASSERT_TRUE(removed.contains("EQFfile/EQ_8.ini") || QFile::remove(path("EQFfile/EQ_8.ini")));
    removed << "EQFfile/EQ_8.ini";
    // If the loop removed this file, it is back now, but empty. It counts as present, so its name
    // leaves the list of files the next start has to create.
    put("KVR_Tarsis/PROFILE/PROFILE 2/lightfile/CUSTOMIZED.ini", QByteArray());
    removed.removeAll("KVR_Tarsis/PROFILE/PROFILE 2/lightfile/CUSTOMIZED.ini");
    const QString dead = QString::number(ended_pid());
    const QString live = QString::number(::getpid());
    // The writer's pid follows the name of the target file. The three names end in .tmp, in
    // .tmp.lock and in .tmp with a further part, so the clean-up has to recognise each form.
    const QStringList deadScratch{"KVR_Tarsis/PROFILE/PROFILE 4/lightfile/light_apply.ini." + dead + ".k3j9.tmp",
                                  "system/language.ini." + dead + ".1x.tmp.lock",
                                  "EQFfile/EQ_3.ini." + dead + ".zz.tmp.aB3dE9"};
    // This one carries the test's own pid, which is alive, so it has to outlast the start and is
    // part of the wanted tree.
    const QString liveScratch = "Calder_KB/system/music_file.ini." + live + ".q1.tmp";
    for (const QString &file : deadScratch)
        put(file, "");
    put(liveScratch, "[Setting]\n");

    const DefaultData::Result again = DefaultData::lay_down();
    EXPECT_EQ(again.failed, QStringList{});
    QStringList created = again.created;
    std::sort(created.begin(), created.end());
    std::sort(removed.begin(), removed.end());
    removed.removeDuplicates();
    EXPECT_EQ(created, removed);

    QMap<QString, QByteArray> wanted = complete;
    wanted["KVR_Tarsis/PROFILE/PROFILE 2/lightfile/CUSTOMIZED.ini"] = QByteArray();
    wanted[liveScratch] = "[Setting]\n";
    EXPECT_EQ(tree(root()), wanted);
}

TEST_F(CutShortStartTest, EachDefaultProfileHoldsTheFilesOfAFreshProfile)
{
    ASSERT_TRUE(DefaultData::lay_down().failed.isEmpty());
    for (const char *folder : {"KVR_Tarsis", "Calder_Mouse", "KVR_DISK", "Calder_HeadSet"}) {
        SCOPED_TRACE(folder);
        const QString device = path(QLatin1String(folder));
        const QMap<QString, QByteArray> fresh = tree(device + "/PROFILE/PROFILE 1");
        // Two absent folders would compare equal as well, so the reference must first be shown to
        // hold something.
        EXPECT_FALSE(fresh.isEmpty());
        EXPECT_EQ(tree(device + "/system/DEF PROFILE"), fresh);
    }
}

// The text of a new file as Qt's settings write it, for the texts the batch
// writes itself; other texts go through Qt's writer.
TEST(NewFileText, IsWhatQtWritesForANewFile)
{
    const QVector<QVector<kv_ini::KeyText>> cases{
        {{"/Setting/b", "2"}, {"/Setting/a", "1"}, {"/Alpha/z", ""}},
        {{"/Setting/list", "1,2,3"}, {"/Setting/eq", "a=b"}, {"/Setting/semi", "x;y"}},
        {{"/Setting/lead", " x"}, {"/Setting/trail", "x "}, {"/Setting/mid", "PROFILE 1"}},
        {{"/outside/effect", "13"}, {"/Setting/effect", "0"}, {"/Region0/sync", "0"}, {"/region/x", "1"}},
        {{"/a.b/c-d", "~!#$%^&*()_+{}|:<>?[]`'"}},
    };
    for (const auto &entries : cases) {
        QTemporaryDir folder;
        const QString file = folder.path() + "/qt.ini";
        {
            // The settings object writes its file at the latest when it is destroyed, so the inner
            // block has to close before the file is read. Those bytes are the expected text; no
            // order or quoting is spelled out here.
            QSettings qt(file, QSettings::IniFormat);
            for (const kv_ini::KeyText &entry : entries)
                qt.setValue(entry.key, entry.text);
        }
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> text = kv_ini::new_file_text(entries);
        ASSERT_TRUE(text.has_value()) << entries[0].key.toStdString();
        EXPECT_EQ(*text, written.readAll());
    }
    // Qt stores these in escaped form, for example with a backslash before a quote, so
    // new_file_text gives no text for them.
    for (const QString &odd : {QStringLiteral("caf\u00e9"), QStringLiteral("a\"b"), QStringLiteral("@x"),
                               QStringLiteral("back\\slash"), QStringLiteral("tab\t")})
        EXPECT_FALSE(kv_ini::new_file_text({{"/Setting/v", odd}}).has_value()) << odd.toStdString();
    // Some keys are refused too: Qt keeps [General] for keys without a group and writes a group of
    // that name differently, and it percent-encodes a blank in a name.
    EXPECT_FALSE(kv_ini::new_file_text({{"/General/v", "1"}}).has_value());
    EXPECT_FALSE(kv_ini::new_file_text({{"/v", "1"}}).has_value());
    EXPECT_FALSE(kv_ini::new_file_text({{"/Set ting/v", "1"}}).has_value());
}

TEST_F(CutShortStartTest, TextsOfAnotherFormAreWrittenByQtAndAPresentFileIsNeverReplaced)
{
    const QString odd = path("a/odd.ini");
    const QString taken = path("a/taken.ini");
    put("a/taken.ini", "[Setting]\nv=mine\n");
    {
        // While this object gathers, write_text only notes the key and returns true, even for a
        // file that is already there.
        kv_ini::NewFiles files;
        EXPECT_TRUE(kv_ini::write_text(odd, "/Setting/v", QStringLiteral("caf\u00e9 \"x\"")));
        EXPECT_TRUE(kv_ini::write_text(taken, "/Setting/v", "default"));
        EXPECT_FALSE(QFileInfo::exists(odd)) << "nothing is written while the keys are gathered";
        const kv_ini::NewFiles::Outcome outcome = files.lay_down();
        // The present file is in neither list: leaving it alone is not a failure. These are full
        // paths, unlike the relative names in the result of DefaultData.
        EXPECT_EQ(outcome.written, QStringList{odd});
        EXPECT_EQ(outcome.failed, QStringList{});
    }
    EXPECT_EQ(kv_ini::read_text(odd, "/Setting/v"), QStringLiteral("caf\u00e9 \"x\""));
    EXPECT_EQ(contents("a/taken.ini"), "[Setting]\nv=mine\n");
    // Once laid down, the writers write again.
    EXPECT_TRUE(kv_ini::write_text(odd, "/Setting/w", "2"));
    EXPECT_EQ(kv_ini::read_text(odd, "/Setting/w"), "2");
}
