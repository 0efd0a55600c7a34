#pragma once
// The effect mode ids as the effect pages know them, read from the effect
// rows (lighting/effects/framework/effect_rows.h): the row whose panel rules
// an id's panel follows (every edge panel but Blink, Scan and Streamer follows
// its key-area effect's) and the parameter panel each id shows. A panel's
// values go out under its own mode id. The panel of a mode id is a column of
// its row (`.shows`, lighting/pages/effect_bindings.cpp, where effect_mode is
// defined); the effect popup (combo_view) takes its buttons from the rows.
#include "lighting/effects/framework/effect_rows.h"
#include "lighting/pages/panels/panel_value.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <type_traits>

class QWidget;

namespace kv::pages {

constexpr int kEffectModeCount = kv::effects::kModeIdCount;

// A panel's maker: its page and the program folder its pictures lie under.
using PanelMaker = QWidget *(*)(const QString &appDir, QWidget *page);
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

// The maker, wiring and retranslation of a panel class, as a mode id's row
// names them: `panel_column<light_x_view, &light_x_view::its_signal>()`, with
// the variant the class takes where it shows more than one.
struct PanelColumn {
    PanelMaker make = nullptr;
    PanelWire wire = nullptr;
    PanelRetranslate retranslate = nullptr;
    bool named = false;
};
namespace panel_detail {
template <class Panel, int Variant>
QWidget *make(const QString &appDir, QWidget *page)
{
    if constexpr (std::is_constructible_v<Panel, const QString &, QWidget *>)
        return new Panel(appDir, page);
    else if constexpr (Variant < 0)
        return new Panel(page);
    else
        return new Panel(Variant, page);
}
template <class Panel, void (Panel::*Signal)(FieldValue)>
QMetaObject::Connection wire(QWidget *panel, QObject *context, const std::function<void(FieldValue)> &report)
{
    return QObject::connect(static_cast<Panel *>(panel), Signal, context, report);
}
template <class Panel>
void retranslate(QWidget *panel)
{
    static_cast<Panel *>(panel)->change_language();
}
} // namespace panel_detail
template <class Panel, void (Panel::*Signal)(FieldValue), int Variant = -1>
constexpr PanelColumn panel_column()
{
    return {&panel_detail::make<Panel, Variant>, &panel_detail::wire<Panel, Signal>,
            &panel_detail::retranslate<Panel>, true};
}

// The row of a mode id, null for any other id.
const EffectMode *effect_mode(int id);
// The mode ids in the order a page creates their panels.
extern const std::array<int, kEffectModeCount> &kPanelCreationOrder;

} // namespace kv::pages
