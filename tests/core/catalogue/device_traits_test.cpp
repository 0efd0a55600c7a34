#include "core/device_traits.h"
#include "core/profile_layouts.h"
#include "core/type_set.h"

#include <gtest/gtest.h>

using namespace kv_catalogue;

// The traits table and the catalogue describe the same types the same way.
TEST(DeviceTraits, AgreesWithTheCatalogue)
{
    ASSERT_EQ(kDeviceTraits.size(), kDevices.size());
    for (int type = 0; type < kTypeCount; ++type) {
        const DeviceTraits &t = kDeviceTraits[type];
        EXPECT_EQ(t.type, type);
        EXPECT_EQ(t.group, menu_group(type)) << type;
        // A type handed over as another has no command object, no page and no
        // stored lighting of its own.
        const bool folded = fold_device_type(type) != type;
        EXPECT_EQ(t.lit(), !folded) << type;
        if (folded) {
            EXPECT_EQ(t.customisedLength, 0) << type;
            EXPECT_EQ(t.restore, RestoreKind::None) << type;
        }
        // Only the oldest keyboard and the folded types lack a profile folder;
        // everything with a folder restores its lighting.
        EXPECT_EQ(device_folder(type).isEmpty(), folded || t.legacyKeyboard) << type;
        EXPECT_EQ(t.restore != RestoreKind::None, !device_folder(type).isEmpty()) << type;
        // The mice are the catalogue's mouse group and restore per region.
        EXPECT_EQ(t.mouse(), menu_group(type) == MenuGroup::Mouse) << type;
        EXPECT_EQ(t.restore == RestoreKind::Mouse, t.mouse()) << type;
        EXPECT_EQ(kv_profile::customized_length(type), t.customisedLength) << type;
        // A character-edition skin belongs to a type that another folds into.
        if (t.skin != Skin::None) {
            bool editionFolds = false;
            for (const DeviceEntry &d : kDevices)
                editionFolds = editionFolds || (d.type != type && d.folds_to == type);
            EXPECT_TRUE(editionFolds) << type;
        }
        // Every picture range lies inside the customised colours or the edge.
        for (const LedRange &r : t.picture.inside) {
            if (!r.empty()) {
                EXPECT_LT(r.last, t.customisedLength) << type;
            }
        }
        if (!t.picture.edge.empty()) {
            EXPECT_TRUE(t.hasEdge()) << type;
            EXPECT_EQ(t.picture.edge.last - t.picture.edge.first + 1, t.edgeLeds) << type;
        }
    }
}

TEST(DeviceTraits, LookupsOutsideTheTypesAnswerNothing)
{
    for (int type : {-1, kTypeCount, kSwitchingType, 1000}) {
        EXPECT_EQ(device_traits(type), nullptr) << type;
        EXPECT_FALSE(is_mouse_type(type)) << type;
        EXPECT_EQ(mouse_regions(type), 0) << type;
        EXPECT_EQ(customised_length(type), 0) << type;
        EXPECT_EQ(edge_leds(type), 0) << type;
    }
}

// The facts the lighting page works with, as the device models have them.
TEST(DeviceTraits, FactsOfTheModels)
{
    EXPECT_EQ(mouse_regions(6), 4);
    EXPECT_EQ(mouse_regions(13), 3);
    EXPECT_EQ(mouse_regions(14), 2);
    EXPECT_EQ(edge_leds(1), 34);
    EXPECT_EQ(edge_leds(12), 50);
    // The oldest keyboard holds one colour per key of its largest (JP) layout.
    EXPECT_EQ(customised_length(0), 115);
    EXPECT_EQ(kDeviceTraits[1].restore, RestoreKind::TarsisKeyboard);
    EXPECT_EQ(kDeviceTraits[12].restore, RestoreKind::CalderKeyboard);
    // The motorised desk and its reader, and the Calder headset's I2C bursts,
    // stay off the GUI thread.
    EXPECT_EQ(kDeviceTraits[19].thread, CmdThread::Own);
    EXPECT_EQ(kDeviceTraits[20].thread, CmdThread::Own);
    // The oldest keyboard's 2 ms pauses stay off the GUI thread.
    EXPECT_EQ(kDeviceTraits[0].thread, CmdThread::Own);
}

// The per-type facts that were numbers in the code, held to the types they
// named there: the Tarsis keyboard's companion LEDs, the wireless mouse lit by
// region and found by its receiver (its cable a type of its own), the
// firmware checks, the mice's own key pages.
TEST(DeviceTraits, TypesOfTheFactsThatWereNumbers)
{
    const auto types = [](auto pred) { return TypeSet::where(pred).bits(); };
    EXPECT_EQ(types([](const DeviceTraits &t) { return t.companionLeds; }), TypeSet{1}.bits());
    EXPECT_EQ(types([](const DeviceTraits &t) { return t.regionColours; }), TypeSet{14}.bits());
    EXPECT_EQ(types([](const ModelRow &m) { return is_receiver_model(m.type); }), TypeSet{14}.bits());
    EXPECT_EQ(types([](const ModelRow &m) { return is_cable_model(m.type); }), TypeSet{15}.bits());
    EXPECT_EQ(fold_device_type(15), 14);
    EXPECT_EQ(types([](const ModelRow &m) { return m.firmware.check == FirmwareCheck::Version; }),
              (TypeSet{3, 16, 17, 18}.bits()));
    for (int type : {3, 16, 17, 18})
        EXPECT_EQ(firmware_of(type).current, 102) << type;
    EXPECT_EQ(firmware_of(6).check, FirmwareCheck::SeriesMouse);
    EXPECT_EQ(firmware_of(13).check, FirmwareCheck::WiredMouse);
    EXPECT_EQ(firmware_of(14).check, FirmwareCheck::WirelessMouse);
    EXPECT_EQ(firmware_of(99).check, FirmwareCheck::None);
    EXPECT_EQ(type_of_key_page(KeyPage::TarsisMouse), 6);
    EXPECT_EQ(type_of_key_page(KeyPage::WiredMouse), 13);
    EXPECT_EQ(type_of_key_page(KeyPage::WirelessMouse), 14);
    EXPECT_EQ(type_of_key_page(KeyPage::None), -1);
}
