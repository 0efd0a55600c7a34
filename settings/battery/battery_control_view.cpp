/*
 * Lays out the power page at fixed positions and holds the chosen steps until APPLY emits them.
 * Slider moves, by the user or by the setters, reach m_sleepStep and m_powerStep through
 * valueChanged. The no-sleep switch overrides the sleep step through setFirstNoSleep(), while
 * m_powerSavingOff keeps slider moves from undoing that. Battery levels are only requested here,
 * by signal; the answer has to come back through setBatteryValue().
 */
#include "settings/battery/battery_control_view.h"

#include "settings/common/slider_style.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Indexed by slider step, so step 3 is labelled 300 seconds. The page stores and emits the step,
// not the seconds; a new entry also needs a wider slider range and label loop in buildSleepBox().
constexpr int kSleepSeconds[] = {10, 30, 60, 300, 600, 900};
constexpr int kLowPowerPercent[] = {10, 15, 20, 30};

const char *const kGreen = "background-color:rgba(0,255,0,100%)";
const char *const kGrey = "background-color:rgba(159,160,160,100%)";

// The segment styles, top segment first, for the lowest level of each band.
struct BatteryBand {
    int lowest;
    std::array<const char *, 4> segments;
};
// Must run from the highest limit down to 0, because setBatteryValue() takes the first row whose
// limit is reached. A level of 60 fails 76 and meets 51: one grey segment above three yellow ones.
constexpr BatteryBand kBands[] = {
    {76, {kGreen, kGreen, kGreen, kGreen}},
    {51, {kGrey, "background-color:yellow", "background-color:yellow", "background-color:yellow"}},
    {26, {kGrey, kGrey, "background-color:orange", "background-color:orange"}},
    {0, {kGrey, kGrey, kGrey, "background-color:red"}},
};

QLabel *label(QWidget *parent, const char *name, const QRect &geometry, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QSlider *step_slider(QWidget *parent, const QRect &geometry, int max)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("SliderRed"));
    slider->setGeometry(geometry);
    slider->setRange(0, max);
    slider->setTickInterval(1);
    SliderStyle::install(slider);
    return slider;
}

} // namespace

battery_control_view::battery_control_view(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    resize(940, 630);
    // Sibling widgets stack in creation order, so the backgrounds come before the controls drawn
    // over them.
    label(this, "style_device_CaldermouseWireless", {0, 0, 940, 292});
    label(this, "LabelBackgroundImge50", {0, 300, 950, 400});
    label(this, "styleBackground_battery", {90, 400, 350, 150});
    label(this, "styleBackground_battery", {535, 400, 300, 150});
    buildSleepBox();
    buildPowerBox();
    buildBattery();
    m_apply = new QPushButton(tr("APPLY"), this);
    m_apply->setObjectName(QStringLiteral("style_basebtn"));
    m_apply->setGeometry(840, 580, 84, 22);
    connect(m_apply, &QPushButton::clicked, this, &battery_control_view::onApply);
    connect(m_timer, &QTimer::timeout, this, &battery_control_view::update);
}

void battery_control_view::buildSleepBox()
{
    label(this, "style_text_white", {135, 350, 300, 150}, tr("WIRELESS POWER SAVING"));
    label(this, "style_text_white_9", {136, 367, 300, 150}, tr("Enter the sleep mode after inactivity."));
    m_noSleep = new QPushButton(this);
    m_noSleep->setObjectName(QStringLiteral("SelectButton"));
    m_noSleep->setCheckable(true);
    m_noSleep->setGeometry(80, 365, 20, 20);
    connect(m_noSleep, &QPushButton::clicked, this, &battery_control_view::NoSleep);
    label(this, "style_text_white", {105, 365, 170, 20}, tr("TURN OFF POWER SAVING"));
    m_sleepSlider = step_slider(this, {110, 480, 260, 12}, 5);
    connect(m_sleepSlider, &QSlider::valueChanged, this, &battery_control_view::getSleepmode);
    for (int k = 0; k < 6; ++k)
        label(this, "style_text_white_9", {110 + 50 * k, 500, 50, 20}, QString::number(kSleepSeconds[k]));
    label(this, "style_text_white_9", {400, 500, 50, 20}, QStringLiteral("Sec."));
    // Covers the sleep slider but not the switch, which ends at y 385 while the mask starts at
    // 390. Once shown it catches mouse presses meant for the slider, yet power saving can still be
    // turned back on.
    m_mask = label(this, "style_mask_battery", {80, 390, 370, 170});
    m_mask->hide();
}

void battery_control_view::buildPowerBox()
{
    label(this, "style_text_white", {560, 350, 300, 150}, tr("LOW POWER NOTICIACTION"));
    label(this, "style_text_white_9", {560, 367, 300, 150}, tr("Setting the low power notification."));
    m_powerSlider = step_slider(this, {555, 480, 260, 12}, 3);
    connect(m_powerSlider, &QSlider::valueChanged, this, &battery_control_view::getPowermode);
    for (int k = 0; k < 4; ++k)
        label(this, "style_text_white_9", {555 + 82 * k, 500, 50, 20}, QString::number(kLowPowerPercent[k]) + '%');
}

void battery_control_view::buildBattery()
{
    // Index 0 is the top segment, as in the band table. Tops lie at 141, 155, 169 and 183, which
    // leaves 4 pixels between the 10-pixel bars; the battery picture is created afterwards and so
    // lies over them.
    for (int k = 0; k < 4; ++k) {
        m_segments[std::size_t(k)] = label(this, nullptr, {600, 141 + 14 * k, 20, 10});
        m_segments[std::size_t(k)]->setStyleSheet(QLatin1String(kGreen));
    }
    label(this, "LabelBatteryImge", {600, 130, 26, 72});
    m_batteryText = label(this, "style_battery_text", {650, 140, 70, 50}, QStringLiteral("100%"));
}

void battery_control_view::Timer_update_start()
{
    // The timer first fires after a full interval, so one request is sent at once. Starting it
    // again while it runs restarts the interval.
    m_timer->start(kPollMs);
    emit emitgetBatteryValue();
}

void battery_control_view::Timer_update_stop()
{
    m_timer->stop();
}

// Hides QWidget::update(): called on this class it requests the battery level and does not
// schedule a repaint.
void battery_control_view::update()
{
    emit emitgetBatteryValue();
}

// A value outside 0 to 100 still appears as text, but the segments keep their previous colours.
void battery_control_view::setBatteryValue(int percent)
{
    m_batteryText->setText(QString::number(percent) + '%');
    if (percent < 0 || percent > 100)
        return;
    for (const BatteryBand &band : kBands) {
        if (percent >= band.lowest) {
            for (std::size_t k = 0; k < 4; ++k)
                m_segments[k]->setStyleSheet(QLatin1String(band.segments[k]));
            return;
        }
    }
}

void battery_control_view::setSleepValue(int step)
{
    // The slider goes first: for step 6 it stops at its maximum of 5 and getSleepmode() may store
    // 5, after which setFirstNoSleep() puts 6 in place. In the reverse order the result would rest
    // on the m_powerSavingOff check alone.
    m_sleepSlider->setValue(step);
    if (step == kNoSleepStep)
        setFirstNoSleep(true);
}

void battery_control_view::setPowerValue(int step)
{
    // The slider limits the step to 0 to 3 and valueChanged stores it in m_powerStep. An unchanged
    // value emits nothing, but the field already matches, since both start at 0.
    m_powerSlider->setValue(step);
}

void battery_control_view::setFirstValue(int sleepStep, int powerStep, int percent)
{
    m_sleepSlider->setValue(sleepStep);
    m_powerSlider->setValue(powerStep);
    m_batteryText->setText(QString::number(percent) + '%');
}

// The slider keeps its position while power saving is off, so the earlier choice returns: with the
// slider on 2, turning it off stores 6 and turning it on again stores 2. setChecked() emits no
// clicked(), so NoSleep() is not called again from here.
void battery_control_view::setFirstNoSleep(bool off)
{
    m_powerSavingOff = off;
    m_noSleep->setChecked(off);
    if (off) {
        m_mask->show();
        m_mask->raise();
        m_sleepStep = kNoSleepStep;
    } else {
        m_mask->hide();
        m_sleepStep = m_sleepSlider->value();
    }
}

void battery_control_view::getSleepmode(int step)
{
    // While power saving is off the step stays "no sleep".
    if (!m_powerSavingOff)
        m_sleepStep = step;
}

void battery_control_view::getPowermode(int step)
{
    m_powerStep = step;
}

void battery_control_view::NoSleep()
{
    // Flips the stored flag rather than reading the button, which the click has already toggled;
    // setFirstNoSleep() then makes the two agree.
    setFirstNoSleep(!m_powerSavingOff);
}

void battery_control_view::onApply()
{
    emit emitApplyValue(m_sleepStep, m_powerStep);
}
