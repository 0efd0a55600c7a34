#include "platform/single_instance.h"

#include <QDebug>
#include <QLocalSocket>

namespace kv {

LocalSingleInstance::LocalSingleInstance(const QString &name, QObject *parent)
    : SingleInstance(parent), serverName(name)
{
    connect(&server, &WindowMessageServer::message_received, this, [this](quint32 message, qint64 wParam, qint64) {
        if (message == kShowWindowMessage)
            emit show_requested(wParam);
    });
}

bool LocalSingleInstance::tryBecomeFirst()
{
    if (server.isListening())
        return true;
    // A copy that answers on the socket is running; a socket nobody answers on
    // was left by a copy that crashed and is taken over.
    QLocalSocket probe;
    probe.connectToServer(window_message_socket_path(serverName));
    if (probe.waitForConnected(500)) {
        probe.disconnectFromServer();
        return false;
    }
    return server.listen(serverName);
}

bool LocalSingleInstance::sendShowRequest()
{
    // A copy that holds the socket but is still in its start (laying down a new
    // profile tree takes a few seconds on a slow disk) answers once its event
    // loop runs; a socket without a listener refuses at once, so the long wait
    // only ever falls on a copy that is there.
    const bool sent = send_window_message(serverName, {kShowWindowMessage, 1, 1}, kShowAnswerWaitMs);
    if (!sent)
        qDebug() << "sendShowRequest() the running copy did not answer";
    return sent;
}

} // namespace kv
