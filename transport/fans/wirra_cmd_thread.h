#pragma once
// Holds the colours meant for every fan controller and sends them: finds the
// controllers of the three families, keeps one 36-LED frame and one music
// setting, and on each start sends the frame (or one music step) to every
// port of every connected controller. Starts that arrive while a send is
// running are folded into one more send, so slow controllers never queue frames.
#include "transport/fans/fan_protocol.h"

#include <mutex>
#include <QThread>
#include <QVector>

class wirra_cmd_thread : public QThread {
    Q_OBJECT
public:
    explicit wirra_cmd_thread(kv::HidTransport &hid, QObject *parent = nullptr);
    ~wirra_cmd_thread() override;

    // Scans (called directly by the forwarder): open controllers 0..15 of a family.
    void scan_sync_wirra();
    void scan_sync_wirra_108();
    void scan_sync_wirra_Vendrik();

    bool isConnected(kv::fans::fan_family family, int i) const;
    int connectedCount() const;
    // How many sends run() has made so far.
    int sendCount() const;
    // Waits until no start is queued and no send runs (tests, shutdown).
    bool waitForIdle(int timeoutMs);
    // One send of the current mode, on the caller's thread.
    void sendOnce();

public slots:
    // The 12 colours given are shown on all three fans of each port.
    void receiveSyncRGB(int mode, int count, QVector<int> r, QVector<int> g, QVector<int> b);
    // One colour on all 36 LEDs.
    void receiveSyncSingleRGB(int mode, int r, int g, int b);
    void receiveSyncMusicRGB(int mode, int type, int level);
    // Starts run() unless a send is running; then the running one sends once more.
    void requestSend();

protected:
    void run() override;

private:
    struct Settings {
        int mode = 0;        // 0 colour frame, 1 music step, else nothing
        int musicType = 0;
        int musicLevel = 0;
        kv::fans::FanFrame frame;
    };
    void scan(kv::fans::fan_family family);

    mutable std::mutex m_settingsLock;
    Settings m_settings;

    kv::HidTransport &m_hid;
    mutable std::mutex m_tableLock;  // scans against sends
    kv::fans::FanControllers m_fans;

    mutable std::mutex m_runLock;
    bool m_pending = false;
    bool m_active = false;
    int m_sends = 0;
};
