// The pace of the mouse-region effects: every active region counts down from
// 4 at each tick and is drawn when its count reaches its speed, after which
// the count starts at 4 again.
#pragma once

#include <array>
#include <cstddef>

namespace kv::effects {

template <class Region, std::size_t N, class Draw>
void paceMouseRegions(std::array<Region, N> &regions, Draw draw)
{
    for (std::size_t i = 0; i < N; ++i) {
        Region &region = regions[i];
        if (!region.active)
            continue;
        if (region.countdown == region.speed) {
            region.countdown = 4;
            draw(static_cast<int>(i));
        } else {
            --region.countdown;
        }
    }
}

} // namespace kv::effects
