#pragma once
// The Volume Control panels of the speaker page: master volume with mute,
// sample rate and bit depth, each group with its own APPLY. The audio
// headset's panel and the second-series headset's are the same panel; only
// their classes, and so the page signals that relay them, differ.
#include "settings/speakers/speakers_fragment.h"

class LevelGroup;
class SwitchChoice;

class SpeakersFragment_VC : public SpeakersFragment {
    Q_OBJECT
public:
    static constexpr int kRates = 4;
    static constexpr int kBits = 2;

    SpeakersFragment_VC(const QString &title, bool hasEnable, QWidget *parent);

    void ChangeVCValue(int up) override;
    // {mute (1 = muted), volume, rate choice 0..3, bit choice 0..1}
    void loadProperties(const QVector<int> &values) override;
    void updateEnableState() override {}
    void emitApply() override {}

    LevelGroup *volume() const { return m_volume; }
    SwitchChoice *rates() const { return m_rates; }
    SwitchChoice *bits() const { return m_bits; }
    QPushButton *muteSwitch() const { return m_mute; }
    QPushButton *volumeApply() const { return m_volumeApply; }
    QPushButton *formatApply() const { return m_formatApply; }

private:
    LevelGroup *m_volume = nullptr;
    SwitchChoice *m_rates = nullptr;
    SwitchChoice *m_bits = nullptr;
    QPushButton *m_mute = nullptr;
    QPushButton *m_volumeApply = nullptr;
    QPushButton *m_formatApply = nullptr;
};

class Calder_SpeakersFragment_VC : public SpeakersFragment_VC {
    Q_OBJECT
public:
    using SpeakersFragment_VC::SpeakersFragment_VC;
};
