/*
 * Keeps the surround settings in m_on, m_max, m_mode and m_room and redraws the buttons from them
 * in showState(). The fields change on clicks, with the base's enable flag through
 * updateEnableState() and on a report through loadProperties(). emitApply() sends them as they
 * stand, in the order loadProperties() reads. Since updateEnableState() resets mode or room, a
 * report has to be loaded after the flag is set, not before.
 */
#include "settings/speakers/speakers_surround_panel.h"

#include "settings/common/panel_widgets.h"
#include "settings/common/switch_choice.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace panel_widgets;

namespace {
constexpr int kRooms = 3;
// The index is the room number that is sent and reported.
constexpr const char *kRoomNames[kRooms] = {"style_roomsize_a", "style_roomsize_b", "style_roomsize_c"};
} // namespace

SpeakersFragment_71S::SpeakersFragment_71S(const QString &title, bool hasEnable, QWidget *parent)
    : SpeakersFragment(title, hasEnable, parent)
{
    QHBoxLayout *line = nullptr;
    QWidget *maxRow = row(this, &line, 56);
    m_maxSwitch = selectSwitch(maxRow, false);
    QLabel *maxLabel = whiteLabel(tr("ENABLE 7.1 SURROUND MAX"), maxRow);
    maxLabel->setMaximumSize(190, 24);
    line->addWidget(m_maxSwitch);
    line->addWidget(maxLabel);
    line->addSpacing(24);
    column()->addWidget(maxRow);

    QWidget *modeRow = row(this, &line, 56);
    QPushButton *music = selectSwitch(modeRow, true);
    QLabel *musicLabel = whiteLabel(tr("MUSIC MODE"), modeRow);
    musicLabel->setMaximumSize(160, 24);
    line->addWidget(music);
    line->addWidget(musicLabel);
    line->addSpacing(24);
    column()->addWidget(modeRow);
    column()->addSpacing(56);

    QLabel *roomTitle = whiteLabel(tr("ROOM SIZE"), this);
    roomTitle->setMinimumSize(128, 24);
    column()->addWidget(roomTitle);
    column()->addSpacing(24);

    QWidget *roomRow = row(this, &line, 96);
    QVector<QPushButton *> roomButtons;
    for (int i = 0; i < kRooms; ++i) {
        auto *b = new QPushButton(roomRow);
        b->setObjectName(QLatin1String(kRoomNames[i]));
        b->setCheckable(true);
        b->setMinimumSize(96, 96);
        if (i > 0)
            line->addSpacing(32);
        line->addWidget(b);
        roomButtons << b;
    }
    column()->addWidget(roomRow);

    const ApplyRow apply = panel_widgets::applyRow(tr("APPLY"), this, 24, hasEnable);
    m_apply = apply.button;
    setApplyRow(apply.row);
    column()->addWidget(apply.row);

    QPushButton *movie = selectSwitch(this, false);
    movie->setGeometry(419, 204, 24, 24);
    whiteLabel(tr("MOVIE MODE"), this)->setGeometry(449, 204, 180, 24);

    // Captures this, so the gate reads m_on whenever it is asked, not its value at construction.
    const auto surroundOn = [this] { return m_on; };
    m_modes = new SwitchChoice({music, movie}, 0, SwitchChoice::SecondClick::KeepsMark, this);
    m_modes->setGate(surroundOn);
    m_rooms = new SwitchChoice(roomButtons, 0, SwitchChoice::SecondClick::KeepsMark, this);
    m_rooms->setGate(surroundOn);
    connect(m_modes, &SwitchChoice::chosen, this, [this](int mode) { m_mode = mode; });
    connect(m_rooms, &SwitchChoice::chosen, this, [this](int room) { m_room = room; });
    connect(m_maxSwitch, &QPushButton::clicked, this, [this] {
        if (m_on)
            m_max = !m_max;
        // The mark is set from the fields, so a click while surround is off leaves it unmarked and
        // m_max unchanged.
        m_maxSwitch->setChecked(m_max && m_on);
    });
    connect(m_apply, &QPushButton::clicked, this, &SpeakersFragment_71S::emitApply);
}

void SpeakersFragment_71S::updateEnableState()
{
    // With max on, movie mode and room 2, switching off makes APPLY send {0, 0, -1, 2}; switching
    // on again gives {1, 0, 0, 0}. Setting the flag to on while it is already on resets mode and
    // room too.
    m_on = isEffectEnabled();
    if (!m_on) {
        m_max = false;
        m_mode = -1;
    } else {
        m_mode = 0;
        m_room = 0;
    }
    showState();
}

void SpeakersFragment_71S::emitApply()
{
    emit onApply({m_on ? 1 : 0, m_max ? 1 : 0, m_mode, m_room});
}

void SpeakersFragment_71S::loadProperties(const QVector<int> &values)
{
    if (!enough(values, 4))
        return;
    qDebug() << "SpeakersFragment_71S::loadProperties()" << values;
    m_on = values[0] != 0;
    m_max = values[1] == 1;
    m_mode = values[2];
    // A room outside 0..2 is dropped and the previous one kept; the mode is stored unchecked.
    if (values[3] >= 0 && values[3] < kRooms)
        m_room = values[3];
    showState();
}

void SpeakersFragment_71S::showState()
{
    m_maxSwitch->setChecked(m_on && m_max);
    // Both groups are emptied first so that surround off shows no choice, though m_room still
    // remembers the room.
    m_modes->clear();
    m_rooms->clear();
    if (!m_on)
        return;
    m_modes->choose(m_mode);
    m_rooms->choose(m_room);
}
