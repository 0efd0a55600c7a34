// Controller of the flow effect, one per keyboard command object: the key
// computer, which follows the layout the owner hands in (a layout outside
// 0..3 has no grid: presses then light nothing), and the edge strip's
// computer. A press
// starts its zone; the key's own colour is handed on at once, later frames
// through the zone gate like every effect's.
#pragma once

#include "keys/tables/key_table_select.h"
#include "lighting/effects/arrow/light_arrow_compute.h"
#include "lighting/effects/framework/effect_controller.h"

class light_arrow_cmd : public kv::effects::EffectController {
    Q_OBJECT
public:
    explicit light_arrow_cmd(QObject *parent = nullptr);

    light_arrow_compute *compute() const { return key_; }
    light_arrow_outside_compute *outside_compute() const { return edge_; }
    // 140 - 25 x speed (key area), 120 - 20 x the edge computer's speed.
    int period_ms() const;
    int outside_period_ms() const;

    bool apply(kv::effects::EffectZone zone, const kv::effects::EffectSettings &settings) override;
    // Presses start the zones; a start only keeps them running.
    void start(kv::effects::EffectZone zone, int periodMs) override;

public slots:
    void mode_arrow_set(int mode, int speed, int brightness);
    void set_arrow_color(int r, int g, int b);
    void set_arrow_customized_color(const kv::effects::ColourStops &stops);
    // A key press at key-matrix row and column; false when the key is not on
    // the flow grid of the layout in force.
    bool mode_arrow(int row, int column);
    void mode_arrow_stop();
    void mode_arrow_outside_set(int mode, int speed, int brightness);
    void set_arrow_outside_color(int r, int g, int b);
    void set_arrow_outside_customized_color(const kv::effects::ColourStops &stops);
    // The same press on the edge strip (device types 1 and 12).
    bool mode_arrow_outside(int row, int column);
    void mode_arrow_outside_stop();

private:
    // The flow cell (row x 100 + column) of a key event, or -1 when the key
    // is not on the grid or the device has no table.
    int cell_of(kv::keys::IndexLookup toCell, int row, int column) const;
    // A press's own colour goes on at once, past the frame gate.
    void hand_on(const kv::effects::LedFrame &now);
    void keyboardLayoutChanged() override;

    light_arrow_compute *key_;
    light_arrow_outside_compute *edge_;
    int speed_ = 2;
};
