// Parameter panel of Sound Control: three mode buttons (sub-modes 0..2) and
// six colour slots (three on the three-zone mouse pads). A mode button
// reports its mode, a slot that takes a colour its colour slot.
#pragma once

#include "lighting/effects/framework/effect_call.h"
#include "lighting/pages/panels/effect_panel.h"

#include <array>

class QLabel;
class QMouseEvent;

class light_music_view : public kv::effects::EffectPanel {
    Q_OBJECT
public:
    static constexpr int kNoSlot = 9;
    static constexpr int kSlots = 6;

    explicit light_music_view(int three_slot_flag = 0, QWidget *parent = nullptr);

    int selected_slot() const { return m_selected; }
    kv::effects::ColourSet colours() const { return m_colours; }
    QLabel *swatch(int slot) const { return m_swatches[slot]; }

    // Sets the mode labels to their translations ("MODE 1" .. "MODE 3").
    void retranslate() { change_language(); }

public slots:
    void effect_zones_music_1_btn_function();
    void effect_zones_music_2_btn_function();
    void effect_zones_music_3_btn_function();
    // Shows a restored sub-mode without emitting; other values uncheck all.
    void music_change_function(int mode);
    void set_select_color(int r, int g, int b);
    void set_music_color(const kv::effects::ColourSet &colours);
    void music_color_def();

signals:
    void effect_music_mode_change(kv::pages::FieldValue value);

protected:
    void emitValue(kv::pages::FieldValue value) override { emit effect_music_mode_change(value); }
    void mousePressEvent(QMouseEvent *event) override;

private:
    enum class Style { Initial, Plain, Selected };
    // The slot whose hit box holds (x, y), or -1.
    int slotAt(int x, int y) const;
    void paint(int slot, Style style);
    void paintAll(Style style);
    void clearSelection();

    const int m_threeSlotFlag;
    kv::effects::ColourSet m_colours;
    std::array<bool, kSlots> m_toggles{};
    int m_selected = kNoSlot;
    std::array<QLabel *, kSlots> m_swatches{};
};
