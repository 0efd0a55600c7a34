/*
 * Carries out one HTTP/1.1 GET or POST on its own socket and presents it as a QNetworkReply with
 * bounded headers, body and header wait. The constructor builds the request bytes and queues
 * start(), which connects; once connected, the request is written and readSome() feeds what
 * arrives to the HttpReplyReader. handleState() turns the reader's state into published headers
 * and then complete(), refuse() or fail(). These finish through end(), which drops the reader and
 * sets the finished flag, so the other methods test isFinished() before they touch either. The
 * body becomes readable only as a whole, at the end.
 */
#include "services/bounded_http_reply.h"

#include "services/reply_limit.h"

#include <QDebug>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <array>

namespace kv_services {

namespace {

// What the socket reads at a time, and so the most it holds unread.
constexpr qint64 kReadPiece = 64 * 1024;

// One row of a lookup table from a foreign error code to the QNetworkReply error reported for it.
template <typename From>
struct ErrorRow {
    From from;
    QNetworkReply::NetworkError to;
};

// Searches the rows in order and returns the first match, or the given fallback for a code that
// has no row.
template <typename From, size_t N>
QNetworkReply::NetworkError error_of(const std::array<ErrorRow<From>, N> &rows, From from,
                                     QNetworkReply::NetworkError otherwise)
{
    for (const ErrorRow<From> &row : rows) {
        if (row.from == from)
            return row.to;
    }
    return otherwise;
}

// HTTP statuses past 399 as Qt's own HTTP layer names them.
constexpr std::array<ErrorRow<int>, 12> kStatusErrors = {{
    {400, QNetworkReply::ProtocolInvalidOperationError},
    {401, QNetworkReply::AuthenticationRequiredError},
    {403, QNetworkReply::ContentAccessDenied},
    {404, QNetworkReply::ContentNotFoundError},
    {405, QNetworkReply::ContentOperationNotPermittedError},
    {407, QNetworkReply::ProxyAuthenticationRequiredError},
    {409, QNetworkReply::ContentConflictError},
    {410, QNetworkReply::ContentGoneError},
    {418, QNetworkReply::ProtocolInvalidOperationError},
    {500, QNetworkReply::InternalServerError},
    {501, QNetworkReply::OperationNotImplementedError},
    {503, QNetworkReply::ServiceUnavailableError},
}};

// Meant for statuses from 400 up. Those without a row fall into two groups: 502 becomes
// UnknownServerError and 451 UnknownContentError; 500 itself has a row.
QNetworkReply::NetworkError status_error(int status)
{
    return error_of(kStatusErrors, status,
                    status > 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError);
}

// Both TLS failures are reported as a failed handshake. A socket error without a row becomes
// UnknownNetworkError.
constexpr std::array<ErrorRow<QAbstractSocket::SocketError>, 8> kSocketErrors = {{
    {QAbstractSocket::ConnectionRefusedError, QNetworkReply::ConnectionRefusedError},
    {QAbstractSocket::HostNotFoundError, QNetworkReply::HostNotFoundError},
    {QAbstractSocket::RemoteHostClosedError, QNetworkReply::RemoteHostClosedError},
    {QAbstractSocket::SocketTimeoutError, QNetworkReply::TimeoutError},
    {QAbstractSocket::SslHandshakeFailedError, QNetworkReply::SslHandshakeFailedError},
    {QAbstractSocket::SslInternalError, QNetworkReply::SslHandshakeFailedError},
    {QAbstractSocket::ProxyConnectionRefusedError, QNetworkReply::ProxyConnectionRefusedError},
    {QAbstractSocket::ProxyNotFoundError, QNetworkReply::ProxyNotFoundError},
}};

QNetworkReply::NetworkError socket_error(QAbstractSocket::SocketError error)
{
    return error_of(kSocketErrors, error, QNetworkReply::UnknownNetworkError);
}

// HTTP field names ignore case, so a caller's "user-agent" has to keep the default "User-Agent"
// from being added a second time.
bool has_header(const QNetworkRequest &request, const char *name)
{
    for (const QByteArray &field : request.rawHeaderList()) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The languages the request says it reads: the system's, then English.
QByteArray accept_language()
{
    // QLocale writes "de_DE" where HTTP expects "de-DE". A German system sends "de-DE,en,*", and a
    // British one "en-GB,*" without a second English entry.
    const QString system = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (system == QLatin1String("C"))
        return QByteArrayLiteral("en,*");
    if (system.startsWith(QLatin1String("en-")))
        return system.toLatin1() + ",*";
    return system.toLatin1() + ",en,*";
}

// An IPv6 address needs its brackets back, because QUrl::host() returns it without them and the
// port's colon would be ambiguous: "::1" with port 8080 gives "[::1]:8080". Other host names are
// sent in their ASCII form.
QByteArray host_field(const QUrl &url)
{
    const QString host = url.host();
    QHostAddress address;
    QByteArray field;
    if (address.setAddress(host))
        field = address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + host.toLatin1() + ']' : host.toLatin1();
    else
        field = QUrl::toAce(host);
    // port() is -1 when the URL names none; the scheme's default is then implied and left out.
    if (url.port() != -1)
        field += ':' + QByteArray::number(url.port());
    return field;
}

QByteArray request_target(QUrl url)
{
    QUrl::FormattingOptions format = QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded | QUrl::RemoveScheme
        | QUrl::RemoveAuthority;
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    return url.toEncoded(format);
}

// The request as Qt's HTTP layer writes it: the request line, Host, the
// request's own fields in their order, then the fields Qt adds when missing.
QByteArray request_bytes(const QByteArray &method, const QNetworkRequest &request, const QByteArray &body, bool post,
                         bool &unpack)
{
    QByteArray head = method + ' ' + request_target(request.url()) + " HTTP/1.1\r\n";
    const auto field = [&head](const QByteArray &name, const QByteArray &value) {
        head += name + ": " + value + "\r\n";
    };
    if (!has_header(request, "host"))
        field("Host", host_field(request.url()));
    for (const QByteArray &name : request.rawHeaderList())
        field(name, request.rawHeader(name));
    // Sent for an empty POST body too, as 0, so that the server knows where the request ends.
    if (post && !has_header(request, "content-length"))
        field("Content-Length", QByteArray::number(body.size()));
    if (!has_header(request, "connection"))
        field("Connection", "Keep-Alive");
    // The body is unpacked only if compression was offered here. A caller that sets its own
    // Accept-Encoding gets the bytes as the server sent them.
    unpack = !has_header(request, "accept-encoding");
    if (unpack)
        field("Accept-Encoding", "gzip, deflate");
    if (!has_header(request, "accept-language"))
        field("Accept-Language", accept_language());
    if (!has_header(request, "user-agent"))
        field("User-Agent", "Mozilla/5.0");
    if (post && !body.isEmpty() && !has_header(request, "content-type"))
        field("Content-Type", "application/x-www-form-urlencoded");
    // The empty line ends the header fields, and the body follows it directly.
    return head + "\r\n" + body;
}

} // namespace

BoundedHttpReply::BoundedHttpReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                                   QByteArray body, QNetworkCookieJar *cookies, QObject *parent)
    : QNetworkReply(parent), m_cookies(cookies), m_limit(kMaxReplyBytes)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    const bool post = operation == QNetworkAccessManager::PostOperation;
    // Also sets m_unpack, which start() hands to the reader.
    m_request = request_bytes(post ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"), request, body, post, m_unpack);
    open(QIODevice::ReadOnly);
    // Queued, so the caller can connect its signals and call setBound() before any connection is
    // made. No signal is emitted from within the constructor.
    QMetaObject::invokeMethod(this, &BoundedHttpReply::start, Qt::QueuedConnection);
}

BoundedHttpReply::~BoundedHttpReply() = default;

// Has to be called before control returns to the event loop: start() copies the limit into the
// reader, and a later change would not reach it.
void BoundedHttpReply::setBound(const char *what, qint64 limit)
{
    m_what = what;
    m_limit = limit;
}

std::optional<QByteArray> BoundedHttpReply::body() const
{
    // An HTTP error such as 404 gives no value here, although the server's error page can still be
    // read through the device. Reading from the device does not shorten what this returns.
    if (!isFinished() || error() != NoError)
        return std::nullopt;
    return m_body;
}

void BoundedHttpReply::abort()
{
    // After the end there is nothing left to cancel, and finished() must not be emitted a second
    // time.
    if (isFinished())
        return;
    fail(OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 BoundedHttpReply::bytesAvailable() const
{
    // The base class adds bytes that QIODevice has already moved from readData() into its own
    // buffer but not yet handed to the reader of the device.
    return m_body.size() - m_read_at + QIODevice::bytesAvailable();
}

qint64 BoundedHttpReply::readData(char *data, qint64 maxSize)
{
    const qint64 now = std::min<qint64>(maxSize, m_body.size() - m_read_at);
    // Before the end, 0 means that nothing is there yet; afterwards -1 tells QIODevice that no
    // more will come.
    if (now <= 0)
        return isFinished() ? -1 : 0;
    std::copy_n(m_body.constData() + m_read_at, now, data);
    m_read_at += now;
    return now;
}

void BoundedHttpReply::start()
{
    // abort() may have been called between the constructor and this queued call.
    if (isFinished())
        return;
    m_reader = std::make_unique<HttpReplyReader>(HttpReplyReader::Bounds{kMaxHeaderBytes, m_limit}, m_unpack);
    m_header_wait = new QTimer(this);
    m_header_wait->setSingleShot(true);
    connect(m_header_wait, &QTimer::timeout, this,
            [this] { refuse(QStringLiteral("brought no complete headers within %1 ms").arg(kHeaderWaitMs)); });
    // The wait starts before connecting, so it covers the name lookup, the connection and the TLS
    // handshake as well as the headers. takeHeaders() stops it.
    m_header_wait->start(kHeaderWaitMs);

    const QUrl target = url();
    const bool tls = target.scheme() == QLatin1String("https");
    if (tls) {
        auto *socket = new QSslSocket(this);
        socket->setSslConfiguration(request().sslConfiguration());
        if (!request().peerVerifyName().isEmpty())
            socket->setPeerVerifyName(request().peerVerifyName());
        // The errors are only passed on. Nothing in this code tells the socket to ignore them, so
        // a failed certificate check ends the reply through socketError().
        connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                [this](const QList<QSslError> &errors) { emit sslErrors(errors); });
        // Over TLS the request waits for encrypted(), as the socket's connected() comes before the
        // handshake is done.
        connect(socket, &QSslSocket::encrypted, this, [this] {
            emit encrypted();
            connected();
        });
        m_socket = socket;
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &BoundedHttpReply::connected);
    }
    // Without a size Qt would buffer whatever the server sends, outside the limits that the reader
    // applies.
    m_socket->setReadBufferSize(kReadPiece);
    connect(m_socket, &QTcpSocket::readyRead, this, &BoundedHttpReply::readSome);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &BoundedHttpReply::socketError);
    // A port in the URL wins; otherwise it is 443 for https and 80 for http.
    const quint16 port = static_cast<quint16>(target.port(tls ? 443 : 80));
    if (tls)
        static_cast<QSslSocket *>(m_socket)->connectToHostEncrypted(target.host(), port);
    else
        m_socket->connectToHost(target.host(), port);
}

void BoundedHttpReply::connected()
{
    // A receiver of encrypted() may have aborted the reply just before this call.
    if (!isFinished())
        m_socket->write(m_request);
}

void BoundedHttpReply::readSome()
{
    // Loops because one readyRead may stand for more than one piece. handleState() can finish the
    // reply and drop m_reader, so isFinished() is tested before each further piece.
    while (!isFinished() && m_socket->bytesAvailable() > 0) {
        const QByteArray piece = m_socket->read(kReadPiece);
        if (piece.isEmpty())
            break;
        m_reader->feed(piece.constData(), piece.size());
        handleState();
    }
}

void BoundedHttpReply::socketError(QAbstractSocket::SocketError error)
{
    if (isFinished())
        return;
    // A close by the peer can be the regular end of a body, so only that error goes on to the
    // reader. Other errors fail at once.
    if (error != QAbstractSocket::RemoteHostClosedError || !m_reader) {
        fail(socket_error(error), m_socket->errorString());
        return;
    }
    // The peer closed: what is still buffered comes first, then the close,
    // which ends a body framed by it.
    readSome();
    if (isFinished())
        return;
    m_reader->closed();
    // Cut means that the connection ended before the reply was whole, for example in the middle of
    // an announced length.
    if (m_reader->state() == HttpReplyReader::State::Cut)
        fail(RemoteHostClosedError, QStringLiteral("Connection closed"));
    else
        handleState();
}

void BoundedHttpReply::takeHeaders()
{
    // Set first, so that later pieces of the same reply do not publish the headers again.
    m_headers_taken = true;
    m_header_wait->stop();
    QList<QByteArray> names;
    QList<QByteArray> values;
    for (const auto &field : m_reader->headers()) {
        // Names are matched without regard to case and keep the spelling seen first: "Vary: A" and
        // "vary: B" become one "Vary" with "A, B". Set-Cookie is joined by line breaks instead,
        // since cookie dates contain commas and parseCookies() splits at line breaks.
        const int at = static_cast<int>(std::find_if(names.cbegin(), names.cend(), [&](const QByteArray &name) {
                                            return name.compare(field.first, Qt::CaseInsensitive) == 0;
                                        }) - names.cbegin());
        if (at < names.size()) {
            // Repeated fields are one, as Qt joins them.
            values[at] += (field.first.compare("set-cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ") + field.second;
        } else {
            names.append(field.first);
            values.append(field.second);
        }
    }
    for (int i = 0; i < names.size(); ++i)
        setRawHeader(names.at(i), values.at(i));
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_reader->status());
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_reader->reason());
    const QByteArray location = m_reader->header("Location");
    // The target is only recorded, not followed, and the reply then completes like any other below
    // 400. A 304 without Location gets no target.
    if (m_reader->status() >= 300 && m_reader->status() < 400 && !location.isEmpty())
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(location));
    const QByteArray cookies = rawHeader("Set-Cookie");
    // Cookies are stored only if there is a jar and the request has not switched saving to manual;
    // an unset attribute counts as automatic.
    if (m_cookies && !cookies.isEmpty()
        && request().attribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic).toInt()
            == QNetworkRequest::Automatic)
        m_cookies->setCookiesFromUrl(QNetworkCookie::parseCookies(cookies), url());
    emit metaDataChanged();
}

void BoundedHttpReply::handleState()
{
    // One piece can bring the headers and the whole body, so the headers are published before the
    // state is acted on. A refused reply publishes none, as nothing of it is to be used.
    if (!m_headers_taken && m_reader->headersComplete() && m_reader->state() != HttpReplyReader::State::Refused)
        takeHeaders();
    switch (m_reader->state()) {
    case HttpReplyReader::State::Reading:
        return;
    case HttpReplyReader::State::Complete:
        complete();
        return;
    case HttpReplyReader::State::Refused:
        refuse(m_reader->why());
        return;
    case HttpReplyReader::State::Malformed:
        fail(ProtocolFailure, QStringLiteral("The reply %1").arg(m_reader->why()));
        return;
    case HttpReplyReader::State::Cut:
        fail(RemoteHostClosedError, QStringLiteral("Connection closed"));
        return;
    }
}

void BoundedHttpReply::complete()
{
    // Copied now because end(), also reached through fail(), drops the reader that holds it.
    m_body = m_reader->body();
    const int status = m_reader->status();
    // The body stays readable for an HTTP error, because fail() clears it only for other codes. A
    // 404 ends as ContentNotFoundError.
    if (status >= 400) {
        fail(status_error(status), QStringLiteral("Error transferring %1 - server replied: %2")
                                       .arg(url().toString(), QString::fromLatin1(m_reader->reason())));
        return;
    }
    // Comes before the signals, so receivers see a finished reply and reading past the body gives
    // -1. readyRead() is emitted once for the whole body and left out when it is empty.
    end();
    if (!m_body.isEmpty())
        emit readyRead();
    emit finished();
}

void BoundedHttpReply::refuse(const QString &why)
{
    if (isFinished())
        return;
    // Logged before fail(), which drops the reader that handleState() took the reason from. The
    // caller sees the same error as after abort(), so only this line tells the two apart.
    qWarning().noquote() << m_what << "the reply" << why << "- past what is taken: aborted, nothing of it used";
    fail(OperationCanceledError, QStringLiteral("Operation canceled"));
}

void BoundedHttpReply::fail(NetworkError code, const QString &text)
{
    // The first outcome stands; a later error neither replaces it nor emits finished() again.
    if (isFinished())
        return;
    // A cancelled or malformed reply leaves no bytes to read.
    if (code == OperationCanceledError || code == ProtocolFailure) {
        m_body.clear();
        m_body.squeeze();
    }
    // The error and the finished flag are both set before any signal, so a receiver that calls
    // body() from either one gets no value.
    setError(code, text);
    end();
    emit errorOccurred(code);
    emit finished();
}

void BoundedHttpReply::end()
{
    // The timer and the socket do not exist yet if abort() came before start().
    if (m_header_wait)
        m_header_wait->stop();
    // Drops the connection at once, together with anything unread, so each reply uses a connection
    // of its own.
    if (m_socket)
        m_socket->abort();
    // From here on m_reader is null, and the finished flag set next is what keeps late socket
    // signals from using it.
    m_reader.reset();
    setFinished(true);
}

} // namespace kv_services
