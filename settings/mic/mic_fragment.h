#pragma once
// The microphone panels: the audio headset's (microphone and monitor levels
// with their mutes, and the sample rate, each group with its APPLY) and the
// second-series headset's external microphone (one level with mute). A
// released drag remembers a level; a mute switch puts the slider back on it.
#include <QVector>
#include <QWidget>

class LevelGroup;
class QPushButton;
class SwitchChoice;

class MicFragment : public QWidget {
    Q_OBJECT
public:
    explicit MicFragment(QWidget *parent = nullptr);

    // {mic mute (1 = muted), mic level, monitor on (0 = muted), monitor level, rate in Hz}
    void loadProperties(const QVector<int> &reported);

    LevelGroup *mic() const { return m_mic; }
    LevelGroup *monitor() const { return m_monitor; }
    SwitchChoice *rates() const { return m_rates; }
    int rateChoice() const { return m_rate; }
    QPushButton *micMute() const { return m_micMute; }
    QPushButton *monitorMute() const { return m_monitorMute; }
    QPushButton *levelApply() const { return m_levelApply; }
    QPushButton *rateApply() const { return m_rateApply; }

signals:
    void onApply(QVector<int> values);

private:
    LevelGroup *m_mic = nullptr;
    LevelGroup *m_monitor = nullptr;
    SwitchChoice *m_rates = nullptr;
    int m_rate = 0;
    QPushButton *m_micMute = nullptr;
    QPushButton *m_monitorMute = nullptr;
    QPushButton *m_levelApply = nullptr;
    QPushButton *m_rateApply = nullptr;
};

class Calder_MicFragment : public QWidget {
    Q_OBJECT
public:
    explicit Calder_MicFragment(QWidget *parent = nullptr);

    // The first two of the reported values are its level's; the fifth is kept.
    void loadProperties(const QVector<int> &reported);

    LevelGroup *level() const { return m_level; }
    QPushButton *muteSwitch() const { return m_mute; }
    QPushButton *applyButton() const { return m_apply; }
    int reportedRate() const { return m_reportedRate; }

signals:
    void onApply(QVector<int> values);

private:
    LevelGroup *m_level = nullptr;
    QPushButton *m_mute = nullptr;
    QPushButton *m_apply = nullptr;
    int m_reportedRate = 0;
};
