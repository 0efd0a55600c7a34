#pragma once
// Hands the sync colours of the keyboard that is sync master to the targets the
// program drives outside the device command objects: the fan controllers
// (through the fan-controller thread), the power-supply ring, the 0x5003
// headset and two mice of the older device library. Each target takes part
// only while its sync switch is on. An event-loop host: the page moves it
// into a thread of its own; its slots then run there.
#include "platform/hid_transport.h"
#include "platform/usb_transport.h"
#include "transport/fans/headset_5003.h"
#include "transport/fans/power_ring.h"
#include "transport/fans/vantyx_led_library.h"

#include <QObject>
#include <QThread>
#include <QVector>

#include <memory>

class wirra_cmd_thread;

class WirraPlusRGB_Lib : public QObject {
    Q_OBJECT
public:
    static constexpr int kVantyxDevice = 1;  // the library's device the mice are sent to
    static constexpr int kLumoLeds = 8;
    static constexpr int kTavrinLeds = 10;
    static constexpr int kFanBand = 5;       // music band of fans, headset and mice
    static constexpr int kRingBand = 3;      // music band of the power-supply ring

    // The program's form: the process-wide transports, the older library from
    // the program's folder (absent when it is not there).
    explicit WirraPlusRGB_Lib(QObject *parent = nullptr);
    // Tests and other wiring: the given transports and library (not owned).
    WirraPlusRGB_Lib(kv::HidTransport &hid, kv::UsbTransport &usb, kv::VantyxLedLibrary &vantyx,
                     QObject *parent = nullptr);
    ~WirraPlusRGB_Lib() override;

    // Creates the fan thread on the first call; every call scans the three families.
    void scan_sync_wirra_series();

    bool ringSupported() const { return m_ringSupported; }
    wirra_cmd_thread *fanThread() const { return m_fans; }
    const kv::fans::PowerRing &ring() const { return m_ring; }
    const kv::fans::Headset5003 &headset() const { return m_headset; }

public slots:
    // Scans the fans and opens the ring and the headset anew. Called from
    // another thread, it runs queued on the forwarder's own thread.
    void rescan_sync_devices();
    // One colour for every target; v is not used.
    void full_all_sendCommandCustomSingle(int r, int g, int b, int v);
    // A 12-colour fan frame; brightness is not used (colours arrive scaled).
    void cmd_set_color(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);
    // One music update: `levels` is the music lighting's valueArr (0..100 per band).
    void cmd_music_sendCommandCustomMusic(int mode, QVector<int> levels);

signals:
    void sendRGBToWirra(int mode, int count, QVector<int> r, QVector<int> g, QVector<int> b);
    void sendSingleRGBToWirra(int mode, int r, int g, int b);
    void sendMusicRGBToWirra(int mode, int type, int level);
    void sendStartToWirra();

private:
    WirraPlusRGB_Lib(kv::HidTransport &hid, kv::UsbTransport &usb, std::unique_ptr<kv::VantyxLedLibrary> owned,
                     QObject *parent);
    void openDevices();
    void openHeadset();
    // Makes the library's device active and sends RGB bytes of `leds` LEDs.
    void sendToMouse(const unsigned char *rgb, int leds);
    void sendMouseColour(int leds, int r, int g, int b);
    void sendMouseFrame(int leds, const QVector<int> &r, const QVector<int> &g, const QVector<int> &b);
    void sendMouseMusic(int leds, int level);

    std::unique_ptr<kv::VantyxLedLibrary> m_ownedVantyx;
    kv::HidTransport &m_hid;
    kv::VantyxLedLibrary &m_vantyx;
    kv::fans::PowerRing m_ring;
    kv::fans::Headset5003 m_headset;
    bool m_ringSupported = false;
    wirra_cmd_thread *m_fans = nullptr;
    QThread *m_fanEventThread = nullptr;
};
