#pragma once
// The sound-effect panels of the audio headset with one or two levels each:
// Audio Brilliant, Dynamic Bass (level and cut-off frequency), Smart Volume
// (level and a music or speech mode) and Voice Clarity (clarity and noise
// suppression). Their controls work only while the effect is on.
#include "settings/speakers/speakers_fragment.h"

class LevelGroup;
class SwitchChoice;

class SpeakersFragment_AB : public SpeakersFragment {
    Q_OBJECT
public:
    SpeakersFragment_AB(const QString &title, bool hasEnable, QWidget *parent);
    // {level}
    void loadProperties(const QVector<int> &values) override;
    void updateEnableState() override;
    void emitApply() override {}

    LevelGroup *level() const { return m_level; }
    QPushButton *applyButton() const { return m_apply; }

private:
    LevelGroup *m_level;
    QPushButton *m_apply;
};

class SpeakersFragment_DB : public SpeakersFragment {
    Q_OBJECT
public:
    SpeakersFragment_DB(const QString &title, bool hasEnable, QWidget *parent);
    // {level, cut-off in Hz (0: 100 Hz)}
    void loadProperties(const QVector<int> &values) override;
    void updateEnableState() override;
    void emitApply() override {}

    LevelGroup *level() const { return m_level; }
    LevelGroup *cutOff() const { return m_cutOff; }
    QPushButton *applyButton() const { return m_apply; }

private:
    void placeScale();

    LevelGroup *m_level;
    LevelGroup *m_cutOff;
    QPushButton *m_apply;
};

class SpeakersFragment_SV : public SpeakersFragment {
    Q_OBJECT
public:
    SpeakersFragment_SV(const QString &title, bool hasEnable, QWidget *parent);
    // {level, mode (0: music, else speech)}
    void loadProperties(const QVector<int> &values) override;
    void updateEnableState() override;
    void emitApply() override {}

    LevelGroup *level() const { return m_level; }
    SwitchChoice *modes() const { return m_modes; }
    bool speech() const;
    QPushButton *applyButton() const { return m_apply; }

private:
    LevelGroup *m_level;
    SwitchChoice *m_modes;
    QPushButton *m_apply;
};

class SpeakersFragment_VoC : public SpeakersFragment {
    Q_OBJECT
public:
    SpeakersFragment_VoC(const QString &title, bool hasEnable, QWidget *parent);
    // {clarity, noise suppression in dB}
    void loadProperties(const QVector<int> &values) override;
    void updateEnableState() override;
    void emitApply() override {}

    LevelGroup *clarity() const { return m_clarity; }
    LevelGroup *noise() const { return m_noise; }
    QPushButton *applyButton() const { return m_apply; }

private:
    LevelGroup *m_clarity;
    LevelGroup *m_noise;
    QPushButton *m_apply;
};
