// Start-up: the stages and their traces in order, the objects in their order,
// the language table, the style sheet, the splash and sibling messages.
#include "quelmar_fixture.h"

#include "app/quelmar_language.h"
#include "core/readini.h"
#include "lighting/pages/light_control_view.h"
#include "platform/window_message.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "services/main_setting_view.h"
#include "settings/desk_control_view.h"

#include <QLabel>
#include <QLineEdit>
#include "services/socket_helper.h"
#include "transport/sand_cmd.h"

#include <algorithm>

#include <QLabel>
#include <QMutex>
#include <QSettings>

#include <sys/inotify.h>
#include <unistd.h>

using namespace mainwindow_test;

namespace {

// Listens under a program's name in a thread of its own (the window's sends
// wait for the answer) and keeps what arrives.
class Listener
{
public:
    // The thread must be running before the blocking calls below, since each one waits for that
    // thread's event loop to take it. When the constructor returns the name is already listened
    // on, so a window started afterwards finds it.
    explicit Listener(const QString &name)
    {
        thread.start();
        server = new kv::WindowMessageServer;
        // Only an object without a parent can be moved to another thread, so the server gets none
        // and the destructor has to delete it.
        server->moveToThread(&thread);
        bool ok = false;
        // Runs listen() in the server's own thread, where its events are handled. Blocking keeps
        // the captured locals alive for the call and makes ok readable on the next line.
        QMetaObject::invokeMethod(server, [&] { ok = server->listen(name); }, Qt::BlockingQueuedConnection);
        EXPECT_TRUE(ok);
        // With the server as context the lambda runs in the listener's thread, while messages() is
        // called from the test's thread; hence the mutex.
        QObject::connect(server, &kv::WindowMessageServer::message_received, server,
                         [this](quint32 m, qint64 w, qint64 l) {
                             QMutexLocker lock(&mutex);
                             // The message number is kept in hexadecimal and the two parameters in
                             // decimal: 0x8701 with 1 and 1 becomes "8701/1/1".
                             got << QStringLiteral("%1/%2/%3").arg(m, 0, 16).arg(w).arg(l);
                         });
    }
    ~Listener()
    {
        // The order matters: the server is deleted in its own thread while that loop still runs,
        // then the loop is ended and waited for. Quitting first would leave the blocking call
        // without a loop to answer it, and destroying a running QThread aborts the program.
        QMetaObject::invokeMethod(server, [this] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    QStringList messages()
    {
        // Returns a copy made under the lock, so the caller's list does not change when another
        // message arrives.
        QMutexLocker lock(&mutex);
        return got;
    }

private:
    QThread thread;
    kv::WindowMessageServer *server;
    QMutex mutex;
    QStringList got;
};

} // namespace

TEST_F(QuelmarTest, StagesTraceInOrderAndObjectsComeInTheirOrder)
{
    // The list is compared whole, so a missing, extra or moved stage fails. The key log_init_class
    // comes seven times: once for each of six objects and once to close the stage.
    Quelmar &w = start();
    EXPECT_EQ(traces, (QStringList{
                          "log_lanuage=lanuage_en",
                          "log_init_icon=log_init_icon_security",
                          "log_init_view=log_init_brackground_security",
                          "log_init_class=log_init_sand_cmd_quel_security",
                          "log_init_class=log_init_main_menu_quel_security",
                          "log_init_class=log_init_main_control_view_quel_security",
                          "log_init_class=log_init_main_left_profile_quel_security",
                          "log_init_class=log_init_light_control_view_quel_security",
                          "log_init_class=log_init_main_usb_view_quel_security",
                          "log_init_class=log_init_class_security",
                          "log_init_connect=log_init_connect_security",
                          "log_init_menu_view=log_init_menu_view_security",
                          "log_init_control_view=log_init_control_view_security",
                          "log_init_left_profile_view=log_init_left_profile_view_security",
                          "log_init_RegisterDevice=log_init_RegisterDevice_security",
                      }));

    // Children keep their order of creation.
    const QObjectList children = w.children();
    // The expected order of creation is the order of this list. indexOf gives -1 for an object
    // that is not a direct child of the window.
    const QVector<int> order{children.indexOf(w.usb_manager()),        children.indexOf(w.remote()->socket_helper()),
                             children.indexOf(w.settings_page()),      children.indexOf(w.top_menu()),
                             children.indexOf(w.title_bar()),          children.indexOf(w.profile_column()),
                             children.indexOf(light->widget()),        children.indexOf(w.no_device_page())};
    // Checking the first index is enough to cover the others: a later -1 would be smaller than it
    // and break the sorting checked next.
    ASSERT_GE(order.first(), 0);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << order.size();

    // Placed, and shown or hidden as the start-up leaves them with no device.
    EXPECT_EQ(w.top_menu()->geometry(), QRect(0, 27, 1200, 110));
    EXPECT_FALSE(w.top_menu()->isVisible());
    EXPECT_EQ(w.title_bar()->geometry(), QRect(980, 15, 200, 45));
    EXPECT_TRUE(w.title_bar()->isVisible());
    EXPECT_EQ(w.profile_column()->geometry(), QRect(20, 160, 195, 244));
    EXPECT_FALSE(w.profile_column()->isVisible());
    EXPECT_EQ(w.no_device_page()->geometry(), QRect(0, 140, 1200, 650));
    EXPECT_TRUE(w.no_device_page()->isVisible());

    EXPECT_EQ(w.objectName(), "QuelmarClass");
    EXPECT_EQ(w.size(), QSize(1200, 800));
    EXPECT_EQ(w.windowTitle(), "KV Pellix Engine");
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(light->widget()->geometry(), QRect(230, 140, 960, 630));
    ASSERT_TRUE(w.settings_page());
    EXPECT_EQ(w.settings_page()->geometry(), QRect(0, 140, 1200, 650));
    EXPECT_FALSE(w.settings_page()->isVisible());
    EXPECT_TRUE(w.audio()->driver_helper());
    EXPECT_FALSE(light->widget()->isVisible());
    auto *background = w.findChild<QLabel *>("LabelBackgroundImge");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->geometry(), QRect(0, 0, 1200, 800));
    auto *banner = w.findChild<QLabel *>("BannerImg");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->geometry(), QRect(0, 27, 1200, 110));
    EXPECT_EQ(session.app_dir(), appDir);
    EXPECT_EQ(session.data_root(), root);
    EXPECT_EQ(kv_store::root(), root);
    // The first scan ran, with the start-up timer waiting for its 500 ms.
    EXPECT_FALSE(transport.callsOf(kv::test::FakeUsbTransport::Kind::DeviceList).isEmpty());
    // Only the timer's set-up is checked here, without waiting for it to fire.
    ASSERT_TRUE(w.startup_timer());
    EXPECT_TRUE(w.startup_timer()->isSingleShot());
    EXPECT_EQ(w.startup_timer()->interval(), 500);
}

// The start-up trace file holds the last value of every stage's key, its own
// and the lighting page's, and a first start writes it once (each write is a
// scratch file renamed over it), when the window is built.
TEST_F(QuelmarTest, TraceKeysLandInTheTraceFileOnceWithTheProgramsLightingPage)
{
    // The directory has to exist before the window does, because inotify can only watch a path
    // that is there, and a watch added after the start would miss the write.
    const QString system = root + "/system";
    ASSERT_TRUE(QDir().mkpath(system));
    // Non-blocking, so that read() fails once the queue is empty and the loop below ends instead
    // of waiting for another event.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // IN_MOVED_TO reports a rename onto the file and IN_CLOSE_WRITE a direct write to it, so
    // either way of writing is counted. The scratch file's own events carry another name and are
    // passed over.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(system).constData(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);

    quelmar_services s = services();
    // With these two left null the window writes its own trace file and builds its own lighting
    // page, and both are checked below.
    s.trace = nullptr;
    s.lighting_page = nullptr;
    Quelmar &w = start(std::move(s));
    ASSERT_TRUE(w.lighting()->port());
    // The cast gives null for any other kind of widget, so the assertion after it also proves the
    // page's type.
    auto *page = qobject_cast<kv::pages::light_control_view *>(w.lighting()->port()->widget());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent(), &w);
    EXPECT_EQ(page->geometry(), QRect(230, 140, 960, 630));

    int writes = 0;
    // The buffer is read through inotify_event pointers and therefore needs that type's alignment.
    alignas(inotify_event) char buffer[16 * 1024];
    // One read can return several events, so the outer loop empties the queue and the inner one
    // walks through the events of one read.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            // An event with len 0 has no name. Otherwise the name is padded with NULs up to len,
            // and qstrcmp stops at the first of them.
            if (event->len > 0 && qstrcmp(event->name, "z7_log.ini") == 0)
                ++writes;
            // Events vary in size: the next one starts after the fixed header and the len bytes of
            // the name.
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(writes, 1);

    QFile trace(system + "/z7_log.ini");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // Each key stands once with its last value, so log_init_class holds the closing one of its
    // seven traces. The keys are in byte order, which puts the capital R of RegisterDevice before
    // the lower-case names.
    EXPECT_EQ(trace.readAll(), QByteArray("[Setting]\n"
                                          "log_init_RegisterDevice=log_init_RegisterDevice_security\n"
                                          "log_init_class=log_init_class_security\n"
                                          "log_init_connect=log_init_connect_security\n"
                                          "log_init_control_view=log_init_control_view_security\n"
                                          "log_init_icon=log_init_icon_security\n"
                                          "log_init_left_profile_view=log_init_left_profile_view_security\n"
                                          "log_init_menu_view=log_init_menu_view_security\n"
                                          "log_init_view=log_init_brackground_security\n"
                                          "log_lanuage=lanuage_en\n"));
}

namespace {

// Threads of Qt's global pool alive in this process (they keep their name).
int pooled_threads()
{
    // Linux lists each thread of the process as a directory under /proc/self/task, with the
    // thread's name in its comm file. The kernel keeps 15 characters of a name, and "Thread
    // (pooled)" is exactly that long.
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread that ends between the listing and this open is simply not counted. The name is
        // read with a line end, which trimmed() removes.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
}

} // namespace

// With the program's pictures and style sheet, the start-up brings each
// picture into the screen's format: one pooled thread of Qt does that work,
// not a burst of one per core that then idles for half a minute.
TEST_F(QuelmarTest, StartUpWithThePicturesStartsAtMostOnePooledThread)
{
    // The pool belongs to the whole process, so a pooled thread left idle by an earlier test would
    // spoil the count at the end.
    ASSERT_EQ(pooled_threads(), 0);
    quelmar_services s = services();
    s.app_dir = QStringLiteral(KV_BIN_DIR "/");
    s.lighting_page = nullptr;
    Quelmar &w = start(std::move(s));
    ASSERT_TRUE(w.lighting()->port());
    // Keeps the count below from passing for the wrong reason: if the program's files were not
    // found, there might be no pictures to convert and no thread to count.
    EXPECT_FALSE(w.styleSheet().isEmpty()) << "the program's style sheet is read";
    EXPECT_LE(pooled_threads(), 1);
}

// One row of the language table: the text put into language.ini, and what the trace, the session's
// font and its language number must be after the start.
struct LanguageCase {
    const char *stored;
    const char *trace;   // "" when none is written
    // "unchanged" is the value the test puts in beforehand, so a row with it expects the start-up
    // to leave the font alone.
    const char *font;
    // Not simply the stored number: "1" and "2" leave 0 here, while "3" and "7" give 3 and 7.
    int number;
};

// Joins the window fixture with gtest's parameter, so each row starts a window of its own.
class QuelmarLanguage : public QuelmarTest, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(QuelmarLanguage, StoredLanguageGivesFontNumberAndTrace)
{
    const LanguageCase c = GetParam();
    // Setting and font both go in before start(), which is when the language is read and applied.
    // A font set afterwards would hide what the start-up did.
    write_setting("language.ini", "language", c.stored);
    session.set_font_family(QStringLiteral("unchanged"));
    start();
    // Keeps the traces of the language key alone; the comparison then also fails if the key is
    // traced twice.
    QStringList languageTraces = traces.filter("log_lanuage=");
    if (*c.trace)
        EXPECT_EQ(languageTraces, QStringList{QStringLiteral("log_lanuage=") + c.trace});
    else
        EXPECT_TRUE(languageTraces.isEmpty());
    EXPECT_EQ(session.font_family(), QString::fromUtf8(c.font));
    EXPECT_EQ(session.interface_language(), c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuelmarLanguage,
    ::testing::Values(LanguageCase{"", "lanuage_en", "Arial Unicode MS", 0},
                      LanguageCase{"1", "lanuage_tc", "\xe5\xbe\xae\xe8\xbb\x9f\xe6\xad\xa3\xe9\xbb\x91\xe9\xab\x94", 0},
                      LanguageCase{"2", "lanuage_cn", "\xe5\xbe\xae\xe8\xbb\x9f\xe6\xad\xa3\xe9\xbb\x91\xe9\xab\x94", 0},
                      LanguageCase{"3", "", "Arial Unicode MS", 3},
                      LanguageCase{"7", "", "MS Mincho", 7},
                      LanguageCase{"9", "lanuage_no_country", "unchanged", 0},
                      LanguageCase{"-1", "lanuage_no_country", "unchanged", 0}),
    [](const ::testing::TestParamInfo<LanguageCase> &info) {
        // gtest allows only letters, digits and underscores in these names, so the empty text and
        // the minus sign are replaced by words: "" gives stored_missing, "-1" gives stored_minus1
        // and "9" gives stored_9.
        const std::string stored = info.param.stored;
        return "stored_" + (stored.empty() ? std::string("missing") : stored == "-1" ? std::string("minus1") : stored);
    });

TEST_F(QuelmarTest, StyleSheetIsCutAtItsFirstNulAndReadAsLatin1)
{
    QFile sheet(appDir + "quel_qss.qss");
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // The sheet text has 30 bytes, so a length of 31 takes in the literal's own NUL, which is
    // where the cut must come; a second NUL and the garbage follow it. The lone byte 0xE9 is not
    // valid UTF-8, so the comparison also tells Latin-1 from UTF-8.
    sheet.write(QByteArray("QLabel { color: red; } /* \xe9 */", 31) + QByteArray(1, '\0') + "garbage");
    sheet.close();
    Quelmar &w = start();
    EXPECT_EQ(w.styleSheet(), QString::fromLatin1("QLabel { color: red; } /* \xe9 */"));
}

TEST_F(QuelmarTest, MissingStyleSheetGivesAnEmptySheet)
{
    EXPECT_TRUE(start().styleSheet().isEmpty());
}

// The picture-resource file beside the program is the window's while it
// lives, and given back when it goes (registered for ever, it was a leak).
TEST_F(QuelmarTest, ThePictureResourceFileIsGivenBackWithTheWindow)
{
    const QString picture = QStringLiteral(":/Image/base/shell/background.png");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/quelmar.rcc", appDir + "quelmar.rcc"));
    // The picture must be absent before the start; if it were already registered, the two checks
    // after it would say nothing about this window.
    ASSERT_FALSE(QFile::exists(picture));
    start();
    EXPECT_TRUE(QFile::exists(picture));
    // Destroys the window, which has to unregister the resource file, after which the ":/" path no
    // longer resolves.
    window.reset();
    EXPECT_FALSE(QFile::exists(picture));
}

TEST_F(QuelmarTest, SplashGetsItsProgressInOrderAndSiblingsTheirNotice)
{
    // The three listeners must exist before start(), because the messages go out during it. The
    // sends wait for their answers, so the lists can be read as soon as start() returns.
    Listener splash("Tovrel");
    Listener halvion("Halvion");
    Listener power("CorvalenVOLTRAPOWER");
    start();
    // The order is that of arrival, not of number: 8700 comes last.
    EXPECT_EQ(splash.messages(), (QStringList{"8701/1/1", "8703/1/1", "8704/1/1", "8705/1/1", "8700/1/1"}));
    EXPECT_EQ(halvion.messages(), QStringList{"8127/1/1"});
    EXPECT_EQ(power.messages(), QStringList{"8127/1/1"});
}

TEST_F(QuelmarTest, TheBroadcastSwitchReachesTheLightingPageWithTheConnectedDevices)
{
    Quelmar &w = start();
    // Empties the calls recorded during the start-up, so that only those caused by the two signals
    // are left to compare.
    light->take();
    emit w.settings_page()->main_setting_razer_flag(true);
    emit w.settings_page()->main_setting_razer_flag(false);
    QStringList calls;
    for (const QString &c : light->take())
        if (c.startsWith(QLatin1String("broadcast_switch")))
            calls << c;
    // The second argument follows the switch, 1 for true and 0 for false; the first is 0 both
    // times.
    EXPECT_EQ(calls, (QStringList{"broadcast_switch(0,1)", "broadcast_switch(0,0)"}));
}

TEST_F(QuelmarTest, TheDeskPageReachesTheDeskThroughTheLightingPageAndBack)
{
    Quelmar &w = start();
    ASSERT_TRUE(w.device_settings()->desk_page());
    EXPECT_EQ(w.device_settings()->desk_page()->geometry(), QRect(230, 140, 940, 630));
    EXPECT_FALSE(w.device_settings()->desk_page()->isVisible());
    light->take();
    // Three different numbers, so a swapped argument on the way to the lighting page would show.
    emit w.device_settings()->desk_page()->emitApply(90, 105, 75);
    emit w.device_settings()->desk_page()->emitMoveUp();
    emit w.device_settings()->desk_page()->emitMoveStop();
    QStringList calls;
    for (const QString &c : light->take())
        if (c.startsWith(QLatin1String("desk_")))
            calls << c;
    EXPECT_EQ(calls, (QStringList{"desk_control(90,105,75)", "desk_move_up()", "desk_move_stop()"}));
    // The way back: signals of the lighting page fill the desk page. The height only has to occur
    // within its label's text, while the two limits must be the whole text of their fields.
    emit light->emitCalderDeskNowHeight(88);
    emit light->emitCalderDeskUpLimit(100);
    emit light->emitCalderDeskDownLimit(72);
    EXPECT_TRUE(w.device_settings()->desk_page()->height_label()->text().contains(QLatin1String("88")));
    EXPECT_EQ(w.device_settings()->desk_page()->upper_field()->text(), QStringLiteral("100"));
    EXPECT_EQ(w.device_settings()->desk_page()->lower_field()->text(), QStringLiteral("72"));
}

// Stored numbers that no slot or layout has: slot 1 and the US layout, before
// any arithmetic on them.
TEST_F(QuelmarTest, StoredSlotAndLayoutNumbersOutOfRangeReadAsTheFirst)
{
    // The slots that a stored "1" gives are kept from the first pass and expected in all later
    // ones, so "1" has to stay first in the list; -1 means not yet taken.
    int menuSlot = -1;
    int columnSlot = -1;
    // The two extremes of int would overflow if 1 were subtracted or added before the range check.
    // 0 is a valid layout but no slot, 7 is out of range for both, and "x" is no number at all.
    for (const char *stored : {"1", "-2147483648", "2147483647", "0", "7", "x"}) {
        SCOPED_TRACE(stored);
        const bool first = QByteArray(stored) == "1";
        write_setting("keyboard_layout.ini", "keyboard_layout", QString::fromLatin1(first ? "0" : stored));
        QDir().mkpath(root + "/KVR_Tarsis/system");
        QFile slotFile(root + "/KVR_Tarsis/system/profile_connect.ini");
        ASSERT_TRUE(slotFile.open(QIODevice::WriteOnly));
        slotFile.write(QByteArray("[Setting]\n1=PROFILE 1\n2=PROFILE 2\nnumber=") + stored + "\n");
        slotFile.close();
        // Starts from a layout that is neither the expected one nor a stored one, so the 0 checked
        // below must have been set by the start-up.
        session.set_layout(2);
        Quelmar &w = start();
        EXPECT_EQ(session.layout(), 0);
        w.main_device_select_device_view_check_function(1);
        if (menuSlot < 0) {
            // Slot 1 as stored.
            menuSlot = w.top_menu()->current_profile_slot();
            columnSlot = w.profile_column()->current_profile_slot();
        }
        EXPECT_EQ(w.top_menu()->current_profile_slot(), menuSlot);
        EXPECT_EQ(w.profile_column()->current_profile_slot(), columnSlot);
        // The window goes before the next pass writes its files and starts another.
        window.reset();
    }
    // The counterpart: 3 is a valid layout and must be kept, not turned into 0 like the others.
    write_setting("keyboard_layout.ini", "keyboard_layout", "3");
    start();
    EXPECT_EQ(session.layout(), 3);
}
