/*
 * Owns a device's effect controllers and routes effect calls to them. build creates a controller
 * for each effect the descriptor gives the device and fills a table indexed by effect kind;
 * lookups, stops and settings for all controllers read that table and skip empty slots. call
 * checks a request, passes it on and then tells the link, or counts and logs a refusal. The mutex
 * covers filling and clearing the table and computing due frames, so clear waits for a computation
 * on another thread to end.
 */
#include "lighting/commands/effect_host.h"

#include "lighting/commands/command_log.h"
#include "lighting/commands/frame_timing.h"

#include "lighting/effects/arrow/light_arrow_cmd.h"
#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/framework/frame_worker.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/effects/reactive/light_reactive_cmd.h"
#include "lighting/effects/ripple/light_ripple_cmd.h"
#include "lighting/effects/static/light_static_cmd.h"

#include <QObject>
#include <QThread>

#include <type_traits>

namespace kv::commands {

using kv::effects::EffectCall;
using kv::effects::EffectController;
using kv::effects::EffectVerb;
using kv::effects::EffectZone;

namespace {

int index_of(EffectKind kind) { return static_cast<int>(kind); }

// The key presses the controllers take: each answers whether the frame timer
// runs from then (a phone-app key lights the frame only while it already runs).
struct PressRow {
    EffectKind kind;
    EffectZone zone;
    // Separates rows that take a FirmwareKey from those that take a KeyPosition. press_key matches
    // on it before it runs a row, so the row finds the settings type it reads.
    bool firmwareKey;
    bool needsEdge;  // the device has an edge strip
    // Each row casts c to the class of its own kind without a check, so c must come from the table
    // slot of that kind.
    bool (*press)(EffectController *c, const kv::effects::EffectSettings &s);
};

const kv::effects::KeyPosition &key_of(const kv::effects::EffectSettings &s)
{
    // std::get throws std::bad_variant_access when the settings hold another type.
    return std::get<kv::effects::KeyPosition>(s);
}

// press_key serves the first row that matches. Kind, zone and firmwareKey together differ in every
// row, so the order here decides nothing; a new row should keep it that way.
const PressRow kPressRows[] = {
    {EffectKind::Reactive, EffectZone::Main, false, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_reactive_cmd *>(c)->mode_reactive(key_of(s).row, key_of(s).column);
     }},
    {EffectKind::Reactive, EffectZone::Edge, false, true,
     [](EffectController *c, const kv::effects::EffectSettings &) {
         static_cast<light_reactive_cmd *>(c)->mode_reactive_outside();
         // The call gives no answer of its own, so an edge press counts as lit.
         return true;
     }},
    {EffectKind::Reactive, EffectZone::Main, true, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         static_cast<light_reactive_cmd *>(c)->mode_socket_reactive(std::get<kv::effects::FirmwareKey>(s).code);
         return false;
     }},
    {EffectKind::Ripple, EffectZone::Main, false, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_ripple_cmd *>(c)->mode_ripple(key_of(s).row, key_of(s).column);
     }},
    {EffectKind::Arrow, EffectZone::Main, false, false,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_arrow_cmd *>(c)->mode_arrow(key_of(s).row, key_of(s).column);
     }},
    {EffectKind::Arrow, EffectZone::Edge, false, true,
     [](EffectController *c, const kv::effects::EffectSettings &s) {
         return static_cast<light_arrow_cmd *>(c)->mode_arrow_outside(key_of(s).row, key_of(s).column);
     }},
};

} // namespace

EffectHost::EffectHost(const CommandDescriptor &desc, EffectLink &link, FrameTiming &timing)
    : m_desc(desc), m_link(link), m_timing(timing)
{
}

// clear may run again after an earlier call: deleting a null owner does nothing and the table is
// already empty.
EffectHost::~EffectHost() { clear(); }

// ---------------------------------------------------------------- controllers

void EffectHost::build(int shownType, bool sendDriven, std::function<bool()> deviceThere,
                       std::function<void(const kv::effects::LedFrame &)> store)
{
    // A repeated build changes nothing, not even the shown type; clear has to come first for a new
    // set.
    if (m_owner)
        return;
    // Has no parent, so clear must delete it. It belongs to the thread that calls build, the one
    // any_zone_running compares the caller with.
    m_owner = new QObject;
    const EffectSet has = m_desc.effects();
    // Each effect the device has, in the order of the effect kinds, by the
    // maker its rows name (or the model's own).
    for (int k = 0; k < kv::effects::kEffectKindCount; ++k) {
        const EffectKind kind = static_cast<EffectKind>(k);
        if (!has.has(kind))
            continue;
        // A null answer means the model has no controller of its own for this kind. Either maker
        // gets m_owner, and clear deletes only that object, so a controller must be its child to
        // go with it.
        EffectController *own = m_link.make_model_controller(kind, m_owner);
        add(kind, own ? own : kv::effects::make_controller(kind, m_owner), shownType, sendDriven,
            deviceThere, store);
    }
    // The result is null on a device without this effect, and the cast keeps it null.
    if (auto *cpu = static_cast<light_cpu_cmd *>(effect(EffectKind::Cpu)))
        cpu->set_map_device(m_desc.temperatureDevice);
}

void EffectHost::add(EffectKind kind, EffectController *c, int shownType, bool sendDriven,
                     const std::function<bool()> &deviceThere,
                     const std::function<void(const kv::effects::LedFrame &)> &store)
{
    c->setDeviceType(m_desc.deviceType);
    c->setShownType(shownType);
    // Made with the first controller and shared by the later ones, so a device without effects has
    // no worker.
    if (!m_frameWorker)
        m_frameWorker = std::make_shared<kv::effects::FrameWorker>();
    c->setFrameWorker(m_frameWorker);
    // Nothing computes for a device that is not there.
    c->setDeviceGate(deviceThere);
    // A direct connection runs store on whichever thread emits the signal, so store must be fit to
    // run there. With c as the context the connection ends when the controller is deleted.
    QObject::connect(c, &EffectController::frame_ready, c, store, Qt::DirectConnection);
    m_link.wire_controller(kind, c);
    c->setSendDriven(sendDriven);
    // The controller enters the table last, when it is set up and wired, so compute_due_frames on
    // another thread cannot pick up a half-prepared one. The lock is not held during the wiring
    // above.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_effects[index_of(kind)] = c;
}

void EffectHost::clear()
{
    // The controllers go first, so no colour arrives while the rest stops
    // (and none is computed on the own thread meanwhile).
    {
        // Held across the delete, so no controller vanishes while compute_due_frames is using it.
        // The mutex is not recursive: nothing that runs during the delete may take it again on
        // this thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        delete m_owner;
        m_owner = nullptr;
        // The delete leaves the pointers in the table dangling, and the null checks elsewhere rely
        // on empty slots.
        m_effects.fill(nullptr);
    }
    // The host gives up its share of the worker only after the controllers are gone.
    m_frameWorker.reset();
}

EffectController *EffectHost::effect(EffectKind kind) const
{
    const int i = index_of(kind);
    // A kind outside the table and an effect that was not built both read as null.
    return i >= 0 && i < kv::effects::kEffectKindCount ? m_effects[i] : nullptr;
}

light_pulse_cmd *EffectHost::pulse() const { return static_cast<light_pulse_cmd *>(effect(EffectKind::Pulse)); }

light_flash_cmd *EffectHost::flash() const { return static_cast<light_flash_cmd *>(effect(EffectKind::Flash)); }

light_static_cmd *EffectHost::statics() const { return static_cast<light_static_cmd *>(effect(EffectKind::Static)); }

void EffectHost::mode_static_fan_link() const
{
    // The static controller starts its fan relay only while a sync target is on.
    if (light_static_cmd *s = statics())
        s->mode_static_fan_link();
}

void EffectHost::set_send_driven(bool on)
{
    for (EffectController *c : m_effects) {
        if (c)
            c->setSendDriven(on);
    }
}

void EffectHost::compute_due_frames(std::chrono::steady_clock::time_point dueBy)
{
    static_assert(std::is_same_v<EffectController::Clock, std::chrono::steady_clock>,
                  "the zones' deadlines and the frames' are on one clock");
    // Held for the whole walk, so clear cannot delete a controller between the null check and the
    // call.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (EffectController *c : m_effects) {
        if (c)
            c->runDueZones(dueBy);
    }
}

void EffectHost::set_paused(bool paused)
{
    for (EffectController *c : m_effects) {
        if (c)
            c->setZonesPaused(paused);
    }
}

void EffectHost::set_shown_type(int type)
{
    for (EffectController *c : m_effects) {
        if (c)
            c->setShownType(type);
    }
}

// Also answers true when nothing is built or the caller is on another thread, without reading a
// flag. Only false states that no zone runs.
bool EffectHost::any_zone_running() const
{
    // The zones' flags belong to the controllers' thread.
    if (!m_owner || QThread::currentThread() != m_owner->thread())
        return true;
    for (EffectController *c : m_effects) {
        if (c && (c->zoneRunning(EffectZone::Main) || c->zoneRunning(EffectZone::Edge)))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- calls

bool EffectHost::call(const EffectCall &call)
{
    // The one rule: the device has the effect, has built it, and its
    // controller takes the settings.
    const char *why = nullptr;
    // Stays null for music and for a call refused by the checks below, which is what skips the
    // verb switch.
    EffectController *c = nullptr;
    // Music is recognised by its settings, not by its kind: a call carrying MusicLevels goes to
    // the link even if the device lacks the effect it names.
    const bool music = std::holds_alternative<kv::effects::MusicMode>(call.settings) ||
                       std::holds_alternative<kv::effects::MusicLevels>(call.settings);
    if (music) {
        // A sync master's music is drawn by the device's own display.
        if (!m_link.relay_music(call.settings))
            why = "the device draws no relayed music";
    } else if (!m_desc.effects().has(call.kind))
        why = "the device has no such effect";
    else if (!(c = effect(call.kind)))
        why = "the effect is not built";
    if (c) {
        switch (call.verb) {
        case EffectVerb::Set:
        case EffectVerb::Colours:
            // Set and Colours take the same path, as the settings type tells the controller what
            // to change.
            if (!c->apply(call.zone, call.settings))
                why = "the effect takes no such settings";
            break;
        case EffectVerb::Start:
            // A negative period stands for none given. With framePeriodMs at 40, -1 starts the
            // zone at 40, while 0 is passed on as 0.
            c->start(call.zone, call.periodMs() >= 0 ? call.periodMs() : m_desc.framePeriodMs);
            // Comes after start, so the frame timing acts on an effect that has already been told
            // to run.
            m_timing.effect_started(call.kind, call.zone);
            break;
        case EffectVerb::Stop:
            c->stop(call.zone);
            break;
        case EffectVerb::Press:
            if (!press_key(call, c))
                why = "the effect takes no such key press";
            break;
        case EffectVerb::Step:
            why = "the effect takes no such step";
            break;
        }
    }
    if (!why) {
        // The link hears only of accepted calls, relayed music among them.
        m_link.effect_taken(call);
        return true;
    }
    ++m_refused;
    qCWarning(lcCommands).noquote() << "device type" << m_desc.deviceType << "refused" << call.text() << "of effect"
                                    << kv::effects::effect_kind_name(call.kind) << "-" << why;
    return false;
}

bool EffectHost::press_key(const EffectCall &call, EffectController *c)
{
    const bool firmwareKey = std::holds_alternative<kv::effects::FirmwareKey>(call.settings);
    // Settings of another type are refused before the table is read, so no row meets a type it
    // cannot unpack.
    if (!firmwareKey && !std::holds_alternative<kv::effects::KeyPosition>(call.settings))
        return false;
    for (const PressRow &row : kPressRows) {
        if (row.kind != call.kind || row.zone != call.zone || row.firmwareKey != firmwareKey)
            continue;
        // A press on an edge the device lacks lights nothing.
        if ((!row.needsEdge || !m_desc.frame.edge.empty()) && row.press(c, call.settings))
            m_timing.press_lit();
        // True means that a row takes this kind of press, even if it lit nothing. An edge press on
        // a device without an edge strip is therefore accepted, but press_lit is not called.
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- stops

void EffectHost::stop_zone(EffectZone zone)
{
    // Generic, so it takes either stop order whatever the array's type or length. Kinds the device
    // does not have are passed over.
    auto stopAll = [this, zone](const auto &order) {
        for (EffectKind kind : order) {
            if (EffectController *c = effect(kind))
                c->stop(zone);
        }
    };
    if (zone == EffectZone::Edge)
        stopAll(kv::effects::kOutsideStopOrder);
    else
        stopAll(kv::effects::kInsideStopOrder);
}

void EffectHost::stop_all()
{
    // A model that lists its own stops has them served in its order; the
    // effect the rows stop last (the music) stops in every model.
    auto stop = [this](EffectKind kind) {
        if (EffectController *c = effect(kind))
            c->stop(EffectZone::Main);
    };
    // A count of 0, the descriptor's default, selects the shared order.
    if (m_desc.allStops.count > 0) {
        for (int i = 0; i < m_desc.allStops.count; ++i)
            stop(m_desc.allStops.items[i]);
    } else {
        for (EffectKind kind : kv::effects::kAllStopOrder)
            stop(kind);
    }
    // Runs after either branch, so a model's own list need not name this kind; if it does, the
    // controller is simply told to stop twice.
    stop(kv::effects::kStoppedLastOfAll);
}

} // namespace kv::commands
