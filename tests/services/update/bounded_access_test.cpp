// The bounded network access against Qt's own: for a well-behaved service
// the same request bytes arrive (cookies the service set included) and the
// same results come back (status, error, the body unpacked).
#include "services/alexa_login.h"
#include "services/reply_limit.h"
#include "tests/services/common/http_peer.h"
#include "tests/services/common/services_fixture.h"

#include <QHttpMultiPart>
#include <QNetworkReply>

namespace {

// What is kept of one finished reply. It is copied out because the reply is deleted before the two
// runs are compared. Two outcomes are equal when error, status and body all agree, and a reply
// with no status attribute counts as status 0.
struct Outcome {
    QNetworkReply::NetworkError error;
    int status;
    QByteArray body;
    bool operator==(const Outcome &other) const
    {
        return error == other.error && status == other.status && body == other.body;
    }
};

// The multipart boundary is new for every form: one name stands for it.
QByteArray without_boundary(QByteArray raw)
{
    // A request without a quoted boundary, such as a GET or the urlencoded form, comes back
    // unchanged.
    const int at = raw.indexOf("boundary=\"");
    if (at < 0)
        return raw;
    // 10 is the length of boundary=" with its opening quote, so the name runs from there to the
    // closing quote.
    const int from = at + 10;
    const QByteArray boundary = raw.mid(from, raw.indexOf('"', from) - from);
    // Replaces every occurrence, so the delimiter lines in the body are evened out along with the
    // header and the rest can be compared byte for byte.
    return raw.replace(boundary, "BOUNDARY");
}

} // namespace

class BoundedAccessTest : public ServicesTest
{
protected:
    // Sends the same four requests through `manager`, one after the other.
    std::vector<Outcome> exchange(QNetworkAccessManager &manager, HttpPeer &peer, bool bounded)
    {
        // The replies are queued in the order of the sends below: 200 with the cookie for the
        // first GET, 404 for the form, 302 for the multipart login, the packed body for the last
        // GET.
        peer.queueReply("{}", 200, "Set-Cookie: session=abc; Path=/\r\n");
        peer.queueReply("missing", 404);
        // The redirect has to come back as a result of its own. Following it would make a fifth
        // request, and the test counts exactly four.
        peer.queueReply("moved", 302, "Location: /elsewhere\r\n");
        // qCompress puts a four-byte length before the zlib stream. Dropping it with mid(4) leaves
        // what HTTP calls deflate.
        QByteArray packed = qCompress(QByteArray(200, 'x') + "end");
        peer.queueReply(packed.mid(4), 200, "Content-Encoding: deflate\r\n");

        const QString base = peer.base();
        QNetworkRequest form(QUrl(base + QStringLiteral("/download/getVersionV1")));
        form.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        form.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Kept as functions so that each request is made only after the one before it has ended.
        // The cookie from the first reply is then known before the second request is built.
        const std::function<QNetworkReply *()> sends[] = {
            [&] { return manager.get(QNetworkRequest(QUrl(base + QStringLiteral("/probe?a=1&b=%20")))); },
            [&] { return manager.post(form, QByteArray("ActiveData=ewogfQ==")); },
            [&] {
                QHttpMultiPart *parts = kv_alexa::login_multipart({QStringLiteral("jörg"), QStringLiteral("pw"), QStringLiteral("id")}, nullptr);
                QNetworkReply *reply = manager.post(QNetworkRequest(QUrl(base + QStringLiteral("/login"))), parts);
                // The form was made without a parent and must live as long as the upload reads
                // from it. Owned by the reply, it goes when the reply is deleted.
                parts->setParent(reply);
                return reply;
            },
            [&] { return manager.get(QNetworkRequest(QUrl(base + QStringLiteral("/packed")))); },
        };
        std::vector<Outcome> outcomes;
        for (const auto &send : sends) {
            QNetworkReply *reply = send();
            if (bounded)
                kv_services::limit_reply(reply, "test:");
            // A timeout is recorded but does not stop the loop, so there are four outcomes for the
            // test to index even then.
            EXPECT_TRUE(waitFor([&] { return reply->isFinished(); }));
            // readAll empties the reply, so the body is taken once, here, before the delete.
            outcomes.push_back({reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                reply->readAll()});
            delete reply;
        }
        return outcomes;
    }
};

TEST_F(BoundedAccessTest, AWellBehavedServiceSeesTheRequestsAndGivesTheResultsOfQtsOwnAccess)
{
    // Each access gets its own peer, so the recorded requests of the two runs stay apart.
    HttpPeer qts;
    HttpPeer ours;
    ASSERT_TRUE(qts.start());
    ASSERT_TRUE(ours.start());
    QNetworkAccessManager qtAccess;
    kv_services::BoundedNetworkAccess boundedAccess;
    const std::vector<Outcome> expected = exchange(qtAccess, qts, false);
    const std::vector<Outcome> got = exchange(boundedAccess, ours, true);
    // Asserted rather than expected, because the loop below indexes requests 0 to 3.
    ASSERT_EQ(qts.requests.size(), 4);
    ASSERT_EQ(ours.requests.size(), 4);
    // The peers listen on different ports, which show up in the request bytes, so both are
    // replaced by the same word before comparing.
    const QByteArray port = QByteArray::number(qts.serverPort());
    for (int i = 0; i < 4; ++i) {
        const QByteArray want = without_boundary(qts.requests.at(i).raw).replace(port, "PORT");
        const QByteArray have = without_boundary(ours.requests.at(i).raw).replace(QByteArray::number(ours.serverPort()), "PORT");
        EXPECT_EQ(have, want) << i;
        EXPECT_TRUE(got.at(size_t(i)) == expected.at(size_t(i)))
            << i << ": " << got.at(size_t(i)).error << " " << got.at(size_t(i)).status << " "
            << got.at(size_t(i)).body.left(40).constData();
    }
    // The cookie the first reply set went back with the next requests.
    EXPECT_EQ(ours.requests.at(1).headers.value("cookie"), QByteArray("session=abc"));
    // Checked against the literal text too: two accesses that both left the body packed would
    // still agree with each other.
    EXPECT_EQ(got.at(3).body, QByteArray(200, 'x') + "end");
}
