#pragma once
// The base of the device effect pages: the colour panel (colour picker, stop
// bar, saved colour patterns) that every device's lighting page carries under
// the same method names, with the page's own device type.
//
// Texts are translated in the context of the page's class name, given by the
// device page. Everything runs on the GUI thread.
#include "core/readini.h"
#include "lighting/pages/effect_view/pattern_folder.h"
#include "lighting/pages/light_effect_page.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv::pages {

class ColourPicker;
class ColourStopBar;

class light_effect_view : public light_effect_page {
    Q_OBJECT
public:
    // The effect mode ids whose effects draw with a colour pattern.
    static bool is_gradient_effect(int effectModeId);

    light_effect_view(int deviceType, const char *context, QWidget *parent = nullptr);
    ~light_effect_view() override;

    int effect_mode_id() const { return m_effectMode; }
    const char *translation_context() const { return m_context; }

    ColourPicker *picker() const { return m_picker; }
    ColourStopBar *stop_bar() const { return m_stopBar; }
    QComboBox *pattern_selector() const { return m_selector; }
    QLabel *pattern_caption() const { return m_patternCaption; }
    QPushButton *pattern_add_button() const { return m_patternAdd; }
    QPushButton *pattern_del_button() const { return m_patternDel; }
    int remembered_pattern_index() const { return m_rememberedPattern; }
    const std::array<int, 3> &vcolor() const { return m_vcolor; }

    // --- saved colour patterns
    void key_r_insertcombo() override;
    void reload_pattern() override;
    void key_r_base_layer_combo_function(int index) override;
    void change_pattern_cpountb_by_socker(int index) override;
    void set_pattern_show(bool hide) override;
    void key_r_change_all_color_readprofile();
    void key_r_add_insertcombo_function();
    void key_r_dle_insertcombo_function();
    void set_pattern_on_off(bool hide);
    void set_pattern_count_color();
    ini_group_map makeMapToProfile() const;

    // --- colour picker and stops
    void change_color_init(int r, int g, int b) override;
    void set_color_window(bool cover) override;
    void light_effect_color_label_effect_set_color(int r, int g, int b);
    void change_color_function();
    void emit_effect_color_select_btn_rgb_array_function();
    // The colour panel's texts again, after a language change.
    void change_colour_panel_language();

protected:
    void set_effect_mode_id(int id) { m_effectMode = id; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init_pattern_view();
    void init_color_view();
    void save_pattern();
    int pattern_index() const;

    const char *m_context;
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
};

} // namespace kv::pages
