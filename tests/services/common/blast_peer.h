#pragma once
// An HTTP server on loopback that answers from a thread of its own, as fast
// as the system takes the bytes: the whole reply can be there before the
// program reads any of it. It serves one connection: reads the request, writes
// `head`, then `total` body bytes made of `piece` repeated, and closes, or
// holds the connection open until it is destroyed.
#include <QByteArray>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class BlastPeer
{
public:
    BlastPeer(QByteArray head, QByteArray piece, qint64 total, bool holdOpen)
        : m_head(std::move(head)), m_piece(std::move(piece)), m_total(total), m_hold(holdOpen)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
            ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&at), &size) != 0)
            return;
        m_port = ntohs(at.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~BlastPeer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    BlastPeer(const BlastPeer &) = delete;
    BlastPeer &operator=(const BlastPeer &) = delete;

    quint16 port() const { return m_port; }
    // Body (or header) bytes the system took from it.
    qint64 sent() const { return m_sent; }

private:
    bool wait(int fd, short events)
    {
        while (!m_stop) {
            pollfd p{fd, events, 0};
            const int ready = ::poll(&p, 1, 20);
            if (ready > 0)
                return (p.revents & events) != 0;
            if (ready < 0)
                return false;
        }
        return false;
    }
    void serve()
    {
        if (!wait(m_listener, POLLIN))
            return;
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n") && wait(fd, POLLIN)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, int(got));
        }
        bool open = send_all(fd, m_head);
        for (qint64 left = m_total; open && left > 0;) {
            const QByteArray part = m_piece.left(int(std::min<qint64>(left, m_piece.size())));
            open = send_all(fd, part);
            if (open) {
                left -= part.size();
                m_sent += part.size();
            }
        }
        while (open && m_hold && wait(fd, POLLIN)) {
            if (::recv(fd, buffer, sizeof buffer, 0) <= 0)
                break;  // the program closed its end
        }
        ::close(fd);
    }
    bool send_all(int fd, const QByteArray &bytes)
    {
        for (int at = 0; at < bytes.size();) {
            if (!wait(fd, POLLOUT))
                return false;
            const ssize_t put = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (put <= 0)
                return false;
            at += int(put);
        }
        return true;
    }

    QByteArray m_head;
    QByteArray m_piece;
    qint64 m_total;
    bool m_hold;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};
