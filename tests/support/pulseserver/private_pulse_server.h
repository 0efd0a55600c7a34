#pragma once
// A private pulseaudio for a test: its own runtime folder, home and socket,
// no default script (-n), anonymous access on the socket, and a null output
// "kvtest" (48 kHz stereo) as the default, kept rendering by a silent player.
// start() also points this process's
// PULSE_SERVER at it, so that libpulse clients of the test reach it and no
// other. The form runs as root as well (as CI does). Every wait is bounded.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kv::test {

class PrivatePulseServer
{
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    PrivatePulseServer();
    ~PrivatePulseServer();

    // Starts the daemon and waits (at most 15 s) until it answers; false with
    // error() telling why.
    bool start();
    QString error() const { return m_error; }
    // "unix:<socket>"
    QString address() const;

    // pactl against this server; its standard output (empty, not null, when
    // it printed nothing), or a null string when it failed or took longer
    // than 10 s.
    QString pactl(const QStringList &arguments);
    // A second null output of the same format.
    bool addNullSink(const QString &name);

    // Plays a file of raw 48 kHz stereo float samples into the output (a
    // running pacat); stopPlaying() ends it.
    bool play(const QString &rawFile, const QString &sink = QStringLiteral("kvtest"));
    void stopPlaying();
    // A raw file (in the server's folder) with `seconds` of a sine tone.
    QString writeTone(double hertz, double seconds, float amplitude = 0.5f);

    // Ends the daemon at once (SIGKILL), as a crash would.
    void kill();

private:
    std::unique_ptr<QProcess> startPlayer(const QString &rawFile, const QString &sink);
    bool keepOutputRunning();

    QTemporaryDir m_dir;
    QString m_error;
    std::unique_ptr<QProcess> m_daemon;
    std::unique_ptr<QProcess> m_player;
    std::unique_ptr<QProcess> m_keeper;
    QByteArray m_savedServer;
    bool m_hadServer = false;
};

} // namespace kv::test
