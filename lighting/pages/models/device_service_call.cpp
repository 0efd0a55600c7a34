// The service calls come with the port.
#include "lighting/pages/light_cmd_port.h"

#include "lighting/commands/light_control_cmd_WirraPro.h"

#include <QStringList>

namespace kv::pages {

namespace {

using namespace svc;
using H = light_control_cmd_WirraPro;

// The headset's settings: one row per panel and kind of value, with the
// headset's method that takes it.
template <class Fn>
struct HeadsetRow {
    // The search key. row_of() stops at the first match, so a second row for the same panel in one
    // table would have no effect.
    Headset panel;
    const char *name;
    // A pointer to member whose signature is the table's own, so a method with other parameters
    // cannot be put in the wrong table. It is called with .* on the headset object.
    Fn set;
};
// Mic and MicHz have no on/off method: a switch for either is named "?" and run_headset_service()
// answers false.
const HeadsetRow<void (H::*)(bool)> kSwitches[] = {
    {Headset::Equalizer, "HeadSet_Set_Enable_Equalizer", &H::HeadSet_Set_Enable_Equalizer},
    {Headset::Speakers71S, "HeadSet_Set_Enable_Speakers_71S", &H::HeadSet_Set_Enable_Speakers_71S},
    {Headset::SpeakersAB, "HeadSet_Set_Enable_Speakers_AB", &H::HeadSet_Set_Enable_Speakers_AB},
    {Headset::SpeakersDB, "HeadSet_Set_Enable_Speakers_DB", &H::HeadSet_Set_Enable_Speakers_DB},
    {Headset::SpeakersSV, "HeadSet_Set_Enable_Speakers_SV", &H::HeadSet_Set_Enable_Speakers_SV},
    {Headset::SpeakersVC, "HeadSet_Set_Enable_Speakers_VC", &H::HeadSet_Set_Enable_Speakers_VC},
    {Headset::SpeakersVoC, "HeadSet_Set_Enable_Speakers_VoC", &H::HeadSet_Set_Enable_Speakers_VoC},
};
// SpeakersVC has a row in all three tables. Its list of values goes to HeadSet_Set_Speakers_VC_HZ,
// its single level through kLevels to HeadSet_Set_Speakers_VC.
const HeadsetRow<void (H::*)(const QVector<int> &)> kValues[] = {
    {Headset::Equalizer, "headset_set_Equalizer", &H::headset_set_Equalizer},
    {Headset::Speakers71S, "HeadSet_Set_Speakers_71S", &H::HeadSet_Set_Speakers_71S},
    {Headset::SpeakersAB, "HeadSet_Set_Speakers_AB", &H::HeadSet_Set_Speakers_AB},
    {Headset::SpeakersDB, "HeadSet_Set_Speakers_DB", &H::HeadSet_Set_Speakers_DB},
    {Headset::SpeakersSV, "HeadSet_Set_Speakers_SV", &H::HeadSet_Set_Speakers_SV},
    {Headset::SpeakersVC, "HeadSet_Set_Speakers_VC_HZ", &H::HeadSet_Set_Speakers_VC_HZ},
    {Headset::SpeakersVoC, "HeadSet_Set_Speakers_VoC", &H::HeadSet_Set_Speakers_VoC},
    {Headset::Mic, "HeadSet_Set_MicView", &H::HeadSet_Set_MicView},
};
const HeadsetRow<void (H::*)(int)> kLevels[] = {
    {Headset::SpeakersVC, "HeadSet_Set_Speakers_VC", &H::HeadSet_Set_Speakers_VC},
    {Headset::MicHz, "HeadSet_Set_Mic_HZ", &H::HeadSet_Set_Mic_HZ},
};

// Linear search with N deduced from the array, so a table can gain rows without a count to keep in
// step. The result points into the table and is null for a panel without a row, which callers have
// to test.
template <class Row, std::size_t N>
const Row *row_of(const Row (&rows)[N], Headset panel)
{
    for (const Row &r : rows) {
        if (r.panel == panel)
            return &r;
    }
    return nullptr;
}

// The "?" keeps the text printable for a panel the table lacks, since refusals are logged with
// this name.
template <class Row, std::size_t N>
const char *name_of(const Row (&rows)[N], Headset panel)
{
    const Row *r = row_of(rows, panel);
    return r ? r->name : "?";
}

using Parts = CallParts;

QString n(int v) { return QString::number(v); }

// Name and arguments come from one visit, so the short name and the full text of a call agree.
// There is no catch-all lambda: a new alternative of ServiceCall without its own lambda here does
// not compile.
Parts parts(const ServiceCall &call)
{
    // Indexed by the numeric value of the move, so the order has to follow the enumerators: value
    // 1 gives setCalderDeskMoveDown.
    const char *deskMoves[] = {"setCalderDeskMoveUp", "setCalderDeskMoveDown", "setCalderDeskMoveStop"};
    return std::visit(
        Overload{
            [](const HeadsetSwitch &c) -> Parts { return {name_of(kSwitches, c.panel), {n(c.on)}}; },
            [](const HeadsetValues &c) -> Parts {
                // Lists are shown by length only, to keep log lines short: ten values give "[10]".
                return {name_of(kValues, c.panel), {QStringLiteral("[%1]").arg(c.values.size())}};
            },
            [](const HeadsetLevel &c) -> Parts { return {name_of(kLevels, c.panel), {n(c.value)}}; },
            [](const BatteryRead &) -> Parts { return {"GetBatteryValue", {}}; },
            [](const SleepTimes &c) -> Parts { return {"SetSleepMode", {n(c.sleep), n(c.low)}}; },
            [](const MouseButton &c) -> Parts { return {"mouse_SingleKey_function", {n(c.button), n(c.key)}}; },
            [](const MouseWrite &) -> Parts { return {"mouse_WriteMouse_function", {}}; },
            [](const MouseMacro &c) -> Parts {
                // Button 3, mode 1, repeat 2 and twelve events give 3, 1, 2, events[12]; the
                // events themselves are left out.
                return {"mouse_Macro_function",
                        {n(c.button), n(c.mode), n(c.repeat), QStringLiteral("events[%1]").arg(c.events.size())}};
            },
            [](const MouseProfile &c) -> Parts { return {"mouse_change_profile_function", {n(c.profile)}}; },
            [](const MouseProfileReset &c) -> Parts { return {"mouse_reset_profile_function", {n(c.profile)}}; },
            [](const MousePerformance &c) -> Parts {
                return {"mouse_performanceView_function", {QStringLiteral("[%1]").arg(c.record.size())}};
            },
            [](const MouseFirmwareUpdate &) -> Parts { return {"mouse_start_fw_update", {}}; },
            [](const DeskHeight &c) -> Parts {
                return {"setCalderDeskValue", {n(c.height), n(c.upper), n(c.lower)}};
            },
            [&deskMoves](const DeskMotion &c) -> Parts { return {deskMoves[static_cast<int>(c.move)], {}}; },
        },
        call);
}

} // namespace

// The pointer refers to a string literal, so it stays valid after the temporary Parts is gone.
const char *service_call_name(const ServiceCall &call) { return parts(call).name; }

QString service_call_text(const ServiceCall &call)
{
    return parts(call).text();
}

// Handles the three headset kinds. Another kind of call, or a panel without a row in the table of
// its kind, gives false and touches nothing. True means that the method was called, not that the
// headset accepted the value.
bool run_headset_service(light_control_cmd_WirraPro &headset, const ServiceCall &call)
{
    if (const auto *c = std::get_if<HeadsetSwitch>(&call)) {
        if (const auto *r = row_of(kSwitches, c->panel)) {
            (headset.*(r->set))(c->on);
            return true;
        }
    } else if (const auto *c = std::get_if<HeadsetValues>(&call)) {
        if (const auto *r = row_of(kValues, c->panel)) {
            (headset.*(r->set))(c->values);
            return true;
        }
    } else if (const auto *c = std::get_if<HeadsetLevel>(&call)) {
        if (const auto *r = row_of(kLevels, c->panel)) {
            (headset.*(r->set))(c->value);
            return true;
        }
    }
    return false;
}

} // namespace kv::pages
