// Each command object's descriptor against its device type's traits row, over
// every command object the lighting page makes (its makers, through the
// program's factory): a model given a maker is checked without a line here.
#include "lighting/commands/light_control_cmd_base.h"
#include "lighting/pages/light_cmd_models.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include "core/device_traits.h"
#include "lighting/effects/framework/effect_sets.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::commands::CommandDescriptor;

TEST(DescriptorTraits, EveryDescriptorAgreesWithItsTraitsRow)
{
    const kv::pages::CmdFactory make = kv::pages::default_cmd_factory(kv::Session{});
    int made = 0;
    for (int type = kv_catalogue::kFirstType; type <= kv_catalogue::kLastType; ++type) {
        SCOPED_TRACE(type);
        const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
        ASSERT_NE(t, nullptr);
        const std::unique_ptr<kv::pages::light_cmd_port> port = make(type);
        // Every type with a command object has a maker, and no other has one.
        ASSERT_EQ(port != nullptr, t->lit());
        if (!port)
            continue;
        ++made;
        const auto *family = dynamic_cast<const kv::pages::light_cmd_family_port *>(port.get());
        ASSERT_NE(family, nullptr);
        const CommandDescriptor &d = family->object()->descriptor();
        EXPECT_EQ(d.deviceType, type);
        EXPECT_EQ(d.effects(), kv::effects::effects_of(type));
        EXPECT_FALSE(d.effects().empty());
        EXPECT_EQ(kv_catalogue::fold_device_type(d.pictureType), d.pictureType);
        EXPECT_EQ(d.frame.edge.count(), t->edgeLeds);
        if (t->hasEdge()) {
            EXPECT_EQ(d.frame.edge.first, t->picture.edge.first);
        }
        EXPECT_LE(t->customisedLength, d.frame.frameSlots);
    }
    EXPECT_GT(made, 0);
}

} // namespace
