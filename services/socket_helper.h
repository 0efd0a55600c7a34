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
//
// What one peer can cost is bounded: a connection whose answers wait unsent
// past kMaxWaitingAnswers bytes is not read until the peer has taken them; at
// most kMessagesPerTurn messages and kBytesPerTurn bytes of one connection, and
// kTurnBudgetMs of time over all connections, are spent per event-loop turn
// before the window's own events have theirs; a connection whose reads come
// closer than two kBusyReadPauseMs is read once per kBusyReadPauseMs, so that
// its messages are taken in batches rather than one wake-up per segment; a
// connection that sends no message within
// kIdleMs of its greeting or its last message is closed; one whose first bytes
// are no message text (an HTTP request, say) is closed before anything of it
// is read; faulty messages, and the warnings of commands dropped while a
// message is handled, are logged kLoggedFaults times, then counted and logged
// once when the connection ends. Refused connections are logged a few times
// per address and minute, then counted (services/refusal_log.h).
#include "services/peer_address.h"
#include "services/socket_frames.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace kv_services {
class HalvionLink;
class RefusalLog;
struct SocketFaultCount;
}

class SocketHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kAppPort = 5499;
    static constexpr quint16 kLinkPort = 5489;
    static constexpr int kMaxConnections = 8;
    static constexpr qint64 kMaxWaitingAnswers = 64 * 1024;
    static constexpr int kMessagesPerTurn = 32;
    static constexpr int kBytesPerTurn = 64 * 1024;
    static constexpr int kReadChunk = 4096;
    static constexpr int kIdleMs = 60 * 1000;
    static constexpr int kLoggedFaults = 3;
    static constexpr int kTurnBudgetMs = 10;
    // A connection read again within two of these of its last read waits
    // this long for the next one (its bytes wait in the kernel meanwhile),
    // unless kBytesPerTurn bytes come first: as long as a frame period.
    static constexpr int kBusyReadPauseMs = 40;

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
    // The time a silent connection is kept, for later connections (tests).
    void setIdleTimeout(int ms) { m_idle_ms = ms; }
    // The time peers' messages may take per event-loop turn (tests, benchmarks).
    void setTurnBudget(int ms) { m_turn_budget_ms = ms; }
    kv_services::RefusalLog *refusal_log() const { return m_refusals; }
    // The number of the connection whose message is being handled (each
    // connection has its own, never reused during the run); 0 when none is.
    int asking_connection() const;
    // The most bytes that waited at once on any connection, unsent answers and
    // unread input together, since the server started.
    qint64 largest_backlog() const { return m_largest_backlog; }

    // Sends an answer to the connection whose message is being handled.
    void respondsString(const QString &text);
    // The code of later greetings ("null": none).
    void setPasswordString(const QString &password);

signals:
    void socketHelperSendData(const QVariantMap &command);
    void socketHelperCloseDevice(const QVariantMap &message);
    // A connection has ended (the window lets go of the keys it holds).
    void socketHelperConnectionClosed(int connection);

public slots:
    void Socket_Halvion_close_device(const QString &text);

private slots:
    void newConnection();
    void readyRead();
    void disconnected();

private:
    struct Connection {
        kv_services::FrameReader reader;
        kv_services::ParsedMessages parsed;
        QString address;          // the peer's address, for the log
        kv_services::PeerClass peer = kv_services::PeerClass::Outside;
        QList<QByteArray> batch;  // complete pieces of the latest read, not handled yet
        bool opened = false;      // the end mark of its first message has come
        bool turn_queued = false;
        bool stalled = false;     // its answers wait: not read meanwhile
        bool paused = false;      // busy: its next read waits for `resume`
        QElapsedTimer lastRead;   // since its input was last taken up
        int faults = 0;     // faulty messages and dropped commands
        int oversized = 0;
        int id = 0;
        QTimer *idle = nullptr;
        QTimer *resume = nullptr;
    };
    using ConnectionPtr = QSharedPointer<Connection>;

    // Counts the warnings given on this thread while it lives as faults of the
    // connection (the first few pass, the rest are counted).
    class FaultScope
    {
    public:
        FaultScope(Connection &connection, QTcpSocket *socket);
        ~FaultScope();
        FaultScope(const FaultScope &) = delete;
        FaultScope &operator=(const FaultScope &) = delete;

    private:
        kv_services::SocketFaultCount *m_count = nullptr;
    };

    // Handles what the connection sent, within one turn's bounds.
    void serve(QTcpSocket *socket);
    void queueTurn(QTcpSocket *socket, Connection &connection);
    // All its input taken up: a busy connection's next read waits.
    void pace(QTcpSocket *socket, Connection &connection);
    void resume_reading(QTcpSocket *socket);
    // Serves the connections whose turn was queued, in the order they were.
    void serve_waiting();
    // Starts the time share of this event-loop turn, if not yet started.
    void open_turn();
    // False when the bytes before the first end mark are no message text.
    static bool plausible_start(Connection &connection, const QByteArray &chunk);
    // Handles one complete piece; returns the answer text when a command 10
    // ended the batch, otherwise "null".
    QString appSetupMode(QTcpSocket *socket, Connection &connection, const QByteArray &piece);
    void fault(QTcpSocket *socket, Connection &connection, const QString &what);
    void close_connection(QTcpSocket *socket, const char *why);
    void note_backlog(QTcpSocket *socket);

    QTcpServer *m_server;
    QString m_answer;  // the answer to command 10: nothing sets it
    QString passwordString;
    kv_services::HalvionLink *m_link;
    int m_count = 0;
    int m_idle_ms = kIdleMs;
    int m_turn_budget_ms = kTurnBudgetMs;
    bool m_turn_open = false;
    bool m_turn_scheduled = false;
    QList<QPointer<QTcpSocket>> m_waiting;
    QElapsedTimer m_turn;
    int m_last_id = 0;
    kv_services::RefusalLog *m_refusals;
    qint64 m_largest_backlog = 0;
    QHash<QTcpSocket *, ConnectionPtr> m_connections;
    QPointer<QTcpSocket> m_asking;
    PeerClassifier m_classify;
};
