#pragma once
// What the lighting page asks of a device's effect page. The device effect
// pages derive from this class and override what they have; every operation
// a page class lacks does nothing. The lighting page keeps its pages through
// QPointer and never addresses a page that was deleted.
#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/gradient/colour_gradient.h"
#include "lighting/pages/panels/panel_value.h"

#include <QWidget>

#include <array>
#include <functional>

namespace kv {
class Session;
}

namespace kv::pages {

// The in-use flags of a colour pattern's eleven stops.
using ColourStopFlags = std::array<bool, kv::effects::kColourStopCount>;

class light_effect_page : public QWidget {
    Q_OBJECT
public:
    explicit light_effect_page(int deviceType, QWidget *parent = nullptr);
    ~light_effect_page() override;

    int device_type() const { return m_type; }
    // The mode id of the effect the page shows, as its choice last reported
    // it (-1 before any): what its APPLY carries.
    int shown_mode_id() const { return m_shownMode; }

    virtual void set_effect_control_count(int /*effectModeId*/) {}
    virtual void effect_set_sorra_flag(bool /*on*/) {}
    virtual void close_combo_view() {}
    virtual void key_r_base_layer_combo_function(int /*patternIndex*/) {}
    virtual void change_pattern_cpountb_by_socker(int /*patternIndex*/) {}
    virtual void reload_pattern() {}
    virtual void key_r_insertcombo() {}
    virtual void light_effect_fist_load() {}
    virtual void change_language() {}
    virtual void set_led_reset() {}
    // The Sound Control panel's six stored colours.
    virtual void reload_music_color(const kv::effects::ColourSet & /*colours*/) {}

    // --- the device picture
    virtual void keyboard_view_light_change_signle_color(int /*led*/, int /*r*/, int /*g*/, int /*b*/) {}
    virtual void keyboard_view_light_change_all_color(int /*r*/, int /*g*/, int /*b*/, int /*alpha*/) {}
    virtual void keyboard_view_light_change_outside_color(int /*r*/, int /*g*/, int /*b*/, int /*alpha*/) {}
    virtual void keyboard_view_light_can_touch(bool /*on*/) {}
    virtual void set_disk_view(bool /*first*/) {}

    // --- colour panel and pattern controls
    virtual void change_color_init(int /*r*/, int /*g*/, int /*b*/) {}
    // The colour panel shows the colour the lighting page holds for the
    // type (the one APPLY sends), reporting nothing.
    virtual void show_colour(int /*r*/, int /*g*/, int /*b*/) {}
    virtual void set_color_window(bool /*show*/) {}
    virtual void set_pattern_show(bool /*show*/) {}

    // --- parameter panels
    // Shows the stored values of a mode id on its panel.
    virtual void restore_panel(int /*modeId*/, const PanelLevels & /*levels*/) {}

signals:
    // The user pressed APPLY: apply the effect the page shows (its mode id)
    // to the device type.
    void effect_apply_signals(int type, int modeId);
    // A parameter panel changed: the mode id of the panel and the field and
    // value it set.
    void effect_mode_set(const kv::pages::PanelValue &value);
    // An effect was selected.
    void effect_control_count(int modeId);
    void effect_led_reset_emit();
    // Custom lighting: key or LED n painted in the current colour, or black.
    void effect_keyboard_customized_left(int n);
    void effect_keyboard_customized_right(int n);
    void effect_keyboard_static_touch_signal();
    void connect_effect_view_set_color_buf(int r, int g, int b, int led, int extra);
    // The page's current colour changed.
    void effect_color_code(int type, int r, int g, int b);
    // The stops of the pattern shown, then their in-use flags; always together
    // and in this order.
    void effect_color_select_btn_rgb_array(const kv::effects::ColourStops &stops);
    void effect_color_select_btn_ishere(const kv::pages::ColourStopFlags &used);
    // A pattern was chosen while a gradient effect is selected.
    void effect_r_base_layer_combo_count(int patternIndex);
    // A lighting region of a mouse page was chosen.
    void effect_mouse_light_set_region(int region);

protected:
    // A page reports its choice through this (effect_control_count).
    void report_choice(int modeId)
    {
        m_shownMode = modeId;
        emit effect_control_count(modeId);
    }

private:
    const int m_type;
    int m_shownMode = -1;
};

// Makes the effect page of a device type with the given parent; null for a
// type without a page.
using PageFactory = std::function<light_effect_page *(int type, QWidget *parent)>;

// The pages of the window's session: a model's own page where its maker row
// names one; until a device's own page class exists, its page is a blank one.
PageFactory default_page_factory(const kv::Session &session);

} // namespace kv::pages
