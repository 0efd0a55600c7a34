/*
 * Builds a panel where a list line and a picture marker with the same number act as one control.
 * setDevice must come first: it picks the picture for the device type, builds the children once
 * and moves the markers to their places. A click on a line or its marker ends in choose, which
 * releases the former row and emits onResult. One zero-based index serves kButtons, the lines and
 * the markers, and the hand value is also the index of the first or second row, so setHanded can
 * lock one of them and free the other.
 */
#include "pictures/customize_view.h"

#include "core/mouse_page_rows.h"
#include "pictures/calder_wireless_label.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// The ten assignable buttons, the same for all three mice, with their markers
// on the picture.
struct ButtonRow {
    // Not unique: FORWARD and BACKWARD each stand on two rows, so a receiver has to tell buttons
    // apart by serial or code.
    const char *caption;
    int code;
    int markerX, markerY;
};
constexpr std::array<ButtonRow, CustomizeView::kRows> kButtons{{
    {"LEFT CLICK", 136, 409, 74},
    {"RIGHT CLICK", 137, 473, 74},
    {"SCROLL CLICK", 144, 441, 74},
    {"SCROLL UP", 138, 441, 56},
    {"SCROLL DOWN", 139, 441, 92},
    {"CYCLE UP PROFILE", 145, 441, 110},
    {"FORWARD", 141, 377, 106},
    {"BACKWARD", 140, 377, 166},
    {"FORWARD", 143, 507, 106},
    {"BACKWARD", 142, 507, 166},
}};

// A number moved off its place on a picture whose LED zones lie there: the
// numbers stand clear of the lit zones (the wheel's stand on the wheel).
struct MovedMarker {
    // Zero-based index into kButtons, one less than the number on the marker: row 1 moves the
    // marker that shows 2.
    int row;
    int x, y;
};
// The series mouse: 2 mirrors 1 beside the wheel, the side buttons' numbers
// sit in the gaps between the side zones.
constexpr MovedMarker kSeriesMarkers[] = {{1, 462, 74}, {6, 405, 104}, {7, 360, 166}, {8, 462, 104}};
// The wireless mouse: CYCLE UP PROFILE below the wheel's end.
constexpr MovedMarker kWirelessMarkers[] = {{5, 441, 122}};

// What the panel shows beside the buttons.
enum class Legend : int {
    None,
    Wireless,  // the connection icons and their captions
};

// The panel's picture per mouse key-assignment page; a model's row names the
// page that serves it (the key page a device choice shows).
struct PanelPicture {
    kv_catalogue::KeyPage page;
    int y;
    const char *name;
    Legend legend;
    const MovedMarker *moved;
    std::size_t movedCount;
};
// Takes the array by reference so that its length N is stored with the pointer and the two can't
// disagree. A picture without moved markers is written out with nullptr and 0 instead.
template <std::size_t N>
constexpr PanelPicture panel(kv_catalogue::KeyPage page, int y, const char *name, Legend legend,
                             const MovedMarker (&moved)[N])
{
    return {page, y, name, legend, moved, N};
}
constexpr PanelPicture kPanelPictures[] = {
    panel(kv_catalogue::KeyPage::TarsisMouse, 0, "style_device", Legend::None, kSeriesMarkers),
    {kv_catalogue::KeyPage::WiredMouse, 15, "style_device_Caldermouse", Legend::None, nullptr, 0},
    panel(kv_catalogue::KeyPage::WirelessMouse, 15, "style_device_CaldermouseWireless", Legend::Wireless,
          kWirelessMarkers),
};

static_assert(kv_catalogue::one_row_per_mouse_page(kPanelPictures), "one panel picture per mouse key page");

// An entry in the picture's moved list wins over the common place in kButtons. On the series mouse
// row 7 goes to (360, 166) instead of (377, 166), while row 0, which has no entry, stays at (409,
// 74).
QPoint marker_place(const PanelPicture &picture, int row)
{
    for (std::size_t i = 0; i < picture.movedCount; ++i)
        if (picture.moved[i].row == row)
            return {picture.moved[i].x, picture.moved[i].y};
    return {kButtons[std::size_t(row)].markerX, kButtons[std::size_t(row)].markerY};
}

const PanelPicture *panel_picture(int deviceType)
{
    return kv_catalogue::row_of_mouse_type(kPanelPictures, deviceType);
}

// Style sheet rules that select by object name aren't applied again when the name changes;
// unpolish and polish make the style look the widget up anew.
void rename(QWidget *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

// The number and the button let mouse events through, so the line as a whole gets hover and press.
// The inner button only shows the state: checked means highlighted.
LabelButton::LabelButton(int serial, const QString &caption, int buttonCode, int side, QWidget *parent)
    : QWidget(parent), m_serial(serial), m_caption(caption), m_code(buttonCode), m_side(side),
      m_number(new QLabel(QString::number(serial), this)), m_button(new QPushButton(caption, this))
{
    setMouseTracking(true);
    m_number->setObjectName(QStringLiteral("style_serial"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_button->setObjectName(QStringLiteral("style_indicate"));
    m_button->setCheckable(true);
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Clears the press as well, so a row comes back from unlock neither pressed nor highlighted.
void LabelButton::lock()
{
    setEnabled(false);
    m_button->setEnabled(false);
    m_pressed = false;
    m_button->setChecked(false);
}

void LabelButton::unlock()
{
    setEnabled(true);
    m_button->setEnabled(true);
    m_pressed = false;
    m_button->setChecked(false);
}

// The press made from code, used by the markers. It has to set the highlight itself, as the
// pointer isn't over the line.
void LabelButton::pressButton()
{
    m_pressed = true;
    m_button->setChecked(true);
    emit onClick(m_serial, m_caption, m_code);
}

void LabelButton::releaseButton()
{
    // A locked row was already cleared by lock, so there is nothing to release.
    if (!isEnabled())
        return;
    m_pressed = false;
    m_button->setChecked(false);
}

// Changes only what is shown. onClick goes on sending the caption given to the constructor.
void LabelButton::setText(const QString &text)
{
    m_button->setText(text);
}

QString LabelButton::text() const
{
    return m_button->text();
}

bool LabelButton::highlighted() const
{
    return m_button->isChecked();
}

void LabelButton::enterEvent(QEvent *event)
{
    // A disabled widget still gets enter and leave events, hence the test. A pressed row keeps its
    // highlight until releaseButton, so hovering neither changes nor reports it.
    if (isEnabled() && !m_pressed) {
        m_button->setChecked(true);
        emit onHover();
    }
    QWidget::enterEvent(event);
}

void LabelButton::leaveEvent(QEvent *event)
{
    if (isEnabled() && !m_pressed) {
        m_button->setChecked(false);
        emit onLeave();
    }
    QWidget::leaveEvent(event);
}

void LabelButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->isAccepted()) {
        m_pressed = true;
        emit onClick(m_serial, m_caption, m_code);
    }
    QWidget::mousePressEvent(event);
}

// The number is a square as high as the line, on the outer side, with a 2 px gap to the button. At
// 196 x 24, side 0 puts the number at x 0 and a 170 px button at 26; side 1 puts the button at 0
// and the number at 172.
void LabelButton::resizeEvent(QResizeEvent *event)
{
    const int h = height();
    const int w = width();
    if (m_side == 0) {
        m_number->setGeometry(0, 0, h, h);
        m_button->setGeometry(h + 2, 0, w - h - 2, h);
    } else {
        m_button->setGeometry(0, 0, w - h - 2, h);
        m_number->setGeometry(w - h, 0, h, h);
    }
    QWidget::resizeEvent(event);
}

CustomizeView::CustomizeView(QWidget *parent) : QWidget(parent) {}

void CustomizeView::setDevice(int deviceType)
{
    if (!m_picture) {
        m_picture = new QLabel(this);
        m_picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }
    const PanelPicture *picture = panel_picture(deviceType);
    // Nothing but the empty label exists yet, so a later call with a known type can still build
    // the panel.
    if (!picture) {
        qWarning() << "CustomizeView: device type" << deviceType << "has no customize panel";
        return;
    }
    // A second build would add another set of children over the first, so the first device type
    // stays for the panel's life.
    if (m_rows[0]) {
        qWarning() << "CustomizeView: the panel is built already; device type" << deviceType << "ignored";
        return;
    }
    m_picture->setGeometry(0, picture->y, 900, 280);
    rename(m_picture, picture->name);
    if (picture->legend == Legend::Wireless)
        buildWireless();
    buildRows();
    // Follows buildRows, which creates the markers and sets them at their common places.
    for (int k = 0; k < kRows; ++k)
        marker(k)->move(marker_place(*picture, k));
    // setHanded returns early when the hand doesn't change; starting from 0 makes the call for 1
    // take effect. It is silent because no user chose it.
    m_hand = 0;
    setHanded(1, false);
    // Emitted last, when the state icon exists, so a slot that answers through wireless_state
    // finds it.
    if (picture->legend == Legend::Wireless)
        emit emitWirelessState();
}

void CustomizeView::buildRows()
{
    for (int k = 0; k < kRows; ++k) {
        const ButtonRow &b = kButtons[std::size_t(k)];
        const bool left = k < 5;
        auto *line = new LabelButton(k + 1, QLatin1String(b.caption), b.code, left ? 0 : 1, this);
        // Rows 0 to 4 form the left column and 5 to 9 the right, 32 px apart. Row 7 lands at x
        // 604, y 70 + 32 * 2 = 134.
        line->setGeometry(left ? 100 : 604, 70 + 32 * (k % 5), 196, 24);
        m_rows[std::size_t(k)] = line;
        auto *mark = new QPushButton(QString::number(k + 1), this);
        mark->setObjectName(QStringLiteral("style_serialbtn"));
        mark->setCheckable(true);
        mark->setGeometry(b.markerX, b.markerY, 14, 14);
        m_markers[std::size_t(k)] = mark;

        connect(line, &LabelButton::onClick, this, [this, k] { choose(k); });
        // Hovering a line lights its marker too; the pressed row's marker is left alone so that it
        // stays lit.
        connect(line, &LabelButton::onHover, this, [this, k] {
            if (!row(k)->isPressed())
                marker(k)->setChecked(true);
        });
        connect(line, &LabelButton::onLeave, this, [this, k] {
            if (!row(k)->isPressed())
                marker(k)->setChecked(false);
        });
        connect(mark, &QPushButton::clicked, this, [this, k] {
            row(k)->pressButton();
            // The click has already toggled the checkable marker. On the current row that switches
            // it off and choose returns early, so it is switched on again here.
            marker(k)->setChecked(true);
        });
    }
    m_left = new QRadioButton(tr("Left-handed"), this);
    m_left->setObjectName(QStringLiteral("style_radiobtn"));
    m_left->setGeometry(604, 230, 85, 24);
    m_right = new QRadioButton(tr("Right-handed"), this);
    m_right->setObjectName(QStringLiteral("style_radiobtn"));
    m_right->setGeometry(709, 230, 90, 24);
    // clicked comes from the user only, not from setChecked, so setHanded can update the radio
    // buttons without being called again.
    connect(m_left, &QRadioButton::clicked, this, [this] { setHanded(0, true); });
    connect(m_right, &QRadioButton::clicked, this, [this] { setHanded(1, true); });
}

void CustomizeView::buildWireless()
{
    m_info = new CalderWirelessLabel(this);
    connect(m_info, &CalderWirelessLabel::emitInfoState, this, &CustomizeView::setInfoMsg);
    // The loop below runs over m_legend, so this table needs an entry for each of its places. The
    // info area comes first to lie beneath the icons and captions.
    const struct {
        const char *name;
        const char *caption;
        QRect geometry;
    } legend[] = {
        {"wireless_info", nullptr, {845, 50, 115, 190}},
        {"wired_icon", nullptr, {850, 60, 16, 41}},
        {"wireless_icon", nullptr, {850, 120, 16, 41}},
        {"bluetooth_icon", nullptr, {850, 190, 16, 41}},
        {"style_text_white_9", "Charging", {880, 75, 50, 50}},
        {"style_text_white_9", "2.4G Wireless", {880, 140, 70, 50}},
        {"style_text_white_9", "Bluetooth", {880, 210, 70, 50}},
    };
    for (std::size_t i = 0; i < m_legend.size(); ++i) {
        auto *w = new QLabel(legend[i].caption ? tr(legend[i].caption) : QString(), this);
        w->setObjectName(QLatin1String(legend[i].name));
        w->setGeometry(legend[i].geometry);
        w->hide();
        m_legend[i] = w;
    }
    m_stateIcon = new QLabel(this);
    m_stateIcon->setGeometry(900, 0, 16, 41);
    // Shown as absent until wireless_state reports otherwise.
    rename(m_stateIcon, "No_wireless_icon");
}

// Choosing the current row again reports nothing. From row 0, a click on row 2 releases row 0,
// lights marker 2 by index and emits onResult(3, "SCROLL CLICK", 144).
void CustomizeView::choose(int index)
{
    if (index == m_current)
        return;
    row(m_current)->releaseButton();
    marker(m_current)->setChecked(false);
    marker(index)->setChecked(true);
    m_current = index;
    const ButtonRow &b = kButtons[std::size_t(index)];
    emit onResult(index + 1, QLatin1String(b.caption), b.code);
}

void CustomizeView::setHanded(int hand, bool notify)
{
    if (hand != 0 && hand != 1) {
        qWarning() << "CustomizeView: no hand" << hand << "; the hand stays" << m_hand;
        return;
    }
    if (hand == m_hand || !m_rows[0])
        return;
    // The hand left behind names the row to lock: going from 0 to 1 locks LEFT CLICK and frees
    // RIGHT CLICK, and going back does the reverse.
    row(m_hand)->lock();
    marker(m_hand)->setEnabled(false);
    row(hand)->unlock();
    marker(hand)->setEnabled(true);
    // The new hand is checked first: radio buttons of one parent exclude each other, and the
    // checked one can't be unchecked directly.
    handButton(hand)->setChecked(true);
    handButton(m_hand)->setChecked(false);
    m_hand = hand;
    if (notify)
        emit onLock(hand);
}

void CustomizeView::setTitle(int index, const QString &text)
{
    // The rows exist only after setDevice, so a title set earlier is dropped with a warning, not
    // kept for later.
    if (index < 0 || index >= kRows || !m_rows[0]) {
        qWarning() << "CustomizeView: no button row" << index << "for the title" << text;
        return;
    }
    row(index)->setText(text);
}

void CustomizeView::setSkinView(bool edition)
{
    if (m_picture)
        rename(m_picture, edition ? "style_device_sorra" : "style_device");
}

void CustomizeView::wireless_state(bool absent)
{
    if (m_stateIcon)
        rename(m_stateIcon, absent ? "No_wireless_icon" : "wireless_icon");
}

void CustomizeView::setInfoMsg(bool shown)
{
    // The places are null on a panel without the wireless legend, where the call does nothing.
    for (QWidget *w : m_legend) {
        if (w)
            w->setVisible(shown);
    }
}
