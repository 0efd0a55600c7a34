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
// joins the pass's one update region, asked for once control returns to the
// event loop.
//
// The art is read from the label as it draws itself (its style sheet
// picture) and read again when the label's look or geometry changes.
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <vector>

class keyboard_key_view;

namespace kv::pictures {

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

    // The key at `index` of the stacking changed its colour or drawn size:
    // it joins this pass's update.
    void key_changed(int index);
    // The art's look may have changed: read it again and paint all.
    void art_changed();

    bool update_pending() const { return m_pending; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key {
        const keyboard_key_view *view;
        QRect painted;  // in the surface's coordinates
        bool drawn = true;
        bool dirty = false;
    };

    Key *find(const keyboard_key_view *key);
    const Key *find(const keyboard_key_view *key) const;
    QRect painted_rect(const keyboard_key_view *key) const;
    void fit();
    void read_art();
    QRegion see_through(const QRect &box, const QRegion &drawn) const;
    Q_INVOKABLE void flush();
    Q_INVOKABLE void refresh_art();

    QWidget *m_art;
    std::vector<Key> m_keys;          // stacking order
    std::vector<std::size_t> m_rows;  // m_keys by top, then left: a region built in this order grows by appending
    QPixmap m_artPixels;
    bool m_pending = false;
    bool m_artPending = false;
};

} // namespace kv::pictures
