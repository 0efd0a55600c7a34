/*
 * Drives the login panel against a TLS server of the test's own and checks the request sent, what
 * each reply does to the panel, the voice ids and config.ini, and which addresses are refused.
 * SetUp starts a new server and puts its address in the settings; makePanel then builds the panel
 * with its signal spies, and login presses the button and waits for the request to end. A test
 * queues its reply before it calls login. The voice ids are shared by the whole process, so SetUp
 * and the loops that check them set them anew. The certificates are made once and serve all tests
 * of the suite.
 */
#include "core/password_cipher.h"
#include "services/alexa_login.h"
#include "services/alexa_login_panel.h"
#include "services/auto_update.h"
#include "services/voice_ids.h"
#include "tests/services/common/http_peer.h"
#include "tests/services/common/services_fixture.h"
#include "tests/services/common/test_certificates.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

class AlexaLoginTest : public ServicesTest
{
protected:
    static void SetUpTestSuite()
    {
        certificates = new TestCertificates(TestCertificates::make());
        // A failure is not reported here; SetUp checks ok() again and stops each test with the
        // error text.
        if (certificates->ok())
            certificates->trustCa();
    }
    static void TearDownTestSuite()
    {
        delete certificates;
        certificates = nullptr;
    }

    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(certificates->ok()) << qPrintable(certificates->error);
        kv_voice::m_id = 0;
        kv_voice::k_id = 0;
        serve(certificates->server, certificates->server_key);
    }

    // Replaces the server and writes the new address to the settings, since each server has its
    // own port. Call it before makePanel, so that the panel is built with the settings in place.
    void serve(const QSslCertificate &certificate, const QSslKey &key)
    {
        peer = std::make_unique<HttpPeer>();
        peer->useTls(certificate, key);
        ASSERT_TRUE(peer->start());
        settings({{QStringLiteral("alexa_login_url"), peer->base("https") + QStringLiteral("/Keyboard_api/alexaClientLogin")}});
    }

    // May be called repeatedly. The new spies start at zero, which lets the loops below expect a
    // count of exactly one for each case.
    void makePanel()
    {
        panel = std::make_unique<alexa_login_panel>(session);
        connectSpy = std::make_unique<QSignalSpy>(panel.get(), &alexa_login_panel::sendConnectMQTT);
        outcomeSpy = std::make_unique<QSignalSpy>(panel.get(), &alexa_login_panel::sendLoginSuccess);
        // Watches the panel's own network manager, found among its children, so requests made
        // elsewhere are not counted.
        finished = std::make_unique<QSignalSpy>(panel->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);
    }

    // Types the account, presses the button and waits for the reply.
    bool login(const QString &account, const QString &password)
    {
        panel->accountEdit()->setText(account);
        panel->passwordEdit()->setText(password);
        // Counted before the click, so an earlier reply is not taken for this one. A request that
        // fails, for example in the TLS handshake, also emits finished and makes this return true.
        const int before = finished->count();
        QTest::mouseClick(panel->loginButton(), Qt::LeftButton);
        return waitFor([&] { return finished->count() > before; });
    }

    static TestCertificates *certificates;
    // Members are destroyed from the last to the first: the spies, then the panel they watch, then
    // the server it talks to.
    std::unique_ptr<HttpPeer> peer;
    std::unique_ptr<alexa_login_panel> panel;
    std::unique_ptr<QSignalSpy> connectSpy;
    std::unique_ptr<QSignalSpy> outcomeSpy;
    std::unique_ptr<QSignalSpy> finished;
};

TestCertificates *AlexaLoginTest::certificates = nullptr;

TEST_F(AlexaLoginTest, SuccessWithBothIdsLogsInStoresTheAccountAndAsksForMqtt)
{
    // Letters outside ASCII, a space and a colon would show a wrong encoding or a lost separator
    // in the request or in the stored file.
    const QString account = QStringLiteral("jörg@example.org");
    const QString password = QStringLiteral("pa ss:wörd");
    peer->queueReply(R"({"success": true, "m_id": 12, "k_id": 34})");
    makePanel();
    ASSERT_TRUE(login(account, password));

    ASSERT_EQ(peer->requests.size(), 1);
    const RecordedRequest &request = peer->requests.first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/Keyboard_api/alexaClientLogin"));
    const QByteArray type = request.headers.value("content-type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.constData();
    QByteArray boundary = type.mid(type.indexOf('=') + 1);
    // The boundary may be sent in quotes, which are not part of it: "abc" with its quotes is 5
    // bytes, and the middle 3 are kept.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QString id = AutoUpdate(session).readUUID();
    // Builds one expected form part. The value is the Base64 of its UTF-8 bytes, so "user" would
    // travel as dXNlcg==.
    const auto part = [&](const char *name, const QString &value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n"
            + value.toUtf8().toBase64() + "\r\n";
    };
    // Compares the whole body, so the order of the parts, the line ends and the closing boundary
    // with its extra dashes are all fixed.
    EXPECT_EQ(request.body, part("account", account) + part("password", password) + part("uuid", id) + "--" + boundary + "--\r\n");
    EXPECT_EQ(panel->accountUuid(), id);

    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("Login Success"));
    EXPECT_EQ(panel->loginState(), 1);
    EXPECT_EQ(panel->loginButton()->text(), QStringLiteral("Logout"));
    EXPECT_FALSE(panel->accountEdit()->isEnabled());
    EXPECT_FALSE(panel->passwordEdit()->isEnabled());
    EXPECT_EQ(kv_voice::m_id.load(), 12);
    EXPECT_EQ(kv_voice::k_id.load(), 34);
    ASSERT_EQ(connectSpy->count(), 1);
    EXPECT_TRUE(connectSpy->first().first().toBool());
    ASSERT_EQ(outcomeSpy->count(), 1);
    EXPECT_TRUE(outcomeSpy->first().first().toBool());

    const QString config = path(QStringLiteral("config.ini"));
    EXPECT_TRUE(ownerOnly(config));
    QSettings stored(config, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Setting/UUID")).toString(), id);
    EXPECT_EQ(stored.value(QStringLiteral("Setting/account")).toString(), account);
    const QString enciphered = stored.value(QStringLiteral("Setting/password")).toString();
    EXPECT_FALSE(enciphered.isEmpty());
    // Searches the raw file, so the clear password would be found under any key.
    EXPECT_FALSE(contents(QStringLiteral("config.ini")).contains(password.toUtf8()));
    // A newly built cipher object can read the value back, so decrypting does not depend on the
    // panel that stored it.
    EXPECT_EQ(password_cipher().decryptToText(enciphered), password);

    // Logging out clears the fields and ends the MQTT connection.
    QTest::mouseClick(panel->loginButton(), Qt::LeftButton);
    EXPECT_EQ(panel->loginState(), 0);
    EXPECT_TRUE(panel->accountEdit()->text().isEmpty());
    EXPECT_TRUE(panel->passwordEdit()->text().isEmpty());
    EXPECT_TRUE(panel->accountEdit()->isEnabled());
    EXPECT_TRUE(panel->passwordEdit()->isEnabled());
    EXPECT_EQ(panel->loginButton()->text(), QStringLiteral("Login"));
    ASSERT_EQ(connectSpy->count(), 2);
    EXPECT_FALSE(connectSpy->at(1).first().toBool());
    // Still the one login request: logging out sends nothing to the server.
    EXPECT_EQ(peer->requests.size(), 1);
}

TEST_F(AlexaLoginTest, RepliesAndTheirTexts)
{
    struct Case {
        const char *reply;
        const char *status;
        // loggedIn is the state of the panel, connect the value its signals carry; they differ
        // when a login succeeds without a usable k_id.
        bool loggedIn;
        bool connect;
    };
    // A k_id of 0 logs in without MQTT, while a missing m_id does not log in and leaves the status
    // empty. Error codes are matched by what they contain: "x008x" counts as 008, and in "029-009"
    // the 029 wins.
    const Case cases[] = {
        {R"({"success": true, "m_id": 12, "k_id": 0})", "Login Success", true, false},
        {R"({"success": true, "k_id": 34})", "", false, false},
        {R"({"success": false, "error_code": "E029"})", "Please activate account via your e-mail.", false, false},
        {R"({"success": false, "error_code": "009"})", "Incorrect account or password", false, false},
        {R"({"success": false, "error_code": "x008x"})", "Account does not exist", false, false},
        {R"({"success": false, "error_code": "029-009"})", "Please activate account via your e-mail.", false, false},
        {R"({"success": false, "error_code": "123"})", "Login failed", false, false},
        {R"({"success": false})", "Login failed", false, false},
        {"<html>oops</html>", "Login failed", false, false},
    };
    for (const Case &c : cases) {
        kv_voice::m_id = 5; // ids of an earlier login must not count
        kv_voice::k_id = 6;
        peer->queueReply(c.reply);
        makePanel();
        ASSERT_TRUE(login(QStringLiteral("user"), QStringLiteral("secret"))) << c.reply;
        EXPECT_EQ(panel->statusLabel()->text(), QLatin1String(c.status)) << c.reply;
        EXPECT_EQ(panel->loginState(), c.loggedIn ? 1 : 0) << c.reply;
        EXPECT_EQ(panel->accountEdit()->isEnabled(), !c.loggedIn) << c.reply;
        ASSERT_EQ(outcomeSpy->count(), 1) << c.reply;
        // The outcome signal follows connect, not loggedIn: it is false for the first case
        // although the panel shows "Login Success".
        EXPECT_EQ(outcomeSpy->first().first().toBool(), c.connect) << c.reply;
        // The connect signal may stay out entirely; if it comes, it must carry the expected value.
        for (const QList<QVariant> &call : *connectSpy)
            EXPECT_EQ(call.first().toBool(), c.connect) << c.reply;
        EXPECT_EQ(exists(QStringLiteral("config.ini")), c.loggedIn) << c.reply;
        // Removed so that the next case's check sees a file that case wrote itself.
        QFile::remove(path(QStringLiteral("config.ini")));
    }
}

TEST_F(AlexaLoginTest, EmptyFieldsSendNothing)
{
    makePanel();
    for (const auto &fields : {std::make_pair("user", ""), std::make_pair("", "secret")}) {
        panel->accountEdit()->setText(QLatin1String(fields.first));
        panel->passwordEdit()->setText(QLatin1String(fields.second));
        QTest::mouseClick(panel->loginButton(), Qt::LeftButton);
        EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("Account or Password is empty"));
    }
    // Gives a request sent by mistake time to reach the server before the zero is checked.
    QTest::qWait(50);
    EXPECT_EQ(peer->connections, 0);
    EXPECT_EQ(connectSpy->count(), 0);
}

TEST_F(AlexaLoginTest, ServerCertificateNotFromTheCaGetsNoLogin)
{
    // Replaces the server from SetUp with one whose certificate the trusted CA did not sign. The
    // queued reply would log the user in, so a login here would mean that the certificate was
    // accepted.
    serve(certificates->impostor, certificates->impostor_key);
    peer->queueReply(R"({"success": true, "m_id": 12, "k_id": 34})");
    makePanel();
    ASSERT_TRUE(login(QStringLiteral("user"), QStringLiteral("secret")));
    // The handshake fails before any HTTP is sent, so the account and password do not reach this
    // server.
    EXPECT_TRUE(peer->requests.isEmpty());
    EXPECT_EQ(panel->loginState(), 0);
    EXPECT_TRUE(panel->statusLabel()->text().isEmpty());
    EXPECT_EQ(connectSpy->count(), 0);
    EXPECT_EQ(kv_voice::m_id.load(), 0);
    EXPECT_FALSE(exists(QStringLiteral("config.ini")));
}

TEST_F(AlexaLoginTest, PlainHttpToAnotherHostIsRefused)
{
    settings({{QStringLiteral("alexa_login_url"), QStringLiteral("http://192.0.2.1/Keyboard_api/alexaClientLogin")}});
    makePanel();
    // Both fields are filled, so the empty-field check is not what stops the login. The login()
    // helper is not used because it waits for a finished request, and none is expected.
    panel->accountEdit()->setText(QStringLiteral("user"));
    panel->passwordEdit()->setText(QStringLiteral("secret"));
    QTest::mouseClick(panel->loginButton(), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(finished->count(), 0);
    EXPECT_EQ(panel->loginState(), 0);
}

// The connectivity probe follows the rule of every service address: plain
// http is fetched only from this computer, never from another address of the
// local network (here one of this computer's own, so the fetch would arrive).
TEST_F(AlexaLoginTest, ThePlainHttpProbeGoesOnlyToThisComputer)
{
    HttpPeer probe;
    ASSERT_TRUE(probe.startOnEveryAddress());
    // Stays as it is when the computer has no IPv4 address besides loopback; otherwise the last
    // one found is used.
    QString outside = QStringLiteral("0.0.0.0");
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            outside = address.toString();
    struct Case {
        QString host;
        int fetched;
    };
    const Case cases[] = {{outside, 0}, {QStringLiteral("127.0.0.1"), 1}, {QStringLiteral("localhost"), 1}};
    for (const Case &c : cases) {
        probe.requests.clear();
        settings({{QStringLiteral("alexa_login_url"), peer->base("https") + QStringLiteral("/Keyboard_api/alexaClientLogin")},
                  {QStringLiteral("connectivity_probe_url"),
                   QStringLiteral("http://%1:%2/probe").arg(c.host).arg(probe.serverPort())}});
        // The TLS server lives through all cases and needs a new reply for each login. A refused
        // login is enough, as just the probe is checked.
        peer->queueReply(R"({"success": false})");
        makePanel();
        ASSERT_TRUE(login(QStringLiteral("user"), QStringLiteral("secret"))) << qPrintable(c.host);
        // An expected fetch can be waited for; a missing one cannot, so that case pauses for a
        // fixed time. The count is then checked again, which also catches a fetch too many.
        if (c.fetched)
            EXPECT_TRUE(waitFor([&] { return probe.requests.size() == c.fetched; })) << qPrintable(c.host);
        else
            QTest::qWait(200);
        EXPECT_EQ(probe.requests.size(), c.fetched) << qPrintable(c.host);
    }
}

TEST_F(AlexaLoginTest, ConfigIsNotWrittenThroughALink)
{
    const QString target = dir.path() + QStringLiteral("/elsewhere.ini");
    // The folder must exist before the link can be made in it.
    QDir().mkpath(root());
    // The link's target does not exist. A writer that followed the link would create it, which the
    // last check would show.
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("config.ini"))));
    EXPECT_FALSE(kv_alexa::write_alexa_config(root(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(AlexaLoginTest, ALoginWhoseAccountCannotBeStoredIsReportedAsFailed)
{
    const QString target = dir.path() + QStringLiteral("/elsewhere.ini");
    QDir().mkpath(root());
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("config.ini"))));
    // This reply alone would log in, as it does in the success test, so the failure comes from
    // storing the account.
    peer->queueReply(R"({"success": true, "m_id": 12, "k_id": 34})");
    makePanel();
    ASSERT_TRUE(login(QStringLiteral("a@example.org"), QStringLiteral("secret")));
    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("Login failed"));
    EXPECT_EQ(panel->loginState(), 0);
    EXPECT_TRUE(panel->accountEdit()->isEnabled());
    ASSERT_EQ(outcomeSpy->count(), 1);
    EXPECT_FALSE(outcomeSpy->first().first().toBool());
    EXPECT_FALSE(QFile::exists(target));
}

// The ids count only as integers of the int range; a reply past the size
// bound is not read at all.
TEST_F(AlexaLoginTest, IdsMustBeIntegersAndAnOversizedReplyIsNotUsed)
{
    struct Case {
        QByteArray reply;
        int m_id;  // -1: not taken (the earlier 5 stays)
        int k_id;
    };
    // Digits in a string count like a number. 4294967308 is 2^32 + 12 and 4294967330 is 2^32 + 34,
    // so cutting them to 32 bits would give the believable 12 and 34. The last reply is still
    // valid JSON, as spaces may follow it; its size alone rules it out.
    const Case cases[] = {
        {R"({"success": true, "m_id": 12, "k_id": "34"})", 12, 34},
        {R"({"success": true, "m_id": 4294967308, "k_id": 34})", -1, 34},
        {R"({"success": true, "m_id": 12.5, "k_id": 34})", -1, 34},
        {R"({"success": true, "m_id": 12, "k_id": "4294967330"})", 12, -1},
        {R"({"success": true, "m_id": 12, "k_id": -3})", 12, -1},
        {R"({"success": true, "m_id": "12x", "k_id": true})", -1, -1},
        {QByteArray(R"({"success": true, "m_id": 12, "k_id": 34})") + QByteArray(2 * 1024 * 1024, ' '), -1, -1},
    };
    for (const Case &c : cases) {
        // Known earlier values show whether an id was written: one that is not taken leaves its 5
        // or 6 in place. The two are judged separately, so a refused m_id does not stop a good
        // k_id.
        kv_voice::m_id = 5;
        kv_voice::k_id = 6;
        peer->queueReply(c.reply);
        makePanel();
        ASSERT_TRUE(login(QStringLiteral("user"), QStringLiteral("secret"))) << c.reply.left(60).constData();
        EXPECT_EQ(kv_voice::m_id.load(), c.m_id < 0 ? 5 : c.m_id) << c.reply.left(60).constData();
        EXPECT_EQ(kv_voice::k_id.load(), c.k_id < 0 ? 6 : c.k_id) << c.reply.left(60).constData();
        // The login depends on m_id alone; with m_id 12 and a k_id of -3 the panel is still logged
        // in.
        EXPECT_EQ(panel->loginState(), c.m_id < 0 ? 0 : 1) << c.reply.left(60).constData();
        QFile::remove(path(QStringLiteral("config.ini")));
    }
}
