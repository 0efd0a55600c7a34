/*
 * Edits a mouse's sensitivity stages, angle snapping, polling rate and button response, and loads
 * and saves them per profile. The stage boxes hold the DPI numbers, and one pair of X and Y
 * sliders serves the stage m_current names: box edits move the sliders, and releasing a handle
 * writes back into that box. set_Performance_Profile fills the controls from the stored file;
 * onApply gathers them with values(), emits the list and writes the file. Qt controls stay silent
 * when set to the value they already hold, so the loading code refreshes some state by hand.
 */
#include "settings/performance/performance_view.h"

#include "core/profile_layouts.h"
#include "core/readini.h"
#include "settings/common/slider_style.h"
#include "settings/performance/dpi_view.h"
#include "settings/performance/mouse_settings_table.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kPageWidth = 940;
// The page lies at 140 in the window, whose bottom strip starts at 760: every
// control stays above kVisibleBottom.
constexpr int kVisibleBottom = 620;
constexpr int kPictureHeight = 258;
constexpr int kPanelTop = 262;
// The stages start at 312, which puts the DPI sliders at 462 and the timing row at 502; its
// numbers end at 572, within the 620 limit.
constexpr int kStageTop = kPanelTop + 50;
constexpr int kMinResponse = 8;
constexpr int kMaxResponse = 32;

QLabel *text_label(const QString &text, QWidget *parent, int x, int y, int w = 120, int h = 20)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("style_text_white"));
    label->setGeometry(x, y, w, h);
    return label;
}

QSlider *level_slider(QWidget *parent, int x, int y, int w, int min, int max)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("SliderRed"));
    slider->setGeometry(x, y, w, 12);
    slider->setRange(min, max);
    slider->setSingleStep(1);
    SliderStyle::install(slider);
    return slider;
}

QPushButton *base_button(const QString &text, QWidget *parent, int x, int y)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("style_basebtn"));
    button->setGeometry(x, y, 84, 22);
    return button;
}

} // namespace

PerformanceView::PerformanceView(const kv::Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    build();
    for (int i = 0; i < kStages; ++i) {
        m_stages[std::size_t(i)]->setValue(0, kDefaults[std::size_t(i)]);
        m_stages[std::size_t(i)]->setValue(1, kDefaults[std::size_t(i)]);
    }
    // Filling the boxes moved the shared sliders along with them; select sends the first stage's
    // numbers through stageFocused, which sets the sliders again.
    m_stages[0]->select();
    // build() filled the list before connecting it, so hideViews first runs here and shows all the
    // stages.
    m_level->setCurrentIndex(kStages - 1);
    m_pollingSlider->setValue(0);
    m_responseSlider->setValue(kMinResponse);
}

void PerformanceView::build()
{
    resize(kPageWidth, 630);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("style_device"));
    m_picture->setGeometry(0, 0, kPageWidth, kPictureHeight);
    m_picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("LabelBackgroundImge50"));
    background->setGeometry(0, kPanelTop, 950, 630 - kPanelTop);

    const int row = kPanelTop + 16;
    text_label(tr("SENSITIVITY"), this, 28, row, 100);
    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("BaseCombox"));
    m_level->setView(new QListView(m_level));
    for (int i = 1; i <= kStages; ++i)
        m_level->addItem(QString::number(i));
    m_level->setGeometry(130, row, 50, 20);
    auto *angleCaption = text_label(tr("ANGLE SNAPPING"), this, 712, row, 200);
    angleCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_angle = new QPushButton(this);
    m_angle->setObjectName(QStringLiteral("SelectButton"));
    m_angle->setCheckable(true);
    // The caption is right-aligned and ends at 912, so the button is placed by its text width: a
    // text 100 wide starts at 812 and the button covers 786 to 806.
    m_angle->setGeometry(712 - 26 + 200 - angleCaption->sizeHint().width(), row, 20, 20);

    for (int i = 0; i < kStages; ++i) {
        auto *box = new DpiView(i, 120, 130, this);
        box->move(40 + 148 * i, kStageTop);
        m_stages[std::size_t(i)] = box;
        connect(box, &DpiView::gainFocus, this, [this, i](int x, int y) { stageFocused(i, x, y); });
        // The division drops the remainder, so 1250 moves the slider to 12. Setting a slider from
        // code emits no sliderReleased, so the box keeps its 1250 instead of getting 1200 back.
        connect(box, &DpiView::changeDpi, this, [this](int axis, int v) { (axis == 0 ? m_xSlider : m_ySlider)->setValue(v / 100); });
        connect(box, &DpiView::changeEnable, this, [this] { hideDpiSlider(stage(m_current)->xyEnabled()); });
    }
    buildSliders(kStageTop + 150);
    buildTimingRow(kStageTop + 150 + 40);
    static_assert(kStageTop + 150 + 40 + 50 + 20 <= kVisibleBottom, "the scales' numbers stay above the bottom strip");

    connect(m_level, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PerformanceView::hideViews);
    connect(m_angle, &QPushButton::clicked, this, [this] { m_angleSnapping = m_angleSnapping ? 0 : 1; });
    connect(m_apply, &QPushButton::clicked, this, &PerformanceView::onApply);
    connect(m_reset, &QPushButton::clicked, this, &PerformanceView::onReset);
}

void PerformanceView::buildSliders(int y)
{
    m_xCaption = text_label(tr("X") + QStringLiteral("          100"), this, 40, y - 4, 100);
    // One step is 100 DPI, so 1..160 spans 100..16000; a 0 from an emptied field is held at 1.
    m_xSlider = level_slider(this, 140, y, 312, 1, 160);
    text_label(QStringLiteral("16000"), this, 458, y - 4, 40);
    m_yCaption = text_label(tr("Y") + QStringLiteral("     100"), this, 484, y - 4, 70);
    m_ySlider = level_slider(this, 554, y, 312, 1, 160);
    m_yMax = text_label(QStringLiteral("16000"), this, 872, y - 4, 40);
    // Only a release of the handle writes into the stage.
    connect(m_xSlider, &QSlider::sliderReleased, this, [this] { stage(m_current)->setValue(0, m_xSlider->value() * 100); });
    connect(m_ySlider, &QSlider::sliderReleased, this, [this] { stage(m_current)->setValue(1, m_ySlider->value() * 100); });
}

void PerformanceView::buildTimingRow(int y)
{
    text_label(tr("POLLING RATE"), this, 40, y, 200);
    m_pollingSlider = level_slider(this, 40, y + 24, 256, 0, 5);
    static constexpr const char *kSixRates[] = {"125", "250", "500", "1000", "1500", "2000"};
    // Both sets of rate labels are built once, the four-rate set hidden; setPollingPositions swaps
    // them for the mouse at hand.
    for (int k = 0; k < 6; ++k) {
        auto *tick = new QLabel(this);
        tick->setObjectName(QStringLiteral("style_anchor"));
        tick->setGeometry(44 + 50 * k, y + 40, 2, 8);
        m_sixPolling << tick << text_label(QLatin1String(kSixRates[k]), this, 32 + 50 * k, y + 50, 40);
    }
    static constexpr const char *kFourRates[] = {"125", "250", "500", "1000"};
    for (int k = 0; k < 4; ++k) {
        QLabel *label = text_label(QLatin1String(kFourRates[k]), this, 32 + 85 * k, y + 50, 40);
        label->hide();
        m_fourPolling << label;
    }
    text_label(QStringLiteral("Hz"), this, 330, y + 50, 30);

    text_label(tr("BUTTON RESPONSE"), this, 382, y, 200);
    m_responseSlider = level_slider(this, 382, y + 24, 256, kMinResponse, kMaxResponse);
    // Seven marks cover 8 to 32 ms in steps of 4; the last one's x is 382 + int(250.02) = 632.
    for (int k = 0; k < 7; ++k) {
        const int x = 382 + int(41.67 * k);
        auto *tick = new QLabel(this);
        tick->setObjectName(QStringLiteral("style_anchor"));
        tick->setGeometry(x + 4, y + 40, 2, 8);
        text_label(QString::number(kMinResponse + 4 * k), this, x - 4, y + 50, 30);
    }
    text_label(QStringLiteral("ms"), this, 650, y + 50, 30);

    m_apply = base_button(tr("APPLY"), this, 740, y + 40);
    m_reset = base_button(tr("RESET"), this, 836, y + 40);
    // Here 1 means polling and 2 response, unlike the indices slider() takes, where they are 2 and
    // 3.
    connect(m_pollingSlider, &QSlider::valueChanged, this, [this](int v) { onSliderChanged(1, v); });
    connect(m_responseSlider, &QSlider::valueChanged, this, [this](int v) { onSliderChanged(2, v); });
}

QSlider *PerformanceView::slider(int which) const
{
    const std::array<QSlider *, 4> sliders{{m_xSlider, m_ySlider, m_pollingSlider, m_responseSlider}};
    return which >= 0 && which < 4 ? sliders[std::size_t(which)] : nullptr;
}

bool PerformanceView::ySliderRowShown() const
{
    // isHidden reads the explicit hide state, so the answer also holds before the page is on
    // screen, when isVisible would be false.
    return !m_ySlider->isHidden() && !m_yCaption->isHidden();
}

void PerformanceView::stageFocused(int index, int x, int y)
{
    if (index != m_current) {
        // The old box must be cleared while m_current still names it; unselect emits no signal of
        // its own that would lead back here.
        stage(m_current)->unselect();
        m_current = index;
    }
    hideDpiSlider(stage(index)->xyEnabled());
    m_xSlider->setValue(x / 100);
    m_ySlider->setValue(y / 100);
}

void PerformanceView::selectStage(int index)
{
    if (index == m_current || index < 0 || index >= kStages)
        return;
    // m_current is not set here: select emits gainFocus, and stageFocused makes the switch.
    stage(index)->select();
}

void PerformanceView::hideViews(int index)
{
    if (index < 0 || index >= kStages)
        return;
    for (int i = 0; i < kStages; ++i)
        stage(i)->setHidden(i > index);
    // index is the last stage shown. With stage 4 current and index 2, stages 3 and up are hidden
    // and the selection moves to 2 instead of staying on a hidden box.
    if (m_current >= index)
        stage(index)->select();
}

void PerformanceView::onSliderChanged(int kind, int value)
{
    if (kind == 1)
        m_polling = value;
    else if (kind == 2)
        m_response = value;
}

// The argument means shown, despite the method's name: true brings the Y controls back.
void PerformanceView::hideDpiSlider(bool visible)
{
    m_yCaption->setVisible(visible);
    m_ySlider->setVisible(visible);
    m_yMax->setVisible(visible);
}

// Six X/Y pairs come first, then angle snapping at 12, polling at 13, response at 14, the stage
// count index at 15 and the current stage at 16.
QVector<int> PerformanceView::values() const
{
    QVector<int> v;
    v.reserve(kValues);
    const int level = m_level->currentIndex();
    for (int i = 0; i < kStages; ++i) {
        const DpiView *s = stage(i);
        // level is an index, not a count: 1 keeps stages 0 and 1 and sends -1 for both axes of the
        // other four.
        if (i > level) {
            v << -1 << -1;
            continue;
        }
        v << s->value(0) << (s->xyEnabled() ? s->value(1) : -1);
    }
    v << m_angleSnapping << m_polling << m_response << level << m_current;
    return v;
}

void PerformanceView::onApply()
{
    const QVector<int> v = values();
    // Receivers get the values before the file is written, so a failed write, which is just
    // logged, does not hold them back.
    emit applied(v);
    const int type = m_session.shown_type();
    const QString profile = m_session.profile_name(type);
    readini store;
    if (!store.writeini_Performance_file(makeMapTo_Performance_Profile(v), profile, type))
        qWarning() << "PerformanceView: the performance file of profile" << profile << "was not written";
}

// The stage count, angle snapping and the stages' X-Y switches stay as they are; the result is
// applied and saved at once.
void PerformanceView::onReset()
{
    for (int i = 0; i < kStages; ++i) {
        stage(i)->setValue(0, kDefaults[std::size_t(i)]);
        stage(i)->setValue(1, kDefaults[std::size_t(i)]);
    }
    // The loop dragged the shared sliders along, so the current stage is selected again to send
    // its own values to them.
    stage(m_current)->select();
    m_pollingSlider->setValue(0);
    // QSlider holds 0 at its minimum, so the response becomes 8.
    m_responseSlider->setValue(0);
    onApply();
}

QMap<QString, QMap<QString, QString>> PerformanceView::makeMapTo_Performance_Profile(const QVector<int> &values) const
{
    QMap<QString, QString> group;
    const auto at = [&values](int i) { return i < values.size() ? values.at(i) : -1; };
    // The list supplies just the DPI pairs; the stage count comes from the combo box and the last
    // three entries from the members. The current stage is not stored.
    group.insert(QStringLiteral("level_max"), QString::number(m_level->currentIndex()));
    for (int n = 1; n <= kStages; ++n) {
        const int x = at(2 * (n - 1));
        const int y = at(2 * (n - 1) + 1);
        group.insert(QStringLiteral("dpi%1_x").arg(n), QString::number(x));
        // A joined stage at 800 arrives as 800 and -1 and is stored as 800 and 800, because
        // loading takes equal values to mean joined. A separate stage whose axes happen to be
        // equal therefore loads as joined too.
        group.insert(QStringLiteral("dpi%1_y").arg(n), QString::number(y == -1 ? x : y));
    }
    group.insert(QStringLiteral("revise"), QString::number(m_angleSnapping));
    group.insert(QStringLiteral("hz"), QString::number(m_polling));
    group.insert(QStringLiteral("ms"), QString::number(m_response));
    return {{QStringLiteral("Performance_file"), group}};
}

void PerformanceView::setPollingPositions(int positions)
{
    // Narrowing the range also pulls the value in: position 5 becomes 3 when four positions
    // remain.
    m_pollingSlider->setRange(0, positions - 1);
    const bool six = positions == 6;
    for (QWidget *w : qAsConst(m_sixPolling))
        w->setVisible(six);
    for (QWidget *w : qAsConst(m_fourPolling))
        w->setVisible(!six);
}

void PerformanceView::setSingleValue(bool on)
{
    m_singleValue = on;
    m_xCaption->setText(on ? tr("DPI") + QStringLiteral("  100") : tr("X") + QStringLiteral("          100"));
    for (DpiView *s : m_stages)
        s->setXYToggleHidden(on);
    if (on)
        hideDpiSlider(false);
    else
        hideDpiSlider(stage(m_current)->xyEnabled());
}

void PerformanceView::set_Performance_Profile(const QString &profile, int deviceType, bool edition)
{
    const kv::settings::MouseSettingsRow *row = kv::settings::mouse_settings(deviceType);
    if (!row) {
        qWarning() << "PerformanceView: device type" << deviceType << "has no performance page";
        return;
    }
    rename_picture(edition ? row->skinPicture : row->picture);
    // The range has to be set before the stored position, which QSlider would otherwise bound to
    // the previous mouse's range.
    setPollingPositions(row->pollingPositions);

    readini store;
    // onApply writes under the same shown type; deviceType just picks the settings row.
    const QStringList texts = store.read_Performance_file(profile, m_session.shown_type());
    // Entry 0 is the stage count index, 1 to 12 the X/Y pairs, 13 angle snapping, 14 polling and
    // 15 response. A missing or non-numeric entry reads as 0.
    const auto number = [&texts](int key) { return key < texts.size() ? texts.at(key).toInt() : 0; };
    int level = number(0);
    if (level < 0 || level >= kStages) {
        qWarning() << "PerformanceView: stored stage count index" << level << "of profile" << profile
                   << "is outside 0..5; all six stages shown";
        level = kStages - 1;
    }
    // setCurrentIndex emits nothing for an unchanged index, so the boxes are refreshed by hand;
    // for a changed one the signal calls hideViews.
    if (m_level->currentIndex() == level)
        hideViews(level);
    m_level->setCurrentIndex(level);
    for (int i = 0; i < kStages; ++i) {
        const int x = number(1 + 2 * i);
        const int y = number(2 + 2 * i);
        DpiView *s = stage(i);
        s->setValue(0, x);
        s->setValue(1, y);
        // A stage keeps its separate Y when the file holds one.
        s->setXYEnabled(row->axes == kv::settings::DpiAxes::Separate && y != x);
    }
    m_angleSnapping = number(13) ? 1 : 0;
    m_angle->setChecked(m_angleSnapping == 1);
    m_pollingSlider->setValue(number(14));
    m_responseSlider->setValue(number(15));
    // An unchanged slider is silent, so the members are copied here. Reading the slider rather
    // than the file takes the bounded value: a stored 5 on a four-position mouse is kept as 3.
    onSliderChanged(1, m_pollingSlider->value());
    onSliderChanged(2, m_responseSlider->value());
    // Comes after the stage loop, because it reads the current stage's X-Y state to decide whether
    // the Y slider shows.
    setSingleValue(row->axes == kv::settings::DpiAxes::Single);
    // Loading the boxes moved the shared sliders from stage to stage, so they are set again from
    // the current one.
    const DpiView *current = stage(m_current);
    m_xSlider->setValue(current->value(0) / 100);
    m_ySlider->setValue(current->value(1) / 100);
}

// A type without a settings row gets the plain picture when the edition is off and keeps its
// present one when it is on.
void PerformanceView::setSkinView(int deviceType, bool edition)
{
    // Each mouse keeps its own picture; the skin changes it only where the
    // mouse has a skinned one.
    if (const kv::settings::MouseSettingsRow *row = kv::settings::mouse_settings(deviceType))
        rename_picture(edition ? row->skinPicture : row->picture);
    else if (!edition)
        rename_picture("style_device");
}

void PerformanceView::rename_picture(const char *name)
{
    m_picture->setObjectName(QLatin1String(name));
    // Style sheet rules that match an object name are applied when a widget is polished, so a new
    // name needs a fresh polish to change the picture.
    m_picture->style()->unpolish(m_picture);
    m_picture->style()->polish(m_picture);
}

void PerformanceView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        // After the paint, not inside it: the receiver loads a profile into the page.
        QTimer::singleShot(0, this, &PerformanceView::onViewCreated);
    }
}
