/*
 * Runs a real broker process for a test and gathers its output as text that the test can search.
 * The constructor picks a port and writes the configuration, start() launches the process with it
 * and waits until it reports that it runs, and stop() ends it. Waiting spins the event loop, which
 * is what lets new output reach m_log. The port stays the same over a restart, so a client can
 * find the broker again.
 */
#pragma once
// Debian's mosquitto broker started by a test on 127.0.0.1 and a free port,
// logging everything to standard error, which the test reads.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

class LocalBroker
{
public:
    explicit LocalBroker(const QString &folder)
        : m_config(folder + QStringLiteral("/mosquitto.conf"))
    {
        // Port 0 lets the system choose a free one. The probe closes when the constructor returns,
        // which leaves the port free for mosquitto.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, 0))
            m_port = probe.serverPort();
        QFile config(m_config);
        if (config.open(QIODevice::WriteOnly))
            config.write("listener " + QByteArray::number(m_port) + " 127.0.0.1\nallow_anonymous true\nlog_type all\n"
                         "log_dest stderr\npersistence false\n");
    }
    ~LocalBroker() { stop(); }

    quint16 port() const { return m_port; }

    bool start()
    {
        stop();
        // Cleared on each start, so a line of the earlier run cannot satisfy a wait.
        m_log.clear();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(m_process.get(), &QProcess::readyRead, [this] { m_log += m_process->readAll(); });
        m_process->start(QStringLiteral("/usr/sbin/mosquitto"), {QStringLiteral("-c"), m_config});
        if (!m_process->waitForStarted(3000))
            return false;
        return waitForLog(" running", 3000);
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
        m_log += m_process->readAll();
        m_process.reset();
    }

    // The log of the running broker (since its start).
    QByteArray log() const { return m_log; }
    int count(const QByteArray &text) const { return m_log.count(text); }
    bool waitForLog(const QByteArray &text, int ms = 5000, int times = 1)
    {
        return QTest::qWaitFor([&] { return m_log.count(text) >= times; }, ms);
    }

private:
    QString m_config;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_log;
};
