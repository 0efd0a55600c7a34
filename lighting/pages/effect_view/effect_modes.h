#pragma once
// The effect mode ids 0..26 as the effect pages know them: the id a panel
// change is sent under (every edge panel but Blink, Scan and Streamer reports
// through its key-area effect) and the parameter panel each id shows. The
// effect popup (combo_view) holds the captions of the ids it offers.
#include <QMetaObject>

#include <functional>

class QObject;
class QWidget;

namespace kv::pages {

constexpr int kEffectModeCount = 27;

using PanelMaker = QWidget *(*)(QWidget *page);
using PanelWire = QMetaObject::Connection (*)(QWidget *panel, QObject *context,
                                              const std::function<void(int)> &report);
using PanelRetranslate = void (*)(QWidget *panel);

struct EffectMode {
    int id;
    int reportId;                 // the id the panel's changes are sent under
    PanelMaker make;
    PanelWire wire;               // connects the panel's change signal
    PanelRetranslate retranslate; // the panel's change_language
};

// The row of a mode id, null for any other id.
const EffectMode *effect_mode(int id);
// The mode ids in the order a page creates their panels.
extern const int kPanelCreationOrder[kEffectModeCount];

} // namespace kv::pages
