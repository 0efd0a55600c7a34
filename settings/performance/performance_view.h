#pragma once
// The PERFORMANCE page of the mice: six DPI stages with joint or separate X and
// Y values, the polling rate, the button response and angle snapping, stored
// per profile and handed to the main window as one value array.
//
// The array (17 ints): X, Y of each stage (-1, -1 for a hidden stage, Y -1
// while the stage has no separate Y), angle snapping, polling-rate index,
// button response in ms, stage count index, current stage.
#include "core/session.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>
#include <array>

class DpiView;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

class PerformanceView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStages = 6;
    static constexpr int kValues = 17;
    static constexpr std::array<int, kStages> kDefaults{{800, 1600, 3200, 6400, 12000, 16000}};

    explicit PerformanceView(const kv::Session &session, QWidget *parent = nullptr);

    // Shows the picture and options of the mouse and loads the profile's performance file.
    void set_Performance_Profile(const QString &profile, int deviceType, bool edition);
    void setSkinView(int deviceType, bool edition);
    // The mouse switched stage by itself.
    void selectStage(int index);

    DpiView *stage(int index) const { return m_stages[std::size_t(index)]; }
    int currentStage() const { return m_current; }
    QComboBox *levelChoice() const { return m_level; }
    QSlider *slider(int which) const;  // 0 X, 1 Y, 2 polling, 3 response
    QPushButton *angleSwitch() const { return m_angle; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *resetButton() const { return m_reset; }
    QLabel *picture() const { return m_picture; }
    QLabel *xSliderCaption() const { return m_xCaption; }
    bool ySliderRowShown() const;

    QMap<QString, QMap<QString, QString>> makeMapTo_Performance_Profile(const QVector<int> &values) const;

public slots:
    void hideViews(int index);
    void onApply();
    void onReset();
    void onSliderChanged(int kind, int value);
    void hideDpiSlider(bool visible);

signals:
    void applied(QVector<int> values);
    void onViewCreated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void buildSliders(int y);
    void buildTimingRow(int y);
    void stageFocused(int index, int x, int y);
    void setPollingPositions(int positions);
    void setSingleValue(bool on);
    QVector<int> values() const;
    void rename_picture(const char *name);

    std::array<DpiView *, kStages> m_stages{};
    int m_current = 0;
    int m_polling = 0;
    int m_response = 8;
    int m_angleSnapping = 0;
    bool m_singleValue = false;
    bool m_painted = false;

    QLabel *m_picture = nullptr;
    QComboBox *m_level = nullptr;
    QPushButton *m_angle = nullptr;
    QSlider *m_xSlider = nullptr;
    QSlider *m_ySlider = nullptr;
    QLabel *m_xCaption = nullptr;
    QLabel *m_yCaption = nullptr;
    QLabel *m_yMax = nullptr;
    QSlider *m_pollingSlider = nullptr;
    QSlider *m_responseSlider = nullptr;
    QVector<QWidget *> m_sixPolling;   // captions and ticks of the six-step slider
    QVector<QWidget *> m_fourPolling;  // captions of the four-step slider
    QPushButton *m_apply = nullptr;
    QPushButton *m_reset = nullptr;
    kv::Session m_session;
};
