// Parameter panel of the system temperature effect: a six-colour legend of
// the temperature bands with a Celsius / Fahrenheit switch. A slot picked on
// its swatch takes the page's picker colour and reports its colour slot; the
// effect's own colours do not depend on the legend. Its widgets are its
// own: the panel table of the effect pages holds it like the other panels.
#pragma once

#include "lighting/pages/panels/effect_panel.h"

#include <array>

class QLabel;
class QPushButton;

class light_cpu_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    static constexpr int kSlots = 6;
    static constexpr int kNoSlot = 9;

    // appDir: the program folder the unit switch's pictures lie under.
    explicit light_cpu_view(const QString &appDir, QWidget *parent = nullptr);

    bool fahrenheit() const { return m_fahrenheit; }
    int selected_slot() const { return m_selected; }
    QLabel *caption(int slot) const { return m_captions[slot]; }
    QLabel *swatch(int slot) const { return m_swatches[slot]; }
    QLabel *temperature_label(int slot) const { return m_temperatures[slot]; }
    QPushButton *unit_button() const { return m_unit; }

    // The selected slot takes the colour and reports it; nothing without one.
    void set_select_color(int r, int g, int b);
    void change_language() override;

public slots:
    void effect_cpu_temperature_btn_function();

signals:
    void effect_cpu_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_cpu_mode_change(value); }
    void mousePressEvent(QMouseEvent *event) override;

private:
    void show_unit();
    QString swatch_style(int slot, bool bordered) const;

    std::array<QLabel *, kSlots> m_captions{};
    std::array<QLabel *, kSlots> m_swatches{};
    std::array<QLabel *, kSlots> m_temperatures{};
    QPushButton *m_unit;
    std::array<std::array<int, 3>, kSlots> m_colours;
    std::array<bool, kSlots> m_toggled{};
    int m_selected = kNoSlot;
    const QString m_appDir;
    bool m_fahrenheit = false;
};
