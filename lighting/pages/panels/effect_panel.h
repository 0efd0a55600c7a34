// The parameter panels of the effect pages. A panel is a QWidget whose
// children sit at fixed pixel positions: option rows of 20 x 20 checkable
// "SelectButton"s with a "LabelWhite" caption each, and slider rows of a
// 130 x 10 "SliderRed" (range 0..4, value 4) between two end labels.
//
// It reports every choice as one typed value (kv::pages::FieldValue) through
// the panel's own signal: an option of the first row sets the mode to the
// option's number, one of the second row (direction) mode2 to its number
// from kDirectionBase, a slider its speed or brightness level. Each panel is
// built from a table of its widgets (EffectPanelSpec).
#pragma once

#include "lighting/pages/panels/panel_value.h"

#include <QVector>
#include <QWidget>

#include <cstddef>

class QLabel;
class QPushButton;
class QSlider;

namespace kv::effects {

// The ids of the speed and brightness sliders in a panel's table.
constexpr int kSpeedBase = 30;
constexpr int kBrightnessBase = 40;
// The options of the second row are numbered from here: option
// kDirectionBase + k sets mode2 to k.
constexpr int kDirectionBase = 10;

struct PanelRect {
    int x;
    int y;
    int w;
    int h;
};

// A caption: the text shown at construction, and the one change_language
// sets (they differ in some panels).
struct PanelText {
    PanelRect rect;
    const char *atConstruction;
    const char *afterRetranslate;
};

// Options are exclusive within their row; the first option of a row is
// checked at construction.
struct PanelOption {
    int code;
    PanelRect button;
    PanelText caption;
    bool hidden;
    int row = 0;
};

struct PanelSlider {
    int codeBase; // kSpeedBase or kBrightnessBase: the level it sets
    PanelRect slider;
    PanelText title;
    PanelText lowEnd;
    PanelText highEnd;
};

struct EffectPanelSpec {
    const char *context; // translation context: the panel's class name
    PanelRect geometry;
    PanelText heading; // no label when its text is null
    const PanelOption *options;
    int optionCount;
    const PanelSlider *sliders;
    int sliderCount;
    // Captions of further option rows ("DIRECTION").
    const PanelText *rowHeadings = nullptr;
    int rowHeadingCount = 0;
};

// ---- the rows the panels' tables share

// A caption's size and texts (the same after a retranslation unless given).
struct PanelCaption {
    int w;
    int h;
    const char *text;
    const char *afterRetranslate;
};
constexpr PanelCaption caption(int w, int h, const char *text, const char *after = nullptr)
{
    return {w, h, text, after ? after : text};
}

// A panel's heading, at the top left (38, 15).
constexpr PanelText heading(PanelCaption c) { return {{38, 15, c.w, c.h}, c.text, c.afterRetranslate}; }
inline constexpr PanelText kNoHeading{{0, 0, 0, 0}, nullptr, nullptr};

// A slider row of top y: the 130 x 10 slider at x 250, its title, low end and
// high end at x 38, 207 and 386.
constexpr PanelSlider slider_row(int codeBase, int y, PanelCaption title, PanelCaption low, PanelCaption high)
{
    return {codeBase,
            {250, y, 130, 10},
            {{38, y, title.w, title.h}, title.text, title.afterRetranslate},
            {{207, y, low.w, low.h}, low.text, low.afterRetranslate},
            {{386, y, high.w, high.h}, high.text, high.afterRetranslate}};
}
// The speed row: "SPEED" from "SLOW" to "EXTREME" (read `fastAfter` after a
// retranslation).
constexpr PanelSlider speed_row(int y, int titleW, int titleH, int fastH, const char *fastAfter = "FAST")
{
    return slider_row(kSpeedBase, y, caption(titleW, titleH, "SPEED"), caption(40, 15, "SLOW"),
                      caption(70, fastH, "EXTREME", fastAfter));
}
// The brightness row: its title (the panels spell it their own way) from
// "LOW" to "BRIGHT".
constexpr PanelSlider brightness_row(int y, const char *title, int titleW, int brightH)
{
    return slider_row(kBrightnessBase, y, caption(titleW, 15, title), caption(40, 15, "LOW"),
                      caption(80, brightH, "BRIGHT"));
}

// A panel's table from its arrays (a panel without options or sliders names none).
template <std::size_t NO, std::size_t NS>
constexpr EffectPanelSpec panel_spec(const char *context, PanelRect geometry, PanelText head,
                                     const PanelOption (&options)[NO], const PanelSlider (&sliders)[NS])
{
    return {context, geometry, head, options, int(NO), sliders, int(NS)};
}
// ... and with the captions of its further option rows.
template <std::size_t NO, std::size_t NS, std::size_t NH>
constexpr EffectPanelSpec panel_spec(const char *context, PanelRect geometry, PanelText head,
                                     const PanelOption (&options)[NO], const PanelSlider (&sliders)[NS],
                                     const PanelText (&rowHeadings)[NH])
{
    return {context, geometry, head, options, int(NO), sliders, int(NS), rowHeadings, int(NH)};
}
template <std::size_t NS>
constexpr EffectPanelSpec panel_spec(const char *context, PanelRect geometry, PanelText head,
                                     const PanelSlider (&sliders)[NS])
{
    return {context, geometry, head, nullptr, 0, sliders, int(NS)};
}
template <std::size_t NO>
constexpr EffectPanelSpec panel_spec(const char *context, PanelRect geometry, PanelText head,
                                     const PanelOption (&options)[NO])
{
    return {context, geometry, head, options, int(NO), nullptr, 0};
}

class EffectPanel : public QWidget {
    Q_OBJECT
public:
    EffectPanel(const EffectPanelSpec &spec, QWidget *parent);

    // Sets every caption again through the panel's translation context.
    virtual void change_language();

    QPushButton *optionButton(int code) const;
    QLabel *optionCaption(int code) const;
    QSlider *slider(int codeBase) const;
    // The option of the row whose button is checked, or -1.
    int checkedOption(int row = 0) const;
    // The value an option reports when the user chooses it.
    kv::pages::FieldValue optionValue(int code) const;
    // Shows stored values on the widgets of the panel's table, in order: the
    // first row's option, the direction (0 or 1; else none checked), the
    // speed slider, the brightness slider. A slider emits its level when the
    // value changes.
    void restore(const kv::pages::PanelLevels &levels);

protected:
    // The user chose an option: only it is checked, and its value is emitted.
    void chooseOption(int code);
    // Shows a saved option of the row without emitting; an unknown code
    // leaves the row's options unchecked.
    void restoreOption(int code, int row = 0);
    // A restorer that reports: a code of a first-row option is chosen as by
    // the user (and emitted); any other unchecks that row and says nothing.
    void reportOption(int code);
    // Sets a slider (emits its level when the value changes).
    void setSliderValue(int codeBase, int value);
    void setOptionShown(int code, bool shown);
    // The panel's own signal.
    virtual void emitValue(kv::pages::FieldValue value) = 0;
    // How a restore shows the stored mode: without a report (the default),
    // or reported as the user's choice (reportOption).
    virtual void restoreMode(int code) { restoreOption(code); }

private:
    struct Option {
        int code;
        int row;
        QPushButton *button;
        QLabel *caption;
        const PanelText *text;
    };
    struct Slider {
        int codeBase;
        QSlider *slider;
    };
    struct Caption {
        QLabel *label;
        const PanelText *text;
    };

    bool hasOptionRow(int row) const;
    QLabel *addLabel(const PanelText &text);
    QString translated(const char *text) const;

    const EffectPanelSpec &spec_;
    QVector<Option> options_;
    QVector<Slider> sliders_;
    QVector<Caption> captions_;
};

} // namespace kv::effects
