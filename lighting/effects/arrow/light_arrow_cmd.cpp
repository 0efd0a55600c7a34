/*
 * Turns key presses into arrow animations over the keys and along the edge strip. Settings are
 * stored in the two computers beforehand. A press is looked up as a flow cell, starts its zone,
 * and goes to that zone's computer, whose immediate frame is delivered at once. A key without a
 * cell changes nothing, and the two zones keep separate settings.
 */
#include "lighting/effects/arrow/light_arrow_cmd.h"
#include "core/device_models.h"

#include "keys/tables/key_table_select.h"
#include "lighting/effects/framework/effect_log.h"

using namespace kv::effects;

namespace {
constexpr int kNotOnGrid = 999;
} // namespace

light_arrow_cmd::light_arrow_cmd(QObject *parent)
    : EffectController(EffectKind::Arrow, parent), key_(new light_arrow_compute), edge_(new light_arrow_outside_compute)
{
    // Later layouts arrive through keyboardLayoutChanged, so the current one is handed over here.
    key_->set_layout(keyboardLayout());
    attachComputer(EffectZone::Main, key_);
    attachComputer(EffectZone::Edge, edge_);
}

void light_arrow_cmd::keyboardLayoutChanged()
{
    const int layout = keyboardLayout();
    if (!arrowLayout(layout))
        qCWarning(lcEffects) << "light_arrow_cmd: keyboard layout" << layout << "has no flow grid";
    // A layout without a grid is passed on too; mode_arrow then turns presses away before starting
    // the zone.
    key_->set_layout(layout);
}

int light_arrow_cmd::period_ms() const { return rowPeriodMs(EffectZone::Main, speed_); }

int light_arrow_cmd::outside_period_ms() const
{
    return rowPeriodMs(EffectZone::Edge, edge_->speed());
}

void light_arrow_cmd::mode_arrow_set(int mode, int speed, int brightness)
{
    // Kept for period_ms, which the next press reads: speed 2 gives 140 - 50 = 90 ms.
    speed_ = speed;
    key_->set_arrow(deviceType(), mode, speed, brightness);
}

void light_arrow_cmd::set_arrow_color(int r, int g, int b)
{
    key_->set_arrow_color(r, g, b);
}

void light_arrow_cmd::set_arrow_customized_color(const ColourStops &stops)
{
    key_->set_color_table(arrow_color_compute(stops));
}

int light_arrow_cmd::cell_of(kv::keys::IndexLookup toCell, int row, int column) const
{
    const int device = deviceType();
    if (!toCell) {
        qCDebug(lcEffects) << "light_arrow_cmd: device type" << device << "has no flow key table here";
        return -1;
    }
    const int pos = toCell(kv::keys::keyMatrixIndex(kv_catalogue::key_table_of(device), row, column));
    // Without this test 999 would be split by the callers into row 9, column 99.
    return pos == kNotOnGrid ? -1 : pos;
}

void light_arrow_cmd::hand_on(const LedFrame &now)
{
    // The frame can be empty, as ArrowEffect::press leaves it in modes other than 0 and 1.
    if (!now.leds.isEmpty())
        deliverFrame(now);
}

bool light_arrow_cmd::mode_arrow(int row, int column)
{
    const int layout = keyboardLayout();
    const int pos = arrowLayout(layout)
                        ? cell_of(kv::keys::keyEventArrowLookup(kv_catalogue::key_table_of(deviceType()), layout), row, column)
                        : -1;
    if (pos < 0)
        return false;
    startZone(EffectZone::Main, period_ms());
    // Cell 213, for example, is row 2, column 13.
    hand_on(key_->add_key_to_compute(pos / 100, pos % 100));
    return true;
}

void light_arrow_cmd::mode_arrow_stop() { stopZone(EffectZone::Main); }

void light_arrow_cmd::mode_arrow_outside_set(int mode, int speed, int brightness)
{
    edge_->set_arrow(deviceType(), mode, speed, brightness);
}

void light_arrow_cmd::set_arrow_outside_color(int r, int g, int b) { edge_->set_arrow_color(r, g, b); }

void light_arrow_cmd::set_arrow_outside_customized_color(const ColourStops &stops)
{
    edge_->set_color_table(arrow_color_compute(stops));
}

bool light_arrow_cmd::mode_arrow_outside(int row, int column)
{
    // Needs no layout check, since this lookup depends on the key table alone.
    const int pos = cell_of(kv::keys::edgeKeyEventArrowLookup(kv_catalogue::key_table_of(deviceType())), row, column);
    if (pos < 0)
        return false;
    startZone(EffectZone::Edge, outside_period_ms());
    // For cell 213 the strip uses column 13: position 19, frame slot 160.
    hand_on(edge_->add_key_to_compute(pos / 100, pos % 100));
    return true;
}

void light_arrow_cmd::mode_arrow_outside_stop() { stopZone(EffectZone::Edge); }

bool light_arrow_cmd::apply(EffectZone zone, const EffectSettings &settings)
{
    // Any zone other than Edge is treated as the key area.
    const bool edge = zone == EffectZone::Edge;
    if (const auto *s = std::get_if<ArrowLevels>(&settings)) {
        edge ? mode_arrow_outside_set(s->mode, s->speed, s->bir) : mode_arrow_set(s->mode, s->speed, s->bir);
        return true;
    }
    if (const auto *s = std::get_if<ArrowColour>(&settings)) {
        edge ? set_arrow_outside_color(s->r, s->g, s->b) : set_arrow_color(s->r, s->g, s->b);
        return true;
    }
    if (const auto *s = std::get_if<ArrowStops>(&settings)) {
        edge ? set_arrow_outside_customized_color(s->stops) : set_arrow_customized_color(s->stops);
        return true;
    }
    // Settings of another effect are left unapplied, and the caller learns it from false.
    return false;
}

// Without a press there is no wave to move, so zones start in the two press methods.
void light_arrow_cmd::start(EffectZone, int) {}

kv::effects::EffectController *kv::effects::make_arrow_controller(QObject *owner)
{
    return new light_arrow_cmd(owner);
}
