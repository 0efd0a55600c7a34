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
