#pragma once
// The effect mode ids 0..26 as the effect pages know them: the caption of the
// effect picker's button, the id a panel change is sent under (every edge
// panel but Blink, Scan and Streamer reports through its key-area effect), and
// the parameter panel each id shows.
#include <QMetaObject>

#include <functional>

class QObject;
class QWidget;

namespace kv::effects {
class EffectPanel;
}

namespace kv::pages {

constexpr int kEffectModeCount = 27;

using PanelMaker = kv::effects::EffectPanel *(*)(QWidget *page);
using PanelWire = QMetaObject::Connection (*)(kv::effects::EffectPanel *panel, QObject *context,
                                              const std::function<void(int)> &report);

struct EffectMode {
    int id;
    const char *caption; // null: no picker button
    int reportId;        // the id the panel's changes are sent under
    PanelMaker make;     // null while the effect's panel does not exist yet
    PanelWire wire;      // connects the panel's change signal
};

// The row of a mode id, null for any other id.
const EffectMode *effect_mode(int id);
// The mode ids in the order a page creates their panels.
extern const int kPanelCreationOrder[kEffectModeCount];

} // namespace kv::pages
