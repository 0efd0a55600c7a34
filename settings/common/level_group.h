#pragma once
// A level of the headset audio panels: a slider with its edit beside it. The
// edit follows the slider; Return in the edit moves the slider; a released
// drag remembers the level; an optional mute switch disables the slider and
// puts it back on the remembered level. The edit may show the level on a
// scale of its own (the bass cut-off: step x 50 + 50 Hz).
#include <QObject>

class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

class LevelGroup : public QObject {
    Q_OBJECT
public:
    struct Setup {
        int minimum = 0;
        int maximum = 100;
        int start = 50;
        // Typed values the edit accepts (none: anything).
        bool validated = true;
        int editMinimum = 0;
        int editMaximum = 100;
        // The edit shows slider value x scale + offset.
        int scale = 1;
        int offset = 0;
        const char *sliderName = "SliderRed";
    };

    LevelGroup(const Setup &setup, QWidget *parent);

    QSlider *slider() const { return m_slider; }
    QLineEdit *edit() const { return m_edit; }
    // The slider, 16 px and the edit in a row of the panels' column.
    QWidget *makeRow(QWidget *parent, int trailingSpace = 0);

    int value() const;
    // The value the edit stands for at a slider value.
    int shown(int value) const { return value * m_setup.scale + m_setup.offset; }
    // The nearest slider value of an edit value, halves rounded up.
    int valueOf(int shownValue) const;
    // The slider and the edit show the value; nothing is remembered.
    void showValue(int value);
    // The slider, the edit and the remembered level take the value.
    void load(int value);
    int remembered() const { return m_remembered; }

    // The mute switch that toggles this level.
    void attachMute(QPushButton *muteSwitch);
    bool muted() const { return m_muted; }
    // The flag and its switch; with `slider` also the slider's enabled state.
    void showMuted(bool muted, bool slider);
    // The level to send: -1 while muted.
    int sentLevel() const { return m_muted ? -1 : value(); }

    void setEnabled(bool on);

private:
    void returnPressed();
    void toggleMute();

    Setup m_setup;
    QSlider *m_slider;
    QLineEdit *m_edit;
    QPushButton *m_mute = nullptr;
    bool m_muted = false;
    int m_remembered;
};
