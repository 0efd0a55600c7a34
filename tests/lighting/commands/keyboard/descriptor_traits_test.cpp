// Each command object's descriptor against its device type's traits row.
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

#include "core/device_traits.h"

#include <gtest/gtest.h>

namespace {

using kv::commands::CommandDescriptor;

// One line per device model with a command object.
const CommandDescriptor *const kDescriptors[] = {
    &kv::commands::tarsisDescriptor().command,
    &kv::commands::tarsisGtDescriptor().command,
    &kv::commands::calderKeyboardDescriptor().command,
    &kv::commands::z7Descriptor(),
    &kv::commands::headsetStandDescriptor().command,
    &kv::commands::calderHeadsetStandDescriptor().command,
    &kv::commands::calderHeadSetDescriptor(),
    &kv::commands::wirraProDescriptor(),
    &kv::commands::mousePadDescriptor().command,
    &kv::commands::bungeeDescriptor().command,
    &kv::commands::moravelMousePadDescriptor().command,
    &kv::commands::premiumDeskDescriptor().command,
    &kv::commands::extendedPadDescriptor().command,
    &kv::commands::largePadDescriptor().command,
    &kv::commands::calderDeskDescriptor().command,
    &kv::commands::trsMouseDescriptor().command,
    &kv::commands::moravelMouseDescriptor().command,
    &kv::commands::calderMouseWirelessDescriptor().command,
};

TEST(DescriptorTraits, EveryDescriptorAgreesWithItsTraitsRow)
{
    for (const CommandDescriptor *d : kDescriptors) {
        const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(d->deviceType);
        ASSERT_NE(t, nullptr) << d->deviceType;
        EXPECT_TRUE(t->lit()) << d->deviceType;
        EXPECT_FALSE(d->effects().empty()) << d->deviceType;
        EXPECT_EQ(kv_catalogue::fold_device_type(d->pictureType), d->pictureType) << d->deviceType;
        EXPECT_EQ(d->frame.edge.count(), t->edgeLeds) << d->deviceType;
        if (t->hasEdge()) {
            EXPECT_EQ(d->frame.edge.first, t->picture.edge.first) << d->deviceType;
        }
        EXPECT_LE(t->customisedLength, d->frame.frameSlots) << d->deviceType;
    }
}

} // namespace
