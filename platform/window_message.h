#pragma once
// Window messages between this program and the programs it cooperates with, as
// a local socket per receiving program. The socket lies in the user's runtime
// folder (mode 0700), so only the same user's programs reach it.
//
// On the wire one message is 20 bytes, little-endian: quint32 message, qint64
// wParam, qint64 lParam. The receiver answers one byte once its handlers ran,
// so a send returns after the message was handled.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;
class QLocalSocket;

namespace kv {

struct WindowMessage {
    quint32 message = 0;
    qint64 wParam = 0;
    qint64 lParam = 0;
};

QByteArray encode_window_message(const WindowMessage &message);
// Whole messages from the front of `buffer`, which keeps the incomplete rest.
QVector<WindowMessage> take_window_messages(QByteArray &buffer);

// Socket path of a program's message server: runtime folder + "/" + name.
// When that is longer than a local socket's address allows, the socket lies in
// a short folder of the user's own instead: see short_socket_folder.
QString window_message_socket_path(const QString &name);

// The longest socket path a local socket takes, in bytes.
constexpr int kMaxSocketPathBytes = 107;

// base + "/kv-pellix-<uid>-<digest>", the digest the first 16 hex digits of
// the SHA-256 of the runtime folder's name, so that copies with other runtime
// folders never meet in it: created with mode 0700 when `create` is set and
// it is missing. "" (and a log line) when it is not a folder of this user's
// own that only the user may enter, or cannot be made.
QString short_socket_folder(const QString &base, const QString &runtimeFolder, bool create);

// Sends one message to the server of that name and waits at most timeoutMs for
// it to be handled. False when nobody listens or the time runs out.
bool send_window_message(const QString &name, const WindowMessage &message, int timeoutMs = 2000);

class WindowMessageServer : public QObject
{
    Q_OBJECT
public:
    explicit WindowMessageServer(QObject *parent = nullptr);
    ~WindowMessageServer() override;

    // Listens under the name; a socket file left by a crashed copy is replaced,
    // and a claim on the name that names no live process, cannot be parsed or
    // is no regular file is stale and taken over. False when it cannot listen,
    // or while another server holds the name: errorString() says why, and the
    // caller says it (a start tries more than once).
    bool listen(const QString &name);
    void close();
    bool isListening() const;
    QString errorString() const { return lastError; }

signals:
    void message_received(quint32 message, qint64 wParam, qint64 lParam);

private:
    void accept_connections();
    void read_from(QLocalSocket *socket);

    QLocalServer *server = nullptr;
    // Held while listening: the name belongs to one server at a time.
    std::unique_ptr<QLockFile> claim;
    QHash<QLocalSocket *, QByteArray> buffers;
    QString lastError;
};

} // namespace kv
