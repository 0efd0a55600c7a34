// The pace of the mouse-region effects: every active region counts down from
// 4 at each tick and is drawn when its count reaches its speed, after which
// the count starts at 4 again.
#pragma once

#include <array>
#include <cstddef>

namespace kv::effects {

constexpr int kMouseRegionCount = 4;
// Region number that stands for all four regions.
constexpr int kAllMouseRegions = 4;

// The running flags of a controller's mouse regions.
class MouseRegionFlags {
public:
    // Sets the flag of `region` (kAllMouseRegions: all four) and calls
    // each(i) for every region it addresses; false for any other number.
    template <class Each>
    bool set(int region, bool on, Each each)
    {
        if (region < 0 || region > kAllMouseRegions)
            return false;
        for (int i = 0; i < kMouseRegionCount; ++i) {
            if (region == kAllMouseRegions || region == i) {
                flags_[i] = on;
                each(i);
            }
        }
        return true;
    }
    bool set(int region, bool on)
    {
        return set(region, on, [](int) {});
    }
    bool running(int region) const { return region >= 0 && region < kMouseRegionCount && flags_[region]; }
    bool any() const
    {
        for (bool on : flags_) {
            if (on)
                return true;
        }
        return false;
    }

private:
    std::array<bool, kMouseRegionCount> flags_{};
};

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
