#pragma once
// The phone app's effect changes (command 99) wait: a newer change of the
// same device type and zone (key area or edge) replaces one still waiting, so
// a burst costs what its last change costs, and the frames and the stored
// record are the last change's. A device's changes are applied at most once
// per frame period of that device (a change after a quiet spell waits only
// for the event loop to come round); a device without a period takes them
// once per turn of the loop. Any other remote command applies what waits
// first, so the order of their effects stays.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>

class remote_effect_changes : public QObject
{
public:
    using Apply = std::function<void(int type, int id)>;
    // The frame period of the type's device in ms (0: none known).
    using Period = std::function<int(int type)>;

    explicit remote_effect_changes(Apply apply, Period period = {}, QObject *parent = nullptr);

    void change(int type, int id);
    // Applies every waiting change, oldest first.
    void flush();
    int waiting() const { return m_waiting.size(); }

private:
    struct Change {
        int type;
        bool edge;
        int id;
    };
    // The time until the type's next apply may come (0: now).
    qint64 wait_of(int type) const;
    // Applies the waiting changes whose device is due, oldest first.
    void apply_due();
    void apply(const QVector<Change> &changes);
    // Sets the timer for the first device due among the waiting changes.
    void schedule();

    Apply m_apply;
    Period m_period;
    QVector<Change> m_waiting;
    QHash<int, QElapsedTimer> m_applied; // by type: since its last apply
    QTimer m_due;
};
