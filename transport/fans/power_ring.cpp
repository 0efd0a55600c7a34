/*
 * Drives a 12-LED ring over HID with reports of one id byte and 64 data bytes. Opening sends an
 * init report, then a model query, and compares the answer with a fixed list to set the supported
 * flag. Whole frames, single colours and music all become a TwelveLedFrame that sendFrame() packs
 * and writes, dropping it while the ring is closed. The supported flag does not hold back sending;
 * that decision is left to the caller.
 */
#include "transport/fans/power_ring.h"

#include "transport/fans/fan_protocol.h"

#include <QDebug>

namespace kv::fans {

namespace {

// Power supplies whose ring the program knows, as their model reply names
// them with the dashes left out.
constexpr const char *kSupportedModels[] = {
    "VKA1250QS",    "VKE1250QL",    "VKE1200M2MHB", "VKE1050M2MHB", "VKE0850M2MHB",
    "VKE0750M3MHW", "VKE0850M3MHW", "VKE1000M3MHW", "NRO1000XN",
};

constexpr int kReplyLength = 64;

// Maps data byte n to its place behind the report id, so data byte 0 is report[1]; n must stay
// within 0..63.
unsigned char &data(std::array<unsigned char, HidTransport::kReportSize> &report, int n)
{
    return report[std::size_t(n) + 1];
}

} // namespace

PowerRing::PowerRing(HidTransport &hid) : m_hid(hid) {}

PowerRing::~PowerRing()
{
    if (isOpen())
        m_hid.close(m_handle);
}

bool PowerRing::isSupportedModel(const QString &model)
{
    for (const char *known : kSupportedModels)
        if (model == QLatin1String(known))
            return true;
    return false;
}

// The dashes go so that the text matches kSupportedModels: a reply carrying "VKA-1250-QS" from
// byte 2 on gives "VKA1250QS". A reply of two bytes or fewer gives an empty model.
QString PowerRing::modelFromReply(const unsigned char *reply, int length)
{
    QString model;
    for (int n = 2; n < length; ++n) {
        if (reply[n] == 0)
            break;
        if (reply[n] != '-')
            model += QLatin1Char(char(reply[n]));
    }
    return model;
}

int PowerRing::writeReport(const Report &report)
{
    return m_hid.write(m_handle, report.data(), report.size());
}

bool PowerRing::open_power_ring()
{
    if (isOpen())
        m_hid.close(m_handle);
    m_handle = m_hid.open(kVendorId, kProductId);
    if (!isOpen())
        return m_supported;

    Report report{};
    data(report, 0) = 0xFE;
    data(report, 1) = 0x31;
    if (writeReport(report) < 0) {
        qWarning() << "power-supply ring: init write failed:" << m_hid.lastError(m_handle);
        return m_supported;
    }
    // Takes up an answer to the init report, so that the read after the model query does not get
    // it instead.
    Report reply{};
    m_hid.read(m_handle, reply.data(), kReplyLength, kSetupReplyTimeoutMs);

    report = Report{};
    data(report, 0) = 0x31;
    data(report, 1) = 0x3D;
    int got = -1;
    if (writeReport(report) >= 0) {
        reply.fill(0);
        got = m_hid.read(m_handle, reply.data(), kReplyLength, kSetupReplyTimeoutMs);
    }
    // A failed query write leaves got at -1, and a failed or empty read gives no positive length
    // either. The model is then empty, matches nothing in the list and turns the supported flag
    // off, unlike the early returns above.
    m_model = got > 0 ? modelFromReply(reply.data(), got) : QString();
    m_supported = isSupportedModel(m_model);
    qDebug() << "power-supply ring model" << m_model << (m_supported ? "supported" : "not supported");
    return m_supported;
}

void PowerRing::sendFrame(const TwelveLedFrame &leds)
{
    if (!isOpen())
        return;
    Report report{};
    data(report, 0) = 0x30;
    data(report, 1) = 0x42;
    data(report, 2) = 0x18;
    // Each LED takes three data bytes, green before red before blue. LED 0 fills bytes 3 to 5 and
    // LED 11 bytes 36 to 38; the rest of the report stays zero. Only the low eight bits of a
    // colour are kept, so 256 would go out as 0.
    for (int k = 0; k < kTwelveLeds; ++k) {
        data(report, 3 + 3 * k) = static_cast<unsigned char>(leds[std::size_t(k)].green & 0xFF);
        data(report, 4 + 3 * k) = static_cast<unsigned char>(leds[std::size_t(k)].red & 0xFF);
        data(report, 5 + 3 * k) = static_cast<unsigned char>(leds[std::size_t(k)].blue & 0xFF);
    }
    qCDebug(lcFanReports) << "power-supply ring frame";
    if (writeReport(report) < 0)
        return;
    Report reply{};
    m_hid.read(m_handle, reply.data(), kReplyLength, kReplyTimeoutMs);
}

void PowerRing::send_power_ring_frame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b)
{
    TwelveLedFrame leds{};
    for (int k = 0; k < kTwelveLeds; ++k)
        leds[std::size_t(k)] = {r.value(k), g.value(k), b.value(k)};
    sendFrame(leds);
}

void PowerRing::send_power_ring_colour(int r, int g, int b)
{
    TwelveLedFrame leds;
    leds.fill(LedColour{r, g, b});
    sendFrame(leds);
}

void PowerRing::send_power_ring_music(int type, int level)
{
    // The gradient is loaded afresh for each frame, so nothing left in m_template by an earlier
    // one carries over.
    m_template = musicGradientTable();
    sendFrame(twelveLedMusicFrame(type, level, m_template));
}

} // namespace kv::fans
