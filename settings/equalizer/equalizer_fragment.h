#pragma once
// The equalizer panel: the enable switch, the ten-band graph with its dB
// scale and frequency labels, the eight preset buttons (one exclusive group),
// RESET and APPLY. It keeps a working copy of every preset that drags change;
// APPLY stores the current preset's levels and number in the preset files and
// hands the levels on. A preset is always current, preset 0 when the stored
// number is missing or out of range. GUI thread only.
#include "core/profile_layouts.h"

#include <QVector>
#include <QWidget>

#include <array>

class EqualizerBar;
class QLabel;
class QPushButton;
class readini;

class EqualizerFragment : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPresets = kv_profile::kEqPresets;
    static constexpr int kMinDb = -20;
    static constexpr int kMaxDb = 20;

    explicit EqualizerFragment(QWidget *parent = nullptr);

    void setEqEnable(bool on);
    bool isEqEnabled() const { return m_enabled; }
    void setFunction(int index);
    // Stores ten levels as working preset `row`, each clamped to -20..20; the
    // graph is not redrawn even when the row is current.
    void setPresetValues(int row, const kv_profile::EqBands &values);
    void applyNextPreset();

    int currentPreset() const { return m_current; }
    kv_profile::EqBands workingPreset(int row) const { return m_working[row]; }
    EqualizerBar *bar() const { return m_bar; }
    QPushButton *presetButton(int index) const { return m_presetButtons[index]; }
    QPushButton *enableButton() const { return m_enableButton; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *applyButton() const { return m_apply; }
    QLabel *mask() const { return m_mask; }

signals:
    // Ten levels in dB, band 0 first, then the current preset index.
    void onApply(QVector<int> values);
    void onEnable(bool on);
    void onReset();

public slots:
    void onViewCreated_Function();

private:
    void presetClicked(int index);
    void enableClicked();
    void resetClicked();
    void apply();
    void showMask(bool on);

    bool m_enabled = true;
    int m_current = 0;
    std::array<kv_profile::EqBands, kPresets> m_working = kv_profile::kEqBuiltInPresets;
    readini *m_store;
    QWidget *m_header = nullptr;
    QPushButton *m_enableButton = nullptr;
    EqualizerBar *m_bar = nullptr;
    std::array<QPushButton *, kPresets> m_presetButtons{};
    QPushButton *m_reset = nullptr;
    QPushButton *m_apply = nullptr;
    QLabel *m_mask = nullptr;
};
