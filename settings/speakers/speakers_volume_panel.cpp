/*
 * Lays out master volume, sample rate and bit depth as rows of one column, then hands the widgets
 * to a LevelGroup and two SwitchChoice objects that are asked for the values later. Values come in
 * through loadProperties or the ChangeVCValue step. They go out through onApply when an APPLY
 * button is clicked, and the first number of that list tells the two groups apart: 0 for volume, 1
 * for format.
 */
#include "settings/speakers/speakers_volume_panel.h"

#include "settings/common/level_group.h"
#include "settings/common/panel_widgets.h"
#include "settings/common/switch_choice.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <array>

using namespace panel_widgets;

namespace {
// The order matters: a name's index is also its switch's index in the group, so "88.2 KHz" belongs
// to choice 2. A name too few would still compile and leave a null pointer at the end.
constexpr std::array<const char *, SpeakersFragment_VC::kRates> kRateNames{{"44.1 KHz", "48 KHz", "88.2 KHz", "96 KHz"}};
constexpr std::array<const char *, SpeakersFragment_VC::kBits> kBitNames{{"16 Bit", "24 Bit"}};

QLabel *short_label(const char *text, QWidget *parent)
{
    QLabel *l = whiteLabel(QLatin1String(text), parent);
    l->setMaximumSize(84, 24);
    return l;
}
} // namespace

SpeakersFragment_VC::SpeakersFragment_VC(const QString &title, bool hasEnable, QWidget *parent)
    : SpeakersFragment(title, hasEnable, parent)
{
    // Each row() call below points this at the new row's layout, so widgets must be added before
    // the next call.
    QHBoxLayout *line = nullptr;
    QWidget *master = row(this, &line, 56);
    QLabel *masterLabel = whiteLabel(tr("MASTER"), master);
    masterLabel->setMinimumSize(84, 24);
    m_mute = selectSwitch(master, false);
    QLabel *muteLabel = whiteLabel(tr("MUTE"), master);
    muteLabel->setMaximumSize(84, 24);
    line->addWidget(masterLabel);
    line->addSpacing(16);
    line->addWidget(m_mute);
    line->addWidget(muteLabel);
    column()->addWidget(master);

    // Needs m_mute, so the mute switch is built first.
    m_volume = new LevelGroup({}, this);
    m_volume->attachMute(m_mute);
    column()->addWidget(m_volume->makeRow(this));
    const ApplyRow first = panel_widgets::applyRow(tr("APPLY"), this, 24, hasEnable);
    m_volumeApply = first.button;
    column()->addWidget(first.row);

    QLabel *rateTitle = whiteLabel(tr("SAMPLE RATE"), this);
    rateTitle->setMinimumSize(96, 56);
    column()->addWidget(rateTitle);

    QWidget *rateRow = row(this, &line, 56);
    QVector<QPushButton *> rateSwitches;
    for (int i = 0; i < kRates; ++i) {
        rateSwitches << selectSwitch(rateRow, i == 0);
        line->addWidget(rateSwitches.last());
        line->addWidget(short_label(kRateNames[i], rateRow));
        if (i + 1 < kRates)
            line->addSpacing(12);
    }
    column()->addWidget(rateRow);

    QWidget *bitRow = row(this, &line, 56);
    QVector<QPushButton *> bitSwitches;
    for (int i = 0; i < kBits; ++i) {
        bitSwitches << selectSwitch(bitRow, i == 0);
        line->addWidget(bitSwitches.last());
        line->addWidget(short_label(kBitNames[i], bitRow));
        // Added after the last label too, unlike in the rate row, so 31 + 168 = 199 pixels of
        // added spacing stand before APPLY.
        line->addSpacing(31);
    }
    line->addSpacing(168);
    m_formatApply = baseButton(tr("APPLY"), bitRow);
    line->addWidget(m_formatApply);
    column()->addWidget(bitRow);

    // The start choice 0 matches the switch created with i == 0 in both loops.
    m_rates = new SwitchChoice(rateSwitches, 0, SwitchChoice::SecondClick::DropsMark, this);
    m_bits = new SwitchChoice(bitSwitches, 0, SwitchChoice::SecondClick::DropsMark, this);

    // The level is read at the click, not when connecting; the mute state is not part of the list.
    connect(m_volumeApply, &QPushButton::clicked, this, [this] { emit onApply({0, m_volume->sentLevel()}); });
    connect(m_formatApply, &QPushButton::clicked, this,
            [this] { emit onApply({1, m_rates->choice(), m_bits->choice()}); });
}

void SpeakersFragment_VC::ChangeVCValue(int up)
{
    // Steps by 2 and stops at the ends: 97 goes to 99, then 100; 1 goes to 0. Text that is no
    // number reads as 0, so a step up from it shows 2. Any argument other than 1 steps down.
    int v = m_volume->edit()->text().toInt();
    if (up == 1)
        v = (v == 99 || v == 100) ? 100 : v + 2;
    else
        v = (v == 0 || v == 1) ? 0 : v - 2;
    m_volume->showValue(v);
    m_volume->edit()->clearFocus();
    update();
}

void SpeakersFragment_VC::loadProperties(const QVector<int> &values)
{
    // A list that is too short changes nothing, and the indexing below relies on this check.
    if (!enough(values, 4))
        return;
    qDebug() << "SpeakersFragment_VC::loadProperties()" << values[0] << values[1] << values[2] << values[3];
    // The slider's enabled state stays as the user left it.
    m_volume->showMuted(values[0] == 1, false);
    m_volume->load(values[1]);
    m_rates->choose(values[2]);
    m_bits->choose(values[3]);
}
