#pragma once
// The colour picker of an effect page's colour panel: the wheel picture, the
// R, G and B fields, the colour-code field, ten preset swatches and the cover
// that blocks them. It holds the page's current colour and reports each
// change; the page passes it on.
//
// The widgets are children of the page at page coordinates; the wheel label is
// made first, the rest with build(), the cover last of all so that it lies
// above every other widget of the picker.
#include "lighting/pages/effect_view/colour_panel_rules.h"

#include <QObject>
#include <QPoint>
#include <QVector>

class QLabel;
class QLineEdit;
class QWidget;
class light_effect_color_label;

namespace kv::pages {

class ColourPicker : public QObject {
    Q_OBJECT
public:
    static constexpr int kSwatches = 10;

    // appDir: the program folder its pictures lie under; dy: the picker
    // this much lower than its usual place.
    ColourPicker(QWidget *page, const QString &appDir, const char *context, int dy = 0);
    // The fields' object name and the cover's height come from `rules`.
    void build(const ColourPanelRules &rules = kKeyboardColourRules);
    // The older template's look: no object names, every widget styled itself.
    void apply_older_look(const QString &textStyle);

    int red() const { return m_r; }
    int green() const { return m_g; }
    int blue() const { return m_b; }
    // Puts a colour and shows it in the fields and the code, reporting
    // nothing (the colour of a setting put back, or of LED RESET).
    void show_colour(int r, int g, int b);

    QLineEdit *red_field() const { return m_fields[0]; }
    QLineEdit *green_field() const { return m_fields[1]; }
    QLineEdit *blue_field() const { return m_fields[2]; }
    QLineEdit *code_field() const { return m_code; }
    light_effect_color_label *swatch(int n) const; // 1..10
    QLabel *cover() const { return m_cover; }
    QLabel *wheel() const { return m_wheel; }
    QLabel *code_caption() const { return m_codeCaption; }
    bool wheel_enabled() const { return m_wheelEnabled; }

    // A press at page position `pos` on the wheel: true when it was one (the
    // wheel enabled and the position inside it), whether or not the picture
    // gave a colour.
    bool press(const QPoint &pos);
    void set_color_window(bool cover);
    void set_color(int r, int g, int b); // the fields, then the code, then one report
    void color_ctrl_rgb_edit_change();
    void color_ctrl_color_code_edit_function();

    void retranslate();

signals:
    // The colour was set (swatch, wheel, colour code)...
    void current_colour_changed();
    // ... or an R, G or B field changed, typed or set on the way.
    void fields_changed();

private:
    void show_code();

    QWidget *m_page;
    const char *m_context;
    const QString m_appDir;
    const int m_dy;
    int m_r = 255;
    int m_g = 0;
    int m_b = 0;
    bool m_wheelEnabled = true;
    QLabel *m_wheel = nullptr;
    QLineEdit *m_fields[3] = {};
    QLineEdit *m_code = nullptr;
    QLabel *m_codeCaption = nullptr;
    QVector<QLabel *> m_labels;
    light_effect_color_label *m_swatches[kSwatches] = {};
    QLabel *m_cover = nullptr;
};

} // namespace kv::pages
