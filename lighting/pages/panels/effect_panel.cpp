/*
 * Builds a panel's labels, option buttons and sliders from a constant table and translates between
 * those widgets and typed values. User input runs from a widget signal through chooseOption or the
 * slider handler to the subclass's emitValue. Stored values run the other way, from restore to the
 * buttons and sliders. The lists filled in the constructor are what the later lookups search, and
 * they point back into the table, so the table must outlive the panel.
 */
#include "lighting/pages/panels/effect_panel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace kv::effects {

EffectPanel::EffectPanel(const EffectPanelSpec &spec, QWidget *parent) : QWidget(parent), spec_(spec)
{
    setGeometry(spec.geometry.x, spec.geometry.y, spec.geometry.w, spec.geometry.h);
    if (spec.heading.atConstruction)
        addLabel(spec.heading);
    for (int i = 0; i < spec.rowHeadingCount; ++i)
        addLabel(spec.rowHeadings[i]);
    // Rows already met. With options in rows 0, 0, 1, 1 the first and third buttons start checked.
    QVector<int> rowsSeen;
    for (int i = 0; i < spec.optionCount; ++i) {
        const PanelOption &o = spec.options[i];
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("SelectButton"));
        button->setCheckable(true);
        button->setGeometry(o.button.x, o.button.y, o.button.w, o.button.h);
        button->setChecked(!rowsSeen.contains(o.row));
        rowsSeen.append(o.row);
        QLabel *caption = addLabel(o.caption);
        // Hidden options are still created and listed, so setOptionShown can reveal them later.
        if (o.hidden) {
            button->hide();
            caption->hide();
        }
        const int code = o.code;
        // A click toggles a checkable button before released arrives. chooseOption then sets the
        // whole row again, so clicking the checked option leaves it checked.
        connect(button, &QPushButton::released, this, [this, code] { chooseOption(code); });
        options_.append(Option{o.code, o.row, button, caption, &o.caption});
    }
    for (int i = 0; i < spec.sliderCount; ++i) {
        const PanelSlider &s = spec.sliders[i];
        addLabel(s.title);
        addLabel(s.lowEnd);
        addLabel(s.highEnd);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("SliderRed"));
        slider->setGeometry(s.slider.x, s.slider.y, s.slider.w, s.slider.h);
        slider->setRange(0, 4);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        // Set before the connection below is made, so construction reports nothing. emitValue is
        // pure virtual and must not be reached while this constructor runs.
        slider->setValue(4);
        // Any base other than kSpeedBase is treated as brightness.
        const kv::pages::EffectField field =
            s.codeBase == kSpeedBase ? kv::pages::EffectField::Speed : kv::pages::EffectField::Brightness;
        connect(slider, &QSlider::valueChanged, this, [this, field](int value) { emitValue({field, value}); });
        sliders_.append(Slider{s.codeBase, slider});
    }
}

QString EffectPanel::translated(const char *text) const { return QCoreApplication::translate(spec_.context, text); }

QLabel *EffectPanel::addLabel(const PanelText &text)
{
    auto *label = new QLabel(translated(text.atConstruction), this);
    label->setObjectName(QStringLiteral("LabelWhite"));
    label->setGeometry(text.rect.x, text.rect.y, text.rect.w, text.rect.h);
    // Every label is recorded with its table text, so change_language also reaches headings and
    // slider ends.
    captions_.append(Caption{label, &text});
    return label;
}

void EffectPanel::change_language()
{
    for (const Caption &c : captions_)
        c.label->setText(translated(c.text->afterRetranslate));
}

// Searches all rows and returns the first match, so codes have to be unique within a panel.
// Returns null for an unknown code.
QPushButton *EffectPanel::optionButton(int code) const
{
    for (const Option &o : options_) {
        if (o.code == code)
            return o.button;
    }
    return nullptr;
}

QLabel *EffectPanel::optionCaption(int code) const
{
    for (const Option &o : options_) {
        if (o.code == code)
            return o.caption;
    }
    return nullptr;
}

QSlider *EffectPanel::slider(int codeBase) const
{
    for (const Slider &s : sliders_) {
        if (s.codeBase == codeBase)
            return s.slider;
    }
    return nullptr;
}

// Gives -1 when nothing in the row is checked, as after restoring an unknown code.
int EffectPanel::checkedOption(int row) const
{
    for (const Option &o : options_) {
        if (o.row == row && o.button->isChecked())
            return o.code;
    }
    return -1;
}

// A second-row code 11 becomes Mode2 with value 1, while code 2 in the first row becomes Mode with
// value 2. A code not in the table also comes back as Mode.
kv::pages::FieldValue EffectPanel::optionValue(int code) const
{
    for (const Option &o : options_) {
        if (o.code == code && o.row == 1)
            return {kv::pages::EffectField::Mode2, code - kDirectionBase};
    }
    return {kv::pages::EffectField::Mode, code};
}

bool EffectPanel::hasOptionRow(int row) const
{
    for (const Option &o : options_) {
        if (o.row == row)
            return true;
    }
    return false;
}

void EffectPanel::restore(const kv::pages::PanelLevels &levels)
{
    if (hasOptionRow(0))
        restoreMode(levels.mode);
    // A mode2 of 1 selects code 11; a value such as 3 becomes -1, which matches no option and
    // clears the row.
    if (hasOptionRow(1))
        restoreOption(levels.mode2 == 0 || levels.mode2 == 1 ? kDirectionBase + levels.mode2 : -1, 1);
    setSliderValue(kSpeedBase, levels.speed);
    setSliderValue(kBrightnessBase, levels.bir);
}

void EffectPanel::restoreOption(int code, int row)
{
    // setChecked does not raise released, so nothing is reported from here. Other rows keep their
    // choice.
    for (const Option &o : options_) {
        if (o.row == row)
            o.button->setChecked(o.code == code);
    }
}

void EffectPanel::chooseOption(int code)
{
    for (const Option &o : options_) {
        if (o.code == code) {
            restoreOption(code, o.row);
            break;
        }
    }
    // Runs even when no option matched, so an unknown code is still emitted as a mode.
    emitValue(optionValue(code));
}

void EffectPanel::reportOption(int code)
{
    for (const Option &o : options_) {
        if (o.row == 0 && o.code == code) {
            chooseOption(code);
            return;
        }
    }
    // Uses the default row 0, where the code matches nothing, so that row ends up unchecked.
    restoreOption(code);
}

void EffectPanel::setSliderValue(int codeBase, int value)
{
    // Panels without this slider ignore the call. QSlider clamps to 0..4, so 9 is shown as 4, and
    // it signals only if the level really changes.
    if (QSlider *s = slider(codeBase))
        s->setValue(value);
}

// Changes visibility only; an option hidden while checked stays checked and checkedOption still
// returns it.
void EffectPanel::setOptionShown(int code, bool shown)
{
    for (const Option &o : options_) {
        if (o.code == code) {
            o.button->setVisible(shown);
            o.caption->setVisible(shown);
        }
    }
}

} // namespace kv::effects
