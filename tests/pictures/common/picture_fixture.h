#pragma once
// Shared by the pictures' tests: a session with the layout and language a
// picture reads, and mouse events sent straight to a picture's handlers.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QResource>
#include <QWidget>

#include "core/session.h"

namespace kvtest {

// The window's session as a picture reads it: the layout, the interface
// language and the program's folder (beside the test program).
inline kv::Session picture_session(int layout, int language)
{
    kv::Session session;
    session.set_layout(layout);
    session.set_interface_language(language);
    session.set_folders(QCoreApplication::applicationDirPath() + QLatin1Char('/'), QString());
    return session;
}

// A window under the program's style sheet and pictures (beside the test
// program), on the dark ground the pages give it.
class StyledWindow : public QWidget {
public:
    static constexpr QRgb kGround = 0xff0c0c0c;

    explicit StyledWindow(QSize size) : bin(QCoreApplication::applicationDirPath() + QLatin1Char('/'))
    {
        m_registered = QResource::registerResource(bin + QStringLiteral("quelmar.rcc"));
        QFile qss(bin + QStringLiteral("quel_qss.qss"));
        m_styled = qss.open(QIODevice::ReadOnly);
        setStyleSheet(QString::fromUtf8(qss.readAll()));
        resize(size);
        setAutoFillBackground(true);
        QPalette dark = palette();
        dark.setColor(QPalette::Window, QColor(kGround));
        setPalette(dark);
    }
    ~StyledWindow() override
    {
        if (m_registered)
            QResource::unregisterResource(bin + QStringLiteral("quelmar.rcc"));
    }
    // Whether the pictures and the style sheet were found.
    bool ready() const { return m_registered && m_styled; }

    const QString bin;

private:
    bool m_registered = false;
    bool m_styled = false;
};

inline void send_mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Key-map point to picture point.
inline QPoint at(int x, int y) { return QPoint(x + 144, y); }

inline void press(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    send_mouse(w, QEvent::MouseButtonPress, p, b, b);
}
inline void move(QWidget *w, QPoint p, Qt::MouseButtons held = Qt::NoButton)
{
    send_mouse(w, QEvent::MouseMove, p, Qt::NoButton, held);
}
inline void release(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    send_mouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}
inline void click(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    press(w, p, b);
    release(w, p, b);
}
inline void drag(QWidget *w, QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton)
{
    press(w, from, b);
    move(w, (from + to) / 2, b);
    move(w, to, b);
    release(w, to, b);
}

} // namespace kvtest
