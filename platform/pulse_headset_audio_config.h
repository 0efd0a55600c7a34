#pragma once
// The WirraPro headset's sound settings on the sound server. Its playback and
// recording devices are the sinks and sources whose device.vendor.id and
// device.product.id are 264a and 5007 (with or without "0x"). The volume
// ("VolumeScalarControl", a fraction of the normal volume) and the mute
// ("MuteControl") go to each of them; the headset's DSP properties, sample
// rate and bit depth have no counterpart and answer 0 (logged once each).
//
// Nothing waits: the configuration lists one render and one capture device
// (the headset's, whichever sink and source it has), and a setting looks the
// headset up and sets it in the server's own time. Without a server, or once
// a look-up found no headset, a setting answers 0 at once.
#include "platform/headset_audio_config.h"

#include <memory>

namespace kv {

class PulseConnection;

class PulseHeadsetAudioConfig final : public HeadsetAudioConfig {
public:
    static constexpr const char *kVendorId = "264a";
    static constexpr const char *kProductId = "5007";

    // The connection must outlive the configuration.
    explicit PulseHeadsetAudioConfig(PulseConnection &connection);
    ~PulseHeadsetAudioConfig() override;

    // 0 when the server is reached, -1 while it is not (yet).
    int init() override;
    // Starts a look-up of the headset's sink and source.
    void createDeviceList() override;
    unsigned deviceCount(HeadsetDirection direction) override;
    bool deviceById(HeadsetDirection direction, unsigned index, HeadsetAudioDevice &out) override;
    int propertyControl(const HeadsetAudioDevice &device, const QString &property,
                        const HeadsetPropertyValue &value) override;

    enum class Found { Unknown, Yes, No };
    // What the last finished look-up found (any thread).
    Found found(HeadsetDirection direction) const;

    struct State;

private:
    PulseConnection &m_connection;
    std::unique_ptr<State> m_state;
};

} // namespace kv
