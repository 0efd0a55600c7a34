#pragma once
// The headset's microphone page: the page frame with the icon and title in
// its side column and the audio headset's microphone panel in its content
// area. The second-series headset's external-microphone panel is built but
// not placed. Reported values are the audio headset's, the only headset that
// reports its microphone state, and go to its panel.
#include <QVector>
#include <QWidget>

class Calder_MicFragment;
class MicFragment;
class ReferenceView;

class MicView : public QWidget {
    Q_OBJECT
public:
    explicit MicView(QWidget *parent = nullptr);

    // {mic mute, mic level, monitor on, monitor level, rate in Hz}
    void setProperties(const QVector<int> &reported);

    MicFragment *fragment() const { return m_fragment; }
    Calder_MicFragment *calderFragment() const { return m_calder; }

signals:
    void onApply(QVector<int> values);
    void onCalderV8Apply(QVector<int> values);
    void onViewCreated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceView *m_frame;
    MicFragment *m_fragment;
    Calder_MicFragment *m_calder;
    bool m_viewCreated = false;
};
