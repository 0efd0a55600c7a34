#include "platform/window_message.h"

#include "core/regular_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr int kMessageSize = 20;
constexpr char kHandled = 1;
// A claim holds a pid, the program's name and the host: a few dozen bytes.
constexpr qint64 kMaxClaimBytes = 4096;
constexpr qint64 kClaimBeingWrittenMs = 2000;

// Removes a claim on the name that no live process holds: one that names a
// process that has ended, cannot be parsed (empty, cut off, junk), or is not a
// regular file at all (a FIFO would make the lock's own reader wait for
// ever). A claim of a live process is left to the lock. False (with the
// reason) when a stale claim cannot be removed.
bool clear_stale_claim(const QString &claimPath, QString *why)
{
    using kv_files::FileKind;
    const QByteArray name = QFile::encodeName(claimPath);
    const kv_files::FileRead claim = kv_files::read_regular_file(claimPath, kMaxClaimBytes, kv_files::Links::Refuse);
    QString stale;
    if (claim.kind == FileKind::Missing)
        return true;
    if (claim.kind != FileKind::Regular) {
        stale = QStringLiteral("is ") + kv_files::kind_text(claim.kind);
    } else if (claim.tooLarge) {
        stale = QStringLiteral("is too large to be a claim");
    } else {
        bool parsed = false;
        const qint64 pid = claim.bytes.split('\n').value(0).trimmed().toLongLong(&parsed);
        // The lock writes its claim right after creating the file: a claim
        // that cannot be parsed yet but is only just made is being written.
        const qint64 age = QFileInfo(claimPath).lastModified().msecsTo(QDateTime::currentDateTime());
        if ((!parsed || pid <= 0) && qAbs(age) < kClaimBeingWrittenMs)
            return true;
        if (!parsed || pid <= 0)
            stale = QStringLiteral("cannot be parsed");
        else if (!kv_files::process_runs(pid))
            stale = QStringLiteral("names process %1, which has ended").arg(pid);
        else
            return true;
    }
    const int removed = claim.kind == FileKind::Folder ? ::rmdir(name.constData()) : ::unlink(name.constData());
    if (removed != 0 && errno != ENOENT) {
        *why = QStringLiteral("the claim %1 %2 and cannot be removed: %3").arg(claimPath, stale, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    qWarning() << "WindowMessageServer: the claim" << claimPath << stale << "- stale, taken over";
    return true;
}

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

QString short_socket_folder(const QString &base, const QString &runtimeFolder, bool create)
{
    const uid_t uid = ::geteuid();
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(runtimeFolder), QCryptographicHash::Sha256).toHex().left(16);
    const QString folder = base + QStringLiteral("/kv-pellix-") + QString::number(uid) + QLatin1Char('-')
        + QString::fromLatin1(digest);
    const QByteArray name = QFile::encodeName(folder);
    if (create && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        qWarning() << "short_socket_folder() cannot create" << folder << std::strerror(errno);
        return QString();
    }
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (create)
            qWarning() << "short_socket_folder() cannot use" << folder << std::strerror(errno);
        return QString();
    }
    // Anyone may make a folder under /tmp: only one that is this user's own,
    // not a link and closed to others is used.
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0) {
        qWarning() << "short_socket_folder()" << folder << "is not a folder of this user's own with mode 0700 - not used";
        return QString();
    }
    return folder;
}

QString window_message_socket_path(const QString &name)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = runtime + QLatin1Char('/') + name;
    if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
        return path;
    const QString folder = short_socket_folder(QStringLiteral("/tmp"), runtime, true);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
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
    if (path.isEmpty()) {
        lastError = QStringLiteral("no folder for the socket of \"%1\"").arg(name);
        return false;
    }
    // Qt puts a new socket in place over an existing one, so listening alone
    // would take the name from a server that still runs. The lock file goes
    // only with its holder (a lock left by a dead process counts as free).
    const QString claimPath = path + QStringLiteral(".lock");
    QString why;
    if (!clear_stale_claim(claimPath, &why)) {
        lastError = why;
        return false;
    }
    auto lock = std::make_unique<QLockFile>(claimPath);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        qint64 pid = 0;
        QString host;
        QString app;
        lock->getLockInfo(&pid, &host, &app);
        lastError = QStringLiteral("the name \"%1\" is held by process %2 (%3)").arg(name).arg(pid).arg(claimPath);
        return false;
    }
    // A folder at the socket path: an empty one is removed as at the lock
    // path; one that holds something stays and the start says where it is.
    struct stat st {};
    const QByteArray socketName = QFile::encodeName(path);
    if (::lstat(socketName.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (::rmdir(socketName.constData()) != 0) {
            lastError = QStringLiteral("a folder is in the way at the socket path %1 (%2)")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        qWarning() << "WindowMessageServer: the empty folder at the socket path" << path << "- removed";
    }
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        // Left behind by a copy that did not end cleanly.
        QLocalServer::removeServer(path);
        if (!server->listen(path)) {
            lastError = QStringLiteral("cannot listen on %1: %2").arg(path, server->errorString());
            delete server;
            server = nullptr;
            return false;
        }
    }
    lastError.clear();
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
