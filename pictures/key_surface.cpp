#include "pictures/key_surface.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "pictures/keyboard_key_view.h"

namespace kv::pictures {

KeySurface::KeySurface(QWidget *picture, QWidget *art) : QWidget(picture), m_art(art)
{
    // Everything inside the mask is painted here; nothing beneath it needs
    // painting for a frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The pointer belongs to the picture, as over the art.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    art->installEventFilter(this);
    fit();
}

void KeySurface::set_keys(const std::vector<keyboard_key_view *> &stacking)
{
    for (const Key &k : m_keys)
        const_cast<keyboard_key_view *>(k.view)->attach_surface(nullptr, -1);
    m_keys.clear();
    for (keyboard_key_view *view : stacking) {
        if (!view)
            continue;
        view->attach_surface(this, int(m_keys.size()));
        view->hide();
        m_keys.push_back(Key{view, QRect()});
    }
    fit();
}

KeySurface::Key *KeySurface::find(const keyboard_key_view *key)
{
    auto it = std::find_if(m_keys.begin(), m_keys.end(), [key](const Key &k) { return k.view == key; });
    return it == m_keys.end() ? nullptr : &*it;
}

const KeySurface::Key *KeySurface::find(const keyboard_key_view *key) const
{
    return const_cast<KeySurface *>(this)->find(key);
}

void KeySurface::set_undrawn(const std::vector<const keyboard_key_view *> &undrawn)
{
    bool changed = false;
    for (Key &k : m_keys) {
        const bool drawn = std::find(undrawn.begin(), undrawn.end(), k.view) == undrawn.end();
        changed = changed || drawn != k.drawn;
        k.drawn = drawn;
    }
    if (changed)
        fit();
}

bool KeySurface::is_drawn(const keyboard_key_view *key) const
{
    const Key *k = find(key);
    return k && k->drawn;
}

QRect KeySurface::painted_rect(const keyboard_key_view *key) const
{
    // A key paints its drawn size from its top-left corner, clipped to its widget.
    const QRect inWidget = key->drawn_rect().intersected(QRect(QPoint(), key->size()));
    return inWidget.translated(key->pos() - pos());
}

// Geometry over the art and every key, the keys' painted rectangles and the
// mask: every point whose look the surface decides alone. That is each drawn
// key's painted rectangle, and, between the keys, every point where the art
// is opaque (the keyboard's case) - so that a frame's region can be one box
// over the keys rather than hundreds of rectangles. Where the art lets
// through what lies beneath (outside the case, the hole of a key that is not
// drawn), the surface leaves it to the widgets beneath.
void KeySurface::fit()
{
    QRect bounds = m_art->geometry();
    for (const Key &k : m_keys)
        bounds |= k.view->geometry();
    setGeometry(bounds);
    m_rows.resize(m_keys.size());
    QRegion drawn;
    QRect box;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        m_keys[i].painted = painted_rect(m_keys[i].view);
        m_rows[i] = i;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](std::size_t a, std::size_t b) {
        const QRect &ra = m_keys[a].painted;
        const QRect &rb = m_keys[b].painted;
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    for (std::size_t i : m_rows) {
        if (m_keys[i].drawn) {
            drawn += m_keys[i].painted;
            box |= m_keys[i].painted;
        }
    }
    const QRegion mask = drawn | (QRegion(box) - see_through(box, drawn));
    // An empty mask would mean no mask at all: a surface without drawn keys hides.
    setVisible(!mask.isEmpty());
    if (!mask.isEmpty())
        setMask(mask);
    update();
}

// The points of `box` that are not in `drawn` and where the art is not
// opaque, row by row (a run of such points is one rectangle of one row).
QRegion KeySurface::see_through(const QRect &box, const QRegion &drawn) const
{
    const QImage art = m_artPixels.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPoint artAt = m_art->pos() - pos();
    QRegion out;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const int ay = y - artAt.y();
        const QRgb *line = ay >= 0 && ay < art.height() ? reinterpret_cast<const QRgb *>(art.constScanLine(ay)) : nullptr;
        int runStart = -1;
        for (int x = box.left(); x <= box.right() + 1; ++x) {
            const int ax = x - artAt.x();
            const bool opaque = x > box.right() || (line && ax >= 0 && ax < art.width() && qAlpha(line[ax]) == 255);
            const bool clear = x <= box.right() && !opaque;
            if (clear && runStart < 0)
                runStart = x;
            if (!clear && runStart >= 0) {
                out += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
    }
    return out - drawn;
}

void KeySurface::key_changed(int index)
{
    if (index < 0 || index >= int(m_keys.size()))
        return;
    Key &k = m_keys[std::size_t(index)];
    const QRect painted = painted_rect(k.view);
    if (painted != k.painted) {
        fit();
        return;
    }
    // A surface that is not shown paints its keys as they are when it is.
    if (!k.drawn || !isVisible())
        return;
    k.dirty = true;
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, "flush", Qt::QueuedConnection);
}

// One update a pass: the changed keys' rectangles while they are few, their
// bounding box once they are many (a frame of a moving effect recolours them
// all, and Qt handles a region of hundreds of rectangles at every step of a
// paint; within the mask the box is painted as a whole, the case between the
// keys as it was).
void KeySurface::flush()
{
    constexpr int kFewKeys = 8;
    m_pending = false;
    QRegion area;
    QRect box;
    int changed = 0;
    for (std::size_t i : m_rows) {
        Key &k = m_keys[i];
        if (!k.dirty)
            continue;
        k.dirty = false;
        box |= k.painted;
        if (++changed <= kFewKeys)
            area += k.painted;
    }
    if (changed > kFewKeys)
        update(box);
    else if (!area.isEmpty())
        update(area);
}

void KeySurface::art_changed()
{
    // Read once the event that announced the change is over: the label may be
    // in the middle of its polish.
    if (m_artPending)
        return;
    m_artPending = true;
    QMetaObject::invokeMethod(this, "refresh_art", Qt::QueuedConnection);
}

void KeySurface::refresh_art()
{
    m_artPending = false;
    read_art();
    fit();
}

bool KeySurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_art) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
            art_changed();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The art as the label draws itself over what lies beneath it: without the
// window background a widget drawn on its own would be given.
void KeySurface::read_art()
{
    m_artPixels = QPixmap(m_art->size());
    m_artPixels.fill(Qt::transparent);
    m_art->render(&m_artPixels, QPoint(), QRegion(), QWidget::DrawChildren);
}

void KeySurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect box = event->rect();
    for (const Key &k : m_keys) {
        if (k.drawn && k.painted.intersects(box))
            painter.fillRect(k.painted, QColor(k.view->red(), k.view->green(), k.view->blue()));
    }
    if (m_art->isVisibleTo(parentWidget()))
        painter.drawPixmap(m_art->pos() - pos(), m_artPixels);
}

} // namespace kv::pictures
