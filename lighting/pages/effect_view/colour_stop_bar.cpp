/*
 * Keeps three things in step: a gradient's stops, the marker labels that stand for them, and the
 * widgets painted with the gradient. A stop is one of eleven fixed positions and a slot is a
 * marker's index; m_slotStop maps slot to stop, so a marker can travel along the bar without
 * changing slot. A pattern enters through set_stops and then re_clier_color, which rebuilds the
 * markers. From there press picks a slot, move shifts it between its neighbours, and release
 * settles it and asks for a save. Flags set by the press decide what the later steps may do, and
 * end_selection clears them.
 */
#include "lighting/pages/effect_view/colour_stop_bar.h"

#include "lighting/pages/effect_view/colour_panel_styles.h"

#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace kv::pages {

namespace cp = colour_panel;

namespace {

constexpr int kLast = ColourStopBar::kStops - 1;
constexpr int kMarkerSize = 11;

// The hit range is offsets 1 to 10 of the 11-pixel marker: stop 1 at 566 answers to 567..576. The
// ranges do not touch, so an x between two markers belongs to no stop.
bool in_range(int x, int stop)
{
    return x >= ColourStopBar::kStopX[stop] + 1 && x <= ColourStopBar::kStopX[stop] + 10;
}

} // namespace

// The context string is kept as a bare pointer and read again by retranslate, so it must outlive
// the bar.
ColourStopBar::ColourStopBar(QWidget *page, const QString &appDir, QComboBox *selector, const char *context,
                             const ColourPanelRules &rules, int dy)
    : QObject(page), m_page(page), m_selector(selector), m_context(context), m_appDir(appDir), m_dragTop(rules.dragTop), m_dy(dy)
{
    m_stops.used[0] = true;
    m_stops.used[kLast] = true;

    m_caption = new QLabel(page);
    m_caption->setObjectName(QStringLiteral("LabelWhite"));
    m_caption->setGeometry(539, 373 + m_dy, 150, 13);

    m_slider = new QSlider(Qt::Horizontal, page);
    m_slider->setGeometry(529, 396 + m_dy, 392, 16);
    m_slider->setRange(0, 100);
    m_slider->setStyleSheet(cp::initial_slider_style(m_appDir, rules.firstHandle));

    m_add = new QPushButton(page);
    m_add->setObjectName(QStringLiteral("style_basebtn"));
    m_add->setGeometry(708, 433 + m_dy, 96, 22);
    connect(m_add, &QPushButton::released, this, &ColourStopBar::color_add_btn_function);

    m_del = new QPushButton(page);
    m_del->setObjectName(QStringLiteral("style_basebtn"));
    m_del->setGeometry(823, 433 + m_dy, 96, 22);
    connect(m_del, &QPushButton::released, this, &ColourStopBar::color_del_btn_function);

    retranslate();
}

void ColourStopBar::apply_older_look(const QString &textStyle, const QString &buttonStyle)
{
    // With the name gone, style rules that select by object name no longer match, which leaves the
    // given style to decide the look.
    m_caption->setObjectName(QString());
    m_caption->setStyleSheet(textStyle);
    for (QPushButton *button : {m_add, m_del}) {
        button->setObjectName(QString());
        button->setStyleSheet(buttonStyle);
    }
}

void ColourStopBar::retranslate()
{
    m_caption->setText(QCoreApplication::translate(m_context, "STOPS CONTROL"));
    m_add->setText(QCoreApplication::translate(m_context, "ADD STOP"));
    m_del->setText(QCoreApplication::translate(m_context, "DEL STOP"));
}

QLabel *ColourStopBar::new_marker(int stop, const QString &style)
{
    auto *label = new QLabel(m_page);
    label->setGeometry(kStopX[stop], kMarkerY + m_dy, kMarkerSize, kMarkerSize);
    label->setStyleSheet(style);
    // Qt keeps a child created under an already visible parent hidden until it is shown.
    label->show();
    return label;
}

void ColourStopBar::plain(int slot)
{
    if (!m_marker[slot])
        return;
    // The colour is found through the slot's stop, because slot and stop numbers differ once stops
    // are added or dragged.
    const int s = m_slotStop[slot];
    m_marker[slot]->setStyleSheet(cp::marker_style(m_stops.r[s], m_stops.g[s], m_stops.b[s]));
}

// Takes the colour as arguments instead of reading m_stops, so color_btn_select_color_set can
// paint a colour it has not stored yet.
void ColourStopBar::highlight(int slot, int r, int g, int b)
{
    if (m_marker[slot])
        m_marker[slot]->setStyleSheet(cp::highlighted_marker_style(r, g, b));
}

int ColourStopBar::position_at(int x)
{
    for (int p = 1; p < kLast; ++p) {
        if (in_range(x, p))
            return p;
    }
    return -1;
}

void ColourStopBar::color_ctrl_select_all_background_false_fanction()
{
    for (int slot = 0; slot < kStops; ++slot)
        plain(slot);
}

// m_selectedSlot and m_selectedStop keep their last values here; the flags alone tell whether a
// selection stands.
void ColourStopBar::end_selection()
{
    m_stopSelected = false;
    m_commitOnRelease = false;
    m_deletable = false;
    m_dragAllowed = false;
    m_highlight.fill(false);
    color_ctrl_select_all_background_false_fanction();
}

void ColourStopBar::paint_current_entry()
{
    const int index = m_selector->currentIndex();
    // The index is -1 when the selector has no current entry.
    if (index >= 0)
        m_selector->setItemData(index, QBrush(cp::entry_gradient(m_stops)), Qt::BackgroundRole);
}

QString ColourStopBar::color_ctrl_select_change_slider_color()
{
    const QString expression = cp::gradient_expression(m_stops);
    m_slider->setStyleSheet(cp::slider_style(m_appDir, expression));
    paint_current_entry();
    m_selector->setStyleSheet(cp::selector_style(expression));
    return expression;
}

void ColourStopBar::press(const QPoint &pos)
{
    if (m_usedCount < 2)
        return;
    const int x = pos.x();
    // These are the in_range limits of stops 0 and 10, at 524 and 912, which position_at leaves
    // out. For the ends, slot and stop share one number, so a single index serves both.
    const bool first = x >= 525 && x <= 534;
    const bool last = x >= 913 && x <= 922;
    if ((first && m_stops.used[0]) || (last && m_stops.used[kLast])) {
        const int end = first ? 0 : kLast;
        m_stopSelected = true;
        m_commitOnRelease = true;
        m_deletable = false;
        m_highlight[end] = true;
        m_selectedSlot = end;
        m_selectedStop = end;
        color_ctrl_select_all_background_false_fanction();
        highlight(end, m_stops.r[end], m_stops.g[end], m_stops.b[end]);
        return;
    }
    const int k = position_at(x);
    if (k > 0 && m_stops.used[k])
        color_select_btn_point(k);
}

void ColourStopBar::color_select_btn_point(int s)
{
    if (s < 1 || s >= kLast)
        return;
    m_commitOnRelease = true;
    m_deletable = true;
    m_highlight.fill(false);
    color_ctrl_select_all_background_false_fanction();
    m_lower = s;
    // Finds the nearest used stop on each side as the limits of a drag. With 0, 3, 7 and 10 in use
    // and s = 3, m_lower becomes 0 and m_upper 7.
    for (int i = s - 1; i >= 0; --i) {
        if (m_stops.used[i]) {
            m_lower = i;
            break;
        }
    }
    m_upper = s;
    for (int i = s + 1; i <= kLast; ++i) {
        if (m_stops.used[i]) {
            m_upper = i;
            break;
        }
    }
    // Both still equal s only if neither side has a used stop.
    if (m_lower == m_upper)
        return;
    m_dragAllowed = true;
    int slot = -1;
    for (int k = 1; k < kLast; ++k) {
        if (m_slotStop[k] == s) {
            slot = k;
            break;
        }
    }
    if (slot < 0)
        return;
    m_selectedSlot = slot;
    highlight(slot, m_stops.r[s], m_stops.g[s], m_stops.b[s]);
    m_selectedStop = s;
    m_highlight[slot] = true;
    m_stopSelected = true;
}

void ColourStopBar::move(const QPoint &pos)
{
    // The band ends 10 px below the markers' top.
    if (!m_dragAllowed || pos.y() < m_dragTop || pos.y() > 415 + m_dy)
        return;
    const int p = position_at(pos.x());
    // The limits themselves are excluded, so a dragged stop can neither pass nor overwrite a
    // neighbour: between 0 and 7 it may take 1 to 6.
    if (p < 0 || p <= m_lower || p >= m_upper)
        return;
    if (m_marker[m_selectedSlot])
        m_marker[m_selectedSlot]->setGeometry(kStopX[p], kMarkerY + m_dy, kMarkerSize, kMarkerSize);
    color_select_btn_move(p);
    color_ctrl_select_change_slider_color();
}

void ColourStopBar::color_select_btn_move(int p)
{
    m_selectedStop = p;
    const int o = m_slotStop[m_selectedSlot];
    // Clearing the old position before marking the new one matters when p equals o: the stop then
    // ends up used, not lost.
    m_stops.used[o] = false;
    m_stops.r[p] = m_stops.r[o];
    m_stops.g[p] = m_stops.g[o];
    m_stops.b[p] = m_stops.b[o];
    m_slotStop[m_selectedSlot] = p;
    m_stops.used[p] = true;
}

void ColourStopBar::release()
{
    if (!m_commitOnRelease)
        return;
    m_dragAllowed = false;
    // After a press without a drag both indices name the same stop, so the clear has to come
    // before the set.
    m_stops.used[m_slotStop[m_selectedSlot]] = false;
    m_slotStop[m_selectedSlot] = m_selectedStop;
    m_stops.used[m_selectedStop] = true;
    emit save_requested();
    emit stops_changed();
}

void ColourStopBar::color_add_btn_function()
{
    int stop = -1;
    for (int i = 1; i < kLast; ++i) {
        if (!m_stops.used[i]) {
            stop = i;
            break;
        }
    }
    int slot = -1;
    for (int j = 1; j < kLast; ++j) {
        // An inner slot holding 0 is free, since stop 0 belongs to slot 0 alone. With all nine
        // inner stops in use, the search above finds none and nothing is added.
        if (m_slotStop[j] == 0) {
            slot = j;
            break;
        }
    }
    if (stop < 0 || slot < 0)
        return;
    m_highlight[slot] = false;
    m_marker[slot] = new_marker(stop, cp::new_marker_style());
    m_stops.used[stop] = true;
    m_stops.r[stop] = 255;
    m_stops.g[stop] = 0;
    m_stops.b[stop] = 0;
    m_slotStop[slot] = stop;
    ++m_usedCount;
    emit save_requested();
    paint_current_entry();
}

void ColourStopBar::color_del_btn_function()
{
    if (!m_deletable)
        return;
    const int slot = m_selectedSlot;
    if (m_marker[slot]) {
        m_marker[slot]->deleteLater();
        // deleteLater removes the label only later, from the event loop; the null pointer makes
        // plain and highlight skip the slot at once.
        m_marker[slot] = nullptr;
    }
    // The slot's stop must be read before the slot is marked free, and both before the gradient is
    // repainted without it.
    m_stops.used[m_slotStop[slot]] = false;
    m_slotStop[slot] = 0;
    --m_usedCount;
    color_ctrl_select_change_slider_color();
    m_deletable = false;
    emit save_requested();
    paint_current_entry();
    end_selection();
}

void ColourStopBar::color_btn_select_color_set(int r, int g, int b)
{
    if (m_highlight[m_selectedSlot])
        highlight(m_selectedSlot, r, g, b);
    m_stops.r[m_selectedStop] = r;
    m_stops.g[m_selectedStop] = g;
    m_stops.b[m_selectedStop] = b;
    color_ctrl_select_change_slider_color();
    emit stops_changed();
}

void ColourStopBar::relse_clier_btn()
{
    for (int slot = 0; slot < kStops; ++slot) {
        if (m_marker[slot]) {
            m_marker[slot]->deleteLater();
            m_marker[slot] = nullptr;
            m_slotStop[slot] = 0;
        }
    }
}

void ColourStopBar::re_clier_color(int patternIndex)
{
    // The old markers go first, so end_selection finds none to restyle. The stops in m_stops are
    // untouched and supply the new markers below.
    relse_clier_btn();
    end_selection();
    if (patternIndex <= 4) {
        m_add->hide();
        m_del->hide();
    } else {
        m_add->show();
        m_del->show();
        m_slotStop[0] = 0;
        m_marker[0] = new_marker(0, cp::marker_style(m_stops.r[0], m_stops.g[0], m_stops.b[0]));
        m_slotStop[kLast] = kLast;
        m_marker[kLast] = new_marker(kLast, cp::marker_style(m_stops.r[kLast], m_stops.g[kLast], m_stops.b[kLast]));
        // The count doubles as the next free slot while the inner stops are placed. With 0, 3, 7
        // and 10 in use, slot 1 takes stop 3, slot 2 takes stop 7, and the count stands at 3; the
        // last increment adds the end stop, giving 4.
        m_usedCount = 1;
        for (int i = 1; i < kLast; ++i) {
            if (!m_stops.used[i])
                continue;
            m_marker[m_usedCount] = new_marker(i, cp::marker_style(m_stops.r[i], m_stops.g[i], m_stops.b[i]));
            m_slotStop[m_usedCount] = i;
            ++m_usedCount;
        }
        ++m_usedCount;
    }
    color_ctrl_select_change_slider_color();
}

} // namespace kv::pages
