/*
 * Builds the widgets of one keyboard from its model's key map, passes colours on to them and turns
 * pointer events into signals. Keys are addressed by number, the index into key_views; a null slot
 * means the layout has no such widget, and the colour setters skip it. A layout without a map
 * builds no keys, label or surface. Pointer positions go through keyboard_key_select, which leaves
 * its result in key_number and key_code; the balloon and the press signals read those two, so the
 * select must come first.
 */
#include "pictures/keyboard_picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "pictures/key_show_img.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/key_surface.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/pictures_log.h"

using namespace kv::pictures;

// The balloon and band widgets are made even without a key map, because the pointer handlers use
// them with no null check.
keyboard_picture::keyboard_picture(const KeyboardModel &model, const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), m_model(model), m_layout(m_session.layout()), m_map(layout_map(model, m_layout)),
      key_views(std::size_t(model.slotCount), nullptr)
{
    for (int i = 0; i < model.textCount; ++i)
        key_texts.append(QString());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush());
    setPalette(pal);
    setGeometry(0, 0, 920, 290);
    if (m_map)
        init_key_view(kOriginX, kOriginY);
    else
        qWarning() << "keyboard picture of type" << model.deviceType << ": no key map for keyboard layout"
                   << m_layout;
    init_draw_rect();
    setMouseTracking(true);
}

keyboard_picture::~keyboard_picture() = default;

// Siblings created later lie on top in Qt, so this order sets the stacking: keys in map order,
// then the art label over them. The surface comes last, as it takes over keys and art that must
// already be in place.
void keyboard_picture::init_key_view(int x0, int y0)
{
    std::vector<keyboard_key_view *> stacking;
    for (const Slice<KeyWidget> &part : m_map->widgets) {
        for (const KeyWidget &w : part) {
            // The first widget to claim a number keeps it and a repeat is skipped, since key_views
            // holds one view per number. With 124 slots, 0 to 123 fit.
            if (w.number < 0 || w.number >= m_model.slotCount || key_views[std::size_t(w.number)]) {
                qWarning() << "keyboard picture: key map widget" << w.number << "has no free slot, skipped";
                continue;
            }
            auto *view = new keyboard_key_view(this);
            view->setGeometry(x0 + w.rect.x, y0 + w.rect.y, w.rect.w, w.rect.h);
            view->set_size(w.drawW, w.drawH);
            key_views[std::size_t(w.number)] = view;
            stacking.push_back(view);
        }
    }
    label = new QLabel(this);
    label->setGeometry(x0, y0, 659, m_map->labelHeight);
    label->setMouseTracking(true);
    // The skin's label needs all three: a model that names one, layout 2 (JP) and the session's
    // skin flag 1.
    const bool skin = m_model.skinLabel && m_layout == 2 && m_session.skin(1);
    label->setObjectName(QString::fromLatin1(skin ? m_model.skinLabel : label_of(*m_map, m_session.interface_language())));
    surface = new KeySurface(this, label);
    surface->set_keys(stacking);
}

QWidget *keyboard_picture::key_surface() const { return surface; }

bool keyboard_picture::draws(int number) const
{
    const keyboard_key_view *view = key_view(number);
    return view && surface && surface->is_drawn(view);
}

// Sends the whole list of undrawn keys each time; when off it is empty, which brings every key
// back.
void keyboard_picture::draw_keys_only(bool on)
{
    if (!m_map || !surface)
        return;
    std::vector<const keyboard_key_view *> undrawn;
    for (const Slice<KeyWidget> &part : m_map->widgets) {
        for (const KeyWidget &w : part) {
            const keyboard_key_view *view = key_view(w.number);
            if (view && on && !is_key(*m_map, w.number))
                undrawn.push_back(view);
        }
    }
    surface->set_undrawn(undrawn);
}

void keyboard_picture::init_draw_rect()
{
    show_img = new key_show_img(m_session.app_dir(), this);
    show_img->hide();
    draw_rect = new keyboard_draw_rect(this);
    draw_rect->setGeometry(0, 0, 920, 292);
    draw_rect->hide();
}

keyboard_key_view *keyboard_picture::key_view(int number) const
{
    if (number < 0 || number >= int(key_views.size()))
        return nullptr;
    return key_views[std::size_t(number)];
}

// ------------------------------------------------------------ colours

void keyboard_picture::change_all_color(int r, int g, int b, int)
{
    if (!m_map)
        return;
    for (const NumberRange &range : m_map->mainKeys) {
        for (int n = range.first; n <= range.last; ++n) {
            if (keyboard_key_view *view = key_view(n))
                view->set_rgb(r, g, b);
        }
    }
}

void keyboard_picture::change_signle_color(int key, int r, int g, int b)
{
    // Numbers without a widget in this layout (300 included) are not ours.
    if (keyboard_key_view *view = key_view(key))
        view->set_rgb(r, g, b);
}

void keyboard_picture::paint_edge(int r, int g, int b)
{
    if (!m_map)
        return;
    for (int n = m_map->edge.first; n <= m_map->edge.last; ++n) {
        if (keyboard_key_view *view = key_view(n))
            view->set_rgb(r, g, b);
    }
}

void keyboard_picture::rename_label(const char *name)
{
    if (!label)
        return;
    // A new object name alone does not restyle a polished widget; unpolish and polish apply the
    // style sheet's rule for the new name. The surface reads its art from the label, so it is told
    // after that.
    label->setObjectName(QString::fromLatin1(name));
    label->style()->unpolish(label);
    label->style()->polish(label);
    if (surface)
        surface->art_changed();
}

// ------------------------------------------------------------ modes and texts

void keyboard_picture::set_home_can_touch(bool on)
{
    home_can_touch = on;
    // Assignment marks go on keys; the LED zones that are no keys show nothing there.
    draw_keys_only(on);
}

void keyboard_picture::set_light_can_touch(bool on) { light_can_touch = on; }

void keyboard_picture::set_key_show_text(int key, const QString &text)
{
    if (key < 0 || key >= key_texts.size())
        return;
    key_texts[key] = text;
}

void keyboard_picture::set_customized_color(int r, int g, int b)
{
    custom_r = r;
    custom_g = g;
    custom_b = b;
}

void keyboard_picture::return_keyboard_customized(bool left, int key)
{
    if (!light_can_touch || key == kNoKey)
        return;
    if (left)
        emit keyboard_customized_left(key);
    else
        emit keyboard_customized_right(key);
}

// ------------------------------------------------------------ hit test

QString keyboard_picture::keyboard_key_select(bool left, int x, int y)
{
    // Cleared first, so that a miss leaves no key from an earlier position behind.
    key_code = kNoCode;
    key_number = kNoKey;
    const KeyHit *hit = m_map ? find_hit(*m_map, x, y) : nullptr;
    if (!hit) {
        qCDebug(lcPicturesPointer) << "keyboard_key_select" << x << y << "code" << key_code;
        return QStringLiteral("NULL");
    }
    // Only a hit of kind Key carries a code, and a Zone has no number either, so a press on
    // anything but a key ends in keyboard_can_not_touch, while its reports below still go out in
    // light mode.
    key_code = hit->kind == HitKind::Key ? hit->code : kNoCode;
    key_number = hit->kind == HitKind::Zone ? kNoKey : hit->number;
    qCDebug(lcPicturesPointer) << "keyboard_key_select" << x << y << "code" << key_code;
    // The first negative entry ends the list.
    for (std::int16_t n : hit->reports) {
        if (n < 0)
            break;
        return_keyboard_customized(left, n);
    }
    return QString::fromUtf8(caption_of(*m_map, *hit, m_session.interface_language()));
}

// ------------------------------------------------------------ pointer

void keyboard_picture::show_balloon(const QString &caption)
{
    keyboard_key_view *view = key_view(key_number);
    if (key_number == kNoKey || key_code == kNoCode || !view) {
        show_img->hide();
        return;
    }
    // There can be fewer texts than slots: with 195 slots and 180 texts, key 185 has none and the
    // caption is shown instead.
    const QString text = key_number < key_texts.size() ? key_texts[key_number] : QString();
    show_img->set_key_name(caption);
    show_img->set_key_text(text.isEmpty() ? caption : text);
    // A key at (100, 120) puts the 75-point square at (74, 42), so it ends at 117, 3 above the
    // key.
    show_img->setGeometry(view->x() - 26, view->y() - 78, 75, 75);
    show_img->raise();
    show_img->show();
}

void keyboard_picture::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    if (home_can_touch)
        show_balloon(keyboard_key_select(true, pos.x() - kOriginX, pos.y()));
    if (light_can_touch && drag) {
        draw_rect->show();
        current_x = pos.x();
        current_y = pos.y();
        // Not normalised: a drag up or to the left has a negative size.
        draw_rect->change_draw_rect(press_x, press_y, current_x - press_x, current_y - press_y);
    }
}

void keyboard_picture::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    emit keyboard_static_touch_signal();
    const bool leftButton = event->button() == Qt::LeftButton;
    if (home_can_touch && leftButton) {
        const QString caption = keyboard_key_select(true, pos.x() - kOriginX, pos.y());
        if (key_number == kNoKey || key_code == kNoCode) {
            emit keyboard_can_not_touch();
        } else {
            emit keyboard_press_key_number(key_number);
            emit keyboard_press_title(caption);
            emit keyboard_press_key_code(char(key_code));
        }
    }
    if (light_can_touch) {
        // Any button but the left reports as a right press; whichever it was, the band starts
        // here.
        keyboard_key_select(leftButton, pos.x() - kOriginX, pos.y());
        drag = true;
        press_x = pos.x();
        press_y = pos.y();
    }
}

void keyboard_picture::mouseReleaseEvent(QMouseEvent *event)
{
    // Hidden before the test, so the band goes away even if light mode was switched off during the
    // drag.
    draw_rect->hide();
    if (!light_can_touch || !drag)
        return;
    band_release(event->pos().x(), event->pos().y());
    drag = false;
}

// Reports the keys whose top-left corner lies strictly inside the band. For a band from (100, 100)
// to (200, 150) a key at (120, 110) counts; one at (90, 110) does not, even if it reaches into the
// band. A click without movement reports nothing here, since no corner lies between equal ends.
void keyboard_picture::band_release(int rx, int ry)
{
    if (!m_map)
        return;
    for (const NumberRange &range : m_map->bandKeys) {
        for (int n = range.first; n <= range.last; ++n) {
            const keyboard_key_view *view = key_view(n);
            if (!view)
                continue;
            const int kx = view->x();
            const int ky = view->y();
            if (press_x < kx && kx < rx && press_y < ky && ky < ry) {
                emit keyboard_customized_left(n);
                report_group(n);
            }
        }
    }
}

void keyboard_picture::report_group(int number)
{
    // band_release has already returned when there is no map, so m_map is used unchecked.
    const KeyGroup *group = find_group(*m_map, number);
    if (!group)
        return;
    for (std::int16_t n : group->reports) {
        if (n < 0)
            break;
        emit keyboard_customized_left(n);
    }
}
