#pragma once
// The command objects and effect pages the lighting page makes, as data: one
// maker row per model in creation order, and how an opened device is handed
// to each.
#include "lighting/pages/light_cmd_port.h"

#include "core/device_catalogue.h"
#include "core/device_models.h"
#include "core/flag_set.h"
#include "core/type_set.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

class QWidget;
class light_control_cmd_base;
namespace kv::pages {
class light_effect_page;
}
namespace kv {
class Session;
class UsbTransport;
}

namespace kv::pages {

// What a maker row says of its model's command object by naming it.
enum class CmdFlag : int {
    ReportsFwVersion,  // its cmd_usb_fw_version reaches the page
    PaintsBroadcast,   // a broadcast colour wave paints it (mode_wave_left)
    AfterForwarder,    // created after the headset library's forwarder
    Count
};
using CmdFlags = kv::FlagSet<CmdFlag, static_cast<int>(CmdFlag::Count)>;
namespace cmd {
inline constexpr CmdFlags kNone{};
inline constexpr CmdFlags kReportsFwVersion{CmdFlag::ReportsFwVersion};
inline constexpr CmdFlags kPaintsBroadcast{CmdFlag::PaintsBroadcast};
inline constexpr CmdFlags kAfterForwarder{CmdFlag::AfterForwarder};
} // namespace cmd

// The maker of an effect page and the device type the page is made for (its
// class's kType): `make_page<Page>` in a maker row. The page is made for the
// window's session it is given.
struct PageMaker {
    using Make = light_effect_page *(*)(const kv::Session &session, QWidget *parent);
    Make make = nullptr;  // null: the plain page
    int type = -1;
};

// One maker row per model with a command object, in the order in which the
// page creates them (the command objects connect to shared state as they
// come): its command object, its own effect page (null: the plain page) and
// its flags. Whether the object runs on a thread of its own is its traits
// row's. The rows are held against the model rows when built: every type
// that is handed over has one row, no other type has any, and a row's page is
// made for the row's own type.
struct CmdModelRow {
    using MakeCommand = std::unique_ptr<light_control_cmd_base> (*)(kv::UsbTransport *transport);

    int type;
    CmdFlags flags;
    MakeCommand command;
    PageMaker page;

    // A row names every column: a row left short does not build.
    constexpr CmdModelRow(int type_, CmdFlags flags_, MakeCommand command_, PageMaker page_)
        : type(type_), flags(flags_), command(command_), page(page_)
    {
    }
    constexpr bool has(CmdFlag f) const { return flags.has(f); }
};

// The maker rows, in creation order.
struct CmdModelRows {
    const CmdModelRow *first;
    std::size_t count;
    const CmdModelRow *begin() const { return first; }
    const CmdModelRow *end() const { return first + count; }
    std::size_t size() const { return count; }
};
CmdModelRows cmd_model_rows();
// The maker row of a type; null for a type without a command object.
const CmdModelRow *cmd_model_row(int type);

// The types a broadcast paints.
extern const kv_catalogue::TypeSet kBroadcastTypes;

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

} // namespace detail

// usb_dev_handle by device type 0..20, from the model rows.
inline constexpr std::array<HandOverRow, kv_catalogue::kTypeCount> kHandOver =
    detail::hand_over_rows(std::make_index_sequence<std::size_t(kv_catalogue::kTypeCount)>{});

// Makes the command object of a device type; null for a model that has none yet.
using CmdFactory = std::function<std::unique_ptr<light_cmd_port>(int type)>;

// The program's command objects: one row per model that exists, each port
// handing its object the session's values.
CmdFactory default_cmd_factory(const kv::Session &session);

// The same command object itself, as the port above wraps it, a model driven
// over USB on the given transport (null: the process-wide one); null for a
// type without one.
using CmdObjectFactory = std::function<std::unique_ptr<light_control_cmd_base>(int type, kv::UsbTransport *transport)>;
CmdObjectFactory default_cmd_object_factory();

} // namespace kv::pages
