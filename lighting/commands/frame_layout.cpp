#include "lighting/commands/frame_layout.h"

#include "keys/tables/key_table_select.h"

#include <cstddef>

namespace kv::commands {

namespace {

void addRange(SendPlan &plan, const SlotRange &range, kv::keys::IndexLookup lookup, const SlotRange &unsent,
              int noLedId)
{
    for (int slot = range.first; slot <= range.last; ++slot) {
        int ledId = lookup ? lookup(slot) : slot;
        if (unsent.contains(slot) || (noLedId >= 0 && ledId == noLedId))
            ledId = -1;
        plan.push_back(SendStep{static_cast<int16_t>(slot), static_cast<int16_t>(ledId), static_cast<int16_t>(slot)});
    }
}

} // namespace

SendPlan buildSendPlan(const FrameLayout &frame, int deviceType, int layout)
{
    SendPlan plan;
    plan.reserve(static_cast<std::size_t>(frame.frameSlots));
    if (layout >= 0 && layout < kLayoutCount) {
        const auto lookup = kv::keys::ledIdLookup(deviceType, layout);
        addRange(plan, frame.sentKeys[layout], lookup, frame.unsentKeys[layout], frame.noLedId);
    }
    auto extraLookup = kv::keys::edgeLedIdLookup(deviceType);
    if (!extraLookup)
        extraLookup = kv::keys::ledIdLookup(deviceType, 0);
    addRange(plan, frame.insideExtra, extraLookup, kNoSlots, frame.noLedId);
    addRange(plan, frame.edge, extraLookup, kNoSlots, frame.noLedId);
    return plan;
}

int entryCount(const SendPlan &plan)
{
    int n = 0;
    for (const SendStep &s : plan)
        n += s.ledId >= 0 ? 1 : 0;
    return n;
}

} // namespace kv::commands
