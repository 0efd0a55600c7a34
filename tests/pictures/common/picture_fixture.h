#pragma once
// Shared by the pictures' tests: the process-wide layout and language a
// picture reads, set for one test and put back after it, and mouse events
// sent straight to a picture's handlers.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QResource>
#include <QWidget>

#include "core/process_globals.h"

namespace kvtest {

class ScopedKeyboard {
public:
    ScopedKeyboard(int layout, int language)
        : m_layout(keyboard_layout.load()), m_language(interface_language.load()), m_dir(app_dir)
    {
        keyboard_layout = layout;
        interface_language = language;
        app_dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    }
    ~ScopedKeyboard()
    {
        keyboard_layout = m_layout;
        interface_language = m_language;
        app_dir = m_dir;
    }
    ScopedKeyboard(const ScopedKeyboard &) = delete;
    ScopedKeyboard &operator=(const ScopedKeyboard &) = delete;

private:
    int m_layout;
    int m_language;
    QString m_dir;
};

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
