#pragma once
// What the window hands the lighting page: the processor temperature from the
// kernel's hwmon sensors and the fan-controller forwarder, made here so that
// the page needs neither the platform's sensors nor the fan protocols.
#include "lighting/pages/light_control_view.h"

#include <QObject>

#include <memory>

namespace kv {
class PulseConnection;
}

// The sound server connection the program's system volume uses; none: the
// volume is not available. Set by the program before the window is made.
void set_program_sound_server(kv::PulseConnection *connection);

// The program's temperature source, forwarder, broadcast bridge and system
// volume for a page on the window's session; pages and command objects stay at
// the page's defaults.
kv::pages::light_control_view_deps program_lighting_deps(const kv::Session &session);

// Makes the program's forwarder, wired to the page's forwarder signals, with
// its first scan of the sync devices queued (it runs once the page has moved
// the forwarder to its thread).
std::unique_ptr<QObject> make_fan_forwarder(kv::pages::light_control_view &page);
