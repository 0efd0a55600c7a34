// Restoring the parameter panels from stored settings, and LED RESET. Each
// restorer sets its own panel only: the first button group, then a direction,
// then the speed or time slider, then the brightness slider.
#include "lighting/pages/effect_view/light_effect_view.h"

#include "lighting/pages/effect_view/colour_picker.h"

#include "lighting/pages/panels/light_arrow_view.h"
#include "lighting/pages/panels/light_flash_view.h"
#include "lighting/pages/panels/light_gyrate_view.h"
#include "lighting/pages/panels/light_marquee_view.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_radar_view.h"
#include "lighting/pages/panels/light_rain_view.h"
#include "lighting/pages/panels/light_reactive_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_spectrum_view.h"
#include "lighting/pages/panels/light_static_view.h"
#include "lighting/pages/panels/light_wave_view.h"

#include <QComboBox>
#include <QDebug>

#include <algorithm>

namespace kv::pages {

namespace {

constexpr int kResetLevel = 4;

// The panel's option setter, then its sliders, when the panel exists.
template <class Panel>
void restore_option_and_speed(Panel *p, void (Panel::*option)(int), int mode, int speed)
{
    if (!p)
        return;
    (p->*option)(mode);
    p->set_speed_slider(speed);
}

template <class Panel>
void restore_three(Panel *p, void (Panel::*option)(int), int mode, int bir, int speed)
{
    if (!p)
        return;
    (p->*option)(mode);
    p->set_speed_slider(speed);
    p->set_brightness_slider(bir);
}

template <class Panel>
void restore_with_direction(Panel *p, void (Panel::*option)(int), void (Panel::*direction)(int), int mode, int mode2,
                            int bir, int speed)
{
    if (!p)
        return;
    (p->*option)(mode);
    (p->*direction)(mode2);
    p->set_speed_slider(speed);
    p->set_brightness_slider(bir);
}

void restore_static(light_static_view *p, int mode, int bir)
{
    if (!p)
        return;
    p->static_change_function(mode);
    p->set_brightness_slider(bir);
}

void restore_spectrum(light_spectrum_view *p, int speed, int bir)
{
    if (!p)
        return;
    p->set_speed_slider(speed);
    p->set_brightness_slider(bir);
}

void restore_reactive(light_reactive_view *p, int mode, int speed)
{
    if (!p)
        return;
    p->reactive_change_function(mode);
    p->set_time_slider(speed);
}

} // namespace

kv::effects::EffectPanel *light_effect_view::restore_target(int modeId) const
{
    if (!m_resetting && m_descriptor.restoredIds &&
        std::find(m_descriptor.restoredIds, m_descriptor.restoredIds + m_descriptor.restoredCount, modeId) ==
            m_descriptor.restoredIds + m_descriptor.restoredCount)
        return nullptr;
    return effect_panel(modeId);
}

void light_effect_view::set_effect_static_view(int mode, int bir)
{
    restore_static(qobject_cast<light_static_view *>(restore_target(0)), mode, bir);
}

void light_effect_view::set_effect_static_outside_view(int mode, int bir)
{
    restore_static(panel<light_static_view>(13), mode, bir);
}

void light_effect_view::set_effect_pulse_view(int mode, int speed)
{
    restore_option_and_speed(qobject_cast<light_pulse_view *>(restore_target(1)), &light_pulse_view::pulse_change_function, mode, speed);
}

void light_effect_view::set_effect_pulse_outside_view(int mode, int speed)
{
    restore_option_and_speed(panel<light_pulse_view>(14), &light_pulse_view::pulse_change_function, mode, speed);
}

void light_effect_view::set_effect_flash_view(int mode, int speed)
{
    restore_option_and_speed(qobject_cast<light_flash_view *>(restore_target(2)), &light_flash_view::flash_change_function, mode, speed);
}

void light_effect_view::set_effect_flash_outside_view(int mode, int speed)
{
    restore_option_and_speed(panel<light_flash_view>(15), &light_flash_view::flash_change_function, mode, speed);
}

void light_effect_view::set_effect_wave_view(int mode, int bir, int speed)
{
    restore_three(panel<light_wave_view>(3), &light_wave_view::wave_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_wave_outside_view(int mode, int bir, int speed)
{
    restore_three(panel<light_wave_view>(16), &light_wave_view::wave_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_gyrate_view(int mode, int bir, int speed)
{
    restore_three(qobject_cast<light_gyrate_view *>(restore_target(4)), &light_gyrate_view::gyrate_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_gyrate_outside_view(int mode, int bir, int speed)
{
    restore_three(panel<light_gyrate_view>(17), &light_gyrate_view::gyrate_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_spectrum_view(int speed, int bir)
{
    restore_spectrum(qobject_cast<light_spectrum_view *>(restore_target(5)), speed, bir);
}

void light_effect_view::set_effect_spectrum_outside_view(int speed, int bir)
{
    restore_spectrum(panel<light_spectrum_view>(18), speed, bir);
}

void light_effect_view::set_effect_reactive_view(int mode, int speed)
{
    restore_reactive(panel<light_reactive_view>(6), mode, speed);
}

void light_effect_view::set_effect_reactive_outside_view(int mode, int speed)
{
    restore_reactive(panel<light_reactive_view>(19), mode, speed);
}

// The Flow zone is reported back, as a choice of the user would be.
void light_effect_view::set_effect_arrow_view(int mode, int bir, int speed)
{
    restore_three(qobject_cast<light_arrow_view *>(restore_target(7)), &light_arrow_view::arrow_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_arrow_outside_view(int mode, int bir, int speed)
{
    restore_three(panel<light_arrow_view>(20), &light_arrow_view::arrow_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_ripple_view(int mode, int bir, int speed)
{
    restore_three(panel<light_ripple_view>(8), &light_ripple_view::ripple_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_rain_view(int mode, int bir, int speed)
{
    restore_three(qobject_cast<light_rain_view *>(restore_target(9)), &light_rain_view::rain_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_rain_outside_view(int mode, int bir, int speed)
{
    restore_three(panel<light_rain_view>(21), &light_rain_view::rain_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_marquee_view(int mode, int mode2, int bir, int speed)
{
    restore_with_direction(qobject_cast<light_marquee_view *>(restore_target(10)), &light_marquee_view::marquee_change_function,
                           &light_marquee_view::marquee_change_direction_function, mode, mode2, bir, speed);
}

void light_effect_view::set_effect_marquee_outside_view(int mode, int mode2, int bir, int speed)
{
    restore_with_direction(panel<light_marquee_view>(24), &light_marquee_view::marquee_change_function,
                           &light_marquee_view::marquee_change_direction_function, mode, mode2, bir, speed);
}

// Most pages do not show the stored sub-mode: the panel goes back to its first mode.
void light_effect_view::set_effect_music_view(int mode)
{
    if (auto *p = qobject_cast<light_music_view *>(restore_target(11)))
        p->music_change_function(m_descriptor.musicRestoresMode ? mode : 0);
}

void light_effect_view::set_effect_scan_view(int mode, int bir, int speed)
{
    restore_three(panel<light_scan_view>(22), &light_scan_view::scan_change_function, mode, bir, speed);
}

void light_effect_view::set_effect_radar_view(int mode, int mode2, int bir, int speed)
{
    restore_with_direction(panel<light_radar_view>(23), &light_radar_view::scan_change_function,
                           &light_radar_view::radar_change_direction_function, mode, mode2, bir, speed);
}

void light_effect_view::reload_music_color(const kv::effects::ColourSet &colours)
{
    if (auto *p = qobject_cast<light_music_view *>(restore_target(11)))
        p->set_music_color(colours);
}

void light_effect_view::reset_key_area_panels()
{
    const int v = kResetLevel;
    set_effect_static_view(0, v);
    set_effect_pulse_view(0, v);
    set_effect_wave_view(0, v, v);
    set_effect_gyrate_view(0, v, v);
    set_effect_spectrum_view(v, v);
    set_effect_reactive_view(0, v);
    set_effect_ripple_view(0, v, v);
    set_effect_rain_view(0, v, v);
    set_effect_marquee_view(0, 0, v, v);
    set_effect_arrow_view(0, v, v);
    set_effect_music_view(0);
    set_effect_flash_view(0, v);
}

void light_effect_view::reset_edge_panels()
{
    const int v = kResetLevel;
    set_effect_static_outside_view(0, v);
    set_effect_pulse_outside_view(0, v);
    set_effect_wave_outside_view(0, v, v);
    set_effect_gyrate_outside_view(0, v, v);
    set_effect_spectrum_outside_view(v, v);
    set_effect_reactive_outside_view(0, v);
    set_effect_rain_outside_view(0, v, v);
    set_effect_marquee_outside_view(0, 0, v, v);
    set_effect_arrow_outside_view(0, v, v);
    set_effect_flash_outside_view(0, v);
    set_effect_scan_view(0, v, v);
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
