#pragma once
// The headset's equalizer page: the page frame with the icon and title on the
// left and the equalizer panel on the right; the panel's signals are passed on.
#include "core/profile_layouts.h"

#include <QVector>
#include <QWidget>

class EqualizerFragment;
class ReferenceView;

class EqualizerView : public QWidget {
    Q_OBJECT
public:
    explicit EqualizerView(QWidget *parent = nullptr);

    void setFuncEnable(bool on);
    void setProgress(int row, const kv_profile::EqBands &values);
    void applyNextPreset();
    bool isEqEnabled() const;

    EqualizerFragment *fragment() const { return m_fragment; }

signals:
    void onApply(QVector<int> values);
    void onEnable(bool on);
    void onReset();

private:
    ReferenceView *m_frame;
    EqualizerFragment *m_fragment;
};
