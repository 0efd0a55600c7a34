#pragma once
// A private pulseaudio for a test: its own runtime folder, home and socket,
// no default script (-n), anonymous access on the socket, and a null output
// "kvtest" (48 kHz stereo) as the default. A silent recorder on the output's
// monitor keeps it rendering in small blocks, as a sound card does. Tones are
// made by the server itself, so their sound reaches the output in whole blocks
// from the moment play() returns, however loaded the machine is.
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
    // The peak of a tone.
    static constexpr double kToneAmplitude = 0.05;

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

    // Plays a sine tone of `hertz` (kToneAmplitude, every channel) into the
    // output until stopPlaying(); a tone started before is ended first.
    bool play(unsigned hertz, const QString &sink = QStringLiteral("kvtest"));
    void stopPlaying();

    // Ends the daemon at once (SIGKILL), as a crash would.
    void kill();

private:
    bool keepOutputRunning();
    QString sinkInputOfModule(const QString &module);

    QTemporaryDir m_dir;
    QString m_error;
    std::unique_ptr<QProcess> m_daemon;
    std::unique_ptr<QProcess> m_keeper;
    // The module that plays the tone, while one plays.
    QString m_toneModule;
    QByteArray m_savedServer;
    bool m_hadServer = false;
};

} // namespace kv::test
