// The Sound Control panel's widgets, swatch styles and hit boxes.
#include "lighting/pages/panels/light_music_view.h"

#include "lighting/pages/light_effect_settings.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QtGlobal>

using namespace kv::effects;

namespace {

// Options are found by their leading code, 0 to 2, which is also the sub-mode number. The second
// text of each row is the one that retranslate() brings up.
const PanelOption kMusicOptions[] = {
    {0, {38, 13, 20, 20}, {{60, 15, 80, 14}, QT_TRANSLATE_NOOP("light_music_view", "MOVIE"), QT_TRANSLATE_NOOP("light_music_view", "MODE 1")}, false},
    {1, {188, 13, 20, 20}, {{210, 15, 80, 14}, QT_TRANSLATE_NOOP("light_music_view", "GAMING"), QT_TRANSLATE_NOOP("light_music_view", "MODE 2")}, false},
    {2, {343, 13, 20, 20}, {{366, 13, 80, 14}, QT_TRANSLATE_NOOP("light_music_view", "PARTY"), QT_TRANSLATE_NOOP("light_music_view", "MODE 3")}, false},
};
const EffectPanelSpec kMusicSpec = panel_spec("light_music_view", {0, 0, 960, 360}, kNoHeading, kMusicOptions);

// Columns of the swatches; the hit boxes sit 4 px left of and 1 px below them.
constexpr int kColumnX[3] = {90, 190, 290};
constexpr int kRowY[2] = {65, 120};
constexpr int kNumberX[3] = {38, 138, 238};
constexpr int kNumberY[2] = {60, 115};
constexpr int kSwatchSize = 24;
// Outer bounds for presses. Left, top and bottom meet the hit boxes (90 - 4 = 86, 65 + 1 = 66, 120
// + 1 + 23 = 144); the right bound goes on past the last box, which ends at 286 + 23 = 309.
constexpr int kAreaLeft = 86, kAreaRight = 322, kAreaTop = 66, kAreaBottom = 144;

} // namespace

light_music_view::light_music_view(int three_slot_flag, QWidget *parent)
    : EffectPanel(kMusicSpec, parent), m_threeSlotFlag(three_slot_flag), m_colours(kv::pages::default_music_colours())
{
    const QString captionStyle = QStringLiteral("color:white;  font-family:") + QApplication::font().family();
    for (int code = 0; code < 3; ++code)
        optionCaption(code)->setStyleSheet(captionStyle);
    for (int slot = 0; slot < kSlots; ++slot) {
        const int row = slot / 3, column = slot % 3;
        auto *number = new QLabel(QString::number(slot + 1), this);
        number->setObjectName(QStringLiteral("LabelWhite"));
        number->setGeometry(kNumberX[column], kNumberY[row], row == 0 ? 50 : 150, 24);
        auto *swatch = new QLabel(this);
        swatch->setGeometry(kColumnX[column], kRowY[row], kSwatchSize, kSwatchSize);
        // Presses pass through the label to the panel, so mousePressEvent() gets them in panel
        // coordinates and slotAt() alone decides which slot is hit.
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_swatches[slot] = swatch;
        // The second row is hidden rather than left out, so all six entries of m_swatches are
        // valid and paintAll() needs no null check.
        if (m_threeSlotFlag == 1 && row == 1) {
            number->hide();
            swatch->hide();
        }
    }
    paintAll(Style::Initial);
}

void light_music_view::effect_zones_music_1_btn_function() { chooseOption(0); }
void light_music_view::effect_zones_music_2_btn_function() { chooseOption(1); }
void light_music_view::effect_zones_music_3_btn_function() { chooseOption(2); }
void light_music_view::music_change_function(int mode) { restoreOption(mode); }

void light_music_view::set_select_color(int r, int g, int b)
{
    // kNoSlot is 9, outside the six slots, so nothing may be indexed with m_selected before this
    // check.
    if (m_selected == kNoSlot)
        return;
    m_colours.r[m_selected] = r;
    m_colours.g[m_selected] = g;
    m_colours.b[m_selected] = b;
    paint(m_selected, Style::Selected);
    emitValue({kv::pages::EffectField::ColourSlot, m_selected});
}

// Replaces the whole colour set and repaints without emitting a value.
void light_music_view::set_music_color(const ColourSet &colours)
{
    qDebug() << "set_music_color()";
    m_colours = colours;
    paintAll(Style::Plain);
}

void light_music_view::music_color_def()
{
    qDebug() << "music_color_def()";
    m_colours = kv::pages::default_music_colours();
    // With every toggle false, the next press on a slot turns its toggle on and so selects it.
    m_toggles.fill(false);
    paintAll(Style::Initial);
}

// For (190, 125) with two rows, row 0 covers y 66 to 89 and is skipped; row 1 covers 121 to 144.
// Column 1 covers x 186 to 209, so the result is 1 * 3 + 1 = 4.
int light_music_view::slotAt(int x, int y) const
{
    // The hidden second row must not be hit, so three-slot panels test the first row only.
    const int rows = m_threeSlotFlag == 1 ? 1 : 2;
    for (int row = 0; row < rows; ++row) {
        const int top = kRowY[row] + 1;
        if (y < top || y > top + kSwatchSize - 1)
            continue;
        for (int column = 0; column < 3; ++column) {
            const int left = kColumnX[column] - 4;
            if (x >= left && x <= left + kSwatchSize - 1)
                return row * 3 + column;
        }
    }
    return -1;
}

void light_music_view::mousePressEvent(QMouseEvent *event)
{
    const int x = event->pos().x(), y = event->pos().y();
    qDebug() << "mousePressEvent()" << x << y;
    // A press out here leaves the selection alone, whereas one inside the area but between the hit
    // boxes goes on and clears it.
    if (x < kAreaLeft || x > kAreaRight || y < kAreaTop || y > kAreaBottom)
        return;
    const int slot = slotAt(x, y);
    if (slot >= 0)
        m_toggles[slot] = !m_toggles[slot];
    // Has to run before the selected slot is painted, because it repaints every swatch plain and
    // would wipe the new border. It does not touch the toggles, so the flip above survives.
    clearSelection();
    if (slot >= 0 && m_toggles[slot]) {
        m_selected = slot;
        paint(slot, Style::Selected);
    }
}

void light_music_view::clearSelection()
{
    m_selected = kNoSlot;
    paintAll(Style::Plain);
}

// Only the Selected style adds a border. A style sheet replaces the previous one, so painting a
// slot Plain is enough to remove it.
void light_music_view::paint(int slot, Style style)
{
    const QString rgb = QStringLiteral("%1,%2,%3").arg(m_colours.r[slot]).arg(m_colours.g[slot]).arg(m_colours.b[slot]);
    switch (style) {
    case Style::Initial:
        m_swatches[slot]->setStyleSheet(QStringLiteral("background : rgb(") + rgb + QStringLiteral(");"));
        break;
    case Style::Plain:
        m_swatches[slot]->setStyleSheet(QStringLiteral("background-color:rgb(") + rgb + QStringLiteral(");"));
        break;
    case Style::Selected:
        m_swatches[slot]->setStyleSheet(QStringLiteral("background-color:rgb(") + rgb +
                                        QStringLiteral("); border:1px solid white"));
        break;
    }
}

void light_music_view::paintAll(Style style)
{
    for (int slot = 0; slot < kSlots; ++slot)
        paint(slot, style);
}
