#pragma once
// What every panel of the speaker page shares: the title, the optional enable
// switch with its label and the mask that covers the panel while its effect
// is off (the panel's APPLY row stays usable above it), the effect-enabled
// flag and the panel's signals. GUI thread only.
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

class SpeakersFragment : public QWidget {
    Q_OBJECT
public:
    SpeakersFragment(const QString &title, bool hasEnable, QWidget *parent);

    QString title() const { return m_titleText; }
    bool isEffectEnabled() const { return m_enabled; }
    // Sets the flag without a signal.
    void setEffectEnabled(bool on);
    void toggleEffectEnabled();

    // A step of the headset's volume key (up = 1: louder).
    virtual void ChangeVCValue(int up);
    // Shows the values the headset reported.
    virtual void loadProperties(const QVector<int> &values) = 0;
    // Adapts the panel's controls to the effect-enabled flag.
    virtual void updateEnableState() = 0;
    // Sends what the panel's APPLY would send (only the surround panel does).
    virtual void emitApply() = 0;

    QPushButton *enableSwitch() const { return m_enableSwitch; }
    QLabel *mask() const { return m_mask; }
    QWidget *applyRow() const { return m_applyRow; }

signals:
    void onApply(QVector<int> values);
    void onEnable(bool on);

protected:
    // The column of rows every panel fills.
    QVBoxLayout *column() const { return m_column; }
    void setApplyRow(QWidget *row) { m_applyRow = row; }
    // True when the reported values hold at least `count` entries; else logs.
    bool enough(const QVector<int> &values, int count) const;

private:
    void enableClicked();
    void showEnabled();

    QString m_titleText;
    bool m_enabled = true;
    QVBoxLayout *m_column;
    QLabel *m_title;
    QPushButton *m_enableSwitch = nullptr;
    QLabel *m_enableLabel = nullptr;
    QLabel *m_mask = nullptr;
    QWidget *m_applyRow = nullptr;
};
