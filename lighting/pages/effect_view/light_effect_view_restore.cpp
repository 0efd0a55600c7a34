// Restoring the parameter panels from stored settings, and LED RESET. A
// restore sets the panel of its mode id only, on the widgets its table has:
// the first button group, then a direction, then the speed or time slider,
// then the brightness slider.
#include "lighting/pages/effect_view/light_effect_view.h"

#include "lighting/pages/effect_view/colour_picker.h"

#include "lighting/effects/framework/effect_rows.h"
#include "lighting/pages/panels/light_music_view.h"

#include <QComboBox>
#include <QDebug>

#include <algorithm>

namespace kv::pages {

namespace {

constexpr int kResetLevel = 4;

// The panels LED RESET puts back, in its order: the key area's, and the
// edge's where the page's reset covers the edge (not the streamer's).
constexpr int kKeyAreaReset[] = {0, 1, 3, 4, 5, 6, 8, 9, 10, 7, 11, 2};
constexpr int kEdgeReset[] = {13, 14, 16, 17, 18, 19, 21, 24, 20, 15, 22};

} // namespace

kv::effects::EffectPanel *light_effect_view::restore_target(int modeId) const
{
    if (!m_resetting && m_descriptor.restoredIds &&
        std::find(m_descriptor.restoredIds, m_descriptor.restoredIds + m_descriptor.restoredCount, modeId) ==
            m_descriptor.restoredIds + m_descriptor.restoredCount)
        return nullptr;
    return effect_panel(modeId);
}

void light_effect_view::restore_panel(int modeId, const PanelLevels &levels)
{
    kv::effects::EffectPanel *p = restore_target(modeId);
    if (!p)
        return;
    PanelLevels shown = levels;
    // Most pages do not show the stored sound-control mode: the panel goes
    // back to its first mode.
    const kv::effects::EffectRow *row = kv::effects::effect_row(modeId);
    if (row && row->kind == kv::effects::EffectKind::Music && !m_descriptor.musicRestoresMode)
        shown.mode = 0;
    p->restore(shown);
}

void light_effect_view::reload_music_color(const kv::effects::ColourSet &colours)
{
    if (auto *p = qobject_cast<light_music_view *>(restore_target(11)))
        p->set_music_color(colours);
}

void light_effect_view::reset_key_area_panels()
{
    const int v = kResetLevel;
    for (int id : kKeyAreaReset)
        restore_panel(id, PanelLevels{0, 0, v, v});
}

void light_effect_view::reset_edge_panels()
{
    const int v = kResetLevel;
    for (int id : kEdgeReset)
        restore_panel(id, PanelLevels{0, 0, v, v});
}

void light_effect_view::set_led_reset()
{
    qDebug() << "set_led_reset()";
    // The stand, desk, headset, pad and bungee pages go back to their first
    // entry before their panels are reset, so the reset panels' reports
    // follow the choice of Static.
    if (m_descriptor.device && m_effectList)
        m_effectList->setCurrentIndex(0);
    m_effectMode = 0;
    // LED RESET reaches every panel, restorable or not.
    m_resetting = true;
    reset_key_area_panels();
    m_resetting = false;
    if (m_descriptor.resetCoversEdge)
        reset_edge_panels();
    if (auto *p = panel<light_music_view>(11))
        p->music_color_def();
    pattern_selector()->setCurrentIndex(0);
    if (m_descriptor.resetCoversEdge)
        select_through_popup(0);
    // The device goes red: the panel shows it, fields and code included.
    change_color_init(255, 0, 0);
}

} // namespace kv::pages
