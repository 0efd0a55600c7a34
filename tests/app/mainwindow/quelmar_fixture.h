#pragma once
// A main window on fakes: a recording USB transport, a hot-plug source the
// test drives, a recording lighting page, and a temporary profile root and
// runtime folder.
#include "app/audio_controller.h"
#include "app/device_arrival_table.h"
#include "app/device_connections.h"
#include "app/device_settings_controller.h"
#include "app/firmware_controller.h"
#include "app/keys_controller.h"
#include "app/lighting_controller.h"
#include "app/lighting_page_port.h"
#include "app/quelmar.h"
#include "app/remote_controller.h"
#include "app/sync_page_port.h"
#include "lighting/pages/light_control_view.h"
#include "core/session.h"
#include "tests/core/common/store_root_scope.h"
#include "services/fw_update_devices.h"
#include "platform/usb_interface_paths.h"
#include "transport/usb_process_state.h"

#include "tests/support/usbfake/fake_usb_transport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace mainwindow_test {

class FakeHotplug : public QObject
{
    Q_OBJECT
public:
    void arrive(const QStringList &paths)
    {
        for (const QString &path : paths)
            emit deviceInterfaceArrived(path);
    }
    void leave(const QStringList &paths)
    {
        for (const QString &path : paths)
            emit deviceInterfaceRemoved(path);
    }

signals:
    void deviceInterfaceArrived(const QString &path);
    void deviceInterfaceRemoved(const QString &path);
};

// Records every call as "name(args)"; the game mode answer and the mouse
// queries are settable.
class RecordingLightingPage : public lighting_page_port
{
public:
    RecordingLightingPage(QWidget *parent, kv::Session session)
        : lighting_page_port(parent), page(new QWidget(parent)), session(std::move(session))
    {
    }

    QWidget *widget() override { return page; }
    void usb_dev_handle(int type, libusb_device_handle *handle) override
    {
        record(QStringLiteral("usb_dev_handle(%1,%2)").arg(type).arg(handle ? "h" : "null"));
        // Like the lighting page: the devices that do not report a firmware
        // version themselves are reported at once.
        if (type != 0 && type != 1 && type != 3 && type != 16 && type != 17 && type != 18)
            emit effect_usb_fw_version(type, 0);
    }
    bool drop_usb_dev_handle(int type) override
    {
        record(QStringLiteral("drop_usb_dev_handle(%1)").arg(type));
        return dropsHandles;
    }
    void send_usb_cmd(int type, unsigned char *command) override
    {
        record(QStringLiteral("send_usb_cmd(%1)").arg(type));
        commands << QByteArray(reinterpret_cast<const char *>(command), 64);
    }
    void send_usb_pause(int type, int ms) override { record(QStringLiteral("send_usb_pause(%1,%2)").arg(type).arg(ms)); }
    void read_light_apply_by_device(int type, int mode) override
    {
        record(QStringLiteral("read_light_apply_by_device(%1,%2)").arg(type).arg(mode));
    }
    void light_control_cmd_light_device_timer_stop(int type) override
    {
        record(QStringLiteral("device_timer_stop(%1)").arg(type));
    }
    void select_effect_view(int type) override
    {
        record(QStringLiteral("select_effect_view(%1)").arg(type));
        session.set_shown_type(type);
    }
    bool get_Device_Game_Mode(int type) override
    {
        record(QStringLiteral("get_Device_Game_Mode(%1)").arg(type));
        return !gameMode;
    }
    void start_function_by_key(int type, int key, int row, int column) override
    {
        record(QStringLiteral("start_function_by_key(%1,%2,%3,%4)").arg(type).arg(key).arg(row).arg(column));
    }
    void close_keyboard_combo() override { record(QStringLiteral("close_keyboard_combo()")); }
    void reload_profile_colors() override { record(QStringLiteral("reload_profile_colors()")); }
    void reload_pattern() override { record(QStringLiteral("reload_pattern()")); }
    void reset_customized_color() override { record(QStringLiteral("reset_customized_color()")); }
    void write_default_lighting() override { record(QStringLiteral("write_default_lighting()")); }
    void change_language() override { record(QStringLiteral("change_language()")); }
    void set_trs_mouse_skin(bool on) override { record(QStringLiteral("set_trs_mouse_skin(%1)").arg(on)); }
    void light_control_set_sorra_keyboard_mode_flag(bool on) override
    {
        record(QStringLiteral("sorra_keyboard_mode(%1)").arg(on));
    }
    int return_GetWirelessConnected() override { return wirelessLink; }
    int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() override { return wirelessUpdate; }
    int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() override { return wirelessReceiverUpdate; }
    void mouse_start_fw_update(int type) override { record(QStringLiteral("mouse_start_fw_update(%1)").arg(type)); }

    // Remote requests; an effect id the type cannot run is dropped as the page drops it.
    void socke_change_mode(int type, int id) override
    {
        modeTimes << clock.nsecsElapsed();
        const bool runs = kv::pages::effect_session::effect_id_valid_for(type, id);
        record(QStringLiteral("socke_change_mode(%1,%2)%3").arg(type).arg(id).arg(runs ? "" : " dropped"));
    }
    void socke_change_mode_dir(int id, int code) override
    {
        record(QStringLiteral("socke_change_mode_dir(%1,%2)").arg(id).arg(code));
    }
    void socke_effect_mode_set_function(int id, int code) override
    {
        record(QStringLiteral("socke_effect_mode_set_function(%1,%2)").arg(id).arg(code));
    }
    void socke_change_music_mode(int mode) override { record(QStringLiteral("socke_change_music_mode(%1)").arg(mode)); }
    void socke_change_pattern(int index) override { record(QStringLiteral("socke_change_pattern(%1)").arg(index)); }
    void socke_change_r_g_b_color(int r, int g, int b) override
    {
        record(QStringLiteral("socke_change_r_g_b_color(%1,%2,%3)").arg(r).arg(g).arg(b));
    }
    void socke_change_plus_color(int r, int g, int b) override
    {
        record(QStringLiteral("socke_change_plus_color(%1,%2,%3)").arg(r).arg(g).arg(b));
    }
    void start_function_by_soket_key(int key) override
    {
        record(QStringLiteral("start_function_by_soket_key(%1)").arg(key));
    }
    void SYNC_Close_device(int code) override { record(QStringLiteral("SYNC_Close_device(%1)").arg(code)); }
    void SYNC_Open_device(int code) override { record(QStringLiteral("SYNC_Open_device(%1)").arg(code)); }
    void mouse_performance(const QVector<int> &values) override
    {
        QStringList numbers;
        for (int v : values)
            numbers << QString::number(v);
        record(QStringLiteral("mouse_performanceView_function(%1)").arg(numbers.join(',')));
    }
    void get_battery_value() override { record(QStringLiteral("mouse_get_battery_value()")); }
    void desk_control(int target, int upper, int lower) override
    {
        record(QStringLiteral("desk_control(%1,%2,%3)").arg(target).arg(upper).arg(lower));
    }
    void desk_move_up() override { record(QStringLiteral("desk_move_up()")); }
    void desk_move_stop() override { record(QStringLiteral("desk_move_stop()")); }
    void broadcast_switch(const ConnectedTypes &connected, bool on) override
    {
        record(QStringLiteral("broadcast_switch(%1,%2)").arg(connected[1]).arg(on));
    }
    void set_sleep_mode(int sleep, int low) override
    {
        record(QStringLiteral("mouse_set_sleep_mode(%1,%2)").arg(sleep).arg(low));
    }
    // The button-assignment pages' calls.
    void mouse_single_key(int button, int function) override
    {
        record(QStringLiteral("mouse_single_key(%1,%2)").arg(button).arg(function));
    }
    void mouse_write() override { record(QStringLiteral("mouse_write()")); }
    void mouse_change_profile(int profile) override { record(QStringLiteral("mouse_change_profile(%1)").arg(profile)); }
    void mouse_reset_profile(int profile) override { record(QStringLiteral("mouse_reset_profile(%1)").arg(profile)); }
    void mouse_macro(int button, int mode, const MouseKeyEvents &events, int repeat) override
    {
        QStringList list;
        for (const MouseKeyEvent &e : events)
            list << QStringLiteral("{%1,%2,%3}").arg(e.mouseCode).arg(e.action).arg(e.delay);
        record(QStringLiteral("mouse_macro(%1,%2,%3,%4)").arg(button).arg(mode).arg(list.join(',')).arg(repeat));
    }
    int mouse_moravelmouse_CheckMouseFirmwareUpdate() override { return mouseUpdate; }

    // The headsets' audio operations, with the switch or value kind by name.
    void headset_enable(HeadsetSwitch which, bool on) override
    {
        static const char *const names[] = {"Equalizer", "Speakers71S", "SpeakersAB", "SpeakersDB",
                                            "SpeakersSV", "SpeakersVC", "SpeakersVoC"};
        record(QStringLiteral("headset_enable(%1,%2)").arg(names[int(which)]).arg(on));
    }
    void headset_values(HeadsetValues which, const QVector<int> &values) override
    {
        static const char *const names[] = {"Mic", "Speakers71S", "SpeakersAB", "SpeakersDB",
                                            "SpeakersSV", "SpeakersVCRate", "SpeakersVoC", "Equalizer"};
        record(QStringLiteral("headset_values(%1,%2)").arg(names[int(which)], numbers(values)));
    }
    void headset_mic_rate(int code) override { record(QStringLiteral("headset_mic_rate(%1)").arg(code)); }
    void headset_volume(int volume) override { record(QStringLiteral("headset_volume(%1)").arg(volume)); }
    void calder_headset_volume(int volume) override
    {
        record(QStringLiteral("calder_headset_volume(%1)").arg(volume));
    }
    void calder_headset_enable(bool on) override { record(QStringLiteral("calder_headset_enable(%1)").arg(on)); }
    void calder_headset_format(const QVector<int> &values) override
    {
        record(QStringLiteral("calder_headset_format(%1)").arg(numbers(values)));
    }
    static QString numbers(const QVector<int> &values)
    {
        QStringList out;
        for (int v : values)
            out << QString::number(v);
        return out.join(',');
    }

    QStringList take()
    {
        QStringList out = calls;
        calls.clear();
        return out;
    }
    QStringList calls;
    QVector<QByteArray> commands;
    bool gameMode = false;
    bool dropsHandles = true;
    int wirelessLink = 1;
    int wirelessUpdate = 0;          // the wireless mouse's two firmware checks
    int wirelessReceiverUpdate = 0;
    int mouseUpdate = 0;
    int framePeriod = 0;             // of every type's device, in ms
    QVector<qint64> modeTimes;       // of each socke_change_mode, in ns of `clock`
    QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    int frame_period_ms(int) override { return framePeriod; }

private:
    void record(const QString &call) { calls << call; }
    QWidget *page;
    // The window's session: a device page shown makes its type the shown one.
    kv::Session session;
};

// A sync page that records its calls.
class RecordingSyncPage : public sync_page_port
{
public:
    explicit RecordingSyncPage(QObject *parent)
        : sync_page_port(parent), page(new QWidget(qobject_cast<QWidget *>(parent)))
    {
        page->hide();
    }
    QWidget *widget() override { return page; }
    QWidget *page;
    void setupSyncAll() override { calls << QStringLiteral("setupSyncAll()"); }
    void refresh() override { calls << QStringLiteral("refresh()"); }
    void clear_sync_switches(int code) override { calls << QStringLiteral("clear_sync_switches(%1)").arg(code); }
    QStringList take() { return std::exchange(calls, {}); }
    QStringList calls;
};

// A port on loopback held bound, never listened on, for as long as the value
// lives: a connection to it is refused, and the system gives it to no one
// else (a port merely found free can be handed to the window's own phone-app
// server a moment later, whose slots the link would then take).
class HeldPort
{
public:
    HeldPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&at), &size) == 0)
            m_port = ntohs(at.sin_port);
    }
    ~HeldPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldPort(const HeldPort &) = delete;
    HeldPort &operator=(const HeldPort &) = delete;
    quint16 port() const { return m_port; }

private:
    int m_fd;
    quint16 m_port = 0;
};

// The interface paths of a device as the hot-plug layer reports them, for the
// device at that place on the bus.
inline QStringList device_paths(uint16_t pid, const QVector<kv::UsbInterfaceInfo> &interfaces,
                                kv::UsbLocation at = {1, 0x30})
{
    kv::UsbDeviceInterfaces device;
    device.vendorId = 0x264A;
    device.productId = pid;
    device.busNumber = at.busNumber;
    device.address = at.address;
    device.ports = {1};
    device.interfaces = interfaces;
    return kv::windowsInterfacePaths(device);
}

// The Tarsis keyboard: MI_00, MI_01 and four collections on MI_02.
inline QStringList tarsis_paths(kv::UsbLocation at)
{
    return device_paths(0x3017, {{0, 3, 1}, {1, 3, 1}, {2, 3, 4}}, at);
}

// The mouse pad: MI_00 and MI_01.
inline QStringList pad_paths(kv::UsbLocation at)
{
    return device_paths(0x9005, {{0, 3, 1}, {1, 3, 1}}, at);
}

inline bool wait_until(const std::function<bool()> &condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

inline void spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Runs the application's event loop, as the program's main does, with `end`
// queued on `context`, until the program ends itself or `timeoutMs` pass;
// returns the loop's exit code (7 on the time-out). A program that ends calls
// QCoreApplication::quit(), which leaves every later event loop of the thread
// returning at once unless the application's own loop was the one it ended:
// that loop clears the mark as it returns. A window closed while it ran may
// have queued one more quit for later; it is dropped, so the process is as the
// test found it.
inline int run_until_the_program_ends(QObject *context, std::function<void()> end, int timeoutMs = 5000)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(timeoutMs);
    QTimer::singleShot(0, context, std::move(end));
    const int code = QCoreApplication::exec();
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    return code;
}

class QuelmarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        runtime = home.path() + "/run";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        appDir = home.path() + "/bin/";
        QDir().mkpath(appDir);
        root = home.path() + "/data/Kv/KV_PREMIUM_Z7";
        // The store's files before the window starts: under this test's root
        // (the window's start hands the store the same).
        rootScope = std::make_unique<StoreRootScope>(root);
    }

    void TearDown() override
    {
        window.reset();
        rootScope.reset();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    quelmar_services services(int waitMs = 20)
    {
        quelmar_services s;
        s.usb = &transport;
        s.hotplug = &hotplug;
        s.session = session;
        s.lighting_page = [this](QWidget *parent, const kv::Session &windowSession) {
            light = new RecordingLightingPage(parent, windowSession);
            return light;
        };
        s.trace = [this](const QString &key, const QString &value) { traces << key + "=" + value; };
        s.app_port = 0;
        s.link_port = linkPort.port();
        s.sync_page = [this](QObject *parent) {
            sync = new RecordingSyncPage(parent);
            return sync;
        };
        s.app_dir = appDir;
        s.install_log_handler = false;
        s.arrival_wait_ms = waitMs;
        return s;
    }

    Quelmar &start(quelmar_services s)
    {
        window = std::make_unique<Quelmar>(nullptr, std::move(s));
        return *window;
    }
    Quelmar &start() { return start(services()); }

    // Plugs in the Tarsis keyboard and the mouse pad, reports the keyboard's
    // firmware so that its page shows, and takes the page's calls so far.
    void plug_keyboard_and_pad(Quelmar &w)
    {
        keyboardAt = transport.addDevice(0x3017);
        padAt = transport.addDevice(0x9005);
        hotplug.arrive(tarsis_paths(keyboardAt));
        hotplug.arrive(pad_paths(padAt));
        ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1) && w.devices()->is_connected(4); }));
        spin(40);
        emit light->effect_usb_fw_version(1, 1);
        ASSERT_TRUE(w.devices()->is_device_page_shown());
        light->take();
    }

    // An updater program in the window's "fw" folder; without a name, every
    // device's updater.
    void install_updater(const QString &name = {}, bool executable = true)
    {
        QDir().mkpath(appDir + "fw");
        QStringList names{name};
        if (name.isEmpty()) {
            names.clear();
            for (const fw_update_devices::Device &d : fw_update_devices::kDevices)
                if (d.updater)
                    names << QLatin1String(d.updater);
        }
        for (const QString &n : names) {
            QFile program(appDir + "fw/" + n);
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\nexit 0\n");
            program.close();
            if (executable)
                program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        }
    }

    void write_setting(const QString &file, const QString &key, const QString &value)
    {
        QDir().mkpath(root + "/system");
        QFile f(root + "/system/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Setting]\n%1=%2\n").arg(key, value).toUtf8());
    }

    QTemporaryDir home;
    // The other RGB program's link port: nothing answers on it.
    HeldPort linkPort;
    QString runtime;
    QString appDir;
    QString root;
    std::unique_ptr<StoreRootScope> rootScope;
    // The session the window is made with.
    kv::Session session;
    kv::test::FakeUsbTransport transport;
    FakeHotplug hotplug;
    RecordingLightingPage *light = nullptr;
    RecordingSyncPage *sync = nullptr;
    kv::UsbLocation keyboardAt;  // where plug_keyboard_and_pad put them
    kv::UsbLocation padAt;
    QStringList traces;
    std::unique_ptr<Quelmar> window;
};

} // namespace mainwindow_test
