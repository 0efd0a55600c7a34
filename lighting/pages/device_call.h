#pragma once
// The lighting page's device operations on one command object, besides the
// effects (effect_call.h) and the services (device_service_call.h): the
// hand-over, raw reports, flags, frame painting, timers, stops and the sync
// receivers' colours. Each operation is one typed value; the text of a call
// ("set_full_static_color(1,2,3)") names the command object's method it ends
// in, for logs and tests.
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <variant>

struct libusb_device_handle;

namespace kv::pages {

namespace dev {

using Zone = kv::effects::EffectZone;

// --- the device
struct UsbHandle {  // the opened device; a mouse's library finds its own
    libusb_device_handle *handle = nullptr;
};
struct UsbRelease {};  // the device is gone: the handle is dropped on return
struct RawReport {     // a 64-byte command of the window
    QByteArray bytes;
};
struct ExitReport {  // the device's last report, whatever runs
    QByteArray bytes;
};
struct ReportPause {  // the raw commands after it wait
    int ms = 0;
};
struct RefreshPicture {};  // the picture colours of the frame shown now, no report

// --- flags
struct SendFlag {
    Zone zone = Zone::Main;
    bool on = false;
};
struct CanSync {
    bool on = false;
};
// While held the object writes no frame report, from the moment the call returns.
struct SyncHold {
    bool on = false;
};
struct MouseSkin {
    int skin = 0;
};

// --- timers and stops
struct FrameTimerStart {};
struct FrameTimerStop {};
struct StopAll {};
struct StopZone {
    Zone zone = Zone::Main;
};
struct RegionTimerStop {
    int region = 0;
};
struct MouseModeStop {
    int mode = 0;
    int region = 0;
};

// --- painting
struct ApplyCustomised {
    Zone zone = Zone::Main;
};
struct FullColour {
    Zone zone = Zone::Main;
    int r = 0, g = 0, b = 0;
};
struct RegionColour {  // one mouse region (4: all)
    int region = 0;
    int r = 0, g = 0, b = 0;
};
struct LedFull {
    int r = 0, g = 0, b = 0;
};
struct LedFlush {};
struct SyncClear {};
struct FanLink {};
// The picture preview of effect 2 (wave) or 3 (spiral) from colour stops.
struct ColourBar {
    int selector = 0;
    kv::effects::ColourStops stops;
};
// One frame of broadcast colours (11 columns each) painted as a wave.
struct BroadcastFrame {
    QVector<int> r, g, b;
};

// --- a sync master's colours on a sync receiver
struct SyncColour {
    int r = 0, g = 0, b = 0;
};
struct SyncFrame {
    QVector<int> r, g, b;
};

} // namespace dev

using DeviceCall =
    std::variant<dev::UsbHandle, dev::UsbRelease, dev::RawReport, dev::ExitReport, dev::ReportPause,
                 dev::RefreshPicture, dev::SendFlag, dev::CanSync, dev::SyncHold, dev::MouseSkin, dev::FrameTimerStart,
                 dev::FrameTimerStop, dev::StopAll, dev::StopZone, dev::RegionTimerStop, dev::MouseModeStop,
                 dev::ApplyCustomised, dev::FullColour, dev::RegionColour, dev::LedFull, dev::LedFlush, dev::SyncClear,
                 dev::FanLink, dev::ColourBar, dev::BroadcastFrame, dev::SyncColour, dev::SyncFrame>;

// The visitor of a call's alternatives, one lambda each.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// A call's method name and its arguments as texts; text(): "name(a,b,c)".
struct CallParts {
    const char *name;
    QStringList args;
    QString text() const;
};

// The command object's method the call ends in ("stop_timer").
const char *device_call_name(const DeviceCall &call);
// "name(a,b,c)": ints and flags (0/1) in the method's order, "[n]" per
// array, "bytes[n]" for a report, "handle" or "null" for a hand-over.
QString device_call_text(const DeviceCall &call);

} // namespace kv::pages
