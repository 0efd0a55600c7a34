/*
 * Turns each colour or music slot call into one send for every target whose sync switch is on. Fan
 * colours go out in two steps: a direct signal stores the values in the fan object, then a start
 * signal is queued to the event thread that object lives on. The ring, the headset and the mice
 * are written from within the slot itself, so a slow one holds up the calls after it. Both public
 * constructors end in the same opening of devices, which a rescan repeats on this object's own
 * thread.
 */
#include "transport/fans/wirraplusrgb_lib.h"

#include "transport/fans/fan_music.h"
#include "transport/fans/fan_protocol.h"
#include "transport/fans/music_levels.h"
#include "core/sync_switches.h"
#include "transport/fans/wirra_cmd_thread.h"

#include <QDebug>
#include <QMetaObject>

#include <array>

namespace {
// The larger of the two mouse sizes (10 against 8), so one buffer size serves both; the leds
// arguments below must not exceed it.
constexpr int kMaxMouseLeds = WirraPlusRGB_Lib::kTavrinLeds;

// Wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
unsigned char lowByte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

void registerMetaTypes()
{
    // A static initialiser runs once per process, however many forwarders are built. Queued calls
    // need these vector types registered to carry them between threads.
    static const bool done = [] {
        qRegisterMetaType<QVector<int>>("QVector<int>");
        qRegisterMetaType<QVector<float>>("QVector<float>");
        return true;
    }();
    (void)done;
}
} // namespace

WirraPlusRGB_Lib::WirraPlusRGB_Lib(QObject *parent)
    : WirraPlusRGB_Lib(kv::hidTransport(), kv::usbTransport(), kv::loadVantyxLedLibrary(), parent)
{
}

// m_ownedVantyx is declared before m_vantyx and so is filled before the reference binds to what it
// holds; owned must not be null.
WirraPlusRGB_Lib::WirraPlusRGB_Lib(kv::HidTransport &hid, kv::UsbTransport &usb,
                                   std::unique_ptr<kv::VantyxLedLibrary> owned, QObject *parent)
    : QObject(parent)
    , m_ownedVantyx(std::move(owned))
    , m_hid(hid)
    , m_vantyx(*m_ownedVantyx)
    , m_ring(hid)
    , m_headset(usb)
{
    registerMetaTypes();
    openDevices();
}

// m_ownedVantyx stays empty here: the caller keeps the library and both transports alive longer
// than this object.
WirraPlusRGB_Lib::WirraPlusRGB_Lib(kv::HidTransport &hid, kv::UsbTransport &usb, kv::VantyxLedLibrary &vantyx,
                                   QObject *parent)
    : QObject(parent), m_hid(hid), m_vantyx(vantyx), m_ring(hid), m_headset(usb)
{
    registerMetaTypes();
    openDevices();
}

WirraPlusRGB_Lib::~WirraPlusRGB_Lib()
{
    // The event loop has to end first, so that no queued requestSend runs on m_fans while it is
    // being deleted from this thread.
    if (m_fanEventThread) {
        m_fanEventThread->quit();
        m_fanEventThread->wait();
    }
    delete m_fans;  // waits for a send still running
    delete m_fanEventThread;
}

void WirraPlusRGB_Lib::openDevices()
{
    scan_sync_wirra_series();
    m_ringSupported = m_ring.open_power_ring();
    openHeadset();
}

void WirraPlusRGB_Lib::openHeadset()
{
    if (m_headset.open_headset_5003())
        m_headset.init_headset_5003();
}

void WirraPlusRGB_Lib::scan_sync_wirra_series()
{
    // A second round of connects would deliver each signal twice, so later calls go straight to
    // the scans.
    if (!m_fans) {
        // Created without a parent, because Qt does not move an object that has one to another
        // thread; the destructor deletes it.
        m_fans = new wirra_cmd_thread(m_hid);
        m_fanEventThread = new QThread;
        m_fanEventThread->setObjectName(QStringLiteral("wirra events"));
        m_fans->moveToThread(m_fanEventThread);
        m_fanEventThread->start(QThread::InheritPriority);
        // Direct connections run the receive slots inside the emit, so the settings are already
        // stored when the start signal follows.
        connect(this, &WirraPlusRGB_Lib::sendRGBToWirra, m_fans, &wirra_cmd_thread::receiveSyncRGB,
                Qt::DirectConnection);
        connect(this, &WirraPlusRGB_Lib::sendSingleRGBToWirra, m_fans, &wirra_cmd_thread::receiveSyncSingleRGB,
                Qt::DirectConnection);
        connect(this, &WirraPlusRGB_Lib::sendMusicRGBToWirra, m_fans, &wirra_cmd_thread::receiveSyncMusicRGB,
                Qt::DirectConnection);
        // The default connection sees that m_fans lives on the event thread and queues the start
        // there.
        connect(this, &WirraPlusRGB_Lib::sendStartToWirra, m_fans, &wirra_cmd_thread::requestSend);
    }
    m_fans->scan_sync_wirra();
    m_fans->scan_sync_wirra_108();
    m_fans->scan_sync_wirra_Vendrik();
}

void WirraPlusRGB_Lib::rescan_sync_devices()
{
    if (QThread::currentThread() != thread()) {
        // The scans wait for replies: never on the caller's (GUI) thread.
        QMetaObject::invokeMethod(this, &WirraPlusRGB_Lib::rescan_sync_devices, Qt::QueuedConnection);
        return;
    }
    qDebug() << "rescan_sync_devices";
    scan_sync_wirra_series();
    m_ringSupported = m_ring.open_power_ring();
    openHeadset();
}

void WirraPlusRGB_Lib::sendToMouse(const unsigned char *rgb, int leds)
{
    // With no device at that place of the library's list, the colours would go
    // to whichever device is active: send nothing.
    if (m_vantyx.activatingDevice(kVantyxDevice) == 0)
        return;
    // The length is in bytes: 8 LEDs give 24, 10 give 30.
    m_vantyx.ledCtrl(rgb, leds * 3);
}

void WirraPlusRGB_Lib::sendMouseColour(int leds, int r, int g, int b)
{
    std::array<unsigned char, kMaxMouseLeds * 3> rgb{};
    for (int k = 0; k < leds; ++k) {
        rgb[std::size_t(3 * k)] = lowByte(r);
        rgb[std::size_t(3 * k + 1)] = lowByte(g);
        rgb[std::size_t(3 * k + 2)] = lowByte(b);
    }
    sendToMouse(rgb.data(), leds);
}

// value(k) gives 0 past the end of a vector, so a short frame leaves the remaining LEDs dark. Of a
// 12-colour frame only the first 8 or 10 colours are shown.
void WirraPlusRGB_Lib::sendMouseFrame(int leds, const QVector<int> &r, const QVector<int> &g, const QVector<int> &b)
{
    std::array<unsigned char, kMaxMouseLeds * 3> rgb{};
    for (int k = 0; k < leds; ++k) {
        rgb[std::size_t(3 * k)] = lowByte(r.value(k));
        rgb[std::size_t(3 * k + 1)] = lowByte(g.value(k));
        rgb[std::size_t(3 * k + 2)] = lowByte(b.value(k));
    }
    sendToMouse(rgb.data(), leds);
}

// Scales the fixed gradient by the level in percent: an entry of 200 at level 50 gives 200 * 50 /
// 100 = 100. Multiplying first keeps the integer division from losing small values. A level above
// 100 could wrap: 255 at 101 gives 257, sent as 1.
void WirraPlusRGB_Lib::sendMouseMusic(int leds, int level)
{
    std::array<unsigned char, kMaxMouseLeds * 3> rgb{};
    for (int k = 0; k < leds; ++k) {
        rgb[std::size_t(3 * k)] = lowByte(kv::fans::kMusicGradientRed[std::size_t(k)] * level / 100);
        rgb[std::size_t(3 * k + 1)] = lowByte(kv::fans::kMusicGradientGreen[std::size_t(k)] * level / 100);
        rgb[std::size_t(3 * k + 2)] = lowByte(kv::fans::kMusicGradientBlue[std::size_t(k)] * level / 100);
    }
    sendToMouse(rgb.data(), leds);
}

void WirraPlusRGB_Lib::full_all_sendCommandCustomSingle(int r, int g, int b, int v)
{
    Q_UNUSED(v);
    qCDebug(lcFanReports) << "full_all_sendCommandCustomSingle";
    if (sync_switch::isOpenSyncWirra) {
        // The colour must be emitted before the start, or the send could still find the previous
        // settings.
        emit sendSingleRGBToWirra(0, r, g, b);
        emit sendStartToWirra();
    }
    if (sync_switch::isOpenSyncVoltra)
        m_ring.send_power_ring_colour(r, g, b);
    if (sync_switch::isOpenSyncLUMO)
        sendMouseColour(kLumoLeds, r, g, b);
    if (sync_switch::isOpenSyncTAVRIN)
        sendMouseColour(kTavrinLeds, r, g, b);
    if (sync_switch::isOpenSyncHeadset)
        m_headset.send_headset_5003_colour(r, g, b);
}

void WirraPlusRGB_Lib::cmd_set_color(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness)
{
    Q_UNUSED(brightness);
    qCDebug(lcFanReports) << "cmd_set_color";
    if (sync_switch::isOpenSyncWirra) {
        emit sendRGBToWirra(0, kv::fans::kLedsPerFan, r, g, b);
        emit sendStartToWirra();
    }
    if (sync_switch::isOpenSyncVoltra)
        m_ring.send_power_ring_frame(r, g, b);
    if (sync_switch::isOpenSyncLUMO)
        sendMouseFrame(kLumoLeds, r, g, b);
    if (sync_switch::isOpenSyncTAVRIN)
        sendMouseFrame(kTavrinLeds, r, g, b);
    // The headset shows a single colour, the first of the frame; empty vectors give black.
    if (sync_switch::isOpenSyncHeadset)
        m_headset.send_headset_5003_colour(r.value(0), g.value(0), b.value(0));
}

void WirraPlusRGB_Lib::cmd_music_sendCommandCustomMusic(int mode, QVector<int> levels)
{
    qCDebug(lcFanReports) << "cmd_music_sendCommandCustomMusic";
    const kv::MusicLevels music(std::move(levels));
    const int level = music.level(kFanBand);
    if (sync_switch::isOpenSyncWirra) {
        // The 1 selects the music step in the fan thread; this slot's own mode travels on as the
        // music type.
        emit sendMusicRGBToWirra(1, mode, level);
        emit sendStartToWirra();
    }
    if (sync_switch::isOpenSyncVoltra)
        m_ring.send_power_ring_music(mode, music.level(kRingBand));
    // Red only, with 0..100 stretched to 0..255: level 50 gives 12750 / 100 = 127.
    if (sync_switch::isOpenSyncHeadset)
        m_headset.send_headset_5003_colour(level * 255 / 100, 0, 0);
    if (sync_switch::isOpenSyncLUMO)
        sendMouseMusic(kLumoLeds, level);
    if (sync_switch::isOpenSyncTAVRIN)
        sendMouseMusic(kTavrinLeds, level);
}
