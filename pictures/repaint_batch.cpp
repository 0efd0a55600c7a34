/*
 * Merges the changed rectangles of one picture and turns them into a single update().
 * repaint_in_batch() finds the batch, the first add() queues flush(), and later ones only widen
 * the area until it runs.
 */
#include "pictures/repaint_batch.h"

#include <QWidget>

namespace kv::pictures {

namespace {
constexpr char kBatchName[] = "kv_repaint_batch";
}

RepaintBatch::RepaintBatch(QWidget *picture) : QObject(picture), m_picture(picture)
{
    setObjectName(QLatin1String(kBatchName));
}

RepaintBatch *RepaintBatch::of(QWidget *picture)
{
    if (auto *batch = picture->findChild<RepaintBatch *>(QLatin1String(kBatchName), Qt::FindDirectChildrenOnly))
        return batch;
    return new RepaintBatch(picture);
}

void RepaintBatch::add(const QRect &area)
{
    // The union is a bounding box: 10x10 at x 0 and at x 50 give 60x10.
    m_area |= area;
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, "flush", Qt::QueuedConnection);
}

void RepaintBatch::flush()
{
    // Cleared along with the area, so the next add() queues a new flush.
    m_pending = false;
    const QRect area = m_area;
    m_area = QRect();
    if (!area.isEmpty())
        m_picture->update(area);
}

void repaint_in_batch(QWidget *key, QPointer<RepaintBatch> &cache)
{
    if (!key->isVisible())
        return;
    QWidget *picture = key->parentWidget();
    if (!picture) {
        key->update();
        return;
    }
    // The pointer turns null if the batch is destroyed; the parent check catches a reparented key.
    if (!cache || cache->parent() != picture)
        cache = RepaintBatch::of(picture);
    cache->add(key->geometry());
}

} // namespace kv::pictures
