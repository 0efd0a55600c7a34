/*
 * Runs AutoUpdate against a local HTTP peer with queued replies and checks what it sends, writes,
 * starts and shows. A "002" reply with a newer version leads to a second request; a "001" reply
 * with a newer version and an accepted address leads to the hand-over files and the updater's
 * start, and one with the running version to the note window. Replies must be queued before the
 * check begins, and handled(n) then waits on the spies that checker() attached. The later tests
 * cover the installation id, the version, language and address rules, and the size bounds on files
 * and replies.
 */
#include "services/auto_update.h"
#include "services/installation_id.h"
#include "services/reply_limit.h"
#include "services/service_settings.h"
#include "services/update_note_window.h"
#include "services/update_request.h"
#include "tests/services/common/blast_peer.h"
#include "tests/services/common/http_peer.h"
#include "tests/services/common/services_fixture.h"
#include "tests/services/common/warning_log.h"

#include "platform/program_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>

#include <limits>

namespace {

// Undoes the form encoding of a request: 11 is the length of "ActiveData=", and the rest is Base64
// of a JSON object. A body that does not parse gives an empty object, so the callers' comparisons
// of its values fail.
QJsonObject request_json(const RecordedRequest &request)
{
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(request.body.startsWith("ActiveData="));
    return QJsonDocument::fromJson(QByteArray::fromBase64(request.body.mid(11))).object();
}

// Builds a service answer: the code stands at the top level, while version, address and note sit
// inside "Data". A "002" answer needs neither address nor note, hence the defaults.
QByteArray reply(const char *code, const char *version, const QString &url = QString(), const QString &note = QString())
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Result_Code"), QLatin1String(code)},
                                     {QStringLiteral("Data"), QJsonObject{{QStringLiteral("version"), QLatin1String(version)},
                                                                          {QStringLiteral("url"), url},
                                                                          {QStringLiteral("note"), note}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Gives each test a running peer, a stand-alone script as updater and settings that name both. The
// peer has to start first, because its base address goes into the settings.
class AutoUpdateTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(peer.start());
        updaterLog = dir.path() + QStringLiteral("/updater.log");
        updater = dir.path() + QStringLiteral("/fake-updater");
        QFile script(updater);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script logs the number of its arguments and then each argument on its own line.
        // "Pellix;en;1.5.3" passed as one argument gives "1" and then that text, so an argument
        // split or added on the way shows up in the log.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + updaterLog.toUtf8() + "'\n");
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        useSettings();
    }

    // Rewrites the settings with another host list. With an empty list an https address on any
    // host is accepted; otherwise its host has to be listed.
    void useSettings(const QString &hosts = QString())
    {
        settings({{QStringLiteral("update_server_base_url"), peer.base()},
                  {QStringLiteral("program_updater"), updater},
                  {QStringLiteral("update_download_hosts"), hosts}});
    }

    // Creates the object under test as version 1.5.3 with language 0 and spies on each of its
    // network managers. Qt runs slots in the order they were connected, so a handler connected in
    // the constructor is done when the spy counts. The spies are appended: a test that makes a
    // second checker and uses handled() must clear replies first, or front() still belongs to the
    // old one.
    std::unique_ptr<AutoUpdate> checker(kv::ProgramStarter *starter = nullptr)
    {
        auto update = std::make_unique<AutoUpdate>(session, starter);
        update->setupVersion(QStringLiteral("1.5.3"), 0);
        for (QNetworkAccessManager *manager : update->findChildren<QNetworkAccessManager *>())
            replies.push_back(std::make_unique<QSignalSpy>(manager, &QNetworkAccessManager::finished));
        return update;
    }
    // Waits until the checker has handled n replies of its program requests.
    bool handled(int n) { return waitFor([&] { return replies.front()->count() >= n; }); }
    // The note window after a reply that the running version is current.
    update_note_window *noteShown(AutoUpdate &update, const QString &note)
    {
        peer.queueReply(reply("001", "V1.5.3", QStringLiteral("https://downloads.example.org/a.bin"), note));
        // The spy counts over the checker's whole life, so the wait is for one more than now; this
        // lets a test call the method again on the same checker.
        const int before = replies.front()->count();
        update.getVersion();
        return handled(before + 1) ? update.noteWindow() : nullptr;
    }

    HttpPeer peer;
    QString updater;
    // Written by the updater script alone, so its absence means that no updater ran.
    QString updaterLog;
    // Spies in the order of findChildren; handled() looks only at the first, that of the program
    // requests. Driver checks are awaited through driverCheckFinished or the log instead.
    std::vector<std::unique_ptr<QSignalSpy>> replies;
};

TEST_F(AutoUpdateTest, VersionQueryIsTheFormBodyByteForByte)
{
    auto update = checker();
    update->getVersion();
    ASSERT_TRUE(handled(1));
    ASSERT_EQ(peer.requests.size(), 1);
    const RecordedRequest &query = peer.requests.first();
    EXPECT_EQ(query.method, QByteArray("POST"));
    EXPECT_EQ(query.path, QByteArray("/download/getVersionV1"));
    EXPECT_EQ(query.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // Compared in encoded form, so a change of key order or white space fails here, which a
    // comparison of the parsed JSON would let pass.
    EXPECT_EQ(query.body, QByteArray("ActiveData=ewogICAgImNvbW1hbmRfdHlwZSI6ICJLdjAzMiIsCiAgICAiZ2V0VXJsIjogMQp9Cg=="));
    EXPECT_TRUE(exists(QStringLiteral("UUID.txt"))); // the id exists from the first check on
}

// The full path of an update: "002" announces 1.5.4, the second request asks for the address, and
// "001" delivers it. Only then are the files written and the updater started.
TEST_F(AutoUpdateTest, NewerVersionFetchesTheAddressRecordsItAndStartsTheUpdater)
{
    const QString url = QStringLiteral("https://downloads.example.org/pellix/1.5.4.bin");
    useSettings(QStringLiteral("downloads.example.org, mirror.example.org"));
    peer.queueReply(reply("002", "V1.5.4"));
    peer.queueReply(reply("001", "V1.5.4", url));
    auto update = checker();
    update->getVersion();
    ASSERT_TRUE(handled(2));
    ASSERT_EQ(peer.requests.size(), 2);
    const QJsonObject address = request_json(peer.requests.at(1));
    // QJsonObject returns its keys sorted, so this checks which fields are sent and not their
    // order.
    EXPECT_EQ(address.keys(), (QStringList{QStringLiteral("UUID"), QStringLiteral("command_type")}));
    EXPECT_EQ(address.value(QStringLiteral("UUID")).toString(), QString::fromLatin1(contents(QStringLiteral("UUID.txt"))));
    EXPECT_EQ(address.value(QStringLiteral("command_type")).toString(), QStringLiteral("Kv032"));

    // The version that is running now, not the new one: a later start compares it with its own
    // version to tell that an update took place.
    EXPECT_EQ(contents(QStringLiteral("Version.txt")), QByteArray("1.5.3"));
    EXPECT_EQ(contents(QStringLiteral("fileUrl.txt")), url.toLatin1());
    // The updater is a separate process and the shell creates the log before printf fills it, so
    // the wait is for content and not for existence.
    ASSERT_TRUE(waitFor([&] { return QFile(updaterLog).size() > 0; }));
    QFile log(updaterLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("1\nPellix;en;1.5.3\n"));
}

// Each reply offers a newer version, so the address alone decides: plain http, a host outside the
// list, a file URL and an empty address are all turned down before anything is written.
TEST_F(AutoUpdateTest, DownloadAddressThatIsNotHttpsOrNotListedWritesAndStartsNothing)
{
    struct Case {
        const char *hosts;
        const char *url;
    };
    const Case cases[] = {
        {"", "http://downloads.example.org/1.5.4.bin"},
        {"downloads.example.org", "https://elsewhere.example.net/1.5.4.bin"},
        {"", "file:///tmp/1.5.4.bin"},
        {"", ""},
    };
    for (const Case &c : cases) {
        useSettings(QLatin1String(c.hosts));
        peer.queueReply(reply("001", "V1.5.4", QLatin1String(c.url)));
        // Without this, handled(1) would be satisfied at once by the spy of the previous case's
        // checker.
        replies.clear();
        auto update = checker();
        update->getVersion();
        ASSERT_TRUE(handled(1)) << c.url;
        EXPECT_FALSE(exists(QStringLiteral("Version.txt"))) << c.url;
        EXPECT_FALSE(exists(QStringLiteral("fileUrl.txt"))) << c.url;
        EXPECT_EQ(update->noteWindow(), nullptr) << c.url;
    }
    // A start would show in the log only after a moment, so the absence is checked after a pause.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(updaterLog));
}

// The reply names the running version, which makes this the note path and not the update path. The
// markup has to come back character for character, so no tag is interpreted and no link or image
// comes out of the service's text.
TEST_F(AutoUpdateTest, CurrentVersionShowsTheNoteAsLiteralText)
{
    const QString note = QStringLiteral("<b>Fixed</b> <a href='https://x.example'>link</a><img src=x>");
    peer.queueReply(reply("001", "V1.5.3", QStringLiteral("https://downloads.example.org/a.bin"), note));
    auto update = checker();
    update->getVersion();
    ASSERT_TRUE(handled(1));
    update_note_window *window = update->noteWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->noteText(), note);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 300));
    EXPECT_FALSE(exists(QStringLiteral("Version.txt")));
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    // Polled, since the window need not be gone when the click returns. The window pointer must
    // not be used after this.
    EXPECT_TRUE(waitFor([&] { return update->noteWindow() == nullptr; }));
}

// A stored version that differs from the running one (1.5.2 against 1.5.3) marks the first start
// after an update. The one request of this check is then the report instead of the version query.
TEST_F(AutoUpdateTest, StartAfterAnUpdateReportsSuccessAndRemovesTheFiles)
{
    auto update = checker();
    put(QStringLiteral("Version.txt"), "1.5.2");
    put(QStringLiteral("KV_update.exe"), "MZ");
    update->getVersion();
    ASSERT_TRUE(handled(1));
    ASSERT_EQ(peer.requests.size(), 1);
    const QJsonObject report = request_json(peer.requests.first());
    EXPECT_EQ(report.value(QStringLiteral("UUID")).toString(), QString::fromLatin1(contents(QStringLiteral("UUID.txt"))));
    EXPECT_EQ(report.value(QStringLiteral("command_type")).toString(), QStringLiteral("Kv032"));
    EXPECT_EQ(report.value(QStringLiteral("currentVersion")).toString(), QStringLiteral("1.5.2"));
    EXPECT_EQ(report.value(QStringLiteral("updateVersion")).toString(), QStringLiteral("1.5.3"));
    EXPECT_EQ(report.value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    // Together with the five values above, this rules out any further field in the report.
    EXPECT_EQ(report.size(), 5);
    EXPECT_FALSE(exists(QStringLiteral("Version.txt")));
    EXPECT_FALSE(exists(QStringLiteral("KV_update.exe")));
}

TEST_F(AutoUpdateTest, NetworkErrorHttpErrorOrNonJsonReplyDoesNothing)
{
    const QByteArray update = reply("001", "V1.5.4", QStringLiteral("https://downloads.example.org/a.bin"));
    // The body would be a valid update, so the status 500 alone must make the checker drop it.
    peer.queueReply(update, 500);
    peer.queueReply("<html>001 V1.5.4</html>");
    auto checked = checker();
    checked->getVersion();
    ASSERT_TRUE(handled(1));
    checked->getVersion();
    ASSERT_TRUE(handled(2));
    // Nobody listening at the address.
    HttpPeer closed;
    // Started and closed again to obtain a local port on which nothing listens any more.
    ASSERT_TRUE(closed.start());
    const QString gone = closed.base();
    closed.close();
    // The checker is kept while its settings change: it has to use the new address for the third
    // check, or the peer would count a third request below.
    settings({{QStringLiteral("update_server_base_url"), gone}, {QStringLiteral("program_updater"), updater}});
    checked->getVersion();
    ASSERT_TRUE(handled(3));
    QTest::qWait(50);
    EXPECT_EQ(peer.requests.size(), 2);
    // The complete list of files, so a hand-over file or any leftover under another name would
    // fail as well.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("UUID.txt"), QStringLiteral("system/services.ini")}));
    EXPECT_EQ(checked->noteWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(updaterLog));
}

TEST_F(AutoUpdateTest, DriverCheckStartsTheDriverUpdaterWithItsArgument)
{
    // Only driver_updater is set here, so a start through program_updater could not produce the
    // log.
    settings({{QStringLiteral("update_server_base_url"), peer.base()}, {QStringLiteral("driver_updater"), updater}});
    peer.queueReply(reply("002", "V1.0.1"));
    peer.queueReply(reply("001", "V1.0.1", QStringLiteral("https://downloads.example.org/d.bin")));
    auto update = checker();
    QSignalSpy finished(update.get(), &AutoUpdate::driverCheckFinished);
    // Replaces the values from checker(): 0.0.0 makes 1.0.1 the newer version, and 5 selects a
    // language other than English.
    update->setupVersion(QStringLiteral("0.0.0"), 5);
    update->getWirraProDrive();
    ASSERT_TRUE(waitFor([&] { return QFile(updaterLog).size() > 0; }));
    ASSERT_EQ(peer.requests.size(), 2);
    // Finished once, after the second reply only.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(request_json(peer.requests.at(0)).value(QStringLiteral("command_type")).toString(), QStringLiteral("Kv041"));
    EXPECT_EQ(request_json(peer.requests.at(1)).keys(), (QStringList{QStringLiteral("UUID"), QStringLiteral("command_type")}));
    QFile log(updaterLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Language 5 is ";FR;" in the program's table, yet the driver updater still gets "en": its
    // argument does not follow the language setting.
    EXPECT_EQ(log.readAll(), QByteArray("1\nWirraProDrive;en;0.0.0\n"));
    EXPECT_FALSE(exists(QStringLiteral("Version.txt")));
}

// Whoever waits for driverCheckFinished must get it on every outcome: a version that is not newer,
// a reply that is not JSON and an HTTP error all emit it without starting anything.
TEST_F(AutoUpdateTest, DriverCheckFinishesOnAFailedOrFinalReply)
{
    settings({{QStringLiteral("update_server_base_url"), peer.base()}, {QStringLiteral("driver_updater"), updater}});
    for (const QByteArray &answer : {reply("002", "V0.0.0"), QByteArray("<html/>")}) {
        peer.queueReply(answer);
        auto update = checker();
        QSignalSpy finished(update.get(), &AutoUpdate::driverCheckFinished);
        update->setupVersion(QStringLiteral("0.0.0"), 0);
        update->getWirraProDrive();
        EXPECT_TRUE(waitFor([&] { return finished.size() == 1; })) << answer.constData();
    }
    peer.queueReply(QByteArray(), 500);
    auto update = checker();
    QSignalSpy finished(update.get(), &AutoUpdate::driverCheckFinished);
    update->getWirraProDrive();
    EXPECT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_FALSE(QFile::exists(updaterLog));
}

// Version and address would both be accepted, so the missing setting alone stops the update. The
// files are a hand-over to the updater and are not written when there is none.
TEST_F(AutoUpdateTest, AnUpdateWithoutAnUpdaterSettingStartsAndWritesNothing)
{
    settings({{QStringLiteral("update_server_base_url"), peer.base()}});
    peer.queueReply(reply("001", "V1.5.4", QStringLiteral("https://downloads.example.org/a.bin")));
    auto update = checker();
    update->getVersion();
    ASSERT_TRUE(handled(1));
    EXPECT_FALSE(exists(QStringLiteral("Version.txt")));
    EXPECT_FALSE(exists(QStringLiteral("fileUrl.txt")));
}

namespace {

// Records each program start instead of starting it.
class RecordingStarter : public kv::ProgramStarter
{
public:
    // Notes path and arguments as one line, and ignores the time limit because no process is
    // involved.
    kv::ProgramStart start_detached_and_wait(const QString &path, const QStringList &arguments, int) override
    {
        starts << path + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        // The checker takes this result as a successful start: the case that starts expects no
        // warning.
        return {true, true, 1, false};
    }
    QStringList starts;
};

} // namespace

// The updater reads "Version.txt" and "fileUrl.txt": it is started only when
// both hold what this run wrote, never on what an earlier run left there.
// (As root a read-only folder is still writable: a folder or a link in the
// file's place, or an address Latin-1 cannot hold, makes the write fail.)
TEST_F(AutoUpdateTest, TheUpdaterStartsOnlyOnTheFilesThisRunWrote)
{
    const QString url = QStringLiteral("https://downloads.example.org/pellix/1.5.4.bin");
    const QByteArray earlier = "https://old.example.org/pellix/1.5.1.bin";
    struct Case {
        const char *what;
        // Runs after the earlier run's fileUrl.txt is in place and before the check, so it can
        // replace or move that file.
        std::function<void()> arrange;
        QString url;
        bool starts;
    };
    const Case cases[] = {
        {"both written", [] {}, url, true},
        {"a folder in place of Version.txt", [&] { QDir().mkpath(path(QStringLiteral("Version.txt"))); }, url, false},
        {"a folder in place of fileUrl.txt",
         [&] {
             // The file has to go first, as mkpath cannot create a folder where a file of that
             // name exists.
             QFile::remove(path(QStringLiteral("fileUrl.txt")));
             QDir().mkpath(path(QStringLiteral("fileUrl.txt")));
         },
         url, false},
        {"fileUrl.txt a link to an earlier address",
         [&] {
             // Through the link the earlier address stays readable, so a checker that only looked
             // for an existing fileUrl.txt would start the updater on the old address.
             QFile::rename(path(QStringLiteral("fileUrl.txt")), path(QStringLiteral("earlier.txt")));
             QFile::link(path(QStringLiteral("earlier.txt")), path(QStringLiteral("fileUrl.txt")));
         },
         url, false},
        {"an address Latin-1 cannot hold", [] {}, QStringLiteral("https://downloads.example.org/pellix/\u20AC.bin"), false},
    };
    for (const Case &c : cases) {
        // A case can leave a file, a link or a folder under these names: remove() deletes the
        // first two, the link itself and not its target, and removeRecursively() the folder.
        for (const char *file : {"Version.txt", "fileUrl.txt", "earlier.txt"}) {
            QFile::remove(path(QLatin1String(file)));
            QDir(path(QLatin1String(file))).removeRecursively();
        }
        put(QStringLiteral("fileUrl.txt"), earlier); // an earlier run's hand-over
        c.arrange();
        peer.queueReply(reply("001", "V1.5.4", c.url));
        replies.clear();
        RecordingStarter starter;
        WarningLog warnings;
        auto update = checker(&starter);
        update->getVersion();
        ASSERT_TRUE(handled(1)) << c.what;
        const QString expected = updater + QStringLiteral(" Pellix;en;1.5.3");
        // Starts are joined by line ends, so a second start would fail the comparison too.
        EXPECT_EQ(starter.starts.join('\n').toStdString(), (c.starts ? expected : QString()).toStdString()) << c.what;
        // Each refusal is logged exactly once, and a successful start logs none.
        EXPECT_EQ(warnings.count(QStringLiteral("the updater is not started")), c.starts ? 0 : 1) << c.what;
        if (QFileInfo(path(QStringLiteral("earlier.txt"))).isFile()) {
            EXPECT_EQ(contents(QStringLiteral("earlier.txt")), earlier) << c.what; // a link's target is left alone
        }
        if (c.starts) {
            EXPECT_EQ(contents(QStringLiteral("Version.txt")), QByteArray("1.5.3"));
            EXPECT_EQ(contents(QStringLiteral("fileUrl.txt")), url.toLatin1());
        }
    }
}

TEST(AutoUpdateRules, CompareVersion)
{
    struct Case {
        const char *a;
        const char *b;
        bool greater;
    };
    // Parts compare as numbers: V1.10.0 is above 1.9.9, though as text it would be below. Two
    // parts are enough for the first version, while one without the leading "V" (1.6.0), without
    // numbers or empty never counts as greater.
    const Case cases[] = {
        {"V1.5.4", "1.5.3", true},  {"V2.0.0", "1.9.9", true},  {"V1.5.3", "1.5.3", false},
        {"1.6.0", "1.5.3", false},  {"V1.10.0", "1.9.9", true}, {"V1.5", "1.4.9", true},
        {"Vx.y.z", "0.0.0", false}, {"", "0.0.0", false},       {"V1.5.3", "1.5.2", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoUpdate::compareVersion(QLatin1String(c.a), QLatin1String(c.b)), c.greater) << c.a << " " << c.b;
}

// The codes carry their own separators: "Pellix", ";en;" and "1.5.3" join to "Pellix;en;1.5.3".
// Case matters in this comparison, and an index below the table falls back to ";EN;".
TEST(AutoUpdateRules, UpdaterLanguageCodes)
{
    const char *codes[] = {";en;", ";tc;", ";CN;", ";DE;", ";en;", ";FR;", ";EN;", ";JP;", ";EN;", ";EN;"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(AutoUpdate::updaterLanguageCode(i), QLatin1String(codes[i])) << i;
    EXPECT_EQ(AutoUpdate::updaterLanguageCode(-1), QStringLiteral(";EN;"));
}

TEST(AutoUpdateRules, ServiceAddresses)
{
    struct Case {
        const char *text;
        bool accepted;
    };
    // Plain http is accepted for the loopback host alone, which the test peers depend on.
    // 127.0.0.1.example.org is an ordinary host name that merely begins like the loopback address,
    // so a comparison by prefix would be wrong. An address with a user name and password is
    // refused even with https.
    const Case cases[] = {
        {"https://updates.example.org", true}, {"http://127.0.0.1:8080", true}, {"http://localhost:1", true},
        {"http://[::1]:1", true},              {"http://updates.example.org", false},
        {"http://127.0.0.1.example.org", false}, {"ftp://updates.example.org", false},
        {"", false},                           {"https://user:pw@updates.example.org", false},
        {"not an address", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kv_services::secure_service_url(QLatin1String(c.text), "test").isValid(), c.accepted) << c.text;
}

class InstallationIdTest : public ServicesTest
{
};

// Braces are percent-encoded to %7B and %7D, and text after the closing brace is dropped. An id
// stored without braces is returned unchanged. The content need not be a real UUID, as "{abc}"
// shows.
TEST_F(InstallationIdTest, StoredForms)
{
    struct Case {
        const char *stored;
        const char *id;
    };
    const Case cases[] = {
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", "%7B0f8fad5b-d9cb-469f-a165-70867728950e%7D"},
        {"{abc}tail", "%7Babc%7D"},
        {"0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950e"},
    };
    for (const Case &c : cases) {
        put(QStringLiteral("UUID.txt"), c.stored);
        EXPECT_EQ(kv_services::read_installation_id(root(), session.app_dir()), QLatin1String(c.id)) << c.stored;
        EXPECT_EQ(contents(QStringLiteral("UUID.txt")), QByteArray(c.stored)); // not rewritten
    }
}

TEST_F(InstallationIdTest, NewIdIsWrittenAndStable)
{
    const QString id = kv_services::read_installation_id(root(), session.app_dir());
    // 32 hex digits and 4 hyphens: a newly made id has no braces, so there is nothing to encode
    // when it is read back.
    EXPECT_EQ(id.size(), 36);
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(contents(QStringLiteral("UUID.txt")), id.toLatin1()); // no line end
    EXPECT_EQ(kv_services::read_installation_id(root(), session.app_dir()), id);
    AutoUpdate update{session};
    EXPECT_EQ(update.readUUID(), id);
}

// A run whose profile root is not set (or is the relative initial name) still
// has one id, but writes it nowhere: not below the folder it runs in, not
// below the file system's root.
TEST_F(InstallationIdTest, WithoutAProfileRootNoIdFileIsWritten)
{
    // The second value below is a relative name, so a stray write would land under the current
    // folder. An empty one makes such a file or folder visible.
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    // The machine may already have such a file, so the test compares before and after instead of
    // demanding that there is none.
    const bool slashHadOne = QFileInfo::exists(QStringLiteral("/UUID.txt"));
    for (const QString &unset : {QString(), QStringLiteral("KV_PREMIUM_Z7")}) {
        const QString id = kv_services::read_installation_id(unset, QString());
        EXPECT_EQ(id.size(), 36) << qPrintable(unset);
        // With no file to read back, only memory within the process can give the same id twice.
        EXPECT_EQ(kv_services::read_installation_id(unset, QString()), id) << "the run keeps its id";
        EXPECT_FALSE(kv_services::write_installation_id(unset, id)) << qPrintable(unset);

        kv::Session bare;
        AutoUpdate update{bare};
        EXPECT_EQ(update.readUUID().size(), 36);
        update.writeUUID(id);
    }
    EXPECT_EQ(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/UUID.txt")), slashHadOne);
    // Leaves the temporary folder before its destructor deletes it.
    QDir::setCurrent(before);
}

// With no id in the profile, the copy beside the program is used. The profile receives the encoded
// form, 42 characters instead of the 38 with braces, so the file holds exactly the id that was
// returned.
TEST_F(InstallationIdTest, ProgramFolderCopyIsTakenOver)
{
    QFile shipped(session.app_dir() + QStringLiteral("UUID.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write("{11111111-2222-3333-4444-555555555555}");
    shipped.close();
    const QString id = kv_services::read_installation_id(root(), session.app_dir());
    EXPECT_EQ(id, QStringLiteral("%7B11111111-2222-3333-4444-555555555555%7D"));
    EXPECT_EQ(contents(QStringLiteral("UUID.txt")), id.toLatin1());
}

TEST_F(InstallationIdTest, LinkInPlaceOfTheIdFileIsNotFollowed)
{
    // The target does not exist, so a write that followed the link would create it; its absence is
    // the proof.
    const QString target = dir.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(root());
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("UUID.txt"))));
    kv_services::read_installation_id(root(), session.app_dir());
    EXPECT_FALSE(QFile::exists(target));
}

// "UUID.txt" and "Version.txt" are read only up to a few KiB: a larger file
// (here one that starts like an id and goes on as a sparse hole, so it costs
// no disk) is damaged, said once, and read as no file. A damaged id file gets
// a new id in its place; a damaged version file counts as the running version.
TEST_F(InstallationIdTest, OversizedFilesAreTakenAsDamaged)
{
    const QByteArray id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const auto oversized = [&](const QString &name, qint64 size) {
        put(name, id);
        // ReadWrite keeps the id at the start of the file, where WriteOnly would truncate it.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(size));
    };
    // 4097 is the first size past a bound of 4096 bytes; 256 MiB is far beyond it.
    for (const qint64 size : {qint64(4096 + 1), qint64(256) * 1024 * 1024}) {
        // A new root gives new file paths, so the warning that comes once per file is due again
        // for the second size.
        use_root(dir.path() + QStringLiteral("/root-%1").arg(size)); // said once per file
        oversized(QStringLiteral("UUID.txt"), size);
        WarningLog warnings;
        const QString made = kv_services::read_installation_id(root(), session.app_dir());
        EXPECT_EQ(made.size(), 36) << size;
        // The file's first 36 bytes form a valid id, so this fails if only the beginning of a
        // damaged file were used.
        EXPECT_NE(made.toStdString(), id.toStdString()) << size;
        EXPECT_EQ(contents(QStringLiteral("UUID.txt")), made.toLatin1()) << size;
        EXPECT_EQ(kv_services::read_installation_id(root(), session.app_dir()).toStdString(), made.toStdString()) << size;
        // The second read finds the replaced, sound file, so it adds no further warning.
        EXPECT_EQ(warnings.count(QStringLiteral("UUID.txt")), 1) << size << " " << warnings.lines.join('\n').toStdString();

        oversized(QStringLiteral("Version.txt"), size);
        AutoUpdate update{session};
        update.setupVersion(QStringLiteral("1.5.3"), 0);
        EXPECT_EQ(update.checkOldVersion().toStdString(), "1.5.3") << size;
        EXPECT_EQ(update.checkOldVersion().toStdString(), "1.5.3") << size;
        // Version.txt is not replaced and is read twice, so here the single warning comes from
        // remembering the file.
        EXPECT_EQ(warnings.count(QStringLiteral("Version.txt")), 1) << size;
        EXPECT_EQ(QFileInfo(path(QStringLiteral("Version.txt"))).size(), size); // left as it is
        QFile::remove(path(QStringLiteral("Version.txt")));
    }
    // Within the bound a file is read as before.
    put(QStringLiteral("Version.txt"), "1.5.2");
    AutoUpdate update{session};
    update.setupVersion(QStringLiteral("1.5.3"), 0);
    EXPECT_EQ(update.checkOldVersion().toStdString(), "1.5.2");
}

// The link blocks the write, so the id can only be held in memory. The free function and
// AutoUpdate must share it, or one run would present itself under two ids.
TEST_F(InstallationIdTest, AnIdThatCannotBeStoredStaysTheRunsId)
{
    const QString target = dir.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(root());
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("UUID.txt"))));
    const QString id = kv_services::read_installation_id(root(), session.app_dir());
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(kv_services::read_installation_id(root(), session.app_dir()), id);
    AutoUpdate update{session};
    EXPECT_EQ(update.readUUID(), id) << "the update service and the login send one id";
    EXPECT_FALSE(QFile::exists(target));
}

// A long note is cut before the window shows it, never inside a character.
TEST_F(AutoUpdateTest, ALongNoteIsCutBeforeItIsShown)
{
    // U+1F600 is two UTF-16 units: the cut falls inside the 4097th.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The single leading unit puts each pair at an odd index. A plain cut at 8192 units would end
    // on index 8191, the first half of a pair.
    QString note = QStringLiteral("x");
    while (note.size() < 64 * 1024)
        note += face;
    auto update = checker();
    update_note_window *window = noteShown(*update, note);
    ASSERT_NE(window, nullptr);
    const QString shown = window->noteText();
    // 8191 is the leading x and 4095 whole pairs (1 + 2 * 4095); the half pair at the end is
    // dropped.
    EXPECT_EQ(shown.size(), 8 * 1024 - 1);
    EXPECT_EQ(shown, note.left(shown.size()));
    EXPECT_FALSE(shown.back().isHighSurrogate());
}

// A reply past the size bound is aborted: nothing of it is used, whatever it
// would have said.
TEST_F(AutoUpdateTest, AReplyPastTheSizeBoundIsAbortedAndNothingOfItUsed)
{
    QByteArray body = reply("001", "V1.5.3", QStringLiteral("https://downloads.example.org/a.bin"), QStringLiteral("note"));
    body.append(QByteArray(3 * 1024 * 1024, ' '));  // still valid JSON
    peer.queueReply(body);
    auto update = checker();
    update->getVersion();
    ASSERT_TRUE(handled(1));
    // The reply names the running version, so any use of it would have opened the note window.
    EXPECT_EQ(update->noteWindow(), nullptr);

    // Just within the bound, the same reply is read.
    body.resize(1024 * 1024);
    peer.queueReply(body);
    update->getVersion();
    ASSERT_TRUE(handled(2));
    ASSERT_NE(update->noteWindow(), nullptr);
    EXPECT_EQ(update->noteWindow()->noteText(), QStringLiteral("note"));
}

// A service that answers every request with "002" and a newer version gets two
// requests per check, the program's and the driver's alike: the second answer
// ends the check, logged once, and nothing more is sent.
TEST_F(AutoUpdateTest, ALoopingServiceGetsTwoRequestsPerCheck)
{
    // Both updaters are set, so a start from either kind of check would leave a log.
    settings({{QStringLiteral("update_server_base_url"), peer.base()},
              {QStringLiteral("program_updater"), updater},
              {QStringLiteral("driver_updater"), updater}});
    struct Case {
        const char *what;
        QByteArray second;
    };
    // The second case carries an address that would pass, so the unknown code alone has to end the
    // check.
    const Case cases[] = {
        {"a second 002", reply("002", "V9.9.9")},
        {"an unknown code", reply("017", "V9.9.9", QStringLiteral("https://downloads.example.org/a.bin"))},
        {"no JSON", QByteArrayLiteral("<html/>")},
    };
    for (const bool driver : {false, true}) {
        for (const Case &c : cases) {
            peer.requests.clear();
            peer.queueReply(reply("002", "V9.9.9"));
            peer.queueReply(c.second);
            // Spare answers keep a looping checker supplied, so any third request would be made
            // and counted.
            for (int i = 0; i < 8; ++i)
                peer.queueReply(reply("002", "V9.9.9"));
            replies.clear();
            auto update = checker();
            QSignalSpy finished(update.get(), &AutoUpdate::driverCheckFinished);
            if (driver)
                update->getWirraProDrive();
            else
                update->getVersion();
            ASSERT_TRUE(waitFor([&] { return peer.requests.size() >= 2; })) << c.what;
            // Time for a third request to arrive; the count is already 2 when the wait above ends.
            QTest::qWait(300);
            EXPECT_EQ(peer.requests.size(), 2) << c.what << " driver " << driver;
            if (driver) {
                EXPECT_EQ(finished.size(), 1) << c.what;
            }
            // Unused answers would otherwise be served to the next case.
            peer.clearReplies();
        }
    }
    EXPECT_FALSE(QFile::exists(updaterLog));
    EXPECT_FALSE(exists(QStringLiteral("Version.txt")));
}

namespace {

// The most the kernel holds of one loopback connection: the receiver's
// buffer and the sender's, each at its largest.
qint64 socket_buffer_bytes()
{
    qint64 total = 0;
    // Each of these files holds three numbers, the smallest, default and largest size, so the
    // third is taken. A file that cannot be read counts as 64 MiB, which keeps the estimate high
    // rather than too low.
    for (const char *name : {"/proc/sys/net/ipv4/tcp_rmem", "/proc/sys/net/ipv4/tcp_wmem"}) {
        QFile file{QString::fromLatin1(name)};
        const QList<QByteArray> fields = file.open(QIODevice::ReadOnly) ? file.readAll().simplified().split(' ') : QList<QByteArray>();
        total += fields.size() == 3 ? fields.at(2).toLongLong() : 64 * 1024 * 1024;
    }
    return total;
}

// Global because a Qt message handler is a plain function and cannot capture a test's variables.
QStringList g_refusals;
void keep_refusals(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Other messages are dropped while the handler is installed. The phrase has to match the
    // program's refusal line, or the test counts none.
    if (message.contains(QLatin1String("nothing of it used")))
        g_refusals << message;
}

} // namespace

// The bound holds where the bytes arrive, whatever the reply announces and
// however fast it comes (here all of it can be there before the program reads
// any): a reply without a length that ends by close, chunks sent in one burst
// and held open, a header line that never ends and a header block past the
// bound that does end are each refused with one line that says which bound it
// passed, and nothing of them is used (the reply would show its note).
TEST_F(AutoUpdateTest, RepliesPastTheBoundAreRefusedAsTheirBytesArrive)
{
    // Names the running version, so the note window serves as the sign that a reply was used.
    const QByteArray json = reply("001", "V1.5.3", QStringLiteral("https://downloads.example.org/a.bin"), QStringLiteral("note"));
    const QByteArray padding(256 * 1024, ' ');
    // A chunk is its size in hex, a line end, the data and a line end: 262144 bytes of padding are
    // announced as "40000".
    const QByteArray chunk = QByteArray::number(padding.size(), 16) + "\r\n" + padding + "\r\n";
    // Without a Content-Length the body ends when the connection closes, so the size is unknown in
    // advance.
    const QByteArray plain = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
    const QByteArray line = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
    // One filler line is 1012 bytes (10 + 1000 + 2), and this is how many fit in the header bound.
    // Twice as many go past it, half as many stay within.
    const int lines = int(kv_services::kMaxHeaderBytes / line.size());
    // The first chunk holds the whole JSON, yet without the closing zero chunk the reply is not
    // complete.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
        + QByteArray::number(json.size(), 16) + "\r\n" + json + "\r\n";
    // What the service can have sent when the program stops reading: the
    // bounds, one read piece, and what the kernel's socket buffers hold.
    const qint64 most = kv_services::kMaxHeaderBytes + kv_services::kMaxReplyBytes + 64 * 1024 + socket_buffer_bytes();
    struct Case {
        const char *what;
        QByteArray head;
        QByteArray piece;
        qint64 total;
        // When true, no close ends the reply, so the bound itself has to stop the reading.
        bool hold_open;
        const char *refusal; // what the refusal line says, nullptr: read
    };
    // The mid(17) calls cut off the status line "HTTP/1.1 200 OK" with its line end, so the filler
    // goes between it and the other headers. The one-byte chunks cost 6 bytes on the wire for one
    // byte of body, or 1007 with the extension, so counting only decoded bytes would let far more
    // through. The trailer case sends no further body at all after its zero chunk.
    const Case cases[] = {
        {"no length, ended by close", plain + json, padding, 20 * 1024 * 1024, false, "holds more than"},
        {"chunks in one burst, held open",
         chunked, chunk, 200 * chunk.size(), true, "holds more than"},
        {"endless header line", "HTTP/1.1 200 OK\r\nX-Endless: ", QByteArray(64 * 1024, 'a'),
         std::numeric_limits<qint64>::max(), true, "header block of more than"},
        {"a header block past the bound", "HTTP/1.1 200 OK\r\n" + line.repeated(2 * lines) + plain.mid(17) + json, QByteArray(), 0, false,
         "header block of more than"},
        {"one-byte chunks with long extensions, held open", chunked, "1;" + QByteArray(1000, 'e') + "\r\n \r\n",
         std::numeric_limits<qint64>::max(), true, "holds more than"},
        {"one-byte chunks, held open", chunked, "1\r\n \r\n", std::numeric_limits<qint64>::max(), true,
         "holds more than"},
        {"trailer lines without end", chunked + "0\r\n", "T: v\r\n", std::numeric_limits<qint64>::max(), true,
         "holds more than"},
        {"within the bound, no length", plain + json, padding, 3 * padding.size(), false, nullptr},
        {"headers just within the bound", "HTTP/1.1 200 OK\r\n" + line.repeated(lines / 2) + plain.mid(17) + json, QByteArray(), 0, false, nullptr},
    };
    const QtMessageHandler previous = qInstallMessageHandler(keep_refusals);
    for (const Case &c : cases) {
        g_refusals.clear();
        BlastPeer blast(c.head, c.piece, c.total, c.hold_open);
        ASSERT_NE(blast.port(), 0);
        settings({{QStringLiteral("update_server_base_url"), QStringLiteral("http://127.0.0.1:%1").arg(blast.port())},
                  {QStringLiteral("program_updater"), updater}});
        replies.clear();
        auto update = checker();
        update->getVersion();
        // Waits longer than the program's own header time limit, so a reply that ended only by
        // that limit is still seen here and then fails on its refusal text.
        const bool ended = waitFor([&] { return replies.front()->count() >= 1; }, kv_services::kHeaderWaitMs + 10000);
        EXPECT_TRUE(ended) << c.what;
        EXPECT_EQ(update->noteWindow() != nullptr, !c.refusal) << c.what;
        // ASSERT, because first() below must not be called on an empty list.
        ASSERT_EQ(g_refusals.size(), c.refusal ? 1 : 0) << c.what << " " << g_refusals.join('\n').toStdString();
        if (c.refusal) {
            EXPECT_TRUE(g_refusals.first().contains(QLatin1String(c.refusal))) << c.what << " " << qPrintable(g_refusals.first());
        }
        // Shows that reading stopped: the endless cases would otherwise keep sending for as long
        // as the program took their bytes.
        EXPECT_LE(blast.sent(), most) << c.what;
    }
    // Puts back the handler that was active before, so later tests log as usual.
    qInstallMessageHandler(previous);
}
