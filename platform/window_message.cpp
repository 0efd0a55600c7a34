#include "platform/window_message.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

namespace kv {

namespace {

constexpr int kMessageSize = 20;
constexpr char kHandled = 1;

} // namespace

QByteArray encode_window_message(const WindowMessage &message)
{
    QByteArray bytes(kMessageSize, '\0');
    qToLittleEndian<quint32>(message.message, bytes.data());
    qToLittleEndian<qint64>(message.wParam, bytes.data() + 4);
    qToLittleEndian<qint64>(message.lParam, bytes.data() + 12);
    return bytes;
}

QVector<WindowMessage> take_window_messages(QByteArray &buffer)
{
    QVector<WindowMessage> messages;
    int offset = 0;
    while (buffer.size() - offset >= kMessageSize) {
        const char *p = buffer.constData() + offset;
        messages.append({qFromLittleEndian<quint32>(p), qFromLittleEndian<qint64>(p + 4), qFromLittleEndian<qint64>(p + 12)});
        offset += kMessageSize;
    }
    buffer.remove(0, offset);
    return messages;
}

QString window_message_socket_path(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name;
}

bool send_window_message(const QString &name, const WindowMessage &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(window_message_socket_path(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode_window_message(message));
    if (!socket.waitForBytesWritten(timeoutMs)) {
        socket.abort();
        return false;
    }
    const bool handled = socket.waitForReadyRead(timeoutMs) && socket.read(1) == QByteArray(1, kHandled);
    socket.disconnectFromServer();
    return handled;
}

WindowMessageServer::WindowMessageServer(QObject *parent)
    : QObject(parent)
{
}

WindowMessageServer::~WindowMessageServer()
{
    close();
}

bool WindowMessageServer::listen(const QString &name)
{
    close();
    const QString path = window_message_socket_path(name);
    // Qt puts a new socket in place over an existing one, so listening alone
    // would take the name from a server that still runs. The lock file goes
    // only with its holder (a lock left by a dead process counts as free).
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        qWarning() << "WindowMessageServer: the name" << name << "is in use";
        return false;
    }
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        // Left behind by a copy that did not end cleanly.
        QLocalServer::removeServer(path);
        if (!server->listen(path)) {
            qWarning() << "WindowMessageServer: cannot listen as" << name << server->errorString();
            delete server;
            server = nullptr;
            return false;
        }
    }
    connect(server, &QLocalServer::newConnection, this, &WindowMessageServer::accept_connections);
    claim = std::move(lock);
    return true;
}

void WindowMessageServer::close()
{
    if (!server)
        return;
    server->close();
    delete server;
    server = nullptr;
    buffers.clear();
    claim.reset();
}

bool WindowMessageServer::isListening() const
{
    return server && server->isListening();
}

void WindowMessageServer::accept_connections()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        buffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read_from(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            buffers.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            read_from(socket);
    }
}

void WindowMessageServer::read_from(QLocalSocket *socket)
{
    auto it = buffers.find(socket);
    if (it == buffers.end())
        return;
    it->append(socket->readAll());
    const QVector<WindowMessage> messages = take_window_messages(*it);
    const QPointer<QLocalSocket> guard(socket);
    for (const WindowMessage &message : messages) {
        emit message_received(message.message, message.wParam, message.lParam);
        if (!guard)
            return;
        socket->write(QByteArray(1, kHandled));
    }
}

} // namespace kv
