#pragma once
// One repaint per batch of colour changes on a picture.
//
// A streaming effect recolours every key of a picture once a frame. If each
// key asked Qt for its own repaint, the window would collect a dirty region of
// a hundred or more rectangles and Qt would intersect and subtract that region
// against every sibling of every key on each paint - most of the GUI thread's
// time while a frame stream is shown. Instead a recoloured key joins its
// picture's batch: the batch keeps the bounding box of the keys that changed
// and asks for one repaint of it when control returns to the event loop, so a
// frame costs one update of a single rectangle.
//
// A key that is not visible asks for nothing (Qt paints it whole when it is
// shown). A key without a parent widget repaints itself.
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace kv::pictures {

class RepaintBatch : public QObject {
    Q_OBJECT
public:
    // The batch of `picture`, made on first use as its child.
    static RepaintBatch *of(QWidget *picture);

    // `area` in the picture's coordinates.
    void add(const QRect &area);
    bool pending() const { return m_pending; }

private:
    explicit RepaintBatch(QWidget *picture);
    Q_INVOKABLE void flush();

    QWidget *m_picture;
    QRect m_area;
    bool m_pending = false;
};

// Asks for a repaint of `key` through its parent's batch; `cache` is the
// key's own note of that batch, looked up again when the key's parent changes.
void repaint_in_batch(QWidget *key, QPointer<RepaintBatch> &cache);

} // namespace kv::pictures
