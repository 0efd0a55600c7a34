// What the tests of the colour-stop effects (the wave and the spiral rainbow)
// on the command objects share: flat stops, the slots a map's groups hold, and
// the Tarsis command object taken over in the US layout.
#pragma once

#include "tests/lighting/commands/common/tarsis_fixture.h"

#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/framework/effect_settings.h"
#include "lighting/effects/maps/group_map.h"

#include <optional>
#include <set>

namespace kv::commands::test {

inline kv::effects::ColourStops flatStops(int r, int g, int b)
{
    kv::effects::ColourStops s;
    s.r.fill(r);
    s.g.fill(g);
    s.b.fill(b);
    return s;
}

// Every slot of a map's groups (none for a map that is not there).
inline std::set<int> slotsOf(const std::optional<kv::effects::LedGroups> &groups)
{
    std::set<int> found;
    for (const QVector<int> &g : groups.value_or(kv::effects::LedGroups{}))
        found.insert(g.begin(), g.end());
    return found;
}

class TarsisStopsFixture : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        kv::effects::EffectEnvironment::setKeyboardLayout(0);
        connectWriter();
        cmd->test_init();
    }
};

} // namespace kv::commands::test
