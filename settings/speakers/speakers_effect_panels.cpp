/*
 * Builds four headset effect panels on SpeakersFragment, each a column of level rows ending in an
 * APPLY row that is handed to the base so it can lie above the mask. Only a click on APPLY emits
 * onApply, with the LevelGroup and SwitchChoice states read at that moment. Reported values come
 * back through loadProperties() in the same order and pass enough() first, so a short list changes
 * nothing. The base calls updateEnableState() when its flag is set, and the panel switches its
 * controls to match.
 */
#include "settings/speakers/speakers_effect_panels.h"

#include "settings/common/level_group.h"
#include "settings/common/panel_widgets.h"
#include "settings/common/switch_choice.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace panel_widgets;

namespace {

QLabel *caption(const QString &text, int minimumWidth, QWidget *parent)
{
    QLabel *l = whiteLabel(text, parent);
    l->setMinimumSize(minimumWidth, 24);
    return l;
}

// A label sized to its text.
QLabel *fitted(const QString &text, QWidget *parent)
{
    QLabel *l = whiteLabel(text, parent);
    // Labels placed with move() get no size from a layout, and callers read width() or height()
    // straight away, so the size must be settled here.
    l->adjustSize();
    return l;
}

LevelGroup::Setup levels(int maximum, int start, int editMaximum, const char *sliderName = "SliderRed")
{
    LevelGroup::Setup s;
    s.maximum = maximum;
    s.start = start;
    s.editMaximum = editMaximum;
    s.sliderName = sliderName;
    return s;
}

// Dynamic Bass cut-off: steps 1..7 of 50 Hz from 100 Hz, starting at 150 Hz.
LevelGroup::Setup cut_off()
{
    LevelGroup::Setup s;
    s.minimum = 1;
    s.maximum = 7;
    s.start = 2;
    s.editMinimum = 100;
    s.editMaximum = 400;
    // A step becomes Hz as step * 50 + 50: step 1 gives 100, step 2 gives 150 and step 7 gives
    // 400. Scale and offset must therefore change together with the edit bounds above and the
    // labels in placeScale().
    s.scale = 50;
    s.offset = 50;
    return s;
}

constexpr int kCutOffLabels = 7;
constexpr float kCutOffPitch = 65.33333f;

} // namespace

SpeakersFragment_AB::SpeakersFragment_AB(const QString &title, bool hasEnable, QWidget *parent)
    : SpeakersFragment(title, hasEnable, parent), m_level(new LevelGroup(levels(6, 3, 6), this))
{
    column()->addWidget(caption(tr("BRILLIANT LEVEL"), 128, this));
    column()->addWidget(m_level->makeRow(this));
    // The qualifier is needed: SpeakersFragment has a member applyRow() that would hide the
    // namespace function here despite the using directive.
    const ApplyRow apply = panel_widgets::applyRow(tr("APPLY"), this, 24, hasEnable);
    m_apply = apply.button;
    setApplyRow(apply.row);
    column()->addWidget(apply.row);
    connect(m_apply, &QPushButton::clicked, this, [this] { emit onApply({m_level->value()}); });
}

void SpeakersFragment_AB::loadProperties(const QVector<int> &values)
{
    if (!enough(values, 1))
        return;
    qDebug() << "SpeakersFragment_AB::loadProperties()" << values[0];
    m_level->showValue(values[0]);
}

void SpeakersFragment_AB::updateEnableState()
{
    m_level->setEnabled(isEffectEnabled());
}

SpeakersFragment_DB::SpeakersFragment_DB(const QString &title, bool hasEnable, QWidget *parent)
    : SpeakersFragment(title, hasEnable, parent), m_level(new LevelGroup(levels(10, 3, 6), this)),
      m_cutOff(new LevelGroup(cut_off(), this))
{
    column()->addWidget(caption(tr("BASS LEVEL"), 128, this));
    column()->addWidget(m_level->makeRow(this));
    column()->addSpacing(32);
    column()->addWidget(caption(tr("CUT-OFF  FREQUENCY"), 256, this));
    column()->addWidget(m_cutOff->makeRow(this));
    const ApplyRow apply = panel_widgets::applyRow(tr("APPLY"), this, 40, hasEnable);
    m_apply = apply.button;
    setApplyRow(apply.row);
    column()->addWidget(apply.row);
    placeScale();
    // The cut-off leaves in Hz rather than as a slider step, the unit loadProperties() takes:
    // level 3 with step 2 is sent as {3, 150}.
    connect(m_apply, &QPushButton::clicked, this,
            [this] { emit onApply({m_level->value(), m_cutOff->shown(m_cutOff->value())}); });
}

void SpeakersFragment_DB::placeScale()
{
    QLabel *hz = fitted(QStringLiteral("Hz"), this);
    hz->move(576, 350 - hz->height());
    float p = 175.0f;
    for (int i = 0; i < kCutOffLabels; ++i) {
        QLabel *l = fitted(QString::number(100 + 50 * i), this);
        // p is a running position, so each label's shift of half its width less 3 pixels carries
        // over to the labels after it. With labels 20 pixels wide the first lands at 175 - 10 + 3
        // = 168 and the second at 168 + 65.33 - 7, cut to 226.
        p = p - float(l->width() / 2) + 3.0f;
        l->move(int(p), l->height() + 340);
        p += kCutOffPitch;
    }
}

void SpeakersFragment_DB::loadProperties(const QVector<int> &values)
{
    if (!enough(values, 2))
        return;
    qDebug() << "SpeakersFragment_DB::loadProperties()" << values[0] << values[1];
    m_level->showValue(values[0]);
    // valueOf() turns Hz into a slider step. A reported 0 is looked up as 100, the bottom of the
    // scale, while the edit field is then given the reported number itself.
    m_cutOff->showValue(m_cutOff->valueOf(values[1] == 0 ? 100 : values[1]));
    m_cutOff->edit()->setText(QString::number(values[1]));
}

void SpeakersFragment_DB::updateEnableState()
{
    m_level->setEnabled(isEffectEnabled());
    m_cutOff->setEnabled(isEffectEnabled());
}

SpeakersFragment_SV::SpeakersFragment_SV(const QString &title, bool hasEnable, QWidget *parent)
    : SpeakersFragment(title, hasEnable, parent), m_level(new LevelGroup(levels(100, 50, 100), this))
{
    column()->addWidget(caption(tr("VOLUME LEVEL"), 128, this));
    column()->addWidget(m_level->makeRow(this));
    column()->addSpacing(32);
    column()->addWidget(caption(tr("MODE"), 256, this));
    QHBoxLayout *line = nullptr;
    QWidget *modeRow = row(this, &line, 56);
    QPushButton *music = selectSwitch(modeRow, true);
    QLabel *musicLabel = whiteLabel(tr("MUSIC (HIGH DYNAMIC)"), modeRow);
    musicLabel->setMaximumSize(160, 24);
    line->addWidget(music);
    line->addWidget(musicLabel);
    line->addSpacing(24);
    column()->addWidget(modeRow);
    const ApplyRow apply = panel_widgets::applyRow(tr("APPLY"), this, 8, hasEnable);
    m_apply = apply.button;
    setApplyRow(apply.row);
    column()->addWidget(apply.row);

    // The speech switch and its label stand outside the column layout, so their coordinates have
    // to be adjusted by hand if the rows around them move.
    QPushButton *speechSwitch = selectSwitch(this, false);
    speechSwitch->setGeometry(402, 346, 24, 24);
    whiteLabel(tr("SPEECH (LOW DYNAMIC)"), this)->setGeometry(432, 346, 160, 24);
    // List order fixes the mode numbers: music is 0 and speech is 1, which speech() and
    // loadProperties() rely on.
    m_modes = new SwitchChoice({music, speechSwitch}, 0, SwitchChoice::SecondClick::KeepsMark, this);
    connect(m_apply, &QPushButton::clicked, this, [this] { emit onApply({m_level->value(), speech() ? 1 : 0}); });
}

bool SpeakersFragment_SV::speech() const
{
    return m_modes->choice() == 1;
}

void SpeakersFragment_SV::loadProperties(const QVector<int> &values)
{
    if (!enough(values, 2))
        return;
    qDebug() << "SpeakersFragment_SV::loadProperties()" << values[0] << values[1];
    m_level->showValue(values[0]);
    m_modes->choose(values[1] != 0 ? 1 : 0);
}

void SpeakersFragment_SV::updateEnableState()
{
    const bool on = isEffectEnabled();
    m_level->setEnabled(on);
    for (int i = 0; i < m_modes->count(); ++i)
        m_modes->at(i)->setEnabled(on);
}

SpeakersFragment_VoC::SpeakersFragment_VoC(const QString &title, bool hasEnable, QWidget *parent)
    : SpeakersFragment(title, hasEnable, parent), m_clarity(new LevelGroup(levels(6, 3, 6, "style_slider"), this)),
      m_noise(new LevelGroup(levels(20, 5, 20, "style_slider"), this))
{
    // Made before the rows because the clarity row takes its width plus 6 as an argument; the
    // label itself later moves into the noise row.
    QLabel *db = fitted(QStringLiteral("dB"), this);
    column()->addWidget(caption(tr("VOICE CLARITY LEVEL"), 128, this));
    column()->addWidget(m_clarity->makeRow(this, db->width() + 6));
    column()->addSpacing(32);
    column()->addWidget(caption(tr("NOISE  SUPPRESSION  FOR  COMMUNICATION"), 256, this));
    QWidget *noiseRow = m_noise->makeRow(this);
    db->setParent(noiseRow);
    noiseRow->layout()->addWidget(db);
    column()->addWidget(noiseRow);
    column()->addSpacing(68);
    const ApplyRow apply = panel_widgets::applyRow(tr("APPLY"), this, 0, hasEnable);
    m_apply = apply.button;
    setApplyRow(apply.row);
    column()->addWidget(apply.row);

    // Hand-set x positions for the marks 0, 5, 10, 15 and 20, ending at the noise slider's
    // maximum. A change to that maximum needs new labels and positions.
    constexpr int kScaleX[] = {175, 254, 327, 406, 484};
    for (int i = 0; i < 5; ++i) {
        QLabel *l = fitted(QString::number(5 * i), this);
        l->move(kScaleX[i], 348 + l->height());
    }
    connect(m_apply, &QPushButton::clicked, this, [this] { emit onApply({m_clarity->value(), m_noise->value()}); });
}

void SpeakersFragment_VoC::loadProperties(const QVector<int> &values)
{
    if (!enough(values, 2))
        return;
    qDebug() << "SpeakersFragment_VoC::loadProperties()" << values[0] << values[1];
    m_clarity->showValue(values[0]);
    m_noise->showValue(values[1]);
}

void SpeakersFragment_VoC::updateEnableState()
{
    m_clarity->setEnabled(isEffectEnabled());
    m_noise->setEnabled(isEffectEnabled());
}
