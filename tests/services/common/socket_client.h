#pragma once
// A phone-app client on a real socket, with bounded waits.
#include "services/socket_frames.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

class AppClient
{
public:
    bool connect_to(quint16 port, int ms = 3000)
    {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        return socket.waitForConnected(ms);
    }
    // Waits until `count` "&" have arrived (or ms passed); returns what came.
    QByteArray read_frames(int count, int ms = 3000)
    {
        static_cast<void>(QTest::qWaitFor([&] {
            received += socket.readAll();
            return received.count('&') >= count;
        }, ms));
        return take();
    }
    // Collects whatever arrives within ms.
    QByteArray read_for(int ms)
    {
        QTest::qWait(ms);
        received += socket.readAll();
        return take();
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    void send_json(const QByteArray &json) { send(json.toBase64() + '&'); }
    QByteArray take() { return std::exchange(received, {}); }

    QTcpSocket socket;
    QByteArray received;
};
