/*
 * Forwards the lighting page's calls to a RazerChromaSync built from the service settings, and
 * turns each colour set it reports into the sendRazerChromaColor signal. The settings are read
 * once, in the constructor, so a change to them needs a new bridge.
 */
#include "app/program_broadcast_bridge.h"

#include "platform/razer_chroma_sync.h"
#include "services/service_settings.h"

#include <QUuid>

program_broadcast_bridge::program_broadcast_bridge(QObject *parent) : kv::pages::broadcast_bridge(parent)
{
    const kv_services::ServiceSettings settings = kv_services::read_service_settings();
    m_sync = std::make_unique<kv::RazerChromaSync>(settings.broadcast_library, QUuid(settings.broadcast_app_id));
    m_sync->setColourReceiver(this, [this](int count, const kv::BroadcastColours &c) {
        const auto &v = c.rgb;
        // The signal takes the first fifteen values one by one; count goes along unchanged.
        emit sendRazerChromaColor(count, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                                  v[12], v[13], v[14]);
    });
}

// Defined here because unique_ptr needs the complete RazerChromaSync to delete it, and the header
// only declares that class.
program_broadcast_bridge::~program_broadcast_bridge() = default;

int program_broadcast_bridge::initRazerChroma() { return int(m_sync->initRazerChroma()); }

int program_broadcast_bridge::unInitRazerChroma() { return int(m_sync->uninitRazerChroma()); }

void program_broadcast_bridge::switchRazerChroma(bool on) { m_sync->switchRazerChroma(on); }
