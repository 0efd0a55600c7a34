// Tray, hiding instead of closing, the exit command and the show request.
#include "quelmar_fixture.h"

#include "app/lighting_page_adapter.h"
#include "core/ini_file.h"
#include "app/window_placement.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <functional>

using namespace mainwindow_test;

TEST_F(QuelmarTest, ClosingHidesAndTheTrayStays)
{
    Quelmar &w = start();
    ASSERT_TRUE(w.isVisible());
    // close() returns false when the window refuses the close event; it hides instead and the
    // program keeps running.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isHidden());
    ASSERT_TRUE(w.tray_icon());
    EXPECT_TRUE(w.tray_icon()->isVisible());
    EXPECT_EQ(w.tray_icon()->toolTip(), "KV Pellix Engine");
    EXPECT_FALSE(w.tray_icon()->icon().isNull());

    // Double click shows it again; a single click does nothing.
    w.hideMainView();
    w.iconActivated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(w.isHidden());
    w.iconActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(QuelmarTest, TrayMenuAndTheStartUpOptionThatSurvivesARestart)
{
    Quelmar &w = start();
    const QList<QAction *> actions = w.tray_menu()->actions();
    // The separator counts as an action too, which is why Exit has index 3 here and in the exit
    // tests.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Launch KV Pellix Engine");
    // The option's state is shown in its text: U+25A1, an empty square, for off and U+25A0, a
    // filled one, for on.
    EXPECT_EQ(actions[1]->text(), QString(QChar(0x25A1)) + " Minimize after system startup");
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), "Exit");

    actions[1]->trigger();
    EXPECT_EQ(actions[1]->text(), QString(QChar(0x25A0)) + " Minimize after system startup");
    EXPECT_EQ(kv_ini::read_text(root + "/system/SystemOpen.ini", "/Setting/flag"), "1");

    // Destroys the first window with its menu, so w and actions are not to be used from here on.
    // The new window can know the option only from what was stored.
    window.reset();
    Quelmar &again = start();
    EXPECT_TRUE(again.minimise_after_startup_flag());
    EXPECT_EQ(again.tray_menu()->actions()[1]->text(), QString(QChar(0x25A0)) + " Minimize after system startup");
    // Shown first, then hidden to the tray 500 ms later.
    EXPECT_TRUE(again.isVisible());
    // The limit is well above the 500 ms delay, to leave room for a slow machine; the wait ends as
    // soon as the window is hidden.
    ASSERT_TRUE(wait_until([&] { return again.isHidden(); }, 3000));

    again.tray_menu()->actions()[0]->trigger();
    EXPECT_TRUE(again.isVisible());
}

TEST_F(QuelmarTest, ShowRequestRestoresAMinimisedWindow)
{
    Quelmar &w = start();
    w.showMinimized();
    // A request of 0 is ignored, while 1 brings the window back both from minimised and from
    // hidden.
    w.show_request(0);
    EXPECT_TRUE(w.isMinimized());
    w.show_request(1);
    EXPECT_FALSE(w.isMinimized());
    w.hide();
    w.show_request(1);
    EXPECT_TRUE(w.isVisible());
}

// "Launch" and the double click bring back a minimised window as well as a
// hidden one: shown normally and active.
TEST_F(QuelmarTest, LaunchAndDoubleClickRestoreAMinimisedWindow)
{
    Quelmar &w = start();
    // Both ways go through the same two rounds below, first from minimised and then from hidden,
    // so they cannot drift apart unnoticed.
    const std::function<void()> ways[] = {
        [&] { w.tray_menu()->actions()[0]->trigger(); },
        [&] { w.iconActivated(QSystemTrayIcon::DoubleClick); },
    };
    for (const auto &restore : ways) {
        w.showMinimized();
        ASSERT_TRUE(w.isMinimized());
        restore();
        EXPECT_FALSE(w.isMinimized());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.windowState() & Qt::WindowActive);
        w.hide();
        restore();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isMinimized());
    }
}

TEST_F(QuelmarTest, WindowCarriesTheProgramIconAndOpensCentredOnItsScreen)
{
    Quelmar &w = start();
    EXPECT_FALSE(w.windowIcon().isNull());
    // QIcon has no comparison of its own, so both icons are rendered at one size and their pixels
    // compared.
    EXPECT_EQ(w.windowIcon().pixmap(16, 16).toImage(), w.tray_icon()->icon().pixmap(16, 16).toImage());
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.size(), QSize(1200, 800));
    const QRect area = w.screen()->availableGeometry();
    // centred_position gives the top left corner, while QRect::center() of a 1200 by 800 window
    // lies (599, 399) from it, because the last pixel is at 1199 and 799 and the half is rounded
    // down.
    EXPECT_EQ(w.geometry().center(), centred_position(w.size(), area) + QPoint(599, 399));
}

TEST(WindowPlacement, CentredInsideTheAvailableArea)
{
    // The corner is the area's corner plus half the spare room: with the panel, y is 28 + (1052 -
    // 800) / 2 = 154, and on the second screen x is 1920 + (2560 - 1200) / 2 = 2600. For 1024 by
    // 768 the halves would be -88 and -16, so the area's own corner is used.
    const struct {
        QRect area;
        QPoint expected;
    } cases[] = {
        {{0, 0, 1920, 1080}, {360, 140}},
        {{0, 28, 1920, 1052}, {360, 154}},       // a panel along the top
        {{1920, 0, 2560, 1440}, {2600, 320}},    // the second screen, right of the first
        {{0, 0, 1024, 768}, {0, 0}},             // smaller than the window: its corner stays inside
        {{100, 50, 1200, 800}, {100, 50}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(centred_position({1200, 800}, c.area), c.expected) << c.area.x() << "," << c.area.y();
}

TEST_F(QuelmarTest, ExitSendsTheExitCommandToTheKeyboardsAndEndsTheLoop)
{
    Quelmar &w = start();
    // Connected in the order 12, 1, 4 on purpose: the exit command is expected in ascending order,
    // 1, 4, 12, whatever the order of connection.
    w.devices()->return_usb_dev_handle_function(12, transport.openFor(0x3033));
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    w.devices()->return_usb_dev_handle_function(4, transport.openFor(0x9005));
    light->take();

    QAction *exitAction = w.tray_menu()->actions()[3];
    EXPECT_EQ(run_until_the_program_ends(exitAction, [exitAction] { exitAction->trigger(); }), 0); // the exit command ended the loop

    EXPECT_EQ(light->take(), (QStringList{"send_usb_cmd(1)", "send_usb_cmd(4)", "send_usb_cmd(12)"}));
    // The whole command is 64 bytes, 0x41 first and zeros after it, and is the same for each
    // keyboard.
    QByteArray exitCommand(64, '\0');
    exitCommand[0] = char(0x41);
    for (const QByteArray &command : light->commands)
        EXPECT_EQ(command, exitCommand);
    EXPECT_TRUE(w.isHidden());
}

TEST_F(QuelmarTest, ExitWithoutDevicesStillEnds)
{
    Quelmar &w = start();
    // With no keyboard to send to, the loop must still end with code 0 rather than wait for a
    // send.
    EXPECT_EQ(run_until_the_program_ends(&w, [&] { w.quit_function(); }), 0);
    EXPECT_TRUE(light->commands.isEmpty());
}

TEST_F(QuelmarTest, DraggingTheTopStripMovesTheWindow)
{
    Quelmar &w = start();
    w.move(100, 100);
    const QPoint origin = w.pos();
    auto press = [&](QPoint at) {
        QMouseEvent e(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };
    auto moveTo = [&](QPoint at) {
        // A move event has no button of its own; the held left button is given in the set of
        // buttons instead.
        QMouseEvent e(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };
    // Positions are relative to the window: pressed at (10, 10) and moved to (40, 20), the window
    // shifts by the difference, (30, 10).
    press({10, 10});
    moveTo({40, 20});
    EXPECT_EQ(w.pos(), origin + QPoint(30, 10));

    // Below the strip: no move; right of it (the title-bar buttons): no move.
    const QPoint here = w.pos();
    moveTo({40, 200});
    moveTo({900, 20});
    EXPECT_EQ(w.pos(), here);

    // A press outside the strip, then movement into it, moves by the offset.
    press({300, 300});
    moveTo({310, 30});
    EXPECT_EQ(w.pos(), here + QPoint(10, -270));
    // The Tarsis keyboard's open list closes on a press.
    EXPECT_TRUE(light->take().contains("close_keyboard_combo()"));
}

// With the program's lighting page and the Tarsis keyboard's command object on
// the recording transport: the exit report reaches the keyboard's wire.
TEST_F(QuelmarTest, TrayExitWritesTheExitReportToTheTarsisKeyboard)
{
    quelmar_services s = services();
    s.lighting_page = [this](QWidget *parent, const kv::Session &session) -> lighting_page_port * {
        kv::pages::light_control_view_deps deps(session);
        // The session is captured by value because this function is kept in the page's
        // dependencies after the factory has returned, when its reference parameter is gone. Only
        // type 1 gets a command object; other types get null.
        deps.commands = [this, session](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
            if (type != 1)
                return nullptr;
            return std::make_unique<kv::pages::light_cmd_family_port>(
                std::make_unique<light_control_cmd_tarsis>(&transport), session);
        };
        return new lighting_page_adapter(new kv::pages::light_control_view(parent, std::move(deps)), parent);
    };
    // Added before the start, so that the window finds the keyboard during it and the connection
    // can be asserted right away.
    transport.addDevice(0x3017);
    Quelmar &w = start(std::move(s));
    ASSERT_TRUE(w.devices()->is_connected(1));
    // The take-over went out first.
    ASSERT_TRUE(wait_until([&] { return transport.writes(0x04).size() >= 8; }));

    QAction *exitAction = w.tray_menu()->actions()[3];
    EXPECT_EQ(run_until_the_program_ends(exitAction, [exitAction] { exitAction->trigger(); }), 0);

    QByteArray exitReport(64, '\0');
    exitReport[0] = char(0x41);
    // The report is looked for among all writes of this kind, since the take-over's are recorded
    // there too, and all 64 bytes must match.
    EXPECT_TRUE(wait_until([&] { return transport.writes(0x04).contains(exitReport); }));
    EXPECT_TRUE(w.isHidden());
}
