#pragma once
// The command objects the lighting page creates, as data: creation order,
// which report their firmware version, and how an opened device is handed to
// each.
#include "lighting/pages/light_cmd_port.h"

#include "core/device_catalogue.h"
#include "core/device_models.h"
#include "core/type_set.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

class light_control_cmd_base;
namespace kv {
class UsbTransport;
}

namespace kv::pages {

struct CmdModelRow {
    int type;
    bool reportsFwVersion;  // its cmd_usb_fw_version reaches the page
    bool paintsBroadcast;   // a broadcast colour wave paints it (mode_wave_left)
    bool afterForwarder;    // created after the headset library's forwarder
};

// The order in which the page creates its command objects; whether one runs
// on a thread of its own is its traits row's. The order itself is the page's
// (the command objects connect to shared state as they come), so it is held
// here and checked against the rows: every type that is handed over appears
// once, and no other.
inline constexpr CmdModelRow kCmdCreationOrder[] = {
    // type reportsFwVersion paintsBroadcast afterForwarder
    {0, false, false, false},
    {1, true, true, false},
    {12, true, true, false},
    {2, false, true, false},
    {3, true, true, false},
    {4, false, true, false},
    {5, true, true, false},
    {6, false, true, false},
    {7, false, true, false},
    {8, false, false, false},
    {9, false, false, false},
    {13, false, true, true},
    {18, true, false, false},
    {16, true, false, false},
    {17, true, false, false},
    {14, false, false, false},
    {19, false, false, false},
    {20, false, false, false},
};

using HandOver = kv_catalogue::HandOverKind;

struct HandOverRow {
    HandOver how;
    bool emitsNoVersion;  // the page reports firmware version 0 for the type
};

namespace detail {
template <std::size_t... I>
constexpr std::array<HandOverRow, sizeof...(I)> hand_over_rows(std::index_sequence<I...>)
{
    return {{HandOverRow{kv_catalogue::kModelRows[I].handOver, kv_catalogue::kModelRows[I].emitsNoVersion()}...}};
}

constexpr bool creation_order_follows_the_rows()
{
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        int seen = 0;
        for (const CmdModelRow &row : kCmdCreationOrder)
            seen += row.type == model.type;
        if (seen != (model.handOver != HandOver::None ? 1 : 0))
            return false;
    }
    int forwarders = 0;
    for (const CmdModelRow &row : kCmdCreationOrder)
        forwarders += row.afterForwarder;
    return forwarders == 1;
}
static_assert(creation_order_follows_the_rows(), "each handed-over type is created once, in kCmdCreationOrder; the forwarder once");

constexpr kv_catalogue::TypeSet broadcast_types()
{
    kv_catalogue::TypeSet set;
    for (const CmdModelRow &row : kCmdCreationOrder)
        if (row.paintsBroadcast)
            set = set | kv_catalogue::TypeSet{row.type};
    return set;
}
} // namespace detail

// The types a broadcast paints.
inline constexpr kv_catalogue::TypeSet kBroadcastTypes = detail::broadcast_types();

// usb_dev_handle by device type 0..20, from the model rows.
inline constexpr std::array<HandOverRow, kv_catalogue::kTypeCount> kHandOver =
    detail::hand_over_rows(std::make_index_sequence<std::size_t(kv_catalogue::kTypeCount)>{});

// Makes the command object of a device type; null for a model that has none yet.
using CmdFactory = std::function<std::unique_ptr<light_cmd_port>(int type)>;

// The program's command objects: one row per model that exists.
CmdFactory default_cmd_factory();

// The same command object itself, as the port above wraps it, a model driven
// over USB on the given transport (null: the process-wide one); null for a
// type without one.
using CmdObjectFactory = std::function<std::unique_ptr<light_control_cmd_base>(int type, kv::UsbTransport *transport)>;
CmdObjectFactory default_cmd_object_factory();

} // namespace kv::pages
