/*
 * Ties each device type to the functions that build its command object and its effect page, in the
 * constexpr table kMakers. The lookups and both factories read that table: default_cmd_factory
 * gets an object from default_cmd_object_factory and wraps it in a port for the session. Two
 * static_asserts check the table against the model rows and the page classes during the build.
 * Without KV_HAVE_COMMAND_OBJECTS the rows and pages stay but every command is null, so both
 * factories return null.
 */
#include "lighting/pages/light_cmd_models.h"

#include "core/session.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"
#include "lighting/pages/devices/device_effect_pages.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"
#include "lighting/pages/z7/light_effect_view_z7.h"

#include <type_traits>

#ifdef KV_HAVE_COMMAND_OBJECTS
#include "lighting/commands/light_control_cmd_CalderDesk.h"
#include "lighting/commands/light_control_cmd_CalderKeyboard.h"
#include "lighting/commands/light_control_cmd_R540mousepad.h"
#include "lighting/commands/light_control_cmd_ZaZivevUre.h"
#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"
#include "lighting/commands/light_control_cmd_MoravelMouse.h"
#include "lighting/commands/light_control_cmd_CalderHeadSet.h"
#include "lighting/commands/light_control_cmd_WirraPro.h"
#include "lighting/commands/light_control_cmd_calder_headset_stand.h"
#include "lighting/commands/light_control_cmd_headsetstand.h"
#include "lighting/commands/light_control_cmd_moravelBungee.h"
#include "lighting/commands/light_control_cmd_moravelmousepad.h"
#include "lighting/commands/light_control_cmd_kvrdisk.h"
#include "lighting/commands/light_control_cmd_mousepad.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/commands/light_control_cmd_tarsisgt.h"
#include "lighting/commands/light_control_cmd_trsmouse.h"
#include "lighting/commands/light_control_cmd_z7.h"
#include "lighting/pages/models/light_cmd_family_port.h"
#endif

namespace kv::pages {

namespace {

#ifdef KV_HAVE_COMMAND_OBJECTS
// A model driven over USB gets the transport; the others go through their
// own libraries.
template <class Model>
std::unique_ptr<light_control_cmd_base> make_object(kv::UsbTransport *transport)
{
    // Decided at compile time, and the branch not taken is discarded, so a model needs just one of
    // the two constructors. With a plain if, both branches would have to compile for every model.
    if constexpr (std::is_constructible_v<Model, kv::UsbTransport *>)
        return std::make_unique<Model>(transport);
    else
        return std::make_unique<Model>();
}
// Gives a function's address and calls nothing: a row holds a way to make its object, and none
// exists until row->command is called.
#define KV_COMMAND(Model) &make_object<Model>
#else
// Built without the command objects: the rows keep their order and pages.
#define KV_COMMAND(Model) nullptr
#endif

// One plain function per page class, so that its address fits PageMaker::Make, which has no room
// for captured state.
template <class Page>
light_effect_page *new_page(const kv::Session &session, QWidget *parent)
{
    return new Page(session, parent);
}
// A page's maker with the type its class is made for.
template <class Page>
constexpr PageMaker make_page{&new_page<Page>, Page::kType};

using namespace cmd;

// clang-format off
constexpr CmdModelRow kMakers[] = {
    {0, kNone, KV_COMMAND(light_control_cmd_z7), make_page<light_effect_view_z7>},
    {1, kReportsFwVersion | kPaintsBroadcast, KV_COMMAND(light_control_cmd_tarsis), make_page<light_effect_view_tarsis>},
    {12, kReportsFwVersion | kPaintsBroadcast, KV_COMMAND(light_control_cmd_CalderKeyboard),
        make_page<light_effect_view_CalderKeyboard>},
    {2, kPaintsBroadcast, KV_COMMAND(light_control_cmd_kvrdisk), make_page<light_effect_view_kvrdisk>},
    {3, kReportsFwVersion | kPaintsBroadcast, KV_COMMAND(light_control_cmd_headsetstand),
        make_page<light_effect_view_headsetstand>},
    {4, kPaintsBroadcast, KV_COMMAND(light_control_cmd_mousepad), make_page<light_effect_view_mousepad>},
    {5, kReportsFwVersion | kPaintsBroadcast, KV_COMMAND(light_control_cmd_tarsisgt),
        make_page<light_effect_view_tarsisgt>},
    {6, kPaintsBroadcast, KV_COMMAND(light_control_cmd_trsmouse), make_page<light_effect_view_tarsismouse>},
    {7, kPaintsBroadcast, KV_COMMAND(light_control_cmd_ZaZivevUre), make_page<light_effect_view_ZaZivevUre>},
    {8, kNone, KV_COMMAND(light_control_cmd_WirraPro), make_page<light_effect_view_WirraPro>},
    {9, kNone, KV_COMMAND(light_control_cmd_R540mousepad), make_page<light_effect_view_R540mousepad>},
    {13, kPaintsBroadcast | kAfterForwarder, KV_COMMAND(light_control_cmd_MoravelMouse),
        make_page<light_effect_view_MoravelMouse>},
    {18, kReportsFwVersion, KV_COMMAND(light_control_cmd_moravelmousepad), make_page<light_effect_view_moravelmousepad>},
    {16, kReportsFwVersion, KV_COMMAND(light_control_cmd_calder_headset_stand),
        make_page<light_effect_view_calder_headset_stand>},
    {17, kReportsFwVersion, KV_COMMAND(light_control_cmd_moravelBungee), make_page<light_effect_view_moravelBungee>},
    {14, kNone, KV_COMMAND(light_control_cmd_CalderMouseWIFI), make_page<light_effect_view_CalderMouseWIFI>},
    {19, kNone, KV_COMMAND(light_control_cmd_CalderDesk), make_page<light_effect_view_CalderDesk>},
    {20, kNone, KV_COMMAND(light_control_cmd_CalderHeadSet), make_page<light_effect_view_CalderHeadset>},
};
// clang-format on
#undef KV_COMMAND

constexpr bool makers_follow_the_model_rows()
{
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        int seen = 0;
        for (const CmdModelRow &row : kMakers)
            seen += row.type == model.type;
        // Both directions are checked: a type that is handed over needs exactly one maker row, a
        // type with HandOver::None exactly zero. Two rows for type 5, for example, make seen 2
        // against 1 and stop the build.
        if (seen != (model.handOver != HandOver::None ? 1 : 0))
            return false;
    }
    // Type 13 carries the flag now. Moving it to another row keeps the sum at 1; a second flagged
    // row, or none, fails the check.
    int forwarders = 0;
    for (const CmdModelRow &row : kMakers)
        forwarders += row.has(CmdFlag::AfterForwarder) ? 1 : 0;
    return forwarders == 1;
}
static_assert(makers_follow_the_model_rows(),
              "each type that is handed over has one maker row in kMakers, no other type any; the forwarder comes once");

// A page applies, saves and restores as the type it is made for: a row whose
// page class is another type's would run that type's effects, records and
// files for this one.
constexpr bool pages_follow_their_rows()
{
    // PageMaker{}.type is -1, the mark of a row that uses the plain page, and passes for any type.
    // A row of type 12 that named a page whose kType is 1 would return false here.
    for (const CmdModelRow &row : kMakers)
        if (row.page.type != PageMaker{}.type && row.page.type != row.type)
            return false;
    return true;
}
static_assert(pages_follow_their_rows(),
              "a maker row names a page made for its own type (the page class's kType): a model on another's "
              "page gets a page class of its own");

// Joins the types of the rows flagged PaintsBroadcast, which now gives 1 to 7, 12 and 13. Setting
// the flag in a row is all it takes to add a type.
constexpr kv_catalogue::TypeSet broadcast_types()
{
    kv_catalogue::TypeSet set;
    for (const CmdModelRow &row : kMakers)
        if (row.has(CmdFlag::PaintsBroadcast))
            set = set | kv_catalogue::TypeSet{row.type};
    return set;
}

} // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in the
// header is what lets other files link to it.
const kv_catalogue::TypeSet kBroadcastTypes = broadcast_types();

// A view of the static table, not a copy: callers walk the rows in creation order, and the
// pointers stay valid for the whole run.
CmdModelRows cmd_model_rows() { return {kMakers, std::size(kMakers)}; }

const CmdModelRow *cmd_model_row(int type)
{
    for (const CmdModelRow &row : kMakers)
        if (row.type == type)
            return &row;
    return nullptr;
}

CmdObjectFactory default_cmd_object_factory()
{
    return [](int type, kv::UsbTransport *transport) -> std::unique_ptr<light_control_cmd_base> {
        const CmdModelRow *row = cmd_model_row(type);
        // Null has two causes here: the type has no row, or its row has no command because the
        // command objects are not built in.
        return row && row->command ? row->command(transport) : nullptr;
    };
}

CmdFactory default_cmd_factory(const kv::Session &session)
{
    // The session is captured by value, so the returned factory does not depend on how long the
    // caller's reference lives.
    return [objects = default_cmd_object_factory(), session](int type) -> std::unique_ptr<light_cmd_port> {
#ifdef KV_HAVE_COMMAND_OBJECTS
        // The null transport leaves a USB model on the process-wide one. The port takes over the
        // object, so the two end together.
        if (std::unique_ptr<light_control_cmd_base> object = objects(type, nullptr))
            return std::make_unique<light_cmd_family_port>(std::move(object), session);
#else
        (void)objects;
        (void)type;
        (void)session;
#endif
        return nullptr;
    };
}

} // namespace kv::pages
