#pragma once
// The phone-app server: a TCP server on every local address that greets each
// client with the program's code, decodes the framed messages of the phone app
// and of the other RGB program, and hands them to the main window as maps; the
// window answers through respondsString. Also carries the link to the other RGB
// program. A plain object on the GUI thread.
//
// Only peers on this computer or the local network are served, at most
// kMaxConnections at once; notices of the other RGB program are obeyed only
// from this computer. Each connection's stream is reassembled, and an answer
// goes to the connection whose message asked for it. The app password is
// never logged.
#include "services/peer_address.h"
#include "services/socket_frames.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace kv_services {
class HalvionLink;
}

class SocketHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kAppPort = 5499;
    static constexpr quint16 kLinkPort = 5489;
    static constexpr int kMaxConnections = 8;

    using PeerClassifier = std::function<kv_services::PeerClass(const QHostAddress &)>;

    // Listens on appPort (0: any free port) at once; the link goes to linkPort.
    explicit SocketHelper(QObject *parent = nullptr, quint16 appPort = kAppPort, quint16 linkPort = kLinkPort);
    ~SocketHelper() override;

    bool is_listening() const;
    quint16 server_port() const;
    int connection_count() const { return m_count; }
    kv_services::HalvionLink *link() const { return m_link; }

    // Replaces the judgement of a peer's address (tests).
    void setPeerClassifier(PeerClassifier classifier);

    // Sends an answer to the connection whose message is being handled.
    void respondsString(const QString &text);
    // The code of later greetings ("null": none).
    void setPasswordString(const QString &password);

signals:
    void socketHelperSendData(const QVariantMap &command);
    void socketHelperCloseDevice(const QVariantMap &message);

public slots:
    void Socket_Halvion_close_device(const QString &text);

private slots:
    void newConnection();
    void readyRead();
    void disconnected();

private:
    struct Connection {
        kv_services::FrameReader reader;
        kv_services::PeerClass peer = kv_services::PeerClass::Outside;
    };
    // Handles the complete pieces of one read in order; returns the answer
    // text when a command 10 ended the batch, otherwise "null".
    QString appSetupMode(QTcpSocket *socket, const QList<QByteArray> &pieces);

    QTcpServer *m_server;
    QString m_answer;  // the answer to command 10: nothing sets it
    QString passwordString;
    kv_services::HalvionLink *m_link;
    int m_count = 0;
    QHash<QTcpSocket *, Connection> m_connections;
    QPointer<QTcpSocket> m_asking;
    PeerClassifier m_classify;
};
