// Every effect a device's page offers, in each zone it lights, chosen on the
// page with its sliders moved off their defaults and a colour picked, then
// APPLY: the first lit frame on the wire and the record in the light file are
// those captured for it; the next start over those files sends the same frame
// and shows the effect with its settings.
#include "page_behaviour.h"

#include "lighting/effects/framework/effect_sets.h"

#include "core/device_traits.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/colour_picker.h"

#include <QButtonGroup>
#include <QSlider>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectRow;
using kv::effects::EffectZone;

namespace {

// The zone stays dark until a key or a sound drives it: no lit frame goes out.
const char *const kDark = "dark";
// Lit where its random draws fall: a lit frame goes out, its LEDs vary.
const char *const kRandom = "random";

// What each effect sent and wrote, captured from the recording transport and
// the light file: the digest (digest()) of the zone's entries of the first
// lit frame, in the order they went out, and the zone's section.
struct Golden {
    // Equals the model's type, which also indexes kDeviceTraits. Together with modeId it is the
    // key golden_of searches by, and the first match wins, so a pair must occur just once. There
    // is no zone field: within a type, an effect of the keys and one of the edge need different
    // mode ids.
    int type;
    int modeId;
    // A digest alone does not tell effects apart: modes 1 and 2 of type 1 send the same first lit
    // frame, and only effect= in the record separates them.
    const char *frame;  // digest of the zone's entries of the first lit frame
    // The values follow from what the test sets: the colour 0, 96, 255 and the mode id in effect=.
    // For bir and speed, a 3 marks a level that a slider moved and a 4 one left at its start. Mode
    // 0 of type 1 has bir=3 speed=4, so its panel moves just the brightness; mode 11 has 4 for
    // both.
    const char *record; // the zone's section of the light file
};

// clang-format off
const Golden kGolden[] = {
    {1, 0, "917e064105503989", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 1, "e89754e8cf18fb67", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 2, "e89754e8cf18fb67", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 3, "dea70fc3f3008854", "bir=3 color_b=255 color_g=96 color_r=0 effect=3 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 4, "7e5513839e2cf22c", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 5, "66f829ede0394e26", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 7, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=7 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 6, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=6 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 8, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=8 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 10, "b1a795f2d4c0b263", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 12, "0b24554d463fe8d0", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 13, "84d5a41c41670c25", "bir=3 color_b=255 color_g=96 color_r=0 effect=13 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {1, 14, "2e4e1a26164c43f7", "bir=4 color_b=255 color_g=96 color_r=0 effect=14 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 15, "2e4e1a26164c43f7", "bir=4 color_b=255 color_g=96 color_r=0 effect=15 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 16, "6d0da1417a3d2686", "bir=3 color_b=255 color_g=96 color_r=0 effect=16 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 17, "a94e166502668b37", "bir=3 color_b=255 color_g=96 color_r=0 effect=17 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 18, "e401a559e520962c", "bir=3 color_b=255 color_g=96 color_r=0 effect=18 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 19, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=19 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 20, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=20 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 21, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=21 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 22, "41747f6b6dae2fb4", "bir=3 color_b=255 color_g=96 color_r=0 effect=22 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 23, "dc527ca3cd561b5f", "bir=3 color_b=255 color_g=96 color_r=0 effect=23 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {1, 24, "c1d20ed404072d3c", "bir=3 color_b=255 color_g=96 color_r=0 effect=24 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 0, "2e899be40e7c113d", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {5, 1, "33c9d2196d865638", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 2, "33c9d2196d865638", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 3, "52af100e0cd36927", "bir=3 color_b=255 color_g=96 color_r=0 effect=3 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 4, "3e1ab4adccb66f3f", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 5, "43079ffccf5d3faf", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 7, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=7 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 6, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=6 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 8, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=8 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 10, "c11a99f472a1c067", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {5, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {5, 12, "e07ba53ace65db05", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {12, 0, "34967e164dc08135", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {12, 1, "b838b8458d6606b3", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 2, "b838b8458d6606b3", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 3, "2456f57abda2c0f8", "bir=3 color_b=255 color_g=96 color_r=0 effect=3 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 4, "fbd602db80f17ae0", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 5, "5428dcf0542ac45a", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 7, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=7 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 6, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=6 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 8, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=8 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 10, "dd713394c60f5b9c", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {12, 12, "e1b717511d1eb9b1", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {12, 13, "a6561ae605f8d966", "bir=3 color_b=255 color_g=96 color_r=0 effect=13 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {12, 14, "4a54e91248ab5fef", "bir=4 color_b=255 color_g=96 color_r=0 effect=14 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 15, "4a54e91248ab5fef", "bir=4 color_b=255 color_g=96 color_r=0 effect=15 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 16, "224d3e09923c062b", "bir=3 color_b=255 color_g=96 color_r=0 effect=16 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 17, "0a1ede2d25603e77", "bir=3 color_b=255 color_g=96 color_r=0 effect=17 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 18, "bc2f6c49bfab224d", "bir=3 color_b=255 color_g=96 color_r=0 effect=18 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 19, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=19 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 20, kDark, "bir=3 color_b=255 color_g=96 color_r=0 effect=20 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 21, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=21 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 22, "009a4059601e28f2", "bir=3 color_b=255 color_g=96 color_r=0 effect=22 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 23, "6bc01a21b49a957e", "bir=3 color_b=255 color_g=96 color_r=0 effect=23 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {12, 24, "7761b91c1fc21c50", "bir=3 color_b=255 color_g=96 color_r=0 effect=24 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {3, 0, "c4d1bdff10fd0b12", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {3, 1, "d48ce4f1cb327c52", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {3, 4, "8d4d88fc7e8b6779", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {3, 5, "90c06b62de8a94b0", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {3, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {3, 10, "f179a81a5952eb60", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {3, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {3, 12, "61fa5546255d37ab", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {4, 0, "ca8f74de307267ff", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {4, 1, "d68b42698dd15950", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {4, 4, "e1cd59fce592bb04", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {4, 5, "fb599a8b4d51375d", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {4, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {4, 10, "ee27e3ae0cabb480", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {4, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {4, 12, "a698d92e4d7ae16f", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {16, 0, "ac0c12d4e4137c02", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {16, 1, "bcad1f72e9828e0d", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {16, 2, "bcad1f72e9828e0d", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {16, 4, "8aef1f5fd7f98fa6", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {16, 5, "ca0da729851c3ba0", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {16, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {16, 10, "dbf9031db77a5d09", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {16, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {16, 12, "0c06a0df8bad9505", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {17, 0, "63deca60128d436f", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {17, 1, "0abe25fcbda77f8e", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {17, 2, "0abe25fcbda77f8e", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {17, 4, "0eb128075b10e045", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {17, 5, "77f95bab9d9611bb", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {17, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {17, 10, "5a1ee19301e9ca6a", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {17, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {17, 12, "ea46954aea5d41fc", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {18, 0, "ac0c12d4e4137c02", "bir=3 color_b=255 color_g=96 color_r=0 effect=0 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {18, 1, "bcad1f72e9828e0d", "bir=4 color_b=255 color_g=96 color_r=0 effect=1 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {18, 2, "bcad1f72e9828e0d", "bir=4 color_b=255 color_g=96 color_r=0 effect=2 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {18, 4, "410f021b333fea00", "bir=3 color_b=255 color_g=96 color_r=0 effect=4 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {18, 5, "ca0da729851c3ba0", "bir=3 color_b=255 color_g=96 color_r=0 effect=5 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {18, 9, kRandom, "bir=3 color_b=255 color_g=96 color_r=0 effect=9 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {18, 10, "dbf9031db77a5d09", "bir=3 color_b=255 color_g=96 color_r=0 effect=10 mode=0 mode2=0 pattern=0 speed=3 sync=0"},
    {18, 11, kDark, "bir=4 color_b=255 color_g=96 color_r=0 effect=11 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
    {18, 12, "0c06a0df8bad9505", "bir=4 color_b=255 color_g=96 color_r=0 effect=12 mode=0 mode2=0 pattern=0 speed=4 sync=0"},
};
// clang-format on

// Every slider of the effect's panel goes there (the panels start at 4).
constexpr int kSetting = 3;

// Both pointers are borrowed, from led_models() and from kEffectRows. GoogleTest copies the case
// and uses it when the test runs, so the objects behind them have to live until the last test is
// done.
struct ApplyCase {
    const LedModel *model;
    const EffectRow *row;
};

// GoogleTest finds this function through the argument's namespace and uses it to print the
// parameter; without it the output would be the raw bytes of two pointers.
void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.model->name << " mode " << c.row->modeId; }

// The effects the picker of each model offers: the rows of its effect set
// with a picker button, in the zones the model lights.
std::vector<ApplyCase> cases()
{
    // One list feeds both suites, so a change to the filters below changes what each of them runs.
    // A model and effect that get through here without a row in kGolden make their test fail; they
    // are not skipped.
    std::vector<ApplyCase> out;
    for (const LedModel *m : led_models()) {
        const bool edge = kv_catalogue::kDeviceTraits[std::size_t(m->type)].hasEdge();
        // row has to be a reference: its address goes into the case below, and the address of a
        // copy would dangle once the loop moved on.
        for (const EffectRow &row : kv::effects::kEffectRows) {
            // A negative popup column marks an effect without a picker button. It can belong to
            // the model's effect set and still not be offered on the page, so there would be
            // nothing to choose.
            if (!kv::effects::has_effect(m->type, row.kind) || row.popup.column < 0)
                continue;
            // The effect set is asked by type and kind, not by zone, so edge rows are dropped here
            // for models that have no edge.
            if (row.zone == EffectZone::Edge && !edge)
                continue;
            out.push_back({m, &row});
        }
    }
    return out;
}

// GoogleTest needs names that are unique in the suite and made of letters, digits and underscores,
// so the model and effect names must keep to those. The zone suffix keeps an effect of the keys
// and one of the edge apart when they share a name.
std::string name_of(const ::testing::TestParamInfo<ApplyCase> &info)
{
    return std::string(info.param.model->name) + "_" + info.param.row->name +
           (info.param.row->zone == EffectZone::Edge ? "_edge" : "_keys");
}

// Null means that nothing was captured for the pair, and both tests check for it before they
// dereference the result. Otherwise the pointer leads into kGolden itself and stays valid for the
// whole run.
const Golden *golden_of(int type, int modeId)
{
    for (const Golden &g : kGolden) {
        if (g.type == type && g.modeId == modeId)
            return &g;
    }
    return nullptr;
}

class EffectOnPage : public PageBehaviour, public ::testing::WithParamInterface<ApplyCase> {
protected:
    // The zone's frames on the wire are the captured ones: none lit for a
    // dark effect, a lit one for a random one, else the first lit one with
    // its digest. Returns the digest seen.
    std::string expect_frames(const Golden &g, EffectZone zone)
    {
        // This compares addresses, not text, and so does the check for kRandom: a row has to name
        // the constant itself and not spell the word again. A dark effect is judged by the absence
        // of lit frames, so there is no digest and the constant goes back as the result.
        if (g.frame == kDark) {
            EXPECT_TRUE(stays_dark(zone, 4)) << "a lit frame without a key or a sound";
            return kDark;
        }
        const Frame frame = first_lit(zone);
        // A failure here does not end the function: a fatal GoogleTest assertion needs a function
        // returning void, and this one returns the digest. With no lit frame it goes on, and what
        // it returns is the digest of an empty frame.
        EXPECT_FALSE(frame.isEmpty()) << "no lit frame reached the wire";
        if (g.frame != kRandom) {
            EXPECT_EQ(digest(frame), QLatin1String(g.frame)) << describe(frame).toStdString();
        }
        return digest(frame).toStdString();
    }
};

// APPLY, then the next start over the files it wrote: the same frames, the
// record unchanged, and the page shows the effect with its stored settings.
TEST_P(EffectOnPage, ApplyAndTheNextStartSendTheEffectWithItsSettings)
{
    const ApplyCase &c = GetParam();
    const EffectZone zone = c.row->zone;
    // The order matters: the effect is chosen before its sliders move and its colour is picked,
    // and apply comes last, so the frame and the record checked below carry all of the choices at
    // once.
    open(*c.model);
    choose(c.row->modeId);
    // 3 differs from the panels' start at 4, so a setting lost on the way shows up as a 4 in the
    // record.
    set_sliders(c.row->modeId, kSetting);
    // These are color_r=0, color_g=96 and color_b=255 of every record. Three different values make
    // swapped channels visible.
    pick_colour(0, 96, 255);
    apply();

    const Golden *g = golden_of(c.model->type, c.row->modeId);
    const Golden unknown{c.model->type, c.row->modeId, "", ""};
    // The wire is read before the check for null, so that an effect with no row still yields its
    // digest. unknown is neither kDark nor kRandom, which sends expect_frames down the path that
    // reads a lit frame.
    const std::string seen = expect_frames(g ? *g : unknown, zone);
    const QString record = describe(section(section_of(zone)));
    // Fatal, because g is dereferenced further down. The message is laid out as a line of kGolden,
    // with type, mode id, digest and record, so it can be put in the table. For an effect that is
    // dark or random, the printed digest has to give way to kDark or kRandom.
    ASSERT_NE(g, nullptr) << "not captured: {" << c.model->type << ", " << c.row->modeId << ", \"" << seen << "\", \""
                          << record.toStdString() << "\"},";
    EXPECT_EQ(record, QLatin1String(g->record));

    // Comes after the record check, as from here on the files are the source: the choices above
    // are not repeated, so the colour and levels of the next frame have to come from what the
    // apply stored.
    restart();
    // The start reads back what the apply wrote without calling it foreign.
    EXPECT_EQ(restartWarnings.filter(QStringLiteral("names no effect")), QStringList{});
    expect_frames(*g, zone);
    EXPECT_EQ(describe(section(section_of(zone))), QLatin1String(g->record)) << "the start rewrote the record";
    // The page shows the key area's stored effect, and the effect's panel its stored settings.
    const int shown = zone == EffectZone::Main ? c.row->modeId : 0;
    // With an edge effect nothing was applied to the key area, so the page is expected at mode 0
    // there, while the edge effect's own panel is still checked for its sliders below. The page's
    // id and the picker's choice are read separately and have to agree.
    EXPECT_EQ(page->effect_mode_id(), shown);
    EXPECT_EQ(chosen(), shown);
    for (QSlider *s : panel_of(c.row->modeId)->findChildren<QSlider *>())
        EXPECT_EQ(s->value(), kSetting) << "slider at y " << s->y();
}

INSTANTIATE_TEST_SUITE_P(Models, EffectOnPage, ::testing::ValuesIn(cases()), name_of);

// The phone app's way to the same effect on the keyboards with an edge: the
// colour, the settings as its codes (speed 30 + level, brightness 40 + level)
// and the change of mode reach the wire and the file as the page's APPLY does.
class RemoteEffect : public EffectOnPage {};

// Only the way in differs from the page's test: the page is opened but nothing is chosen on it,
// and the requests go to the hub. The expected frames and record are the same rows of kGolden.
TEST_P(RemoteEffect, TheRemoteRequestsSendWhatThePagesApplySends)
{
    const ApplyCase &c = GetParam();
    const Golden *g = golden_of(c.model->type, c.row->modeId);
    ASSERT_NE(g, nullptr);
    const QString record = QLatin1String(g->record);
    open(*c.model);
    hub->socke_change_r_g_b_color(0, 96, 255);
    // The record decides which codes are sent: one goes out just for a level that the page's
    // sliders would have moved to 3. Mode 0 of type 1 has bir=3 speed=4 and sends 43 alone; mode 1
    // has bir=4 speed=3 and sends 33 alone; mode 11 has 4 for both and sends neither. A code for a
    // level the panel lacks could put a 3 in the record where a 4 is expected.
    if (record.contains(QStringLiteral("speed=%1").arg(kSetting)))
        hub->socke_effect_mode_set_function(c.row->modeId, 30 + kSetting);
    if (record.contains(QStringLiteral("bir=%1").arg(kSetting)))
        hub->socke_effect_mode_set_function(c.row->modeId, 40 + kSetting);
    // Last, so that the first lit frame already has the colour and the levels. If the mode changed
    // first, a frame with the starting values could go out before them, and the digest is taken
    // from the first lit one.
    hub->socke_change_mode(c.model->type, c.row->modeId);

    expect_frames(*g, c.row->zone);
    EXPECT_EQ(describe(section(section_of(c.row->zone))), record);
}

// Filters cases() instead of building its own list, so the rules on picker buttons and zones stay
// in one place. The condition is on the model and not on the zone: a keyboard with an edge keeps
// its key effects here as well as its edge effects.
std::vector<ApplyCase> edge_keyboard_cases()
{
    std::vector<ApplyCase> out;
    for (const ApplyCase &c : cases()) {
        if (kv_catalogue::kDeviceTraits[std::size_t(c.model->type)].hasEdge())
            out.push_back(c);
    }
    return out;
}

// RemoteEffect takes the fixture from EffectOnPage but not its tests, so it needs an instantiation
// of its own and runs just the test defined on it.
INSTANTIATE_TEST_SUITE_P(Keyboards, RemoteEffect, ::testing::ValuesIn(edge_keyboard_cases()), name_of);

} // namespace
