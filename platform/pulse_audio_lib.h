#pragma once
// The system volume on the sound server: the default output is resolved once,
// when the server first describes its outputs after construction, and kept
// (a later change of the default is not followed). Its volume, mute and
// format come from the connection's picture, which the server's change
// events keep current, so no getter waits for the server. A volume set here
// reads back at once and until the server's answer to it arrives.
#include "platform/audio_lib.h"

#include <QByteArray>

namespace kv {

class PulseConnection;

class PulseAudioLib final : public AudioLib
{
public:
    explicit PulseAudioLib(PulseConnection &connection);

    bool SetVolume(int percent) override;
    std::optional<int> GetVolume() override;
    std::optional<bool> GetMute() override;
    std::optional<AudioFormat> GetFormat() override;

    // The output kept, empty until the server has named its default.
    QByteArray outputName();

private:
    // Call with the connection's lock held.
    bool resolve();

    PulseConnection &m_connection;
    QByteArray m_name;
    bool m_resolved = false;
    // A volume set here, valid until a picture from a later refresh arrives.
    bool m_pending = false;
    unsigned m_pendingVolume = 0;
    unsigned long m_pendingRefresh = 0;
};

} // namespace kv
