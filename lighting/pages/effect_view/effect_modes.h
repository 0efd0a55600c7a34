#pragma once
// The effect mode ids as the effect pages know them, read from the effect
// rows (lighting/effects/framework/effect_rows.h): the row whose panel rules
// an id's panel follows (every edge panel but Blink, Scan and Streamer follows
// its key-area effect's) and the parameter panel each id shows. A panel's
// values go out under its own mode id. The panels' makers are one row per
// (effect, variant) here; the effect popup (combo_view) takes its buttons from
// the rows.
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/pages/panels/panel_value.h"

#include <QMetaObject>

#include <array>
#include <functional>

class QObject;
class QWidget;

namespace kv::pages {

constexpr int kEffectModeCount = kv::effects::kModeIdCount;

using PanelMaker = QWidget *(*)(QWidget *page);
using PanelWire = QMetaObject::Connection (*)(QWidget *panel, QObject *context,
                                              const std::function<void(FieldValue)> &report);
using PanelRetranslate = void (*)(QWidget *panel);

struct EffectMode {
    int id;
    int reportId;                 // the row whose panel rules it follows (Flow's and Ripple's pattern group)
    PanelMaker make;
    PanelWire wire;               // connects the panel's change signal (its typed value)
    PanelRetranslate retranslate; // the panel's change_language
};

// The row of a mode id, null for any other id.
const EffectMode *effect_mode(int id);
// The mode ids in the order a page creates their panels.
extern const std::array<int, kEffectModeCount> &kPanelCreationOrder;

} // namespace kv::pages
