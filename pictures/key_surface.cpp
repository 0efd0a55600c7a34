#include "pictures/key_surface.h"

#include <QEvent>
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

void KeySurface::set_drawn(const keyboard_key_view *key, bool drawn)
{
    Key *k = find(key);
    if (!k || k->drawn == drawn)
        return;
    k->drawn = drawn;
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
// mask of the drawn ones.
void KeySurface::fit()
{
    QRect bounds = m_art->geometry();
    for (const Key &k : m_keys)
        bounds |= k.view->geometry();
    setGeometry(bounds);
    QRegion mask;
    m_rows.resize(m_keys.size());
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
        if (m_keys[i].drawn)
            mask += m_keys[i].painted;
    }
    // An empty mask would mean no mask at all: a surface without drawn keys hides.
    setVisible(!mask.isEmpty());
    if (!mask.isEmpty())
        setMask(mask);
    update();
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

void KeySurface::flush()
{
    m_pending = false;
    QRegion area;
    for (std::size_t i : m_rows) {
        Key &k = m_keys[i];
        if (!k.dirty)
            continue;
        k.dirty = false;
        area += k.painted;
    }
    if (!area.isEmpty())
        update(area);
}

void KeySurface::art_changed()
{
    m_artRead = false;
    update();
}

bool KeySurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_art) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            fit();
            art_changed();
            break;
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
    if (!m_artRead) {
        m_artRead = true;
        read_art();
    }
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
