/*
 * Keeps three things in step: the working levels of each preset, the index of the current one and
 * the graph that shows it. The graph's first paint triggers loading of the stored preset number.
 * After that a preset click shows that preset's working levels, and a finished drag writes its
 * band back to them. APPLY takes the levels from the graph, stores them with the preset number and
 * emits them. While the equalizer is off, preset and RESET clicks change nothing and a mask lies
 * over the panel, below the header and APPLY.
 */
#include "settings/equalizer/equalizer_fragment.h"

#include "core/readini.h"
#include "settings/common/panel_widgets.h"
#include "settings/equalizer/equalizer_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr std::array<const char *, kv_profile::kEqPresets> kPresetNames{
    {"FPS", "MMORPG", "ARPG", "RTS", "DEFAULT 1", "DEFAULT 2", "DEFAULT 3", "DEFAULT 4"}};
constexpr std::array<const char *, kv_profile::kEqBands> kFrequencies{
    {"30", "60", "120", "250", "500", "1K", "2K", "4K", "8K", "16K"}};
// Pixel corrections added to the labels' even spacing, one for each entry of kFrequencies.
constexpr std::array<int, kv_profile::kEqBands> kFrequencyShift{{0, 0, -3, -3, -3, 0, 0, 0, 0, -3}};

QHBoxLayout *preset_row_layout(QWidget *row)
{
    row->setMaximumHeight(24);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 52, 0);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

EqualizerFragment::EqualizerFragment(QWidget *parent) : QWidget(parent), m_store(new readini(this))
{
    setObjectName(QStringLiteral("style_floor_Equalizer"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 60, 0, 60);
    layout->setAlignment(Qt::AlignCenter);

    m_header = new QWidget(this);
    m_header->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_header->setFixedHeight(24);
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setAlignment(Qt::AlignLeft);
    m_enableButton = panel_widgets::selectSwitch(m_header, true);
    auto *enableLabel = panel_widgets::whiteLabel(tr("ENABLE EQUALIZER"), m_header);
    enableLabel->setMaximumSize(128, 24);
    headerLayout->addWidget(m_enableButton);
    headerLayout->addWidget(enableLabel);
    layout->addWidget(m_header);

    auto *middle = new QWidget(this);
    middle->setMaximumHeight(230);
    auto *middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->setAlignment(Qt::AlignCenter);
    m_bar = new EqualizerBar(middle);
    // The frequency labels are placed by absolute position with a step of 51, the band pitch the
    // graph computes for a width of 510. Changing this size means changing the labels too.
    m_bar->setFixedSize(510, 230);
    auto *scale = new QWidget(middle);
    scale->setFixedSize(48, 230);
    auto *scaleLayout = new QVBoxLayout(scale);
    scaleLayout->setContentsMargins(0, 8, 0, 10);
    scaleLayout->setAlignment(Qt::AlignRight);
    scaleLayout->addWidget(panel_widgets::whiteLabel(QStringLiteral("+20 dB"), scale));
    scaleLayout->addStretch();
    auto *zero = panel_widgets::whiteLabel(QStringLiteral("0 dB"), scale);
    zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scaleLayout->addWidget(zero);
    scaleLayout->addStretch();
    scaleLayout->addWidget(panel_widgets::whiteLabel(QStringLiteral("-20 dB"), scale));
    middleLayout->addWidget(m_bar);
    middleLayout->addWidget(scale);
    layout->addWidget(middle);
    layout->addSpacing(36);

    for (int r = 0; r < 3; ++r) {
        auto *row = new QWidget(this);
        auto *rowLayout = preset_row_layout(row);
        // Row 0 holds presets 0..3 and row 1 presets 4..7. The third row gets no buttons and only
        // takes part in the layout.
        for (int i = r * 4; r < 2 && i < r * 4 + 4; ++i) {
            m_presetButtons[i] = panel_widgets::baseButton(QLatin1String(kPresetNames[i]), row);
            m_presetButtons[i]->setCheckable(true);
            rowLayout->addWidget(m_presetButtons[i]);
            // clicked is not emitted by setChecked, so the code can change the marks without
            // coming back through presetClicked.
            connect(m_presetButtons[i], &QPushButton::clicked, this, [this, i] { presetClicked(i); });
        }
        layout->addWidget(row);
    }
    m_presetButtons[0]->setChecked(true);

    m_reset = panel_widgets::baseButton(tr("RESET"), this);
    m_reset->move(245, 490);
    m_apply = panel_widgets::baseButton(tr("APPLY"), this);
    m_apply->move(357, 490);
    for (int i = 0; i < kv_profile::kEqBands; ++i) {
        auto *f = panel_widgets::whiteLabel(QLatin1String(kFrequencies[i]), this);
        f->adjustSize();
        // The label "120" at index 2 lands at 108 + 102 - 3 = 207.
        f->move(108 + 51 * i + kFrequencyShift[i], 373);
    }
    m_mask = new QLabel(this);
    m_mask->setObjectName(QStringLiteral("style_mask_Equalizer"));
    m_mask->setGeometry(0, 0, 940, 630);
    m_mask->hide();

    connect(m_enableButton, &QPushButton::clicked, this, &EqualizerFragment::enableClicked);
    connect(m_reset, &QPushButton::clicked, this, &EqualizerFragment::resetClicked);
    connect(m_apply, &QPushButton::clicked, this, &EqualizerFragment::apply);
    // The graph reports on release and not from setBandValues, so showing a preset never writes to
    // the working levels.
    connect(m_bar, &EqualizerBar::onValueChange, this, [this](int band, int db) { m_working[m_current][band] = db; });
    connect(m_bar, &EqualizerBar::onViewCreated, this, &EqualizerFragment::onViewCreated_Function);
}

void EqualizerFragment::showMask(bool on)
{
    if (!on) {
        m_mask->hide();
        return;
    }
    // The order matters: the mask goes on top of everything, then the header and APPLY go above
    // the mask so that they still take clicks.
    m_mask->show();
    m_mask->raise();
    m_header->raise();
    m_apply->raise();
}

// Sets the state from outside and does not emit onEnable; only a click on the switch does.
void EqualizerFragment::setEqEnable(bool on)
{
    m_enabled = on;
    m_enableButton->setChecked(on);
    m_bar->setDragEnabled(on);
    showMask(!on);
}

void EqualizerFragment::enableClicked()
{
    m_enabled = !m_enabled;
    // The mark is set from m_enabled rather than left to the button's own toggle, so the two
    // cannot drift apart.
    m_enableButton->setChecked(m_enabled);
    m_bar->setDragEnabled(m_enabled);
    emit onEnable(m_enabled);
    showMask(!m_enabled);
}

// The index must be 0..kPresets - 1; it is not checked here. Going from preset 2 to 5 unchecks
// button 2, checks button 5 and draws m_working[5].
void EqualizerFragment::setFunction(int index)
{
    if (m_current >= 0 && m_current != index)
        m_presetButtons[m_current]->setChecked(false);
    if (index == m_current) {
        // Clicking the current preset has just toggled its button off, so the mark is put back.
        // The graph is left as it is.
        m_presetButtons[index]->setChecked(true);
        return;
    }
    m_presetButtons[index]->setChecked(true);
    m_current = index;
    m_bar->setBandValues(m_working[index]);
}

void EqualizerFragment::presetClicked(int index)
{
    if (!m_enabled) {
        // A click toggles a checkable button; a switched-off page keeps its state.
        m_presetButtons[index]->setChecked(index == m_current);
        return;
    }
    setFunction(index);
}

void EqualizerFragment::setPresetValues(int row, const kv_profile::EqBands &values)
{
    if (row < 0 || row >= kPresets) {
        qWarning() << "EqualizerFragment::setPresetValues: no preset row" << row;
        return;
    }
    for (int i = 0; i < kv_profile::kEqBands; ++i)
        m_working[row][i] = std::clamp(values[i], kMinDb, kMaxDb);
}

void EqualizerFragment::resetClicked()
{
    if (!m_enabled)
        return;
    // Only the current preset's working levels go back to the built-in ones; nothing is written to
    // the store here.
    m_working[m_current] = kv_profile::kEqBuiltInPresets[m_current];
    m_bar->setBandValues(m_working[m_current]);
    emit onReset();
}

// Reads the graph, not m_working, so levels set by setPresetValues for the current preset do not
// count until they are drawn. There is no check of m_enabled.
void EqualizerFragment::apply()
{
    const kv_profile::EqBands bands = m_bar->bandValues();
    QVector<int> values(bands.begin(), bands.end());
    values.append(m_current);
    // The store counts presets from 1 and this class from 0, so preset 0 is written as 1;
    // onViewCreated_Function subtracts the 1 again.
    m_store->write_EQ_file(m_current + 1, kv_profile::eq_text(bands));
    m_store->write_EQ_count(m_current + 1);
    emit onApply(values);
}

void EqualizerFragment::applyNextPreset()
{
    m_presetButtons[m_current]->setChecked(false);
    // Wraps around, so preset 7 is followed by preset 0.
    m_current = (m_current + 1) % kPresets;
    m_presetButtons[m_current]->setChecked(true);
    m_bar->setBandValues(m_working[m_current]);
    apply();
}

void EqualizerFragment::onViewCreated_Function()
{
    qDebug() << "EqualizerFragment::onViewCreated_Function()";
    // init puts all bands at 0 dB, so it has to come before setFunction draws the stored preset.
    m_bar->init();
    int stored = m_store->read_EQ_count() - 1;
    if (stored < 0 || stored >= kPresets) {
        qDebug() << "EqualizerFragment: no stored preset number, taking" << kPresetNames[0];
        stored = 0;
    }
    // The stored preset's button alone stays checked.
    m_presetButtons[m_current]->setChecked(false);
    // With no current preset, setFunction cannot take its early return for an unchanged index;
    // otherwise a stored preset 0 would never be drawn at start.
    m_current = -1;
    setFunction(stored);
}
