#pragma once
// The phone app's effect changes (command 99) wait until the event loop comes
// round: a newer change of the same device type and zone (key area or edge)
// replaces one still waiting, so a burst costs what its last change costs, and
// the frames and the stored record are the last change's. Any other remote
// command applies what waits first, so the order of their effects stays.
#include <QObject>
#include <QVector>

#include <functional>

class remote_effect_changes : public QObject
{
public:
    using Apply = std::function<void(int type, int id)>;

    explicit remote_effect_changes(Apply apply, QObject *parent = nullptr);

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

    Apply m_apply;
    QVector<Change> m_waiting;
    bool m_scheduled = false;
};
