#include "private_pulse_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace kv::test {

namespace {

constexpr int kStartWaitMs = 15000;
constexpr int kCommandWaitMs = 10000;
// Longer than the null output's first block.
constexpr int kFirstBlockMs = 2200;

} // namespace

PrivatePulseServer::PrivatePulseServer()
    : m_hadServer(qEnvironmentVariableIsSet("PULSE_SERVER"))
{
    m_savedServer = qgetenv("PULSE_SERVER");
}

PrivatePulseServer::~PrivatePulseServer()
{
    stopPlaying();
    kill();
    if (m_hadServer)
        qputenv("PULSE_SERVER", m_savedServer);
    else
        qunsetenv("PULSE_SERVER");
}

QString PrivatePulseServer::address() const
{
    return QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("native"));
}

bool PrivatePulseServer::start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        m_error = QStringLiteral("pulseaudio or pactl not installed (packaging/debian-packages-test.txt)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessEnvironment(env);
    m_daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon->setStandardOutputFile(QProcess::nullDevice());
    // The daemon dies with this process, however it ends (setpriv execs it in
    // place, so the daemon's pid is the child's).
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    QStringList arguments = {
        QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("-F"), QStringLiteral("/dev/null"), QStringLiteral("--use-pid-file=no"),
        QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
        QStringLiteral("-L"),
        QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(m_dir.filePath(QStringLiteral("native"))),
        QStringLiteral("-L"),
        QStringLiteral("module-null-sink sink_name=kvtest rate=%1 channels=%2").arg(kRate).arg(kChannels),
    };
    if (setpriv.isEmpty()) {
        m_daemon->start(program, arguments);
    } else {
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("--pdeathsig=KILL"));
        m_daemon->start(setpriv, arguments);
    }
    if (!m_daemon->waitForStarted(kStartWaitMs)) {
        m_error = QStringLiteral("pulseaudio did not start: ") + m_daemon->errorString();
        return false;
    }
    qputenv("PULSE_SERVER", address().toUtf8());

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartWaitMs) {
        if (m_daemon->state() != QProcess::Running) {
            m_error = QStringLiteral("pulseaudio ended at start, exit code %1").arg(m_daemon->exitCode());
            return false;
        }
        const QString sinks = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        if (sinks.contains(QLatin1String("kvtest")))
            return keepOutputRunning();
        QThread::msleep(50);
    }
    m_error = QStringLiteral("pulseaudio did not answer within 15 s");
    return false;
}

QString PrivatePulseServer::pactl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") + address()} + arguments);
    if (!process.waitForFinished(kCommandWaitMs)) {
        process.kill();
        process.waitForFinished(kCommandWaitMs);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    return output.isNull() ? QStringLiteral("") : output;
}

bool PrivatePulseServer::addNullSink(const QString &name)
{
    return !pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                   QStringLiteral("sink_name=") + name, QStringLiteral("rate=%1").arg(kRate),
                   QStringLiteral("channels=%1").arg(kChannels)}).isNull();
}

// A null output renders in blocks of its largest latency (2 s) until a stream
// asks for less, and a block it has begun runs to its end. A silent recorder of
// its monitor asking for 10 ms, as the capture does, and a wait past the first
// block make it render in blocks of 10 ms from then on. A recorder adds no
// stream to the output's mix, so a tone reaches the monitor in the output's own
// blocks, not cut where a player's writes end.
bool PrivatePulseServer::keepOutputRunning()
{
    m_keeper = std::make_unique<QProcess>();
    m_keeper->setProcessChannelMode(QProcess::SeparateChannels);
    m_keeper->setStandardOutputFile(QProcess::nullDevice());
    m_keeper->start(QStringLiteral("pacat"), {
        QStringLiteral("--record"), QStringLiteral("--server=") + address(), QStringLiteral("--device=kvtest.monitor"),
        QStringLiteral("--raw"), QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(kRate),
        QStringLiteral("--channels=%1").arg(kChannels), QStringLiteral("--latency-msec=10"),
    });
    if (!m_keeper->waitForStarted(kCommandWaitMs)) {
        m_error = QStringLiteral("pacat did not start: ") + m_keeper->errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartWaitMs) {
        if (m_keeper->state() != QProcess::Running) {
            m_error = QStringLiteral("the recorder ended at start: ") + QString::fromLocal8Bit(m_keeper->readAllStandardError());
            return false;
        }
        if (pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}).contains(QLatin1Char('\t'))) {
            QThread::msleep(kFirstBlockMs);
            return true;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the silent recorder did not reach the server within 15 s");
    return false;
}

QString PrivatePulseServer::sinkInputOfModule(const QString &module)
{
    // "Sink Input #<index>" heads each stream's block, "Owner Module: <module>" is in it.
    QString input;
    const QStringList lines = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        if (text.startsWith(QLatin1String("Sink Input #")))
            input = text.mid(12);
        else if (text == QLatin1String("Owner Module: ") + module)
            return input;
    }
    return QString();
}

// The server's own sine generator (a full period every second, so its sound
// has no seams), played at a stream volume that brings its peak of 0.5 down to
// kToneAmplitude. The output is held while the stream is made and turned
// down: its first block already carries the tone at that level, and no player
// process has to start.
bool PrivatePulseServer::play(unsigned hertz, const QString &sink)
{
    constexpr double kSinePeak = 0.5;
    stopPlaying();
    if (pactl({QStringLiteral("suspend-sink"), sink, QStringLiteral("1")}).isNull()) {
        m_error = QStringLiteral("output %1 could not be held").arg(sink);
        return false;
    }
    m_toneModule = pactl({QStringLiteral("load-module"), QStringLiteral("module-sine"), QStringLiteral("sink=") + sink,
                          QStringLiteral("frequency=%1").arg(hertz)})
                       .trimmed();
    const QString input = m_toneModule.isEmpty() ? QString() : sinkInputOfModule(m_toneModule);
    const bool turnedDown = !input.isEmpty()
                            && !pactl({QStringLiteral("set-sink-input-volume"), input,
                                       QString::number(kToneAmplitude / kSinePeak, 'f', 6)})
                                    .isNull();
    const bool resumed = !pactl({QStringLiteral("suspend-sink"), sink, QStringLiteral("0")}).isNull();
    if (turnedDown && resumed)
        return true;
    m_error = QStringLiteral("no tone of %1 Hz on %2").arg(hertz).arg(sink);
    stopPlaying();
    return false;
}

void PrivatePulseServer::stopPlaying()
{
    if (m_toneModule.isEmpty())
        return;
    if (m_daemon && m_daemon->state() == QProcess::Running)
        pactl({QStringLiteral("unload-module"), m_toneModule});
    m_toneModule.clear();
}

void PrivatePulseServer::kill()
{
    m_toneModule.clear();
    if (m_keeper) {
        m_keeper->kill();
        m_keeper->waitForFinished(kCommandWaitMs);
        m_keeper.reset();
    }
    if (!m_daemon)
        return;
    if (m_daemon->state() != QProcess::NotRunning) {
        m_daemon->kill();
        m_daemon->waitForFinished(kCommandWaitMs);
    }
    m_daemon.reset();
}

} // namespace kv::test
