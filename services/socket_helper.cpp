#include "services/socket_helper.h"

#include "services/halvion_link.h"
#include "services/refusal_log.h"
#include "services/service_settings.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <atomic>

#include <sys/socket.h>

namespace kv_services {

struct SocketFaultCount {
    int *faults;
    QString peer;
    QtMessageHandler previous;
};

} // namespace kv_services

using kv_services::AppMessage;
using kv_services::PeerClass;

SocketHelper::SocketHelper(QObject *parent, quint16 appPort, quint16 linkPort)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      passwordString(kv_services::read_service_settings().default_app_password),
      m_link(new kv_services::HalvionLink(linkPort, this)),
      m_refusals(new kv_services::RefusalLog(this)),
      m_classify(&kv_services::classify_peer)
{
    m_server->setMaxPendingConnections(kMaxConnections);
    connect(m_server, &QTcpServer::newConnection, this, &SocketHelper::newConnection);
    const bool listening = m_server->listen(QHostAddress::Any, appPort);
    qDebug() << "Listening:" << listening << m_server->serverPort();
}

SocketHelper::~SocketHelper()
{
    // The sockets go with the server object; their notices must not reach a
    // half-destroyed one.
    for (QTcpSocket *socket : m_connections.keys())
        socket->disconnect(this);
}

bool SocketHelper::is_listening() const
{
    return m_server->isListening();
}

quint16 SocketHelper::server_port() const
{
    return m_server->serverPort();
}

void SocketHelper::setPeerClassifier(PeerClassifier classifier)
{
    m_classify = classifier ? std::move(classifier) : PeerClassifier(&kv_services::classify_peer);
}

void SocketHelper::setPasswordString(const QString &password)
{
    passwordString = password;
    qDebug() << "setPasswordString(): the app password was replaced";
}

namespace {

bool is_message_byte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=' || c == '&';
}

// While one connection's message is handled on the server's thread, the
// warnings it gives rise to (a faulty message, or a command dropped further
// on: an unknown macro, a device that is not there) are that connection's
// faults: the first kLoggedFaults go out, the rest are counted.
thread_local kv_services::SocketFaultCount *t_counting = nullptr;
std::atomic<QtMessageHandler> g_passed_on{nullptr};

void count_faults(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    kv_services::SocketFaultCount *count = t_counting;
    QtMessageHandler next = count ? count->previous : g_passed_on.load();
    if (count && type == QtWarningMsg) {
        const int n = ++*count->faults;
        if (n > SocketHelper::kLoggedFaults)
            return;
        if (n == SocketHelper::kLoggedFaults) {
            if (next)
                next(type, context, text + QStringLiteral(" (further faulty or dropped messages of %1 are counted)").arg(count->peer));
            return;
        }
    }
    if (next)
        next(type, context, text);
}

// The bytes that must wait in the kernel before the socket reads as ready (1:
// any). False when the socket does not take it: it is then read as ever.
bool set_read_threshold(QTcpSocket *socket, int bytes)
{
    const qintptr fd = socket->socketDescriptor();
    return fd >= 0 && ::setsockopt(int(fd), SOL_SOCKET, SO_RCVLOWAT, &bytes, sizeof bytes) == 0;
}

} // namespace

SocketHelper::FaultScope::FaultScope(Connection &connection, QTcpSocket *socket)
{
    if (t_counting)
        return;
    Q_UNUSED(socket);
    m_count = new kv_services::SocketFaultCount{&connection.faults, connection.address, nullptr};
    m_count->previous = qInstallMessageHandler(&count_faults);
    g_passed_on = m_count->previous;
    t_counting = m_count;
}

SocketHelper::FaultScope::~FaultScope()
{
    if (!m_count)
        return;
    t_counting = nullptr;
    qInstallMessageHandler(m_count->previous);
    delete m_count;
}

void SocketHelper::newConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const QHostAddress address = socket->peerAddress();
        const PeerClass peer = address.isNull() ? PeerClass::Outside : m_classify(address);
        QString refusal;
        if (address.isNull())
            refusal = QStringLiteral("it has no address any more");
        else if (peer == PeerClass::Outside)
            refusal = QStringLiteral("a peer ") + QLatin1String(peer_class_name(peer));
        else if (m_count >= kMaxConnections)
            refusal = QStringLiteral("already %1 connections").arg(m_count);
        if (!refusal.isEmpty()) {
            m_refusals->refused(address.isNull() ? QString() : address.toString(), refusal);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        // Unread input stays with the peer (TCP holds it back) once this is full.
        socket->setReadBufferSize(kBytesPerTurn);
        ConnectionPtr connection = ConnectionPtr::create();
        connection->peer = peer;
        connection->address = address.toString();
        connection->id = ++m_last_id;
        connection->idle = new QTimer(socket);
        connection->idle->setSingleShot(true);
        connection->idle->setInterval(m_idle_ms);
        connect(connection->idle, &QTimer::timeout, this, [this, socket] {
            close_connection(socket, "sent no message in time");
        });
        connection->idle->start();
        connection->resume = new QTimer(socket);
        connection->resume->setSingleShot(true);
        connection->resume->setInterval(kBusyReadPauseMs);
        connect(connection->resume, &QTimer::timeout, this, [this, socket] { resume_reading(socket); });
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, &SocketHelper::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &SocketHelper::disconnected);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            const ConnectionPtr c = m_connections.value(socket);
            if (c && c->stalled && socket->bytesToWrite() <= kMaxWaitingAnswers / 2) {
                c->stalled = false;
                serve(socket);
            }
        });

        QString greeting = QStringLiteral("Z7RGB!1.0.0!") + QHostInfo::localHostName();
        if (passwordString != QLatin1String("null"))
            greeting += QLatin1Char('!') + passwordString;
        greeting += QLatin1Char('&');
        socket->write(greeting.toUtf8());
        ++m_count;
        qDebug() << "SocketHelper: accepted" << address.toString() << peer_class_name(peer) << "connections"
                 << m_count;
    }
}

void SocketHelper::readyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    const ConnectionPtr connection = m_connections.value(socket);
    if (!connection || connection->turn_queued || connection->stalled)
        return;
    serve(socket);
}

bool SocketHelper::plausible_start(Connection &connection, const QByteArray &chunk)
{
    for (const char c : chunk) {
        if (!is_message_byte(c))
            return false;
        if (c == '&') {
            connection.opened = true;
            return true;
        }
    }
    return true;
}

void SocketHelper::serve(QTcpSocket *socket)
{
    const ConnectionPtr connection = m_connections.value(socket);
    if (!connection)
        return;
    Connection &c = *connection;
    c.turn_queued = false;
    QPointer<QTcpSocket> alive(socket);
    int messages = 0;
    int bytes = 0;
    open_turn();
    while (alive && m_connections.value(socket) == connection) {
        if (m_turn.elapsed() >= m_turn_budget_ms) {
            // The turn's share for peers is spent: the window's events go first.
            queueTurn(socket, c);
            return;
        }
        note_backlog(socket);
        if (socket->bytesToWrite() > kMaxWaitingAnswers) {
            if (!c.stalled)
                qDebug() << "SocketHelper:" << socket->peerAddress().toString() << "takes no answers - not read meanwhile";
            c.stalled = true;
            return;
        }
        if (c.batch.isEmpty()) {
            if (bytes >= kBytesPerTurn) {
                queueTurn(socket, c);
                return;
            }
            // A read at the end of the read buffer, even an empty one, is what
            // lets the socket take in more after its buffer was full.
            const QByteArray chunk = socket->read(kReadChunk);
            if (chunk.isEmpty()) {
                pace(socket, c);
                return;
            }
            bytes += chunk.size();
            if (!c.opened && !plausible_start(c, chunk)) {
                close_connection(socket, "sent no message text (a web page's request?)");
                return;
            }
            c.batch = c.reader.feed(chunk);
            if (c.reader.oversized() != c.oversized) {
                c.oversized = c.reader.oversized();
                FaultScope counted(c, socket);
                fault(socket, c,
                      QStringLiteral("a message of more than %1 bytes without its end mark - discarded up to its end")
                          .arg(kv_services::FrameReader::kMaxPiece));
            }
            continue;
        }
        const QByteArray piece = c.batch.takeFirst();
        if (piece.isEmpty())
            continue;
        if (messages >= kMessagesPerTurn) {
            c.batch.prepend(piece);
            queueTurn(socket, c);
            return;
        }
        ++messages;
        m_asking = socket;
        QString answer;
        {
            FaultScope counted(c, socket);
            answer = appSetupMode(socket, c, piece);
        }
        m_asking = nullptr;
        if (alive && answer != QLatin1String("null") && !answer.isEmpty()) {
            qDebug() << "Response:" << answer;
            socket->write(answer.toUtf8());
        }
    }
}

void SocketHelper::pace(QTcpSocket *socket, Connection &connection)
{
    // Busy: its reads come closer than two pauses. Its bytes then gather in
    // the kernel until the pause ends (or a turn's worth has come) and are
    // taken in one read, not one wake-up per segment the peer sent.
    const bool busy = connection.lastRead.isValid() && connection.lastRead.elapsed() < 2 * kBusyReadPauseMs;
    connection.lastRead.start();
    if (!busy || connection.paused)
        return;
    if (!set_read_threshold(socket, kBytesPerTurn))
        return;
    connection.paused = true;
    connection.resume->start();
}

void SocketHelper::resume_reading(QTcpSocket *socket)
{
    const ConnectionPtr connection = m_connections.value(socket);
    if (!connection || !connection->paused)
        return;
    connection->paused = false;
    set_read_threshold(socket, 1);
    // What the socket took in meanwhile (a turn's worth came early) is
    // served now; the rest comes with its next notice.
    if (socket->bytesAvailable() > 0 && !connection->turn_queued && !connection->stalled)
        serve(socket);
}

void SocketHelper::open_turn()
{
    if (m_turn_open)
        return;
    m_turn_open = true;
    m_turn.start();
    // Runs once the event loop has come round: the next turn has its own share.
    QTimer::singleShot(0, this, [this] { m_turn_open = false; });
}

int SocketHelper::asking_connection() const
{
    const ConnectionPtr connection = m_asking ? m_connections.value(m_asking.data()) : ConnectionPtr();
    return connection ? connection->id : 0;
}

void SocketHelper::queueTurn(QTcpSocket *socket, Connection &connection)
{
    if (connection.turn_queued)
        return;
    connection.turn_queued = true;
    m_waiting.append(socket);
    if (std::exchange(m_turn_scheduled, true))
        return;
    QTimer::singleShot(0, this, &SocketHelper::serve_waiting);
}

void SocketHelper::serve_waiting()
{
    m_turn_scheduled = false;
    // The connections that waited, in order; one that runs out of its share
    // queues itself anew behind them.
    QList<QPointer<QTcpSocket>> waiting = std::exchange(m_waiting, {});
    while (!waiting.isEmpty()) {
        if (m_turn_open && m_turn.elapsed() >= m_turn_budget_ms) {
            // The turn's share is spent: those not served yet go first next time.
            m_waiting = waiting + m_waiting;
            if (!std::exchange(m_turn_scheduled, true))
                QTimer::singleShot(0, this, &SocketHelper::serve_waiting);
            return;
        }
        const QPointer<QTcpSocket> socket = waiting.takeFirst();
        if (socket)
            serve(socket);
    }
}

void SocketHelper::note_backlog(QTcpSocket *socket)
{
    m_largest_backlog = std::max(m_largest_backlog, socket->bytesToWrite() + socket->bytesAvailable());
}

QString SocketHelper::appSetupMode(QTcpSocket *socket, Connection &connection, const QByteArray &piece)
{
    // A copy: the window's handling may end the connection and its parses.
    const AppMessage message = connection.parsed.parse(piece);
    switch (message.kind) {
    case AppMessage::Invalid:
        fault(socket, connection, message.error);
        return QStringLiteral("null");
    case AppMessage::StopMusic:
    case AppMessage::Volume:
    case AppMessage::Command:
        connection.idle->start();
        if (message.command == 10) {
            // The rest of the batch, and what waits for its end, is dropped.
            connection.batch.clear();
            connection.reader.clear();
            return m_answer;
        }
        emit socketHelperSendData(message.map);
        return QStringLiteral("null");
    case AppMessage::Peer:
        connection.idle->start();
        if (connection.peer != PeerClass::Loopback) {
            fault(socket, connection,
                  QStringLiteral("a notice of the other RGB program - dropped (only this computer may send it)"));
            return QStringLiteral("null");
        }
        emit socketHelperCloseDevice(message.map);
        return QStringLiteral("null");
    }
    return QStringLiteral("null");
}

void SocketHelper::fault(QTcpSocket *socket, Connection &, const QString &what)
{
    // Counted as the connection's fault by the scope it is given in.
    qWarning().noquote() << "SocketHelper:" << what << "from" << socket->peerAddress().toString();
}

void SocketHelper::close_connection(QTcpSocket *socket, const char *why)
{
    if (!m_connections.contains(socket))
        return;
    qWarning() << "SocketHelper:" << socket->peerAddress().toString() << why << "- closed";
    socket->abort();
}

void SocketHelper::respondsString(const QString &text)
{
    if (m_count <= 0 || !m_asking || m_asking->state() != QAbstractSocket::ConnectedState) {
        qDebug() << "SocketHelper: no asking connection - answer dropped";
        return;
    }
    const QByteArray frame = kv_services::encode_frame(text);
    qDebug() << "Response:" << frame;
    m_asking->write(frame);
}

void SocketHelper::disconnected()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    const ConnectionPtr connection = m_connections.take(socket);
    if (!socket || !connection)
        return;
    qInfo() << "Socket:disconnected";
    if (connection->faults > kLoggedFaults)
        qWarning() << "SocketHelper:" << connection->faults << "faulty messages in all from"
                   << socket->peerAddress().toString() << "(dropped commands included)";
    connection->idle->stop();
    if (m_asking == socket)
        m_asking = nullptr;
    socket->deleteLater();
    --m_count;
    emit socketHelperConnectionClosed(connection->id);
}

void SocketHelper::Socket_Halvion_close_device(const QString &text)
{
    m_link->send(text);
}
