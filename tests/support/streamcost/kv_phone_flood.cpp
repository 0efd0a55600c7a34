// Phone-app peers that flood the program with effect changes (command 99):
// each of PEERS connections on loopback sends RATE changes a second for
// SECONDS, the effect ids taken in turn from IDS over all peers. With --watch
// FOLDER it counts, meanwhile, what happens to the files named light_apply.ini
// in every "lightfile" folder below FOLDER (inotify): how often one was opened,
// how often opened and closed again without a write (a read) and how often a
// new copy was moved onto it (a store).
//
//   kv_phone_flood [--port N] [--peers N] [--rate N] [--seconds N] [--ids A,B,...] [--watch FOLDER]
//
// Prints one line: sent=N opened=N reads=N stores=N. Used by
// measure-phone-flood.sh beside this file. Not a test: it asserts nothing.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Options {
    int port = 5499;
    int peers = 8;
    int rate = 200;
    int seconds = 10;
    QVector<int> ids{1, 2};
    QString watch;
};

QByteArray change(int id)
{
    return QByteArray("{\"command\": 99, \"Data\": {\"mode\": ") + QByteArray::number(id) + "}}";
}

int connect_peer(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

struct Watch {
    int fd = -1;
    long opened = 0;
    long reads = 0;
    long stores = 0;

    void add_below(const QString &folder)
    {
        fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QDirIterator dirs(folder, {QStringLiteral("lightfile")}, QDir::Dirs | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (dirs.hasNext())
            ::inotify_add_watch(fd, QFile::encodeName(dirs.next()).constData(), IN_OPEN | IN_CLOSE_NOWRITE | IN_MOVED_TO);
    }
    void take()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if (e->len > 0 && std::strcmp(e->name, "light_apply.ini") == 0) {
                    opened += (e->mask & IN_OPEN) ? 1 : 0;
                    reads += (e->mask & IN_CLOSE_NOWRITE) ? 1 : 0;
                    stores += (e->mask & IN_MOVED_TO) ? 1 : 0;
                }
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray name = argv[i];
        const QByteArray value = argv[i + 1];
        if (name == "--port")
            o.port = value.toInt();
        else if (name == "--peers")
            o.peers = value.toInt();
        else if (name == "--rate")
            o.rate = value.toInt();
        else if (name == "--seconds")
            o.seconds = value.toInt();
        else if (name == "--watch")
            o.watch = QString::fromLocal8Bit(value);
        else if (name == "--ids") {
            o.ids.clear();
            for (const QByteArray &id : value.split(','))
                o.ids.append(id.toInt());
        }
    }
    if (o.peers <= 0 || o.rate <= 0 || o.seconds <= 0 || o.ids.isEmpty()) {
        std::fprintf(stderr, "usage: kv_phone_flood [--port N] [--peers N] [--rate N] [--seconds N] [--ids A,B,...] [--watch FOLDER]\n");
        return 2;
    }
    std::vector<QByteArray> frames;
    for (int id : o.ids)
        frames.push_back(change(id).toBase64() + '&');

    std::vector<int> peers;
    for (int i = 0; i < o.peers; ++i) {
        const int fd = connect_peer(o.port);
        if (fd < 0) {
            std::fprintf(stderr, "kv_phone_flood: no connection to port %d\n", o.port);
            return 1;
        }
        peers.push_back(fd);
    }
    Watch watch;
    if (!o.watch.isEmpty())
        watch.add_below(o.watch);

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto end = start + std::chrono::seconds(o.seconds);
    const auto step = std::chrono::nanoseconds(1000000000LL / o.rate);
    std::atomic<long> sent{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < o.peers; ++i) {
        threads.emplace_back([&, fd = peers[size_t(i)], i] {
            // The peers' sends are spread over one step.
            auto next = start + step * i / o.peers;
            char sink[4096];
            while (next < end) {
                std::this_thread::sleep_until(next);
                const long n = sent.fetch_add(1);
                const QByteArray &frame = frames[size_t(n) % frames.size()];
                if (::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) < 0)
                    return;
                while (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
                }
                next += step;
            }
        });
    }
    while (clock::now() < end) {
        if (watch.fd >= 0) {
            pollfd p{watch.fd, POLLIN, 0};
            ::poll(&p, 1, 100);
            watch.take();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    for (std::thread &t : threads)
        t.join();
    // What the last changes gave rise to.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (watch.fd >= 0)
        watch.take();
    for (int fd : peers)
        ::close(fd);
    std::printf("sent=%ld opened=%ld reads=%ld stores=%ld\n", sent.load(), watch.opened, watch.reads, watch.stores);
    return 0;
}
