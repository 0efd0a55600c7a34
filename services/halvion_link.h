#pragma once
// The link to the maker's other RGB program: one kept client connection to its
// server on this computer, over which this program's ownership notices go.
// Never blocks: a notice given while the connection is not up is queued, the
// connection is made in the background, and the queue goes out in order once
// it is up. A refusal, or no connection within kConnectWaitMs, drops the queued
// notices (logged). When the other program closes the connection, or a write
// to it fails (the connection is lost though the socket may still call
// itself connected), that is logged once and the next notice connects anew. The link only sends: the socket keeps no read buffer,
// and whatever the peer sends back is read in small pieces and thrown away.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

namespace kv_services {

class HalvionLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectWaitMs = 1000;
    static constexpr int kReadBuffer = 4096;

    HalvionLink(quint16 port, QObject *parent = nullptr);

    // Sends one notice (a JSON text), framed.
    void send(const QString &text);

    // Connected, and no write has failed since.
    bool is_connected() const;
    int queued() const { return m_queue.size(); }
    // What the peer sent and was thrown away.
    qint64 discarded() const { return m_discarded; }

private:
    void connected();
    void failed(const QString &why);
    void discard();
    // False (and the link lost) when the frame could not be handed on whole.
    bool write(const QByteArray &frame);
    void lost(const QString &why);

    quint16 m_port;
    QTcpSocket *m_socket;
    QTimer *m_wait;
    QList<QByteArray> m_queue;
    qint64 m_discarded = 0;
    bool m_failure_logged = false;  // since the last connection
    bool m_lost = false;            // a write failed: the next notice connects anew
};

} // namespace kv_services
