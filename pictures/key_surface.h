#pragma once
// The painted face of a keyboard picture: one opaque widget over the picture's
// art that paints the drawn keys' colours with the art on top, so a frame
// repaints the keys whose colour changed and nothing beneath or around them.
//
// The key widgets stay the picture's record of each key (number, geometry,
// drawn size, colour) but are hidden: Qt would paint each one on its own,
// with a painter of its own and the widgets under and over it, and a frame
// recolours over a hundred of them 25 times a second. The surface's mask is
// the drawn keys' painted rectangles and the opaque case between them: inside
// it the surface paints everything (the topmost key's colour, then the art
// over it), outside it the art label beneath shows as before. A recoloured key
// joins the pass's one painted region, painted once control returns to the
// event loop.
//
// The art is read from the label as it draws itself (its style sheet
// picture) and read again when the label's look or geometry changes.
//
// What the surface shows is kept composed in one image: the keys' colours
// under the art. A frame writes only what a new colour changes there - the
// runs of each key's rectangle the art leaves clear, and the few points where
// the art's edges blend with it - and a paint copies the image as it is,
// instead of filling every key and drawing the whole art over them again.
// The keys' shares lie one after another in the order a frame writes them,
// so a frame reads them front to back.
//
// A frame writes the recoloured keys' shares straight into the window's
// backing store and sends that part of it to the screen, with no paint
// event, as long as what the store holds under the surface is what the
// surface last painted there: the surface painted all of itself since it was
// last shown, moved or fitted, no widget lies over it, the updates the window
// had waiting were painted first, and the recoloured keys lie within its
// parents (the art may reach past them).
// Otherwise the frame paints from the composed image, as every other paint
// does; keys written only to the store are written to the image before it is
// next read.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

class keyboard_key_view;

namespace kv::pictures {

// A run of points in one row of an image.
struct ImageRun {
    int x;  // its first point
    int y;
    int length;
};

class KeySurface : public QWidget {
    Q_OBJECT
public:
    // Over `art`, a sibling widget drawn over the keys; both are children of `picture`.
    KeySurface(QWidget *picture, QWidget *art);

    // Takes the keys in stacking order (a later key lies over an earlier one)
    // and hides their widgets; the surface paints them from now on.
    void set_keys(const std::vector<keyboard_key_view *> &stacking);
    // The keys not drawn (every other key is): a key that is not drawn leaves
    // the art and what lies beneath it to show.
    void set_undrawn(const std::vector<const keyboard_key_view *> &undrawn);
    bool is_drawn(const keyboard_key_view *key) const;

    // The key at `index` of the stacking changed its colour: it joins this
    // pass's update. Called for every LED of every frame, so it looks at
    // nothing but the key's own entry.
    void key_recoloured(int index);
    // The key at `index` changed its drawn size: the surface fits itself
    // again when its painted rectangle moved, else the key joins the update.
    void key_changed(int index);
    // The art's look may have changed: read it again and paint all.
    void art_changed();

    bool update_pending() const { return m_pending; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key {
        const keyboard_key_view *view = nullptr;
        QRect painted;  // in the surface's coordinates
        bool drawn = true;
        bool dirty = false;  // recoloured since it was last painted
        bool stale = false;  // painted in its colour, but not yet written to the image
        // Its share of the composed image, the points where it is the topmost
        // drawn key and the art is not opaque: the runs the art leaves clear,
        // which take its colour as it is, and the runs of points the art lies
        // partly over, with the art's premultiplied pixel of each; where they
        // start in the surface's shares and how many there are.
        int runsFrom = 0;
        int runCount = 0;
        int blendRunsFrom = 0;
        int blendRunCount = 0;
        int blendsFrom = 0;  // its first point's art in Shares::blendArt
    };
    // Every key's share, one key after another in the order of m_rows (the
    // order a frame writes them in), so that a frame reads each of them
    // front to back instead of a few hundred small blocks apart.
    // The points the art lies partly over come in runs too (the art's soft
    // edges are rows of such points), their art pixels one run after another.
    struct Shares {
        std::vector<ImageRun> runs;
        std::vector<ImageRun> blendRuns;
        std::vector<QRgb> blendArt;
    };

    Key *find(const keyboard_key_view *key);
    const Key *find(const keyboard_key_view *key) const;
    QRect painted_rect(const keyboard_key_view *key) const;
    void fit();
    void read_art();
    void compose();
    void write_key(const Key &key, QRgb *bits, int stride) const;
    void write_stale_keys();
    bool overlaid() const;
    bool write_in_store(const QRegion &area);
    QRegion see_through(const QRect &box, const QRegion &drawn) const;
    Q_INVOKABLE void flush();
    Q_INVOKABLE void refresh_art();

    QWidget *m_art;
    std::vector<Key> m_keys;          // stacking order
    std::vector<std::size_t> m_rows;  // m_keys by top, then left: a region built in this order grows by appending
    QImage m_artImage;  // the art as the label draws itself, premultiplied ARGB32
    QImage m_image;     // what the surface shows, composed (RGB32)
    Shares m_shares;
    bool m_composedWithArt = false;
    bool m_pending = false;
    bool m_artPending = false;
    // The backing store holds under the surface what it last painted there.
    bool m_storeKept = false;
    bool m_wholeAsked = false;  // since it was not: all of the surface was asked to paint
};

} // namespace kv::pictures
