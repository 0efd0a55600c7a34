#include "lighting/commands/frame_timing.h"

#include "lighting/commands/frame_sender.h"

#include "lighting/effects/framework/effect_rows.h"

namespace kv::commands {

FrameTiming::FrameTiming(const CommandDescriptor &desc, FrameSender &sender, std::function<bool()> effectsRunning)
    : m_desc(desc), m_sender(sender), m_effectsRunning(std::move(effectsRunning))
{
}

void FrameTiming::effect_started(EffectKind kind, kv::effects::EffectZone zone)
{
    // A zone whose row names a frame period of its own (the edge spiral)
    // sends at that period until another effect starts.
    const kv::effects::EffectRow *row = kv::effects::effect_row(kind, zone);
    if (row && row->period.frameMs > 0)
        m_sender.restart(row->period.frameMs);
    else if (m_desc.effectStartKeepsFrameTimer)
        m_sender.start_for_painting();
    else
        m_sender.restart(m_desc.framePeriodMs);
}

void FrameTiming::press_lit() { m_sender.restart(m_desc.framePeriodMs); }

void FrameTiming::before_paint(kv::effects::EffectZone zone)
{
    const bool keysStopAlways = zone == kv::effects::EffectZone::Main && m_desc.fullColourStopsFrameTimer;
    if (keysStopAlways || frame_is_still())
        m_sender.stop();
}

bool FrameTiming::frame_is_still() const { return !m_sender.timer_paints() && !m_effectsRunning(); }

} // namespace kv::commands
