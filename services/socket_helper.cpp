#include "services/socket_helper.h"

#include "services/halvion_link.h"
#include "services/service_settings.h"

#include <QDebug>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>

using kv_services::AppMessage;
using kv_services::PeerClass;

SocketHelper::SocketHelper(QObject *parent, quint16 appPort, quint16 linkPort)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      passwordString(kv_services::read_service_settings().default_app_password),
      m_link(new kv_services::HalvionLink(linkPort, this)),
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

void SocketHelper::newConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const QHostAddress address = socket->peerAddress();
        const PeerClass peer = m_classify(address);
        if (peer == PeerClass::Outside) {
            qWarning() << "SocketHelper: refused a peer" << peer_class_name(peer) << address.toString();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_count >= kMaxConnections) {
            qWarning() << "SocketHelper: refused" << address.toString() << "- already" << m_count << "connections";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        Connection connection;
        connection.peer = peer;
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, &SocketHelper::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &SocketHelper::disconnected);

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
    if (!socket || !m_connections.contains(socket))
        return;
    const QList<QByteArray> pieces = m_connections[socket].reader.feed(socket->readAll());
    if (pieces.isEmpty())
        return;
    m_asking = socket;
    const QString answer = appSetupMode(socket, pieces);
    m_asking = nullptr;
    if (answer != QLatin1String("null") && !answer.isEmpty()) {
        qDebug() << "Response:" << answer;
        socket->write(answer.toUtf8());
    }
}

QString SocketHelper::appSetupMode(QTcpSocket *socket, const QList<QByteArray> &pieces)
{
    for (const QByteArray &piece : pieces) {
        const AppMessage message = kv_services::parse_app_message(piece);
        switch (message.kind) {
        case AppMessage::Invalid:
            break;
        case AppMessage::StopMusic:
        case AppMessage::Volume:
        case AppMessage::Command:
            if (message.command == 10) {
                // The rest of the batch, and what waits for its end, is dropped.
                if (m_connections.contains(socket))
                    m_connections[socket].reader.clear();
                return m_answer;
            }
            emit socketHelperSendData(message.map);
            break;
        case AppMessage::Peer:
            if (!m_connections.contains(socket) || m_connections[socket].peer != PeerClass::Loopback) {
                qWarning() << "SocketHelper: a notice of the other RGB program from"
                           << socket->peerAddress().toString() << "- dropped (only this computer may send it)";
                break;
            }
            emit socketHelperCloseDevice(message.map);
            break;
        }
    }
    return QStringLiteral("null");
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
    if (!socket || !m_connections.remove(socket))
        return;
    qInfo() << "Socket:disconnected";
    if (m_asking == socket)
        m_asking = nullptr;
    socket->deleteLater();
    --m_count;
}

void SocketHelper::Socket_Halvion_close_device(const QString &text)
{
    m_link->send(text);
}
