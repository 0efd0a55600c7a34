#pragma once
// The base of the device effect pages. Every device's lighting page carries
// the same parts under the same method names, with its own descriptor: the
// effect selection row (EFFECT, the selector and its popup, APPLY, LED
// RESET), one parameter panel per effect mode id, the colour panel (colour
// picker, stop bar, saved colour patterns) and the device picture.
//
// Texts are translated in the context of the page's class name, given by the
// descriptor. Everything runs on the GUI thread.
#include "core/readini.h"
#include "core/session.h"
#include "lighting/pages/effect_view/effect_modes.h"
#include "lighting/pages/effect_view/effect_page_descriptor.h"
#include "lighting/pages/effect_view/pattern_folder.h"
#include "lighting/pages/light_effect_page.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv::effects {
class EffectPanel;
}

namespace kv::pages {

class ColourPicker;
class combo_view;
class ColourStopBar;

class light_effect_view : public light_effect_page {
    Q_OBJECT
public:
    // The effect mode ids whose effects draw with a colour pattern.
    static bool is_gradient_effect(int effectModeId);

    // A page of the window's session: its pictures and styles follow the
    // session's folder, font, layout and shown type, its patterns the
    // session's profile names.
    light_effect_view(const kv::Session &session, const EffectPageDescriptor &descriptor, QWidget *parent = nullptr);
    ~light_effect_view() override;

    int effect_mode_id() const { return m_effectMode; }
    const char *translation_context() const { return m_context; }
    const EffectPageDescriptor &descriptor() const { return m_descriptor; }
    const ColourPanelRules &colour_rules() const
    {
        return m_descriptor.colourRules ? *m_descriptor.colourRules : kKeyboardColourRules;
    }
    const PatternFolder &pattern_folder() const { return m_folder; }
    // The push-button face the page gives DEL STOP after a language change.
    const QString &button_style() const { return m_buttonStyle; }

    // --- the effect selection row and the panels
    // Popup pages: the selector button and the popup; list pages: the list.
    QPushButton *effect_selector() const { return m_selectorButton; }
    combo_view *effect_popup() const { return m_popup; }
    QComboBox *effect_list() const { return m_effectList; }
    QPushButton *apply_button() const { return m_apply; }
    QPushButton *led_reset_button() const { return m_ledReset; }
    // The panel of a mode id; null for an id without one.
    QWidget *panel_widget(int modeId) const;
    // The same panel when it is one of the engine's option-and-slider panels.
    kv::effects::EffectPanel *effect_panel(int modeId) const;
    template <class Panel>
    Panel *panel(int modeId) const
    {
        return qobject_cast<Panel *>(panel_widget(modeId));
    }
    EffectPagePicture *picture() const { return m_picture; }

    void set_effect_control_count(int modeId) override;
    // Popup pages: the mode id; list pages: the list row.
    void effect_control_function(int choice);
    // List pages: the choice of the list's current entry.
    void choose_current_entry();
    void effect_close_all_view();
public slots:
    void effect_apply_function();
    void effect_led_reset_function();
public:
    // The panel of `modeId` reported a value: sent with that mode id (the
    // Flow and Ripple panels, which the key area's `reportId` 7 and 8 name,
    // also show or cover the pattern group by their mode).
    void report_panel_value(int modeId, int reportId, FieldValue value);
    void signalPopupShown_function();
    void close_combo_view() override;
    void return_set_combo_text_function(const QString &text);
    void light_effect_fist_load() override;
    void change_language() override;

    // --- restoring the panels
    void restore_panel(int modeId, const PanelLevels &levels) override;
    void set_led_reset() override;
    void reload_music_color(const kv::effects::ColourSet &colours) override;

    // --- the device picture
public slots:
    void keyboard_customized_left_function(int n);
    void keyboard_customized_right_function(int n);
    void keyboard_static_touch_signal_function();
    void connect_keyboard_view_set_function(int mode);
    void connect_keyboard_view_set_color_buf_function(int a, int b, int c, int d, int e);
public:
    void keyboard_view_light_can_touch(bool on) override;
    void keyboard_view_light_change_all_color(int r, int g, int b, int alpha) override;
    void keyboard_view_light_change_outside_color(int r, int g, int b, int alpha) override;
    void keyboard_view_light_change_signle_color(int led, int r, int g, int b) override;
    // Whether key or LED n takes a custom colour under the current effect.
    bool takes_custom_colour(int n) const;
    // Mouse pages: whether the chosen effect runs on every region at once.
    bool sync_all() const { return m_syncAll; }
    // --- the mouse pages' region row; the selector is null on other pages
    MouseRegionSelector *region_selector() const { return m_regions.get(); }
    void onSideClickListener(int k);
    void set_side_btn_state(int from_toggle);
    void sync_all_toggle_clicked();

    ColourPicker *picker() const { return m_picker; }
    ColourStopBar *stop_bar() const { return m_stopBar; }
    QComboBox *pattern_selector() const { return m_selector; }
    QLabel *pattern_caption() const { return m_patternCaption; }
    QPushButton *pattern_add_button() const { return m_patternAdd; }
    QPushButton *pattern_del_button() const { return m_patternDel; }
    // The older template's label over the pattern controls and the stop bar; null elsewhere.
    QLabel *stop_backing() const { return m_stopBacking; }
    int remembered_pattern_index() const { return m_rememberedPattern; }
    const std::array<int, 3> &vcolor() const { return m_vcolor; }

    // --- saved colour patterns
    void key_r_insertcombo() override;
    void reload_pattern() override;
public slots:
    void key_r_base_layer_combo_function(int index) override;
public:
    void change_pattern_cpountb_by_socker(int index) override;
    void set_pattern_show(bool hide) override;
    void key_r_change_all_color_readprofile();
public slots:
    void key_r_add_insertcombo_function();
    void key_r_dle_insertcombo_function();
public:
    void set_pattern_on_off(bool hide);
    void set_pattern_count_color();
    ini_group_map makeMapToProfile() const;

    // --- colour picker and stops
    void change_color_init(int r, int g, int b) override;
    void show_colour(int r, int g, int b) override;
    void set_color_window(bool cover) override;
    void light_effect_color_label_effect_set_color(int r, int g, int b);
    void change_color_function();
    // A typed R, G or B value: reported, and handed on as the page's rules say.
    void color_ctrl_rgb_edit_change();
    void emit_effect_color_select_btn_rgb_array_function();
    // The colour panel's texts again, after a language change.
    void change_colour_panel_language();

protected:
    void set_effect_mode_id(int id) { m_effectMode = id; }
    // Mouse pages: the region selector follows the chosen effect.
    void region_selector_refresh() { set_side_btn_state(0); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init_effect_select_view();
    void init_effect_view();
    void init_effect_list();
    // Empties the effect list and inserts its rows (the list's signal runs on the way).
    void fill_effect_list();
    // The older template styles its widgets itself and names none of them.
    void apply_older_look();
    // Hides (or shows) the pattern controls and the stop bar; the older
    // template lays (or lifts) its backing label over them.
    void cover_pattern_group(bool hide);
    void init_effect_popup();
    // A language change on a list page: the list's entries again, from the first.
    void refill_effect_list();
    bool hosts(int modeId) const;
    // Whether APPLY may carry the mode id: its effect is one of the page's
    // type's set. APPLY of another id is logged and sends nothing.
    bool applies(int modeId) const;
    // Whether the panel of a mode id reports its changes.
    bool reports(int modeId) const;
    // The panel a restore call for a key-area mode id reaches; null when the
    // page does not restore that effect.
    kv::effects::EffectPanel *restore_target(int modeId) const;
    // The mode id of a list row, the row itself outside the list.
    int mode_of_row(int row) const;
    // The mode id of the panel a list row shows, the row itself outside the list.
    int panel_of_row(int row) const;
    int row_of_mode(int modeId) const;
    void init_keyboard_view();
    // Links the picture's picks to the page.
    void connect_effect_mode();
    // Paints a clicked zone and the zones that change with it, and reports them.
    void paint_coupled(int n, int r, int g, int b, bool left);
    void init_pattern_view();
    void init_color_view();
    void init_effect_class();
    void save_pattern();
    // Reports the current colour and hands it to the shown panel and the selected stop.
    void hand_on_colour(bool toPanels, bool toStop);
    int pattern_index() const;
    // Selects as the effect picker does for a choice: the effect, the
    // selector's caption, the popup hidden; an id without a picker button
    // only hides the popup.
    void select_through_popup(int modeId);
    void reset_key_area_panels();
    void paint_custom(int n, int r, int g, int b, bool left);
    void reset_edge_panels();

    const kv::Session m_session;
    const EffectPageDescriptor m_descriptor;
    const char *m_context;
    QString m_buttonStyle;
    PatternFolder m_folder;
    int m_effectMode = 0;
    int m_rememberedPattern = 0;
    std::array<int, 3> m_vcolor{};

    QLabel *m_patternCaption = nullptr;
    QComboBox *m_selector = nullptr;
    QPushButton *m_patternAdd = nullptr;
    QPushButton *m_patternDel = nullptr;
    ColourPicker *m_picker = nullptr;
    ColourStopBar *m_stopBar = nullptr;

    QLabel *m_background = nullptr;
    QLabel *m_line = nullptr;
    QLabel *m_stopBacking = nullptr;
    QLabel *m_effectCaption = nullptr;
    QPushButton *m_selectorButton = nullptr;
    combo_view *m_popup = nullptr;
    QComboBox *m_effectList = nullptr;
    int m_listRow = 0;
    bool m_resetting = false; // LED RESET: every panel takes its defaults
    bool m_syncAll = false;
    QPushButton *m_apply = nullptr;
    QPushButton *m_ledReset = nullptr;
    EffectPagePicture *m_picture = nullptr;
    std::array<QWidget *, kEffectModeCount> m_panels{};
    std::unique_ptr<MouseRegionSelector> m_regions;
};

} // namespace kv::pages
