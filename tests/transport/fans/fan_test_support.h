#pragma once
// Helpers shared by the fan, ring, headset and forwarder tests.
#include "transport/fans/vantyx_led_library.h"

#include <QByteArray>
#include <QVector>

#include <initializer_list>
#include <mutex>

namespace fantest {

// A 65-byte output report: report id 0, then the given data bytes, zero after.
inline QByteArray report(std::initializer_list<int> dataBytes)
{
    QByteArray out(65, '\0');
    int n = 1;
    for (int byte : dataBytes)
        out[n++] = char(byte);
    return out;
}

// A 64-byte reply (no report id).
inline QByteArray reply(std::initializer_list<int> dataBytes)
{
    QByteArray out(64, '\0');
    int n = 0;
    for (int byte : dataBytes)
        out[n++] = char(byte);
    return out;
}

// Data byte n of a written 65-byte report.
inline int dataByte(const QByteArray &written, int n)
{
    return static_cast<unsigned char>(written.at(n + 1));
}

// Green, red, blue of the LED whose green sits at data byte `at`, as (r, g, b).
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};
inline Rgb grbAt(const QByteArray &written, int at)
{
    return {dataByte(written, at + 1), dataByte(written, at), dataByte(written, at + 2)};
}

// The older device library as the forwarder sees it, recording every call.
class RecordingVantyxLibrary : public kv::VantyxLedLibrary {
public:
    struct Call {
        bool activate;  // else ledCtrl
        int index;
        QByteArray bytes;
    };
    int activateResult = 1;

    int activatingDevice(int index) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back({true, index, {}});
        return activateResult;
    }
    int ledCtrl(const unsigned char *data, int length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back({false, 0, QByteArray(reinterpret_cast<const char *>(data), length)});
        return 1;
    }
    QVector<Call> calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    mutable std::mutex m_mutex;
    QVector<Call> m_calls;
};

} // namespace fantest
