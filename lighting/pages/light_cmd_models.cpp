#include "lighting/pages/light_cmd_models.h"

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

struct CmdMaker {
    int type;
    std::unique_ptr<light_control_cmd_base> (*make)(kv::UsbTransport *transport);
};

#ifdef KV_HAVE_COMMAND_OBJECTS
// A model driven over USB gets the transport; the others go through their
// own libraries.
template <class Model>
std::unique_ptr<light_control_cmd_base> make_object(kv::UsbTransport *transport)
{
    if constexpr (std::is_constructible_v<Model, kv::UsbTransport *>)
        return std::make_unique<Model>(transport);
    else
        return std::make_unique<Model>();
}
#endif

// One line per device model with a command object.
const CmdMaker kMakers[] = {
#ifdef KV_HAVE_COMMAND_OBJECTS
    {0, &make_object<light_control_cmd_z7>},
    {1, &make_object<light_control_cmd_tarsis>},
    {2, &make_object<light_control_cmd_kvrdisk>},
    {3, &make_object<light_control_cmd_headsetstand>},
    {4, &make_object<light_control_cmd_mousepad>},
    {5, &make_object<light_control_cmd_tarsisgt>},
    {7, &make_object<light_control_cmd_ZaZivevUre>},
    {9, &make_object<light_control_cmd_R540mousepad>},
    {6, &make_object<light_control_cmd_trsmouse>},
    {8, &make_object<light_control_cmd_WirraPro>},
    {12, &make_object<light_control_cmd_CalderKeyboard>},
    {13, &make_object<light_control_cmd_MoravelMouse>},
    {14, &make_object<light_control_cmd_CalderMouseWIFI>},
    {16, &make_object<light_control_cmd_calder_headset_stand>},
    {17, &make_object<light_control_cmd_moravelBungee>},
    {18, &make_object<light_control_cmd_moravelmousepad>},
    {19, &make_object<light_control_cmd_CalderDesk>},
    {20, &make_object<light_control_cmd_CalderHeadSet>},
#endif
    {-1, nullptr},
};

} // namespace

CmdObjectFactory default_cmd_object_factory()
{
    return [](int type, kv::UsbTransport *transport) -> std::unique_ptr<light_control_cmd_base> {
        for (const CmdMaker &m : kMakers) {
            if (m.type == type && m.make)
                return m.make(transport);
        }
        return nullptr;
    };
}

CmdFactory default_cmd_factory()
{
    return [objects = default_cmd_object_factory()](int type) -> std::unique_ptr<light_cmd_port> {
#ifdef KV_HAVE_COMMAND_OBJECTS
        if (std::unique_ptr<light_control_cmd_base> object = objects(type, nullptr))
            return std::make_unique<light_cmd_family_port>(std::move(object));
#else
        (void)objects;
        (void)type;
#endif
        return nullptr;
    };
}

} // namespace kv::pages
