// The temperature panel's widgets, legend texts and slot picking.
#include "lighting/pages/panels/light_cpu_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// QT_TRANSLATE_NOOP only marks these texts and leaves them untranslated; cpu_text() looks them up
// at run time, so change_language() can fetch them again from this table.
constexpr const char *kCaptions[light_cpu_view::kSlots] = {
    QT_TRANSLATE_NOOP("light_cpu_view", "TEMPERATURE 1"), QT_TRANSLATE_NOOP("light_cpu_view", "TEMPERATURE 2"),
    QT_TRANSLATE_NOOP("light_cpu_view", "TEMPERATURE 3"), QT_TRANSLATE_NOOP("light_cpu_view", "TEMPERATURE 4"),
    QT_TRANSLATE_NOOP("light_cpu_view", "TEMPERATURE 5"), QT_TRANSLATE_NOOP("light_cpu_view", "TEMPERATURE 6"),
};
// The legend's column and row of each slot: captions, then swatches and
// temperature labels 30 px (top row) or 35 px (bottom row) lower.
constexpr int kColumnX[3] = {38, 168, 298};
constexpr int kCaptionY[2] = {20, 90};
constexpr int kSwatchY[2] = {50, 125};
constexpr int kSwatchSize = 24;
constexpr int kLabelOffset = 30;

// Both tables share the slot index and must change together: slot 1 is 46 Celsius, and 46 * 9 / 5
// + 32 = 114.8 Fahrenheit.
constexpr const char *kCelsius[light_cpu_view::kSlots] = {"40", "46", "52", "58", "64", "70"};
constexpr const char *kFahrenheit[light_cpu_view::kSlots] = {"104", "114.8", "125.6", "136.4", "147.2", "158"};
constexpr const char *kCelsiusPicture = "Image/base/UI-Design-2017_VI-Redurez-Z7-RGB_SYNCHRONIZE_316.469.png";
constexpr const char *kFahrenheitPicture = "Image/base/UI-Design-2017_VI-Redurez-Z7-RGB_SYNCHRONIZE_2_316.469.png";

constexpr std::array<std::array<int, 3>, light_cpu_view::kSlots> kLegend{{
    {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}, {255, 0, 255},
}};

// The context must equal the one in the table's marks, or the lookup falls back to the source
// text.
QString cpu_text(const char *text) { return QCoreApplication::translate("light_cpu_view", text); }

// No option or slider rows: the legend is built below.
const kv::effects::EffectPanelSpec kCpuSpec{"light_cpu_view", {0, 0, 475, 220}, kv::effects::kNoHeading, nullptr, 0,
                                            nullptr, 0};

} // namespace

light_cpu_view::light_cpu_view(const QString &appDir, QWidget *parent)
    : EffectPanel(kCpuSpec, parent), m_unit(new QPushButton(this)), m_colours(kLegend), m_appDir(appDir)
{
    const QString labelStyle = QStringLiteral("color:white;  font-family:") + QApplication::font().family();
    for (int slot = 0; slot < kSlots; ++slot) {
        // Slots run left to right, then down: slot 4 gives column 1 and row 1, so x is 168, the
        // caption sits at y 90, the swatch at y 125 and the temperature label at x 198.
        const int x = kColumnX[slot % 3], row = slot / 3;
        auto *caption = new QLabel(cpu_text(kCaptions[slot]), this);
        caption->setObjectName(QStringLiteral("LabelWhite"));
        caption->setGeometry(x, kCaptionY[row], 150, 24);
        m_captions[slot] = caption;
        auto *swatch = new QLabel(this);
        swatch->setGeometry(x, kSwatchY[row], kSwatchSize, kSwatchSize);
        const auto &c = m_colours[slot];
        swatch->setStyleSheet(QStringLiteral("background : rgb(%1,%2,%3);").arg(c[0]).arg(c[1]).arg(c[2]));
        m_swatches[slot] = swatch;
        auto *temperature = new QLabel(this);
        temperature->setGeometry(x + kLabelOffset, kSwatchY[row], 100, 24);
        temperature->setStyleSheet(labelStyle);
        m_temperatures[slot] = temperature;
    }
    m_unit->setGeometry(415, 20, 52, 20);
    connect(m_unit, &QPushButton::released, this, &light_cpu_view::effect_cpu_temperature_btn_function);
    // Comes last because show_unit() writes into the temperature labels, which the loop above
    // creates.
    show_unit();
}

void light_cpu_view::show_unit()
{
    const QString picture = QLatin1String(m_fahrenheit ? kFahrenheitPicture : kCelsiusPicture);
    // The folder and the picture are joined without a separator, so m_appDir has to end with its
    // own slash. One arg() call fills both places, so a percent mark in the folder name is not
    // replaced again.
    m_unit->setStyleSheet(QStringLiteral("border-image: url(\"%1%2\"); background:transparent;").arg(m_appDir, picture));
    const QString unit = QStringLiteral(" \u00B0") + (m_fahrenheit ? QLatin1Char('F') : QLatin1Char('C'));
    for (int slot = 0; slot < kSlots; ++slot)
        m_temperatures[slot]->setText(QLatin1String(m_fahrenheit ? kFahrenheit[slot] : kCelsius[slot]) + unit);
}

void light_cpu_view::effect_cpu_temperature_btn_function()
{
    m_fahrenheit = !m_fahrenheit;
    show_unit();
}

QString light_cpu_view::swatch_style(int slot, bool bordered) const
{
    const auto &c = m_colours[slot];
    // The fourth part closes the rgb bracket: slot 0 starts as rgb(0,0,255); when plain, and the
    // bordered form adds the white border after it.
    return QStringLiteral("background-color:rgb(%1,%2,%3%4").arg(c[0]).arg(c[1]).arg(c[2])
        .arg(bordered ? QStringLiteral("); border:1px solid white") : QStringLiteral(");"));
}

void light_cpu_view::mousePressEvent(QMouseEvent *event)
{
    // Slots are picked on their swatches.
    int picked = -1;
    for (int slot = 0; slot < kSlots && picked < 0; ++slot) {
        // geometry() is relative to this panel, as is the event position, so the two compare
        // directly.
        if (m_swatches[slot]->geometry().contains(event->pos()))
            picked = slot;
    }
    QWidget::mousePressEvent(event);
    if (picked < 0)
        return;
    // Only the pressed slot's flag flips and the others keep theirs, so m_selected, not m_toggled,
    // tells which slot takes a colour.
    m_toggled[picked] = !m_toggled[picked];
    for (int slot = 0; slot < kSlots; ++slot)
        m_swatches[slot]->setStyleSheet(swatch_style(slot, false));
    m_selected = kNoSlot;
    if (m_toggled[picked]) {
        m_selected = picked;
        m_swatches[picked]->setStyleSheet(swatch_style(picked, true));
    }
}

void light_cpu_view::set_select_color(int r, int g, int b)
{
    // kNoSlot is 9, past the end of the six-element arrays, so this check must come before any
    // indexing.
    if (m_selected == kNoSlot)
        return;
    m_colours[m_selected] = {r, g, b};
    m_swatches[m_selected]->setStyleSheet(swatch_style(m_selected, true));
    // The report carries the slot index, not the colour itself.
    emitValue({kv::pages::EffectField::ColourSlot, m_selected});
}

void light_cpu_view::change_language()
{
    for (int slot = 0; slot < kSlots; ++slot)
        m_captions[slot]->setText(cpu_text(kCaptions[slot]));
}
