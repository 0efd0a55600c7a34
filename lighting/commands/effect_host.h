#pragma once
// The effect host of a command object: the effect controllers the device has
// (one per effect kind of its traits row, made by the maker its effect row
// names or the model's own), the one rule every effect call follows, the key
// presses, the zones' stops and the due frames of the send-driven zones. The
// effects it starts and the key presses it lights run the frame timer through
// the command object's FrameTiming.
//
// A call is refused, logged on kv.commands and counted, when the device lacks
// the effect, has not built it, or its controller does not take the settings
// (a press: the press; a sync master's music: the device draws none).
//
// Threads: the controllers are made, called and deleted on the GUI thread;
// the object's own thread computes their due frames under the host's lock,
// which clear() deletes them under, so nothing is left behind there.
#include "lighting/commands/command_descriptor.h"

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QObject;
class light_flash_cmd;
class light_pulse_cmd;
class light_static_cmd;

namespace kv::effects {
class EffectController;
class FrameWorker;
} // namespace kv::effects

namespace kv::commands {

class FrameTiming;

// What the host asks of the command object it hosts the effects of; each
// family overrides the parts that differ.
class EffectLink {
public:
    virtual ~EffectLink() = default;

protected:
    friend class EffectHost;
    // The model's own controller of an effect, or null for the engine's.
    virtual kv::effects::EffectController *make_model_controller(EffectKind kind, QObject *owner)
    {
        (void)kind;
        (void)owner;
        return nullptr;
    }
    // Fan and other extra connections of a freshly made controller.
    virtual void wire_controller(EffectKind kind, QObject *controller)
    {
        (void)kind;
        (void)controller;
    }
    // A sync master's music mode or step (MusicMode, MusicLevels), on the
    // device's own music display; false: the device has none.
    virtual bool relay_music(const kv::effects::EffectSettings &) { return false; }
    // An effect call the device took, after its controller did (GUI thread).
    virtual void effect_taken(const kv::effects::EffectCall &) {}
};

class EffectHost {
public:
    // The started effects and the lit key presses run the frame timer
    // through `timing`.
    EffectHost(const CommandDescriptor &desc, EffectLink &link, FrameTiming &timing);
    ~EffectHost();
    EffectHost(const EffectHost &) = delete;
    EffectHost &operator=(const EffectHost &) = delete;

    // Makes the controllers of the device's effects, in the order of the
    // effect kinds, owned by a QObject of the calling thread; each finished
    // frame goes to `store` as one value (on the computing thread), and
    // nothing is computed while `deviceThere` says no. GUI thread.
    void build(int shownType, bool sendDriven, std::function<bool()> deviceThere,
               std::function<void(const kv::effects::LedFrame &)> store);
    // Deletes the controllers (under the lock the due frames are computed
    // under) and the frame worker. GUI thread.
    void clear();
    bool built() const { return m_owner != nullptr; }

    // The controller of an effect (null when the device has not built it).
    kv::effects::EffectController *effect(EffectKind kind) const;
    // Runs one typed effect call; false, logged, when it is refused.
    bool call(const kv::effects::EffectCall &call);
    int refused() const { return m_refused; }

    // The controllers the model owns of the effects the family calls by
    // name (null when it owns none of that kind or before build).
    light_pulse_cmd *pulse() const;
    light_flash_cmd *flash() const;
    light_static_cmd *statics() const;
    // The static controller's fan relay, while a sync target is on.
    void mode_static_fan_link() const;

    // Stops every built effect of the zone, in the family's order.
    void stop_zone(kv::effects::EffectZone zone);
    // The all-timers stop: the model's list or the rows' order, then the
    // effect every model stops last.
    void stop_all();

    // The zones run on the sends (own thread) or on their timers.
    void set_send_driven(bool on);
    // Computes the frames of the send-driven zones due by `dueBy` (the
    // frame's deadline); own thread.
    void compute_due_frames(std::chrono::steady_clock::time_point dueBy);
    void set_paused(bool paused);
    void set_shown_type(int type);
    // Some zone of an effect runs; asked from the controllers' thread (any
    // other thread counts it running).
    bool any_zone_running() const;

private:
    void add(EffectKind kind, kv::effects::EffectController *controller, int shownType, bool sendDriven,
             const std::function<bool()> &deviceThere, const std::function<void(const kv::effects::LedFrame &)> &store);
    // A key press on its effect's controller; false when no press is taken.
    bool press_key(const kv::effects::EffectCall &call, kv::effects::EffectController *c);

    const CommandDescriptor &m_desc;
    EffectLink &m_link;
    FrameTiming &m_timing;
    // The one thread all this object's effect frames are computed on.
    std::shared_ptr<kv::effects::FrameWorker> m_frameWorker;
    QObject *m_owner = nullptr;
    std::array<kv::effects::EffectController *, kv::effects::kEffectKindCount> m_effects{};
    // Written on the GUI thread; the own thread reads the controllers under it.
    mutable std::mutex m_mutex;
    int m_refused = 0;
};

} // namespace kv::commands
