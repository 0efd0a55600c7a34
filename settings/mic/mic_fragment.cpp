/*
 * Two microphone panels that show reported levels and mutes and send changes only on APPLY.
 * loadProperties fills the widgets from a list of at least five numbers; edits then stay in the
 * level groups and in m_rate until a button emits onApply. The first number of that list tells
 * what follows: 0 for levels, 1 for the sample rate choice. MicFragment has two channels and a
 * rate, Calder_MicFragment one channel, and it merely keeps the reported rate.
 */
#include "settings/mic/mic_fragment.h"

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

using namespace panel_widgets;

namespace {

// Index 0 is the microphone's mute state, 1 its level, 2 the monitor's mute state, 3 its level and
// 4 the sample rate in Hz.
constexpr int kReported = 5;
constexpr int k48kHz = 48000;
constexpr int k44kHz = 44100;

LevelGroup::Setup free_level()
{
    LevelGroup::Setup s;
    s.validated = false;
    return s;
}

// Guards the fixed indices used by both loadProperties methods; extra values are ignored.
bool enough(const QVector<int> &reported, const char *who)
{
    if (reported.size() >= kReported)
        return true;
    qWarning() << who << "expects" << kReported << "values, got" << reported;
    return false;
}

// A channel's title, its mute switch and the "MUTE" label.
QWidget *mute_row(const QString &title, QPushButton **mute, bool shortMuteLabel, QWidget *parent)
{
    // Filled in by row(). The switch likewise goes back through `mute`, because the caller
    // attaches it to the channel's level group afterwards.
    QHBoxLayout *line = nullptr;
    QWidget *w = row(parent, &line, 56);
    QLabel *t = whiteLabel(title, w);
    t->setMinimumSize(84, 24);
    *mute = selectSwitch(w, false);
    QLabel *m = whiteLabel(MicFragment::tr("MUTE"), w);
    if (shortMuteLabel)
        m->setMaximumSize(84, 24);
    else
        m->setMinimumSize(84, 24);
    line->addWidget(t);
    line->addSpacing(12);
    line->addWidget(*mute);
    line->addWidget(m);
    if (shortMuteLabel)
        line->addSpacing(12);
    return w;
}

} // namespace

MicFragment::MicFragment(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("style_floor_mic"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(176, 80, 176, 80);
    column->setAlignment(Qt::AlignVCenter);

    m_mic = new LevelGroup(free_level(), this);
    m_monitor = new LevelGroup(free_level(), this);
    column->addWidget(mute_row(tr("MIC-IN(LEFT)"), &m_micMute, true, this));
    column->addWidget(m_mic->makeRow(this));
    column->addWidget(mute_row(tr("MONITOR"), &m_monitorMute, false, this));
    column->addWidget(m_monitor->makeRow(this));
    // Must follow the mute_row calls above, which set the two switch pointers.
    m_mic->attachMute(m_micMute);
    m_monitor->attachMute(m_monitorMute);
    const ApplyRow levels = applyRow(tr("APPLY"), this, 8, false);
    m_levelApply = levels.button;
    column->addWidget(levels.row);

    QLabel *rateTitle = whiteLabel(tr("SAMPLE RATE"), this);
    rateTitle->setMinimumSize(96, 56);
    column->addWidget(rateTitle);
    QHBoxLayout *line = nullptr;
    QWidget *rateRow = row(this, &line, 56);
    QPushButton *r44 = selectSwitch(rateRow, true);
    QPushButton *r48 = selectSwitch(rateRow, false);
    QLabel *l44 = whiteLabel(QStringLiteral("44.1 KHz"), rateRow);
    QLabel *l48 = whiteLabel(QStringLiteral("48 KHz"), rateRow);
    l44->setMaximumSize(84, 24);
    l48->setMaximumSize(84, 24);
    line->addWidget(r44);
    line->addWidget(l44);
    line->addSpacing(12);
    line->addWidget(r48);
    line->addWidget(l48);
    column->addWidget(rateRow);
    const ApplyRow rate = applyRow(tr("APPLY"), this, 8, false);
    m_rateApply = rate.button;
    column->addWidget(rate.row);

    // The order gives the choice its meaning: 0 is 44.1 kHz and 1 is 48 kHz, the same numbers
    // onApply carries. The initial 0 matches r44, created with its mark.
    m_rates = new SwitchChoice({r44, r48}, 0, SwitchChoice::SecondClick::KeepsMark, this);
    connect(m_rates, &SwitchChoice::chosen, this, [this](int choice) { m_rate = choice; });
    connect(m_levelApply, &QPushButton::clicked, this,
            [this] { emit onApply({0, m_mic->sentLevel(), m_monitor->sentLevel()}); });
    // Choosing 48 kHz and pressing this APPLY emits {1, 1}.
    connect(m_rateApply, &QPushButton::clicked, this, [this] { emit onApply({1, m_rate}); });
}

void MicFragment::loadProperties(const QVector<int> &reported)
{
    if (!enough(reported, "MicFragment::loadProperties()"))
        return;
    m_mic->showMuted(reported[0] == 1, true);
    m_mic->load(reported[1]);
    // The monitor's state is reported the other way round from the microphone's: here 0 means
    // muted, there 1 does.
    m_monitor->showMuted(reported[2] == 0, true);
    m_monitor->load(reported[3]);
    if (reported[4] == k48kHz)
        m_rates->choose(1);
    else if (reported[4] == k44kHz)
        m_rates->choose(0);
    else
        m_rates->clear();
    // Set directly, so it does not depend on whether choose or clear emits chosen. A reported
    // 96000 leaves both switches unmarked and m_rate at 0, so APPLY would then send {1, 0}.
    m_rate = reported[4] == k48kHz ? 1 : 0;
    qDebug() << "MicFragment loadProperties" << reported;
}

Calder_MicFragment::Calder_MicFragment(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("style_floor_mic"));
    setAttribute(Qt::WA_StyledBackground);
    whiteLabel(tr("EXTERNAL MIC"), this)->setGeometry(170, 210, 84, 24);
    m_mute = selectSwitch(this, false);
    m_mute->setGeometry(285, 212, 24, 24);
    whiteLabel(tr("MUTE"), this)->setGeometry(310, 210, 84, 24);
    m_level = new LevelGroup(free_level(), this);
    // This panel uses no layout: it places the group's slider and edit itself instead of calling
    // makeRow.
    m_level->slider()->setGeometry(170, 260, 350, 50);
    m_level->edit()->setGeometry(540, 270, 32, 24);
    m_level->attachMute(m_mute);
    m_apply = baseButton(tr("APPLY"), this);
    m_apply->setGeometry(500, 330, 96, 22);
    connect(m_apply, &QPushButton::clicked, this, [this] { emit onApply({0, m_level->sentLevel()}); });
}

void Calder_MicFragment::loadProperties(const QVector<int> &reported)
{
    // The full five values are required although only indices 0, 1 and 4 are read.
    if (!enough(reported, "Calder_MicFragment loadProperties"))
        return;
    m_level->showMuted(reported[0] == 1, true);
    m_level->load(reported[1]);
    // Kept in Hz as reported, unlike m_rate in MicFragment, which is a choice index.
    m_reportedRate = reported[4];
    qDebug() << "Calder_MicFragment loadProperties" << reported;
}
