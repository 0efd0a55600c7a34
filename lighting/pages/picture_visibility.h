#pragma once
// Tells the command objects whether a person can see the lighting page's
// device picture: the page is shown, and its window is neither hidden nor
// minimised (the session's picture_seen, reported to the ports through the
// session's shown-device watch). When the picture comes into view, `shown`
// runs, so that it gets the current frame at once.
#include "core/session.h"

#include <QObject>

#include <functional>

class QWidget;

namespace kv::pages {

class PictureVisibility : public QObject {
    Q_OBJECT
public:
    // Watches `page` (and its window) for the session; a child of the page.
    PictureVisibility(QWidget *page, kv::Session session, std::function<void()> shown);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QWidget *m_page;
    kv::Session m_session;
    QWidget *m_window = nullptr;
    std::function<void()> m_shown;
    bool m_visible = false;
};

} // namespace kv::pages
