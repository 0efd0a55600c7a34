#pragma once
// The 7.1 Surround panel: surround maximum, music or movie mode and the room
// size. While the effect is off the panel sends surround off, no mode and the
// room chosen before.
#include "settings/speakers/speakers_fragment.h"

class SwitchChoice;

class SpeakersFragment_71S : public SpeakersFragment {
    Q_OBJECT
public:
    SpeakersFragment_71S(const QString &title, bool hasEnable, QWidget *parent);

    // {surround on (non-zero), surround max (1), mode 0/1/-1, room 0..2}
    void loadProperties(const QVector<int> &values) override;
    void updateEnableState() override;
    void emitApply() override;

    QPushButton *maxSwitch() const { return m_maxSwitch; }
    SwitchChoice *modes() const { return m_modes; }
    SwitchChoice *rooms() const { return m_rooms; }
    QPushButton *applyButton() const { return m_apply; }

private:
    void showState();

    bool m_on = true;
    bool m_max = false;
    int m_mode = 0;
    int m_room = 0;
    QPushButton *m_maxSwitch = nullptr;
    SwitchChoice *m_modes = nullptr;
    SwitchChoice *m_rooms = nullptr;
    QPushButton *m_apply = nullptr;
};
