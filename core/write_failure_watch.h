#pragma once
// Tells the window that saves fail for want of space and that one succeeded
// again. Saves run on many threads: each signal comes from the thread that
// saved, so a receiver on the GUI thread gets it queued.
#include <QObject>
#include <QString>

namespace kv_files {

class WriteFailureWatch : public QObject
{
    Q_OBJECT
public:
    // The one watch of the process (made on first use).
    static WriteFailureWatch &instance();

signals:
    // The first failed save of `path` for want of space (errno `error`) since
    // it was last written, outside a start's batch of new files.
    void space_failed(const QString &path, int error);
    // A save succeeded after one had failed for want of space.
    void saved_again();

private:
    WriteFailureWatch() = default;
};

} // namespace kv_files
