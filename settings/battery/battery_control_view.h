#pragma once
// The power page of the wireless mouse: the battery level as a percentage and
// four segments, the sleep time (or no power saving at all) and the low-power
// notice level. APPLY sends the two steps; a timer asks for the battery level
// every minute once the page was first shown.
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

class battery_control_view : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNoSleepStep = 6;
    static constexpr int kPollMs = 60000;

    explicit battery_control_view(QWidget *parent = nullptr);

    int sleepStep() const { return m_sleepStep; }
    int powerStep() const { return m_powerStep; }
    QSlider *sleepSlider() const { return m_sleepSlider; }
    QSlider *powerSlider() const { return m_powerSlider; }
    QPushButton *noSleepButton() const { return m_noSleep; }
    QPushButton *applyButton() const { return m_apply; }
    QLabel *mask() const { return m_mask; }
    QLabel *batteryText() const { return m_batteryText; }
    QLabel *segment(int index) const { return m_segments[std::size_t(index)]; }
    QTimer *pollTimer() const { return m_timer; }

signals:
    void emitgetBatteryValue();
    void emitApplyValue(int sleepStep, int powerStep);
    void emitsetNoSleep(bool off);

public slots:
    void Timer_update_start();
    void Timer_update_stop();
    void update();
    void setBatteryValue(int percent);
    void setSleepValue(int step);
    void setPowerValue(int step);
    void setFirstValue(int sleepStep, int powerStep, int percent);
    void setFirstNoSleep(bool off);
    void getSleepmode(int step);
    void getPowermode(int step);
    void NoSleep();
    void onApply();

private:
    void buildSleepBox();
    void buildPowerBox();
    void buildBattery();

    int m_sleepStep = 0;
    int m_powerStep = 0;
    bool m_powerSavingOff = false;
    QTimer *m_timer;
    QSlider *m_sleepSlider = nullptr;
    QSlider *m_powerSlider = nullptr;
    QPushButton *m_noSleep = nullptr;
    QPushButton *m_apply = nullptr;
    QLabel *m_mask = nullptr;
    QLabel *m_batteryText = nullptr;
    std::array<QLabel *, 4> m_segments{};
};
