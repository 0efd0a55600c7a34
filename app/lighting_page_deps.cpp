/*
 * Assembles what the lighting view needs from the platform: a temperature source, a factory for
 * the fan forwarder, a factory for the broadcast bridge and, if a sound server was set, the system
 * volume. The sound server pointer is read once per call of program_lighting_deps(), so setting it
 * later does not change a page already made.
 */
#include "app/lighting_page_deps.h"

#include "app/program_broadcast_bridge.h"
#include "platform/hwmon_temperature_source.h"
#include "platform/pulse_audio_lib.h"
#include "transport/fans/wirraplusrgb_lib.h"

using kv::pages::light_control_view;

std::unique_ptr<QObject> make_fan_forwarder(light_control_view &page)
{
    auto lib = std::make_unique<WirraPlusRGB_Lib>();
    WirraPlusRGB_Lib *forwarder = lib.get();
    // A direct call would scan on the calling thread; a posted call moves along with the object
    // when its thread changes.
    QMetaObject::invokeMethod(forwarder, &WirraPlusRGB_Lib::rescan_sync_devices, Qt::QueuedConnection);
    // The default connection type is resolved at each emission, so connecting before the thread
    // change still gives queued calls afterwards.
    QObject::connect(&page, &light_control_view::return_fullsendCommandCustomSingle, forwarder,
                     &WirraPlusRGB_Lib::full_all_sendCommandCustomSingle);
    QObject::connect(&page, &light_control_view::rsendCommandCustomSingle, forwarder,
                     &WirraPlusRGB_Lib::cmd_set_color);
    QObject::connect(&page, &light_control_view::music_sendCommandCustomMusic, forwarder,
                     &WirraPlusRGB_Lib::cmd_music_sendCommandCustomMusic);
    return lib;
}

namespace {

// Not owned; null leaves the page's audio dependency at its default.
kv::PulseConnection *g_soundServer = nullptr;

// The system volume, reaching for the sound server at its first use only, so
// that a program without the headset never connects to it.
class LazyAudioLib final : public kv::AudioLib
{
public:
    // Only the reference is stored, so the connection must outlive this object.
    explicit LazyAudioLib(kv::PulseConnection &connection) : m_connection(connection) {}
    bool SetVolume(int percent) override { return lib().SetVolume(percent); }
    std::optional<int> GetVolume() override { return lib().GetVolume(); }
    std::optional<bool> GetMute() override { return lib().GetMute(); }
    std::optional<kv::AudioFormat> GetFormat() override { return lib().GetFormat(); }

private:
    kv::PulseAudioLib &lib()
    {
        // Created by whichever volume call comes first, then reused.
        if (!m_lib)
            m_lib = std::make_unique<kv::PulseAudioLib>(m_connection);
        return *m_lib;
    }
    kv::PulseConnection &m_connection;
    std::unique_ptr<kv::PulseAudioLib> m_lib;
};

} // namespace

void set_program_sound_server(kv::PulseConnection *connection)
{
    g_soundServer = connection;
}

kv::pages::light_control_view_deps program_lighting_deps(const kv::Session &session)
{
    kv::pages::light_control_view_deps deps(session);
    deps.temperature = std::make_shared<kv::HwmonTemperatureSource>();
    deps.wirra = make_fan_forwarder;
    deps.broadcast = [](QObject *parent) -> kv::pages::broadcast_bridge * { return new program_broadcast_bridge(parent); };
    if (g_soundServer)
        deps.audio = std::make_shared<LazyAudioLib>(*g_soundServer);
    return deps;
}
