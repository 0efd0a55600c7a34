#pragma once
// The 12-LED fan ring of the maker's power supplies (HID, product id 0x2329):
// opening with the model query, colour frames and music frames. Used on the
// forwarder's thread only.
#include "platform/hid_transport.h"
#include "transport/fans/fan_music.h"

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

namespace kv::fans {

class PowerRing {
public:
    static constexpr uint16_t kVendorId = 0x264A;
    static constexpr uint16_t kProductId = 0x2329;
    static constexpr int kReplyTimeoutMs = 20;
    static constexpr int kSetupReplyTimeoutMs = 200;

    explicit PowerRing(HidTransport &hid);
    ~PowerRing();
    PowerRing(const PowerRing &) = delete;
    PowerRing &operator=(const PowerRing &) = delete;

    // Opens the ring anew (an earlier handle is closed), initialises it and asks
    // its model. The result is the supported flag (unchanged when the ring
    // does not open or its init write fails).
    bool open_power_ring();
    // LED k = (r[k], g[k], b[k]), k = 0..11; missing entries are dark.
    void send_power_ring_frame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b);
    void send_power_ring_colour(int r, int g, int b);
    // Loads the music gradient into the ring template and sends one music frame.
    void send_power_ring_music(int type, int level);

    bool isOpen() const { return m_handle != HidTransport::kNoHandle; }
    bool supported() const { return m_supported; }
    // The model text of the last model reply, dashes removed.
    const QString &model() const { return m_model; }

    // The model text (dashes already removed) names a supported power supply.
    static bool isSupportedModel(const QString &model);
    // The model text of a reply: data bytes 2..length-1 without '-', up to a zero byte.
    static QString modelFromReply(const unsigned char *reply, int length);

private:
    using Report = std::array<unsigned char, HidTransport::kReportSize>;
    void sendFrame(const TwelveLedFrame &leds);
    int writeReport(const Report &report);

    HidTransport &m_hid;
    HidTransport::Handle m_handle = HidTransport::kNoHandle;
    bool m_supported = false;
    QString m_model;
    MusicTable m_template{};
};

} // namespace kv::fans
