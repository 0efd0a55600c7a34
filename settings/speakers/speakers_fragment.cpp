/*
 * Holds a panel's effect-enabled flag and shows it through the switch mark and the mask. A user's
 * click goes through enableClicked(), which also emits onEnable; setEffectEnabled() does the same
 * work silently. Both end in the subclass's updateEnableState(), which the constructor does not
 * call, as the subclass's controls do not exist yet at that point.
 */
#include "settings/speakers/speakers_fragment.h"

#include "settings/common/panel_widgets.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SpeakersFragment::SpeakersFragment(const QString &title, bool hasEnable, QWidget *parent)
    : QWidget(parent), m_titleText(title), m_column(new QVBoxLayout(this)),
      m_title(panel_widgets::whiteLabel(title, this))
{
    setObjectName(QStringLiteral("style_floor_sp"));
    setAttribute(Qt::WA_StyledBackground);
    m_column->setContentsMargins(176, 80, 176, 80);
    m_column->setAlignment(Qt::AlignVCenter);
    m_title->setGeometry(30, 18, 128, 24);
    // Without a switch the pointers to it, its label and the mask all stay null; showEnabled()
    // tests only the switch, as the three are created together.
    if (!hasEnable)
        return;
    m_enableSwitch = panel_widgets::selectSwitch(this, true);
    m_enableSwitch->setGeometry(30, 58, 24, 24);
    m_enableLabel = panel_widgets::whiteLabel(tr("ENABLE ") + title, this);
    m_enableLabel->setGeometry(66, 58, 196, 24);
    m_mask = new QLabel(this);
    m_mask->setObjectName(QStringLiteral("style_mask"));
    m_mask->setGeometry(0, 0, 940, 630);
    m_mask->hide();
    connect(m_enableSwitch, &QPushButton::clicked, this, &SpeakersFragment::enableClicked);
}

void SpeakersFragment::setEffectEnabled(bool on)
{
    m_enabled = on || !m_enableSwitch;  // a panel without the switch stays on
    showEnabled();
    updateEnableState();
}

void SpeakersFragment::toggleEffectEnabled()
{
    setEffectEnabled(!m_enabled);
}

void SpeakersFragment::ChangeVCValue(int up)
{
    qDebug() << "SpeakersFragment_ChangeVCValue()" << up;
}

bool SpeakersFragment::enough(const QVector<int> &values, int count) const
{
    if (values.size() >= count)
        return true;
    qWarning() << "SpeakersFragment::loadProperties()" << m_titleText << "expects" << count << "values, got"
               << values;
    return false;
}

void SpeakersFragment::enableClicked()
{
    m_enabled = !m_enabled;
    showEnabled();
    // Listeners run before the panel's own controls are adapted, but isEffectEnabled() already
    // gives the new state.
    emit onEnable(m_enabled);
    updateEnableState();
}

void SpeakersFragment::showEnabled()
{
    if (!m_enableSwitch)
        return;
    m_enableSwitch->setChecked(m_enabled);
    if (m_enabled) {
        m_mask->hide();
        return;
    }
    m_mask->show();
    // raise() puts the mask above every sibling, so whatever must stay visible and clickable is
    // raised after it.
    m_mask->raise();
    if (m_applyRow)
        m_applyRow->raise();
    m_enableSwitch->raise();
    m_title->raise();
    m_enableLabel->raise();
}
