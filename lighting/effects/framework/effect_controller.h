// Effect controllers: the object a device command object creates per effect.
// The base holds, per zone, the frame computer, its timer, the running flag
// and a generation number; it hands finished frames on to the command object.
//
// Gate: a frame is forwarded only while its zone runs and only if it was
// started in the zone's current generation. A stop bumps the generation, so a
// frame that finishes after a stop (or after a stop and a new start) never
// paints over what came next.
//
// Output, for every forwarded frame, in this order:
//   deliverFan(r, g, b)         if the frame carries a fan colour (subclasses
//                                re-emit it as their own fan signal);
//   deliverFanFrame(r, g, b, f) if it carries a fan-ring frame (likewise);
//   deliverMusicLevels(m, l)    if it carries music levels (likewise);
//   cmd_change_signle_color / cmd_change_signle_color_outside
//                                once per LED (main / edge zone);
//   frame_ready(frame)           the whole frame as one value.
// A command object connects either the per-LED signals or frame_ready.
//
// Driven by the sends: while a command object streams from its own thread
// it sets its controllers send-driven (setSendDriven). No zone timer runs
// then; before each send the sending thread asks runDueZones() for the frames
// whose deadlines passed, and they are computed there and stored at once, so
// a streamed frame wakes no other thread. The deadlines are the timers' (a
// period apart from the start, none caught up after a gap). What a frame
// carries besides its LEDs (fan colours, music levels, the per-LED signals)
// is still delivered on the controller's thread. Starts, stops and pauses
// from the controller's thread are seen by the sending thread at once: a
// frame of a zone stopped meanwhile is dropped, as a stale one is.
//
// Channel: the command object hands each controller the typed calls of its
// effect (effect_call.h): apply() takes the settings of a set or colours
// call, start() and stop() run and stop a zone.
#pragma once

#include "core/device_traits.h"

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/framework/frame_computer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace kv::effects {

class EffectController : public QObject {
    Q_OBJECT
public:
    // A controller of `kind`: its zones run at the periods of that effect's
    // rows (kEffectRows) until bindRows gives it others.
    explicit EffectController(EffectKind kind, QObject *parent = nullptr);
    ~EffectController() override;

    // The effect whose rows time the zones and whose settings it takes.
    EffectKind effectKind() const { return kind_; }
    // Binds the zones to the rows of `kind` among `rows` (make_controller
    // binds a controller to the rows that name its maker).
    void bindRows(EffectKind kind, const EffectRow *rows, int count);
    // The zone's row; null when the effect has none there.
    const EffectRow *zoneRow(EffectZone zone) const { return rows_[index(zone)]; }

    bool zoneRunning(EffectZone zone) const { return zones_[index(zone)].running.load(); }
    quint64 zoneGeneration(EffectZone zone) const { return zones_[index(zone)].generation.load(); }
    QTimer *zoneTimer(EffectZone zone) const { return zones_[index(zone)].timer; }
    FrameComputerBase *zoneComputer(EffectZone zone) const { return zones_[index(zone)].computer; }

    // --- the typed channel
    // Takes a set or colours call's settings for the zone; false when they
    // are none this effect takes there.
    virtual bool apply(EffectZone zone, const EffectSettings &settings);
    // Runs the zone with the period (the default: the zone's frame timer).
    virtual void start(EffectZone zone, int periodMs) { startZone(zone, periodMs); }
    virtual void stop(EffectZone zone) { stopZone(zone); }
    // The device type of the command object that owns the controller.
    void setDeviceType(int type) { deviceType_ = type; }
    int deviceType() const { return deviceType_; }
    // The type whose pages are shown, as the owner's device context last had
    // it (GUI thread; -1 before any).
    void setShownType(int type) { shownType_ = type; }
    int shownType() const { return shownType_; }
    // The device takes its customised colours per region (its traits row).
    bool takesRegionColours() const
    {
        const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(deviceType_);
        return t && t->regionColours;
    }
    // The worker every zone's frames run on (see frame_worker.h).
    void setFrameWorker(const std::shared_ptr<FrameWorker> &worker);
    // While paused (the device is gone) no zone timer runs and no frame is
    // computed; the zones keep their running flags and periods, and an
    // unpause starts the timers of the running zones again.
    void setZonesPaused(bool paused);
    // Asked on every start and tick: false (no device) pauses the zones as
    // setZonesPaused(true) does, until an unpause finds it true again.
    void setDeviceGate(std::function<bool()> deviceThere) { deviceGate_ = std::move(deviceThere); }
    bool zonesPaused() const { return paused_ || (deviceGate_ && !deviceGate_()); }

    // --- frames driven by the sends (see above)
    using Clock = std::chrono::steady_clock;
    // Controller's thread: the running zones move from their timers to
    // deadlines kept for runDueZones, or back.
    void setSendDriven(bool on);
    bool sendDriven() const { return driven_.load(); }
    // Any thread (the sender's): computes, on the calling thread, one frame
    // per deadline passed by `now` of every running zone and delivers it;
    // the number of frames computed. Nothing while not send-driven or paused.
    int runDueZones(Clock::time_point now);

public slots:
    // What the zone's timer does on timeout: starts one frame unless the
    // previous one still runs. Tests call it to drive a tick.
    void zoneTick(kv::effects::EffectZone zone);

signals:
    void cmd_change_signle_color(int led, int r, int g, int b);
    void cmd_change_signle_color_outside(int led, int r, int g, int b);
    void frame_ready(kv::effects::LedFrame frame);

protected:
    // The zone's period at the speed (clamped 0..4) by its row's rule; 0 when
    // its row has no timer.
    int rowPeriodMs(EffectZone zone, int speed) const;
    // The same on the owner's device type: the mice's own period where the
    // row names one.
    int rowDevicePeriodMs(EffectZone zone, int speed) const;

    // Takes the computer as a child and wires its frames and the zone timer
    // (also after setFrameWorker: it then runs on that worker).
    void attachComputer(EffectZone zone, FrameComputerBase *computer);
    // Sets the running flag and starts the timer with `periodMs` unless it is
    // already active (then the period stays until a stop).
    void startZone(EffectZone zone, int periodMs);
    // Clears the running flag, stops the timer, invalidates frames in flight.
    void stopZone(EffectZone zone);
    // Clears the running flag and invalidates frames in flight; the timer
    // keeps ticking and its frames are dropped until the next start.
    void pauseZone(EffectZone zone);
    // A start of a running zone: it takes `periodMs` at once, from now.
    void retimeZone(EffectZone zone, int periodMs);

    // Sends one frame on as described above (no gate: callers decide).
    void deliverFrame(const LedFrame &frame);
    // What deliverFrame sends before frame_ready.
    void deliverExtras(const LedFrame &frame);
    virtual void deliverFan(int r, int g, int b);
    virtual void deliverFanFrame(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                 const QVector<float> &factors);
    virtual void deliverMusicLevels(int mode, const QVector<int> &levels);

private slots:
    void onFrameComputed(const kv::effects::LedFrame &frame);

private:
    struct Zone {
        FrameComputerBase *computer = nullptr;
        QTimer *timer = nullptr;
        std::atomic<bool> running{false};
        int periodMs = 0;
        std::atomic<quint64> generation{1};
        // Send-driven: the zone's deadlines run (as its timer would) and the
        // next one. Under zonesMutex_.
        bool scheduled = false;
        Clock::time_point due{};
        // Where the deadlines stood when they last stopped, and the period
        // (0: none kept), for a start again soon after.
        Clock::time_point stoppedDue{};
        int stoppedPeriodMs = 0;
    };
    static int index(EffectZone zone) { return static_cast<int>(zone); }
    // The zone's timer or deadlines run from now with its period; stop. Both
    // under zonesMutex_.
    void runZoneClock(Zone &z);
    void stopZoneClock(Zone &z);
    bool zoneClockRuns(const Zone &z) const;
    // A frame computed by runDueZones, still of the zone's generation.
    void deliverDriven(const LedFrame &frame);

    std::array<Zone, kZoneCount> zones_;
    EffectKind kind_;
    std::array<const EffectRow *, kZoneCount> rows_{};
    int deviceType_ = 0;
    int shownType_ = -1;
    std::atomic<bool> paused_{false};
    std::atomic<bool> driven_{false};
    // Guards the zones' flags, generations and deadlines between the
    // controller's thread and the sending thread; held while a driven frame
    // is computed and stored, so a stop that returned leaves no frame behind.
    mutable std::recursive_mutex zonesMutex_;
    std::function<bool()> deviceGate_;
    std::shared_ptr<FrameWorker> worker_; // also for computers attached later
};

// Makes the controller of `kind` by the maker its first row among `rows`
// names, bound to those rows; null when no row of `kind` names one. The
// command objects make their controllers so, from kEffectRows.
EffectController *make_controller(EffectKind kind, QObject *owner, const EffectRow *rows = kEffectRows,
                                  int count = kEffectRowCount);

} // namespace kv::effects

Q_DECLARE_METATYPE(kv::effects::EffectZone)
