#pragma once
// What the effects and the paints of a command object do to its frame timer:
// an effect started at its period sends at the model's frame period, or at
// the one its effect row names (the edge spiral's) until another effect
// starts; a key press that lit the frame runs the timer at the model's
// period; a full colour or a customised apply painted while nothing else
// moves the frame is the whole result and goes out once, so the timer stops.
//
// Threads: the GUI thread, where the controllers are called.
#include "lighting/commands/command_descriptor.h"

#include "lighting/effects/framework/effect_types.h"

#include <functional>

namespace kv::commands {

class FrameSender;

class FrameTiming {
public:
    // `effectsRunning` says whether some zone of an effect runs (asked from
    // another thread than the controllers' it says yes). The descriptor and
    // the sender outlive the timing.
    FrameTiming(const CommandDescriptor &desc, FrameSender &sender, std::function<bool()> effectsRunning);

    // An effect of the zone started at its period: its frames go out.
    void effect_started(EffectKind kind, kv::effects::EffectZone zone);
    // A key press lit the frame: the frame timer runs from then.
    void press_lit();
    // Before a full colour or a customised apply of the zone: the frame timer
    // stops when the paint is the whole result (a model may stop it for every
    // paint of its keys).
    void before_paint(kv::effects::EffectZone zone);

private:
    // No effect zone runs and the frame timer was not started for painting
    // from outside (a sync, the phone app, which send what they paint); an
    // effect left running in the other zone keeps the timer.
    bool frame_is_still() const;

    const CommandDescriptor &m_desc;
    FrameSender &m_sender;
    const std::function<bool()> m_effectsRunning;
};

} // namespace kv::commands
