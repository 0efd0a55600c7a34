#pragma once
// The headsets' speaker page: the page frame with the title block and the
// effect list in its side column, and the panel set of the headset shown
// (the audio headset: six panels; the second-series headset: its volume
// panel). Each panel's signals are relayed by the page signals of its row.
// A new headset type gets a fresh panel set; the replaced panels are
// disconnected and released once control returns to the event loop.
#include <QList>
#include <QVector>
#include <QWidget>

class QComboBox;
class ReferenceView;
class SpeakersFragment;
namespace kv_catalogue {
enum class HeadsetCheck : int;
}

class SpeakersView : public QWidget {
    Q_OBJECT
public:
    explicit SpeakersView(QWidget *parent = nullptr);

    void setDeviceView(int deviceType);
    void ChangeVCValue(int up);
    // The current panel's effect-enabled flag.
    bool isFragmentEnabled() const;
    // Panel operations by index; an index outside the current set is ignored.
    void setFragmentEnabled(int index, bool on);
    void toggleFragmentEnabled(int index);
    void loadFragmentProperties(int index, const QVector<int> &values);

    int shownDeviceType() const { return m_shownType; }
    int currentIndex() const { return m_current; }
    const QList<SpeakersFragment *> &panels() const { return m_panels; }
    SpeakersFragment *panel(int index) const { return m_panels.value(index); }
    QComboBox *effectList() const { return m_list; }
    ReferenceView *frame() const { return m_frame; }

signals:
    void onViewCreated();
    void onApply_VC(QVector<int> values);
    void onApply_71S(QVector<int> values);
    void onApply_AB(QVector<int> values);
    void onApply_DB(QVector<int> values);
    void onApply_SV(QVector<int> values);
    void onApply_VoC(QVector<int> values);
    void onEnable_VC(bool on);
    void onEnable_71S(bool on);
    void onEnable_AB(bool on);
    void onEnable_DB(bool on);
    void onEnable_SV(bool on);
    void onEnable_VoC(bool on);
    void onFragmentChange(int index);
    void onCalderApply_VC(QVector<int> values);
    void onCalderEnable_VC(bool on);

public slots:
    void replace(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct PanelRow;
    struct PanelSet;
    // The panels of a device type, by the audio software its model row names;
    // null for a type without them.
    static const PanelSet *panelSet(int deviceType);
    static const PanelSet *panelSet(kv_catalogue::HeadsetCheck software);
    void build(const PanelSet &set);
    void release();

    ReferenceView *m_frame;
    QComboBox *m_list = nullptr;
    QList<SpeakersFragment *> m_panels;
    int m_current = 0;
    int m_shownType = 0;
    bool m_viewCreated = false;
    bool m_listConnected = false;
};
