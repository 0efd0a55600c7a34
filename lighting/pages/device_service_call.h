#pragma once
// The devices' services that have nothing to do with lighting: the
// fan-brand headset's sound settings, the wireless mouse's battery and
// sleep, the mice's keys, profiles and firmware, and the motorised desk.
// Each is one typed value on a device_service_port; the text of a call
// ("HeadSet_Set_Enable_Equalizer(1)") names the command object's method it
// ends in, for logs and tests.
#include "core/mouse_key_event.h"

#include <QString>
#include <QVector>

#include <variant>

class light_control_cmd_WirraPro;

namespace kv::pages {

namespace svc {

// The headset's sound panels. Switch: the panel's "Enable"; Values: its
// slider values as the page holds them; Level: one value.
enum class Headset : int { Equalizer, Speakers71S, SpeakersAB, SpeakersDB, SpeakersSV, SpeakersVC, SpeakersVoC, Mic, MicHz };

struct HeadsetSwitch {
    Headset panel = Headset::Equalizer;
    bool on = false;
};
struct HeadsetValues {
    Headset panel = Headset::Equalizer;
    QVector<int> values;
};
struct HeadsetLevel {
    Headset panel = Headset::SpeakersVC;
    int value = 0;
};

// The wireless mouse.
struct BatteryRead {};
struct SleepTimes {
    int sleep = 0;
    int low = 0;
};

// The mice (the profile numbers as the mouse takes them).
struct MouseButton {
    int button = 0;
    int key = 0;
};
struct MouseWrite {};
struct MouseMacro {
    int button = 0;
    int mode = 0;  // the library's macro mode
    MouseKeyEvents events;
    int repeat = 0;
};
struct MouseProfile {
    int profile = 0;
};
struct MouseProfileReset {
    int profile = 0;
};
struct MousePerformance {
    QVector<int> record;
};
struct MouseFirmwareUpdate {};

// The motorised desk.
struct DeskHeight {
    int height = 0;
    int upper = 0;
    int lower = 0;
};
enum class DeskMove : int { Up, Down, Stop };
struct DeskMotion {
    DeskMove move = DeskMove::Stop;
};

} // namespace svc

using ServiceCall = std::variant<svc::HeadsetSwitch, svc::HeadsetValues, svc::HeadsetLevel, svc::BatteryRead,
                                 svc::SleepTimes, svc::MouseButton, svc::MouseWrite, svc::MouseMacro,
                                 svc::MouseProfile, svc::MouseProfileReset, svc::MousePerformance,
                                 svc::MouseFirmwareUpdate, svc::DeskHeight, svc::DeskMotion>;

// The command object's method the call ends in; "?" for a headset panel
// that has no such setting.
const char *service_call_name(const ServiceCall &call);
// "name(a,b)": ints and flags (0/1), "[n]" per array, "events[n]" for a macro.
QString service_call_text(const ServiceCall &call);

// Runs a headset call on the headset's command object (GUI thread); false
// for a call that is not the headset's or a panel without that setting.
bool run_headset_service(light_control_cmd_WirraPro &headset, const ServiceCall &call);

// What a device's service calls go to.
class device_service_port {
public:
    virtual ~device_service_port() = default;
    virtual void service(const ServiceCall &call) = 0;
};

} // namespace kv::pages
