#include "pictures/key_surface.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstring>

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
        Key key;
        key.view = view;
        m_keys.push_back(std::move(key));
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
    // The mask and the place may change: the store is painted anew.
    m_storeKept = false;
    m_wholeAsked = false;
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
    compose();
    update();
}

namespace {

// The art's premultiplied pixels over one colour, as the raster engine blends
// them (each channel times 255 - alpha, divided by 255 rounded its way), so
// the image holds the very colours a painter drawing the art over the key
// would leave.
using Lanes = quint32 __attribute__((vector_size(32)));
// On x86-64 the lanes' loops are built twice, for AVX2 and for the base set,
// and the loader picks the one the processor runs.
#if defined(__x86_64__)
#define KV_LANES_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KV_LANES_CLONES
#endif
constexpr int kLanes = int(sizeof(Lanes) / sizeof(quint32));

inline quint32 over(quint32 art, quint32 rb, quint32 ag)
{
    const quint32 a = 255u - (art >> 24);
    quint32 t = rb * a;
    t = ((t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    quint32 u = ag * a;
    u = (u + ((u >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return art + (t | u);
}

// A key's share of the image in its colour: the clear runs filled, the runs
// of points the art lies partly over blended, eight points at a time (the same
// formula on lanes). A point's result depends on its art and the colour alone,
// so the last eight of a run may overlap the eight before them.
KV_LANES_CLONES
void write_share(const ImageRun *runs, int runCount, const ImageRun *blendRuns, int blendRunCount, const QRgb *art,
                 QRgb *bits, int stride, QRgb colour)
{
    const Lanes fill = Lanes{} + colour;
    for (int r = 0; r < runCount; ++r) {
        QRgb *out = bits + std::ptrdiff_t(runs[r].y) * stride + runs[r].x;
        const int length = runs[r].length;
        if (length < kLanes) {
            for (int i = 0; i < length; ++i)
                out[i] = colour;
            continue;
        }
        for (int i = 0; i < length; i += kLanes)
            std::memcpy(out + std::min(i, length - kLanes), &fill, sizeof fill);
    }
    const quint32 rb = colour & 0x00ff00ffu;
    const quint32 ag = (colour >> 8) & 0x00ff00ffu;
    const Lanes rbs = Lanes{} + rb;
    const Lanes ags = Lanes{} + ag;
    for (int r = 0; r < blendRunCount; ++r) {
        QRgb *out = bits + std::ptrdiff_t(blendRuns[r].y) * stride + blendRuns[r].x;
        const int length = blendRuns[r].length;
        if (length < kLanes) {
            for (int i = 0; i < length; ++i)
                out[i] = over(art[i], rb, ag);
        } else {
            for (int i = 0; i < length; i += kLanes) {
                const int from = std::min(i, length - kLanes);
                Lanes v;
                std::memcpy(&v, art + from, sizeof v);
                const Lanes a = 255u - (v >> 24);
                Lanes t = rbs * a;
                t = ((t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
                Lanes u = ags * a;
                u = (u + ((u >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
                v += t | u;
                std::memcpy(out + from, &v, sizeof v);
            }
        }
        art += length;
    }
}

} // namespace

// The composed image anew: every drawn key's colour over its painted size, a
// later key over an earlier one, the art over them; and each key's share of
// it, for the frames that recolour it.
void KeySurface::compose()
{
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    m_composedWithArt = m_art->isVisibleTo(parentWidget());
    const QRect bounds(QPoint(), size());
    const int width = m_image.width();
    std::vector<int> owner(std::size_t(width) * std::size_t(m_image.height()), -1);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const QRect r = m_keys[i].painted & bounds;
        if (!m_keys[i].drawn || r.isEmpty())
            continue;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(owner.begin() + y * width + r.left(), r.width(), int(i));
    }
    const QPoint artAt = m_art->pos() - pos();
    const QImage noArt;
    const QImage &art = m_composedWithArt ? m_artImage : noArt;
    auto art_pixel = [&](int x, int y) -> QRgb {
        const int ax = x - artAt.x();
        const int ay = y - artAt.y();
        if (ax < 0 || ay < 0 || ax >= art.width() || ay >= art.height())
            return 0;
        return reinterpret_cast<const QRgb *>(art.constScanLine(ay))[ax];
    };
    m_shares = Shares();
    for (std::size_t i : m_rows) {
        Key &k = m_keys[i];
        k.runsFrom = int(m_shares.runs.size());
        k.blendRunsFrom = int(m_shares.blendRuns.size());
        k.blendsFrom = int(m_shares.blendArt.size());
        k.dirty = false;
        k.stale = false;
        const QRect r = k.painted & bounds;
        if (k.drawn && !r.isEmpty()) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                int runStart = -1;
                int blendStart = -1;
                for (int x = r.left(); x <= r.right() + 1; ++x) {
                    const bool mine = x <= r.right() && owner[std::size_t(y * width + x)] == int(i);
                    const QRgb a = mine ? art_pixel(x, y) : 0;
                    const bool clear = mine && qAlpha(a) == 0;
                    const bool blended = mine && qAlpha(a) != 0 && qAlpha(a) != 255;
                    if (clear && runStart < 0)
                        runStart = x;
                    if (!clear && runStart >= 0) {
                        m_shares.runs.push_back(ImageRun{runStart, y, x - runStart});
                        runStart = -1;
                    }
                    if (blended && blendStart < 0)
                        blendStart = x;
                    if (!blended && blendStart >= 0) {
                        m_shares.blendRuns.push_back(ImageRun{blendStart, y, x - blendStart});
                        blendStart = -1;
                    }
                    if (blended)
                        m_shares.blendArt.push_back(a);
                }
            }
        }
        k.runCount = int(m_shares.runs.size()) - k.runsFrom;
        k.blendRunCount = int(m_shares.blendRuns.size()) - k.blendRunsFrom;
    }
    QPainter painter(&m_image);
    for (const Key &k : m_keys) {
        if (k.drawn)
            painter.fillRect(k.painted, QColor(k.view->red(), k.view->green(), k.view->blue()));
    }
    if (m_composedWithArt)
        painter.drawImage(artAt, m_artImage);
}

// A key's colour into its share of an image of the surface's size at `bits`,
// `stride` points a row.
void KeySurface::write_key(const Key &key, QRgb *bits, int stride) const
{
    write_share(m_shares.runs.data() + key.runsFrom, key.runCount, m_shares.blendRuns.data() + key.blendRunsFrom,
                key.blendRunCount, m_shares.blendArt.data() + key.blendsFrom, bits, stride,
                qRgb(key.view->red(), key.view->green(), key.view->blue()));
}

// The keys painted in a colour the composed image does not have yet, written
// to it now.
void KeySurface::write_stale_keys()
{
    QRgb *bits = reinterpret_cast<QRgb *>(m_image.bits());
    const int stride = m_image.bytesPerLine() / int(sizeof(QRgb));
    for (std::size_t i : m_rows) {
        Key &k = m_keys[i];
        if (k.stale && k.drawn)
            write_key(k, bits, stride);
        k.stale = false;
    }
}

// The points of `box` that are not in `drawn` and where the art is not
// opaque, row by row (a run of such points is one rectangle of one row).
QRegion KeySurface::see_through(const QRect &box, const QRegion &drawn) const
{
    const QImage &art = m_artImage;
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
    key_recoloured(index);
}

void KeySurface::key_recoloured(int index)
{
    if (index < 0 || index >= int(m_keys.size()))
        return;
    Key &k = m_keys[std::size_t(index)];
    if (!k.drawn)
        return;
    k.dirty = true;
    k.stale = true;
    // A surface that is not shown writes its keys as they are when it paints.
    if (m_pending || !isVisible())
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &KeySurface::flush, Qt::QueuedConnection);
}

// One paint a pass: the changed keys' rectangles while they are few, their
// bounding box once they are many (a frame of a moving effect recolours them
// all, and Qt handles a region of hundreds of rectangles at every step of a
// paint; within the mask the box is painted as a whole, the case between the
// keys as it was). The pass is over when this runs, so it paints at once
// rather than ask for an update, which would cost the event loop another
// turn per frame.
void KeySurface::flush()
{
    constexpr int kFewKeys = 8;
    m_pending = false;
    QRect box;
    QRect few[kFewKeys];
    int changed = 0;
    for (std::size_t i : m_rows) {
        const Key &k = m_keys[i];
        if (!k.dirty)
            continue;
        box |= k.painted;
        if (changed < kFewKeys)
            few[changed] = k.painted;
        ++changed;
    }
    if (changed == 0)
        return;
    QRegion area;
    if (changed > kFewKeys)
        area = box;
    else
        for (int i = 0; i < changed; ++i)
            area += few[i];
    // What the store holds is not known to be the surface's own: all of it
    // is painted from the image, after which it is.
    if (!m_storeKept || overlaid()) {
        const bool whole = !m_storeKept && !m_wholeAsked;
        m_wholeAsked = m_wholeAsked || whole;
        repaint(whole ? QRegion(rect()) : area);
    } else {
        // The window's waiting updates first, so that the store holds the
        // surface's own where the frame writes.
        if (QWidget *top = window())
            QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
        if (!write_in_store(area))
            repaint(area);
    }
    // Written into the store or painted from the image, all of them.
    for (Key &k : m_keys)
        k.dirty = false;
}

// Whether a visible widget lies over the surface: a later sibling of it or
// of one of its parents, within the window, whose geometry meets it.
bool KeySurface::overlaid() const
{
    QRect mine = geometry();  // in the coordinates of w's parent
    for (const QWidget *w = this; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        const QObjectList &siblings = parent->children();
        for (int i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i > 0 && i < siblings.size(); ++i) {
            const QObject *o = siblings.at(i);
            if (!o->isWidgetType())
                continue;
            const auto *other = static_cast<const QWidget *>(o);
            if (other->isVisible() && !other->isWindow() && other->geometry().intersects(mine))
                return true;
        }
        mine.translate(parent->pos());
    }
    return false;
}

// The frame straight into the window's backing store: the recoloured keys'
// shares and nothing else, where the store is an image of the window's points
// one to one, the window is on screen and `area` (in the surface's
// coordinates, the recoloured keys' rectangles) lies within the surface's
// parents; then `area` goes to the screen.
// False, with nothing written, otherwise.
bool KeySurface::write_in_store(const QRegion &area)
{
    QWidget *top = window();
    QBackingStore *store = top ? top->backingStore() : nullptr;
    QWindow *shown = top ? top->windowHandle() : nullptr;
    if (!store || !shown || !shown->isExposed() || !updatesEnabled())
        return false;
    // What the frame writes, in the window's coordinates, is all within the
    // surface's parents (the art may reach past them, the keys do not).
    const QPoint at = mapTo(top, QPoint());
    const QRegion region = area.translated(at);
    const QRect writes = region.boundingRect();
    if (!top->rect().contains(writes))
        return false;
    for (const QWidget *w = parentWidget(); w && w != top; w = w->parentWidget()) {
        if (w->graphicsEffect() || !QRect(w->mapTo(top, QPoint()), w->size()).contains(writes))
            return false;
    }
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *image = static_cast<QImage *>(device);
    if (!image->isDetached() || image->depth() != 32 || image->devicePixelRatioF() != 1.0 ||
        !image->rect().contains(writes))
        return false;
    store->beginPaint(region);
    const int stride = image->bytesPerLine() / int(sizeof(QRgb));
    QRgb *bits = reinterpret_cast<QRgb *>(image->bits()) + std::ptrdiff_t(at.y()) * stride + at.x();
    for (std::size_t i : m_rows) {
        const Key &k = m_keys[i];
        if (k.dirty && k.drawn)
            write_key(k, bits, stride);
    }
    store->endPaint();
    store->flush(region, shown);
    return true;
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
    QPixmap pixels(m_art->size());
    pixels.fill(Qt::transparent);
    m_art->render(&pixels, QPoint(), QRegion(), QWidget::DrawChildren);
    m_artImage = pixels.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool KeySurface::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
    case QEvent::WindowStateChange:
    case QEvent::ScreenChangeInternal:
        // Where the surface lies in the store, or whether, may have changed.
        m_storeKept = false;
        m_wholeAsked = false;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void KeySurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_image.size() != size() || m_composedWithArt != m_art->isVisibleTo(parentWidget())) {
        compose();
        m_storeKept = false;
    } else {
        write_stale_keys();
    }
    // The image is what the surface shows: copied as it is, nothing blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : event->region())
        painter.drawImage(r.topLeft(), m_image, r);
    // All of it that shows painted, with nothing over it: the store holds
    // the surface's own.
    if (!m_storeKept && !overlaid()) {
        QRegion shows = visibleRegion();
        if (!mask().isEmpty())
            shows &= mask();
        m_storeKept = (shows - event->region()).isEmpty();
    }
}

} // namespace kv::pictures
