/*
 * Shows one set of effect panels inside a frame, with a list to switch between them.
 * setDeviceView() finds the headset's set through panelSet(), drops the old panels with release(),
 * creates new ones with build() and refills the list; a list change then reaches replace(), which
 * swaps the panel in the frame. A panel's position in its table is also its index in the list and
 * in the per-panel calls, so reordering a table changes what callers address.
 */
#include "settings/speakers/speakers_view.h"

#include "core/device_models.h"
#include "settings/common/panel_widgets.h"
#include "settings/common/reference_view.h"
#include "settings/speakers/speakers_effect_panels.h"
#include "settings/speakers/speakers_surround_panel.h"
#include "settings/speakers/speakers_volume_panel.h"

#include <QComboBox>
#include <QDebug>
#include <QListView>
#include <QSignalBlocker>

#include <iterator>

// One panel as data: make creates it, and apply and enable are page signals to which build()
// connects the panel's onApply and onEnable.
struct SpeakersView::PanelRow {
    const char *title;  // translated in the page's context
    bool hasEnable;
    SpeakersFragment *(*make)(const QString &title, bool hasEnable, QWidget *parent);
    void (SpeakersView::*apply)(QVector<int>);
    void (SpeakersView::*enable)(bool);
};

// The panels of the headsets whose audio software the check names.
struct SpeakersView::PanelSet {
    kv_catalogue::HeadsetCheck software;
    const PanelRow *rows;
    int count;
};

namespace {
template <class Panel>
SpeakersFragment *make_panel(const QString &title, bool hasEnable, QWidget *parent)
{
    return new Panel(title, hasEnable, parent);
}

// Each set is one audio software's; every model with the headset's pages
// names software that has a set.
template <class Set, std::size_t N>
constexpr bool serves_every_headset(const Set (&sets)[N])
{
    // Set is deduced because PanelSet is private to SpeakersView and cannot be named here. The
    // count in same includes the set itself, so exactly 1 means no other set has its software.
    for (const Set &set : sets) {
        int same = 0;
        for (const Set &other : sets)
            same += other.software == set.software;
        if (set.software == kv_catalogue::HeadsetCheck::None || same != 1)
            return false;
    }
    // The reverse check: a headset model added with software that no set lists stops the build at
    // the static_assert.
    for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
        if (model.menuPages != kv_catalogue::MenuPages::Headset)
            continue;
        bool served = false;
        for (const Set &set : sets)
            served |= set.software == model.headsetCheck;
        if (!served)
            return false;
    }
    return true;
}
} // namespace

const SpeakersView::PanelSet *SpeakersView::panelSet(int deviceType)
{
    const kv_catalogue::ModelRow *model = kv_catalogue::model_row(deviceType);
    return model ? panelSet(model->headsetCheck) : nullptr;
}

// The volume panel leads each table because ChangeVCValue() passes the key to the first panel.
// QT_TR_NOOP only marks the titles for translation; build() calls tr() on them when the panels are
// made. Static storage keeps the returned pointer valid.
const SpeakersView::PanelSet *SpeakersView::panelSet(kv_catalogue::HeadsetCheck software)
{
    using V = SpeakersView;
    using S = kv_catalogue::HeadsetCheck;
    // The audio headset's panels and the second-series headset's one.
    static constexpr PanelRow kAudioHeadset[] = {
        {QT_TR_NOOP("VOLUME CONTROL"), false, make_panel<SpeakersFragment_VC>, &V::onApply_VC, &V::onEnable_VC},
        {QT_TR_NOOP("7.1 SURROUND"), true, make_panel<SpeakersFragment_71S>, &V::onApply_71S, &V::onEnable_71S},
        {QT_TR_NOOP("AUDIO BRILLIANT"), true, make_panel<SpeakersFragment_AB>, &V::onApply_AB, &V::onEnable_AB},
        {QT_TR_NOOP("DYNAMIC BASS"), true, make_panel<SpeakersFragment_DB>, &V::onApply_DB, &V::onEnable_DB},
        {QT_TR_NOOP("SMART VOLUME"), true, make_panel<SpeakersFragment_SV>, &V::onApply_SV, &V::onEnable_SV},
        {QT_TR_NOOP("VOICE CLARITY"), true, make_panel<SpeakersFragment_VoC>, &V::onApply_VoC, &V::onEnable_VoC},
    };
    static constexpr PanelRow kSecondSeries[] = {
        {QT_TR_NOOP("VOLUME CONTROL"), false, make_panel<Calder_SpeakersFragment_VC>, &V::onCalderApply_VC,
         &V::onCalderEnable_VC},
    };
    static constexpr PanelSet kSets[] = {
        {S::WirraProDriver, kAudioHeadset, int(std::size(kAudioHeadset))},
        {S::CalderSoundApp, kSecondSeries, int(std::size(kSecondSeries))},
    };
    static_assert(serves_every_headset(kSets), "one panel set per headset software, one for each headset model's");
    for (const PanelSet &set : kSets)
        if (set.software == software)
            return &set;
    return nullptr;
}

SpeakersView::SpeakersView(QWidget *parent) : QWidget(parent), m_frame(new ReferenceView(this))
{
    m_frame->setGeometry(0, 0, 940, 630);
    m_frame->setAttribute(Qt::WA_StyledBackground);
    // Dereferenced without a test because kSets has a row for this software. m_shownType stays 0,
    // so the first setDeviceView() with a known non-zero type replaces these panels.
    build(*panelSet(kv_catalogue::HeadsetCheck::WirraProDriver));

    m_frame->addView(false, panel_widgets::titleBlock(this, "style_SV_icon", QSize(72, 72), tr("SPEAKERS")));

    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("BaseCombox"));
    m_list->setGeometry(12, 185, 172, 24);
    auto *popup = new QListView(m_list);
    popup->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setView(popup);
}

// Appends to m_panels, which must be empty on entry, and needs a set with at least one row for
// first().
void SpeakersView::build(const PanelSet &set)
{
    for (int i = 0; i < set.count; ++i) {
        const PanelRow &row = set.rows[i];
        SpeakersFragment *panel = row.make(tr(row.title), row.hasEnable, this);
        if (i > 0)
            panel->hide();
        connect(panel, &SpeakersFragment::onApply, this, row.apply);
        connect(panel, &SpeakersFragment::onEnable, this, row.enable);
        m_panels << panel;
    }
    m_current = 0;
    m_frame->addView(true, m_panels.first());
}

void SpeakersView::release()
{
    m_frame->removeView();
    for (SpeakersFragment *panel : qAsConst(m_panels)) {
        // disconnect() cuts the panel's signals at once, while deleteLater() keeps the object
        // alive for a call still running inside it, as when one of its own signals led here.
        panel->disconnect();
        panel->hide();
        panel->deleteLater();
    }
    m_panels.clear();
}

void SpeakersView::setDeviceView(int deviceType)
{
    qDebug() << "SpeakersView::setDeviceView()" << deviceType;
    if (deviceType == m_shownType)
        return;
    // Stored before the lookup: a type without a set keeps the old panels, and going back to the
    // earlier headset then builds a fresh set.
    m_shownType = deviceType;
    const PanelSet *set = panelSet(deviceType);
    if (!set)
        return;
    release();
    build(*set);
    {
        // Clearing the list and adding the first item change its current index, which would call
        // replace() and emit onFragmentChange once connected; build() has already put panel 0 in
        // the frame.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (SpeakersFragment *panel : qAsConst(m_panels))
            m_list->addItem(panel->title());
    }
    if (!m_listConnected) {
        connect(m_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SpeakersView::replace);
        m_listConnected = true;
    }
}

void SpeakersView::replace(int index)
{
    qDebug() << "SpeakersView::replace()" << index;
    if (index < 0 || index >= m_panels.size())
        return;
    m_current = index;
    m_frame->replaceView(m_panels[index]);
    emit onFragmentChange(index);
}

void SpeakersView::ChangeVCValue(int up)
{
    qDebug() << "SpeakersView_ChangeVCValue()" << up;
    if (!m_panels.isEmpty())
        m_panels.first()->ChangeVCValue(up);
}

bool SpeakersView::isFragmentEnabled() const
{
    // value() gives null for an index outside the list, which the test below turns into false.
    const SpeakersFragment *panel = m_panels.value(m_current);
    return panel && panel->isEffectEnabled();
}

void SpeakersView::setFragmentEnabled(int index, bool on)
{
    if (SpeakersFragment *panel = m_panels.value(index))
        panel->setEffectEnabled(on);
}

void SpeakersView::toggleFragmentEnabled(int index)
{
    if (SpeakersFragment *panel = m_panels.value(index))
        panel->toggleEffectEnabled();
}

void SpeakersView::loadFragmentProperties(int index, const QVector<int> &values)
{
    if (SpeakersFragment *panel = m_panels.value(index))
        panel->loadProperties(values);
}

void SpeakersView::paintEvent(QPaintEvent *event)
{
    panel_widgets::paintStyledBackground(this);
    QWidget::paintEvent(event);
    if (!m_viewCreated) {
        // Set before the signal so that a paint caused by a listener cannot emit it again; it
        // comes once, at the first paint.
        m_viewCreated = true;
        emit onViewCreated();
    }
}
