#include "private_pulse_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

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

QString PrivatePulseServer::writeTone(double hertz, double seconds, float amplitude)
{
    const QString path = m_dir.filePath(QStringLiteral("tone-%1.raw").arg(hertz));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    const int frames = static_cast<int>(seconds * kRate);
    QByteArray data;
    data.resize(frames * kChannels * static_cast<int>(sizeof(float)));
    auto *samples = reinterpret_cast<float *>(data.data());
    for (int f = 0; f < frames; ++f) {
        const float s = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hertz * f / kRate));
        for (int c = 0; c < kChannels; ++c)
            samples[f * kChannels + c] = s;
    }
    file.write(data);
    return path;
}

std::unique_ptr<QProcess> PrivatePulseServer::startPlayer(const QString &rawFile, const QString &sink)
{
    auto player = std::make_unique<QProcess>();
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player->setStandardInputFile(rawFile);
    player->start(QStringLiteral("pacat"), {
        QStringLiteral("--playback"), QStringLiteral("--server=") + address(), QStringLiteral("--device=") + sink,
        QStringLiteral("--raw"), QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(kRate),
        QStringLiteral("--channels=%1").arg(kChannels), QStringLiteral("--latency-msec=20"),
    });
    if (!player->waitForStarted(kCommandWaitMs))
        return nullptr;
    return player;
}

// A null output renders in blocks of its largest latency (2 s) until a stream
// asks for less, and a block it has begun runs to its end. A silent player
// asking for 20 ms, and a wait past the first block, make it render in small
// blocks from then on, as a sound card does.
bool PrivatePulseServer::keepOutputRunning()
{
    m_keeper = startPlayer(QStringLiteral("/dev/zero"), QStringLiteral("kvtest"));
    if (!m_keeper) {
        m_error = QStringLiteral("pacat did not start");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartWaitMs) {
        if (pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}).contains(QLatin1Char('\t'))) {
            QThread::msleep(kFirstBlockMs);
            return true;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the silent player did not reach the server within 15 s");
    return false;
}

bool PrivatePulseServer::play(const QString &rawFile, const QString &sink)
{
    stopPlaying();
    m_player = startPlayer(rawFile, sink);
    return m_player != nullptr;
}

void PrivatePulseServer::stopPlaying()
{
    if (!m_player)
        return;
    if (m_player->state() != QProcess::NotRunning) {
        m_player->kill();
        m_player->waitForFinished(kCommandWaitMs);
    }
    m_player.reset();
}

void PrivatePulseServer::kill()
{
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
