#include "services/halvion_link.h"

#include "services/socket_frames.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace kv_services {

HalvionLink::HalvionLink(quint16 port, QObject *parent)
    : QObject(parent), m_port(port), m_socket(new QTcpSocket(this)), m_wait(new QTimer(this))
{
    m_wait->setSingleShot(true);
    m_wait->setInterval(kConnectWaitMs);
    connect(m_wait, &QTimer::timeout, this, [this] { failed(QStringLiteral("no connection within 1000 ms")); });
    connect(m_socket, &QTcpSocket::connected, this, &HalvionLink::connected);
    connect(m_socket, &QTcpSocket::readyRead, this, &HalvionLink::discard);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            failed(m_socket->errorString());
            return;
        }
        // An error on a connected link (a write the other program no longer
        // takes) leaves the socket saying it is connected while its engine is
        // closed: the link is lost. The socket is let go of once the call that
        // failed has returned.
        QMetaObject::invokeMethod(this, [this, why = m_socket->errorString()] { lost(why); }, Qt::QueuedConnection);
    });
    connect(m_socket, &QAbstractSocket::disconnected, this,
            [] { qDebug() << "Socket_Halvion_close_device: the other program closed the link"; });
}

void HalvionLink::discard()
{
    char scrap[kReadBuffer];
    const bool first = m_discarded == 0;
    qint64 got = 0;
    while ((got = m_socket->read(scrap, sizeof scrap)) > 0)
        m_discarded += got;
    if (first && m_discarded > 0)
        qDebug() << "Socket_Halvion_close_device: the other program sends on the link - thrown away";
}

bool HalvionLink::is_connected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState && !m_lost;
}

void HalvionLink::send(const QString &text)
{
    const QByteArray frame = encode_frame(text);
    if (is_connected()) {
        qDebug() << "Socket_Halvion_close_device:" << frame;
        write(frame);
        return;
    }
    if (m_lost)
        m_socket->abort();
    m_lost = false;
    m_queue.append(frame);
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        qDebug() << "Socket_Halvion_close_device: connecting to port" << m_port;
        m_wait->start();
        m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port,
                                QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
}

void HalvionLink::connected()
{
    m_wait->stop();
    m_failure_logged = false;
    const QList<QByteArray> queue = std::exchange(m_queue, {});
    for (const QByteArray &frame : queue) {
        qDebug() << "Socket_Halvion_close_device:" << frame;
        if (!write(frame))
            return;
    }
}

bool HalvionLink::write(const QByteArray &frame)
{
    if (m_socket->write(frame) >= 0)
        return true;
    lost(m_socket->errorString());
    return false;
}

void HalvionLink::lost(const QString &why)
{
    if (m_lost || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Aborted at the next notice, which connects anew: the socket's own
    // notices of this loss may still be under way now.
    m_lost = true;
    qDebug() << "Socket_Halvion_close_device: the link to the other program was lost -" << why
             << "- the next notice connects anew";
}

void HalvionLink::failed(const QString &why)
{
    m_wait->stop();
    // The other program is mostly not installed: one debug line until it answers.
    if (!m_queue.isEmpty() && !std::exchange(m_failure_logged, true))
        qDebug() << "Socket_Halvion_close_device:" << m_queue.size() << "notice(s) dropped -" << why
                 << "(further failures are not logged until the link connects)";
    m_queue.clear();
    m_socket->abort();
}

} // namespace kv_services
