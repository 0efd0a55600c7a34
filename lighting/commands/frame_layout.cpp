/*
 * Flattens a model's slot layout and key tables into an ordered list of steps, so a send only
 * walks the list. buildSendPlan runs addRange over the layout's key slots first and then over the
 * three extra groups; the order of these calls is the order of the entries. Each visited slot
 * gives at most one step of its own, with its picture copies around it.
 */
#include "lighting/commands/frame_layout.h"
#include "core/device_models.h"

#include "keys/tables/key_table_select.h"

#include <algorithm>
#include <cstddef>

namespace kv::commands {

namespace {

SendStep step(int slot, int ledId, int pictureSlot)
{
    return SendStep{static_cast<int16_t>(slot), static_cast<int16_t>(ledId), static_cast<int16_t>(pictureSlot)};
}

void addCopies(SendPlan &plan, const PictureCopies &copies, int slot, bool before)
{
    for (int i = 0; i < copies.count; ++i) {
        const PictureCopy &c = copies.items[i];
        if (c.atSlot == slot && c.before == before && c.pictureSlot >= 0)
            plan.push_back(step(slot, -1, c.pictureSlot));
    }
}

void addRange(SendPlan &plan, int frameSlots, const SlotRange &range, kv::keys::IndexLookup lookup,
              const UnsentKeys &unsent, const PictureCopies &copies, int noLedId)
{
    // Only slots of the frame are ever read.
    const int first = std::max(range.first, 0);
    // With 100 frame slots a range of 95..120 visits 95..99, and the default 0..-1 visits none.
    const int last = std::min(range.last, frameSlots - 1);
    for (int slot = first; slot <= last; ++slot) {
        int ledId = lookup ? lookup(slot) : slot;
        int pictureSlot = slot;
        if (unsent.contains(slot)) {
            ledId = -1;
            if (!unsent.shown)
                pictureSlot = -1;
        }
        // The default noLedId of -1 turns this check off. A match drops only the report entry; the
        // picture slot stays.
        if (noLedId >= 0 && ledId == noLedId)
            ledId = -1;
        // Copies are added even when the slot itself gives no step, so a hidden key can still
        // colour another picture slot.
        addCopies(plan, copies, slot, true);
        if (ledId >= 0 || pictureSlot >= 0)
            plan.push_back(step(slot, ledId, pictureSlot));
        addCopies(plan, copies, slot, false);
    }
}

} // namespace

SendPlan buildSendPlan(const FrameLayout &frame, int deviceType, int layout)
{
    SendPlan plan;
    plan.reserve(static_cast<std::size_t>(frame.frameSlots));
    const int keyTable = kv_catalogue::key_table_of(deviceType);
    // Guards the per-layout arrays; the extra groups below are planned for any layout.
    if (layout >= 0 && layout < kLayoutCount) {
        const auto lookup = kv::keys::ledIdLookup(keyTable, layout);
        addRange(plan, frame.frameSlots, frame.sentKeys[layout], lookup, frame.unsentKeys[layout], frame.pictureCopies[layout],
                 frame.noLedId);
    }
    // Without an edge table, layout 0's key table serves the extra groups, whatever layout was
    // asked for.
    auto extraLookup = kv::keys::edgeLedIdLookup(keyTable);
    if (!extraLookup)
        extraLookup = kv::keys::ledIdLookup(keyTable, 0);
    addRange(plan, frame.frameSlots, frame.insideExtra, extraLookup, UnsentKeys{}, PictureCopies{}, frame.noLedId);
    addRange(plan, frame.frameSlots, frame.furtherExtra, extraLookup, UnsentKeys{}, PictureCopies{}, frame.noLedId);
    addRange(plan, frame.frameSlots, frame.edge, extraLookup, UnsentKeys{}, PictureCopies{}, frame.noLedId);
    return plan;
}

// Picture-only steps are left out, so the count can be below the plan's size.
int entryCount(const SendPlan &plan)
{
    int n = 0;
    for (const SendStep &s : plan)
        n += s.ledId >= 0 ? 1 : 0;
    return n;
}

} // namespace kv::commands
