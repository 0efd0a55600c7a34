/*
 * Ties a slider to a line edit, with the slider holding the actual level and the edit showing it
 * through shown(). Slider changes rewrite the edit, and Return sends the typed number back through
 * valueOf(). m_remembered starts at the setup value and changes only on a released drag or load();
 * toggleMute() puts the slider back on it.
 */
#include "settings/common/level_group.h"

#include "settings/common/panel_widgets.h"
#include "settings/common/slider_style.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cmath>

LevelGroup::LevelGroup(const Setup &setup, QWidget *parent)
    : QObject(parent), m_setup(setup), m_slider(new QSlider(Qt::Horizontal, parent)), m_edit(new QLineEdit(parent)),
      m_remembered(setup.start)
{
    m_slider->setObjectName(QLatin1String(setup.sliderName));
    SliderStyle::install(m_slider);
    m_slider->setRange(setup.minimum, setup.maximum);
    m_slider->setTickInterval(1);
    m_slider->setValue(setup.start);
    m_edit->setObjectName(QStringLiteral("BaseLineEdit_2"));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setMaximumSize(32, 24);
    // Written by hand because the slider was set before valueChanged is connected.
    m_edit->setText(QString::number(shown(setup.start)));
    if (setup.validated)
        m_edit->setValidator(new QIntValidator(setup.editMinimum, setup.editMaximum, m_edit));

    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { m_edit->setText(QString::number(shown(v))); });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { m_remembered = m_edit->text().toInt(); });
    connect(m_edit, &QLineEdit::returnPressed, this, &LevelGroup::returnPressed);
}

QWidget *LevelGroup::makeRow(QWidget *parent, int trailingSpace)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = panel_widgets::row(parent, &layout, 24);
    // Adding them to the layout moves slider and edit into the row widget, while the group itself
    // stays a child of the constructor's parent.
    layout->addWidget(m_slider);
    layout->addSpacing(16);
    layout->addWidget(m_edit);
    if (trailingSpace > 0)
        layout->addSpacing(trailingSpace);
    return row;
}

int LevelGroup::value() const
{
    return m_slider->value();
}

int LevelGroup::valueOf(int shownValue) const
{
    if (m_setup.scale == 1)
        return shownValue - m_setup.offset;
    // With scale 50 and offset 50, a shown 175 gives 2.5 + 0.5 and so step 3, while 170 gives 2.9
    // and so step 2. floor() keeps the rounding direction below zero, where a plain cast would
    // round towards zero.
    return static_cast<int>(std::floor(double(shownValue - m_setup.offset) / m_setup.scale + 0.5));
}

void LevelGroup::showValue(int value)
{
    m_slider->setValue(value);
    // Reads the slider back, so a value beyond its range shows as the limit. The explicit write
    // also replaces typed text when the slider did not move and emitted nothing.
    m_edit->setText(QString::number(shown(m_slider->value())));
}

void LevelGroup::load(int value)
{
    showValue(value);
    m_remembered = value;
}

void LevelGroup::returnPressed()
{
    // Text that is no number counts as 0, which can happen when no validator is set.
    const int typed = m_edit->text().toInt();
    m_slider->setValue(valueOf(typed));
    // A scaled edit shows the step it landed on; a plain one keeps what was
    // typed unless the slider moved.
    if (m_setup.scale != 1)
        m_edit->setText(QString::number(shown(m_slider->value())));
    m_edit->clearFocus();
    if (auto *panel = qobject_cast<QWidget *>(parent()))
        panel->update();
}

void LevelGroup::attachMute(QPushButton *muteSwitch)
{
    m_mute = muteSwitch;
    connect(m_mute, &QPushButton::clicked, this, &LevelGroup::toggleMute);
}

void LevelGroup::toggleMute()
{
    showMuted(!m_muted, true);
    // Done on muting and unmuting alike; a disabled slider still accepts a value set by the
    // program.
    m_slider->setValue(m_remembered);
}

void LevelGroup::showMuted(bool muted, bool slider)
{
    m_muted = muted;
    // setChecked() does not emit clicked(), so this cannot start another toggle.
    if (m_mute)
        m_mute->setChecked(muted);
    if (slider)
        m_slider->setEnabled(!muted);
}

void LevelGroup::setEnabled(bool on)
{
    m_slider->setEnabled(on);
    m_edit->setEnabled(on);
}
