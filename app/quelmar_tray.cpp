// Main window: the tray icon and its menu, hiding instead of closing, the exit
// command, a later start's show request and dragging the frameless window.
#include "app/quelmar.h"

#include "app/lighting_controller.h"
#include "app/remote_controller.h"
#include "core/readini.h"
#include "core/device_traits.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QWindow>

#include <array>

namespace {

// The drag strip: left of the title-bar buttons, along the top edge.
constexpr int kDragRight = 824;
constexpr int kDragBottom = 34;

bool in_drag_strip(const QPoint &pos)
{
    return pos.x() >= 0 && pos.x() <= kDragRight && pos.y() >= 0 && pos.y() <= kDragBottom;
}

// Where neither a desktop tray service nor the X11 platform is there (the
// offscreen platform, a Wayland desktop without a tray service), Qt's tray
// icon still watches for an X11 tray through a signal only the X11 platform
// has, and its connect says so on the terminal as a warning. The icon stays
// as it is (its menu and actions work); that one line becomes a debug note.
QtMessageHandler g_handlerBeforeTray = nullptr;

void tray_watch_note(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool trayWatch = type == QtWarningMsg && message.contains(QLatin1String("systemTrayWindowChanged"));
    if (g_handlerBeforeTray)
        g_handlerBeforeTray(trayWatch ? QtDebugMsg : type, context, message);
}

void show_tray_icon(QSystemTrayIcon *icon)
{
    const bool x11 = QGuiApplication::platformName().compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0;
    if (x11 || QSystemTrayIcon::isSystemTrayAvailable()) {
        icon->show();
        return;
    }
    g_handlerBeforeTray = qInstallMessageHandler(tray_watch_note);
    icon->show();
    qInstallMessageHandler(g_handlerBeforeTray);
    g_handlerBeforeTray = nullptr;
}

} // namespace

QString Quelmar::tray_option_text() const
{
    const QChar box = minimise_after_startup ? QChar(0x25A0) : QChar(0x25A1);
    return box + tr(" Minimize after system startup");
}

void Quelmar::init_icon()
{
    minimise_after_startup = store->read_open_and_mini();
    trayIcon = new QSystemTrayIcon(this);
    QIcon icon(m_session.app_dir() + QStringLiteral("Image/QVN.ico"));
    if (icon.pixmap(16, 16).isNull()) {
        // Without its picture the icon would be an empty spot in the tray.
        qInfo() << "init_icon() no Image/QVN.ico, the style's icon stands in"; // the start says what the folder lacks
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    }
    trayIcon->setIcon(icon);
    // The same picture names the window in task bars and window switchers.
    setWindowIcon(icon);
    trayIcon->setToolTip(tr("KV Pellix Engine"));

    auto *launchAction = new QAction(tr("Launch KV Pellix Engine"), this);
    optionAction = new QAction(QStringLiteral("Open"), this);
    optionAction->setText(tray_option_text());
    auto *exitAction = new QAction(tr("Exit"), this);

    trayMenu = new QMenu(this);
    trayMenu->addAction(launchAction);
    trayMenu->addAction(optionAction);
    trayMenu->addSeparator();
    trayMenu->addAction(exitAction);
    trayIcon->setContextMenu(trayMenu);

    connect(launchAction, &QAction::triggered, this, &Quelmar::showMainView);
    connect(optionAction, &QAction::triggered, this, &Quelmar::trayIconAction);
    connect(exitAction, &QAction::triggered, this, &Quelmar::quit_function);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &Quelmar::iconActivated);
    show_tray_icon(trayIcon);
}

void Quelmar::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        showMainView();
}

void Quelmar::showMainView()
{
    qDebug() << "showMainView()";
    // Hidden to the tray or minimised: either way the window comes back.
    bring_to_front();
}

void Quelmar::bring_to_front()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void Quelmar::hideMainView()
{
    qDebug() << "hideMainView()";
    if (!isHidden())
        hide();
}

void Quelmar::trayIconAction()
{
    minimise_after_startup = !minimise_after_startup;
    optionAction->setText(tray_option_text());
    store->set_open_and_mini(minimise_after_startup);
}

void Quelmar::show_request(qint64 wParam)
{
    qDebug() << "MainView::8101" << wParam;
    if (wParam == 0)
        return;
    if (isHidden()) {
        show();
    } else if (isMinimized()) {
        qDebug() << "MainView::8101 minimized";
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    bring_to_front();
}

void Quelmar::closeEvent(QCloseEvent *event)
{
    if (quitting) {
        event->accept();
        return;
    }
    // Closing by the system only hides: the program keeps the devices' lighting
    // and lives on behind the tray icon.
    if (!isHidden())
        hide();
    event->ignore();
}

void Quelmar::quit_function()
{
    qDebug() << "quit_function()";
    m_remote->release_remote_keys();
    std::array<unsigned char, kCommandLength> command{};
    command[0] = 0x41;
    m_lighting->send_exit_report_all(command.data());
    quitting = true;
    close();
    QCoreApplication::quit();
}

void Quelmar::mousePressEvent(QMouseEvent *event)
{
    drag_x = event->pos().x();
    drag_y = event->pos().y();
    if (kv_catalogue::has_trait(m_session.shown_type(), kv_catalogue::Trait::PopupClosedByWindow) && m_lighting->port())
        m_lighting->port()->close_keyboard_combo();
    // Where the window system moves windows itself, it does the dragging.
    system_move = event->button() == Qt::LeftButton && in_drag_strip(event->pos()) && windowHandle() &&
                  windowHandle()->startSystemMove();
}

void Quelmar::mouseMoveEvent(QMouseEvent *event)
{
    qDebug() << "main_mouseMoveEvent";
    if (system_move || !in_drag_strip(event->pos()))
        return;
    move(x() + event->pos().x() - drag_x, y() + event->pos().y() - drag_y);
}
