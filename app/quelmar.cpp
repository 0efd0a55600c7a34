// Main window start-up: the steps of setUI in their order, the window's own
// parts and the feature controllers of init_class in theirs, and the wiring
// between them.
#include "app/quelmar.h"
#include "app/unsaved_notice.h"

#include "app/audio_controller.h"
#include "app/device_connections.h"
#include "app/device_settings_controller.h"
#include "app/firmware_controller.h"
#include "app/ip_address_choice.h"
#include "app/keys_controller.h"
#include "app/lighting_controller.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "app/page_stack.h"
#include "app/profile_file_transfer.h"
#include "app/program_entry.h"
#include "app/quelmar_language.h"
#include "app/remote_controller.h"
#include "app/window_placement.h"
#include "core/default_data.h"
#include "core/default_data_later.h"
#include "core/readini.h"
#include "core/regular_file.h"
#include "core/store_root.h"
#include "platform/file_dialog.h"
#include "platform/log_sink.h"
#include "platform/profile_root.h"
#include "platform/usb_hotplug.h"
#include "platform/window_message.h"
#include "services/auto_update.h"
#include "services/main_setting_view.h"
#include "transport/sand_cmd.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHostInfo>
#include <QLabel>
#include <QNetworkInterface>
#include <QResource>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <limits>
#include <optional>

namespace {

const QString kEqualsLine = QString(98, QLatin1Char('='));
// Timeout in milliseconds given to every send_window_message() call made here.
constexpr int kMessageTimeoutMs = 1000;

} // namespace

// m_session takes its argument from m_services.session, so m_services has to stay declared before
// m_session in the class: members are initialised in declaration order, not in the order written
// here.
Quelmar::Quelmar(QWidget *parent, quelmar_services services)
    : QMainWindow(parent), m_services(std::move(services)), m_session(m_services.session)
{
    // Made before setUI(), which reads the layout and the language through it and writes its trace
    // lines there.
    store = new readini(this);
    setUI();
}

Quelmar::~Quelmar()
{
    // The command objects stop using their handles before the USB manager
    // closes them; nothing that arrives late reaches a half-destroyed window.
    if (m_devices)
        m_devices->stop();
    // RegisterDevice() gives the layer it makes this window as parent. A layer handed in through
    // the services with another parent is not the window's to stop and keeps running.
    if (auto *layer = qobject_cast<kv::UsbHotplug *>(hotplug); layer && layer->parent() == this)
        layer->stop();
    if (m_lighting)
        m_lighting->close_page();
    // Deleting it here fixes the moment: the users of its handles have been told to stop, and
    // m_session, whose shared handle it was given, still exists. The window's remaining children
    // go later, in the base class destructor, when the members are already destroyed.
    delete m_sand_cmd;
    m_sand_cmd = nullptr;
    // Pictures already shown keep their data; nothing reads the file from here on.
    if (!m_resource_file.isEmpty())
        QResource::unregisterResource(m_resource_file);
}

// The callback in the services replaces the store's log and does not add to it: when one is set,
// nothing is written through store from here. The controllers trace through this method too, by
// way of window_parts.
void Quelmar::trace(const QString &key, const QString &value)
{
    if (m_services.trace)
        m_services.trace(key, value);
    else
        store->write_log_int(key, value);
}

void Quelmar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QuelmarClass"));
    resize(1200, 800);
    centralWidget = new QWidget(this);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(centralWidget);
    setWindowTitle(QCoreApplication::translate("QuelmarClass", "KV Pellix Engine"));
    // Connects slots named in Qt's on_object_signal pattern for children that exist at this
    // moment. The pages are made later and are not covered, so they depend on explicit
    // connections.
    QMetaObject::connectSlotsByName(this);
}

// Runs the start in one fixed order, as later steps use what earlier ones set. The session folders
// come before the style sheet and language files that are found through them, the language before
// the texts of the views, init_class() before init_connect(), and the connections before the first
// USB scan.
void Quelmar::setUI()
{
    // A folder given by the services has to end in a slash, because file names are appended to it
    // directly.
    const QString appDir = m_services.app_dir.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                                        : m_services.app_dir;
    m_resource_file = appDir + QStringLiteral("quelmar.rcc");
    // An empty m_resource_file records that the registration failed; the destructor then has
    // nothing to give back.
    if (!QResource::registerResource(m_resource_file))
        m_resource_file.clear();
    setupUi();
    // After a start that found no room for its files (said once, below), the
    // rest of the start's writes fail alike and are said with them.
    std::optional<kv_files::SpaceFailuresSaidTogether> saidWithTheStart;
    // The start-up trace is written once, when the window is built.
    readini::trace_hold traceHold;

    qDebug() << "Debug_Log_";
    // The line logged just above still goes to the handler that was active before; the start
    // banner is the first output after this optional switch.
    if (m_services.install_log_handler)
        kv::install_app_message_handler();
    qDebug().noquote() << kEqualsLine;
    qDebug().noquote() << "==================================== START SOFTWARE "
                          "==============================================";
    qDebug().noquote() << kEqualsLine;

    // Lets the style sheet paint the window's own background. With the click focus set next, a
    // click on a free area can also take the keyboard focus from an edit field.
    setAttribute(Qt::WA_StyledBackground, true);
    setFocusPolicy(Qt::ClickFocus);
    // The network bearer's poll of the interfaces is not wanted; Qt starts its
    // timer whatever the value, and a negative one only gives a warning, so the
    // poll is pushed out to the longest interval a timer takes.
    qputenv("QT_BEARER_POLL_TIMEOUT", QByteArray::number(std::numeric_limits<int>::max()));
    // Qt brings each picture of a style sheet into the screen's format in
    // slices on its global thread pool, which grows to a thread per core and
    // keeps them idle for 30 s: building the pages (and a device page on an
    // arrival) started a burst of a thread per core for a few milliseconds
    // of work, beside the streaming devices' threads. Nothing else of the
    // program uses that pool; one thread of it does that work in turn.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    RegisterDevice();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    translator = new QTranslator(this);

    // From here on app_dir() and data_root() of the session are usable: the style sheet, the
    // translation and the store root are all found through them.
    m_session.set_folders(appDir, kv::profile_root());
    // The profile store's root, for every thread that reads a profile.
    kv_store::set_root(m_session.data_root());
    qDebug() << "app_location : " << m_session.app_dir();
    const QString user = QString::fromLocal8Bit(qgetenv("USER"));
    qDebug() << "apppppppp" << !user.isEmpty() << "username : " << user;
    qDebug() << "location : " << m_session.data_root();
    // Before anything reads a profile: what a new installation lacks, in
    // place now or readable until it is.
    DefaultData::Result laidDown;
    // Doubles as the switch between the two modes. It stays null when the defaults are laid down
    // right here, and the code further down tests it to decide how the result is shown and whether
    // work is started after show().
    DefaultDataLater *defaults = nullptr;
    if (m_services.defaults_after_start) {
        defaults = new DefaultDataLater(this);
    } else {
        laidDown = DefaultData::lay_down();
        // Only a failed lay-down opens the grouping, which then lasts until setUI() returns. The
        // optional is declared before traceHold and so destroyed after it, which keeps whatever
        // traceHold does at its end inside the grouping.
        if (!laidDown.failed.isEmpty())
            saidWithTheStart.emplace();
    }

    load_style_sheet(QStringLiteral("quel_qss.qss"));
    // Qt stacks later siblings above earlier ones, so this full-size picture has to be made before
    // the banner, the menu and the pages, or it would cover them.
    auto *backgroundLabel = new QLabel(this);
    backgroundLabel->setGeometry(0, 0, 1200, 800);
    backgroundLabel->setObjectName(QStringLiteral("LabelBackgroundImge"));

    emit onUpdate(QStringLiteral("loading language..."));
    // Has to precede init_view() and init_class(): a text fetched with tr() is translated at that
    // moment and does not change by itself when a translator is installed later.
    load_language();
    // Stored before init_class() hands the session to the pages and controllers.
    m_session.set_layout(store->read_layout_number());
    qDebug() << "quel keyboard_layout : " << m_session.layout();

    sendMessage(1);
    init_icon();
    trace(QStringLiteral("log_init_icon"), QStringLiteral("log_init_icon_security"));
    init_view();
    trace(QStringLiteral("log_init_view"), QStringLiteral("log_init_brackground_security"));
    sendMessage(3);
    init_class();
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_class_security"));
    sendMessage(4);
    init_connect();
    trace(QStringLiteral("log_init_connect"), QStringLiteral("log_init_connect_security"));
    m_menu->setGeometry(0, 27, 1200, 110);
    trace(QStringLiteral("log_init_menu_view"), QStringLiteral("log_init_menu_view_security"));
    m_control->setGeometry(980, 15, 200, 45);
    trace(QStringLiteral("log_init_control_view"), QStringLiteral("log_init_control_view_security"));
    m_profile->setGeometry(20, 160, 195, 244);
    trace(QStringLiteral("log_init_left_profile_view"), QStringLiteral("log_init_left_profile_view_security"));
    m_setting->main_setting_password_edit_read_password();
    m_setting->setSettingThermeCombo(0, false);
    // Both modes end in show_start(): directly when the result is already known, by signal when
    // the defaults are laid down later. The signal is connected before the timer that starts that
    // work, so the result cannot be missed.
    auto *unsaved = new UnsavedNotice(this, m_session.data_root());
    if (defaults)
        connect(defaults, &DefaultDataLater::laid_down, unsaved, &UnsavedNotice::show_start);
    else
        unsaved->show_start(laidDown);

    // The maker's other RGB program and its power-supply program, if they run.
    kv::send_window_message(QStringLiteral("Halvion"), {kSiblingMessage, 1, 1}, kMessageTimeoutMs);
    kv::send_window_message(QStringLiteral("CorvalenVOLTRAPOWER"), {kSiblingMessage, 1, 1}, kMessageTimeoutMs);
    trace(QStringLiteral("log_init_RegisterDevice"), QStringLiteral("log_init_RegisterDevice_security"));
    sendMessage(5);

    // The first scan has to wait for init_connect(): sand_cmd passes on opened handles by signal,
    // and without the connections to m_devices a device found here would go unnoticed.
    m_sand_cmd->set_usb_init();

    kk_timer = new QTimer(this);
    kk_timer->setSingleShot(true);
    connect(kk_timer, &QTimer::timeout, this, &Quelmar::kk_time_function);
    kk_timer->start(500);
    sendMessage(0);
    // Done before show(), so the window appears at its final place instead of moving there.
    place_on_pointer_screen(*this);
    show();
    // The devices the first scan found are open and lit by now.
    if (defaults)
        QTimer::singleShot(0, defaults, &DefaultDataLater::start);

    auto *update = new AutoUpdate(m_session, nullptr, this);
    // The version and language are set before getVersion() is called. A stored language that is
    // not a number becomes 0 through toInt().
    update->setupVersion(QStringLiteral("1.5.3"), store->read_language().toInt());
    update->getVersion();
}

// Tells the splash program how far the start has come, with the step added to the message number:
// step 3 goes out as 0x8700 + 3 = 0x8703. setUI() sends 1, 3, 4, 5 and finally 0, just before the
// window is shown. A number outside 0 to 5 is logged but not sent.
void Quelmar::sendMessage(int n)
{
    qDebug() << "SendMessage_type" << n;
    if (n < 0 || n > 5)
        return;
    kv::send_window_message(QLatin1String(kSplashProgram), {kSplashMessageBase + quint32(n), 1, 1}, kMessageTimeoutMs);
}

// Picks the source of plug notices. An object from the services is used as it is, without a
// start() call; otherwise the window makes and starts its own layer.
void Quelmar::RegisterDevice()
{
    if (m_services.hotplug) {
        hotplug = m_services.hotplug;
    } else {
        auto *layer = new kv::UsbHotplug(this);
        // On failure hotplug stays null. The start goes on, and init_connect() leaves out the two
        // plug connections, so devices are then found by scanning and not by notices.
        if (!layer->start()) {
            qWarning() << "hDevNotify----failes-----error";
            delete layer;
            return;
        }
        hotplug = layer;
    }
    // Its notices reach the device connections once they are made (init_connect).
    qDebug() << "hDevNotify----success";
}

void Quelmar::load_style_sheet(const QString &file)
{
    QFile sheet(m_session.app_dir() + file);
    QByteArray bytes;
    // A sheet that cannot be opened leaves bytes empty, and the window then gets an empty style
    // sheet; the start is not stopped.
    if (sheet.open(QIODevice::ReadOnly))
        bytes = sheet.readAll();
    // Only the text before the first zero byte is used: of 10 bytes with a zero at index 7, the
    // first 7 remain. indexOf() gives -1 when there is none, and the sheet is used whole.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Latin-1 makes one character of each byte, so a letter stored as two UTF-8 bytes would arrive
    // as two characters.
    setStyleSheet(QString::fromLatin1(bytes));
}

// Turns the stored language number into a translation, a font and the session's language. Text
// that is not a number is looked up as 0, and a number without an entry leaves the session's font
// and language as they were.
void Quelmar::load_language()
{
    const int stored = store->read_language().toInt();
    if (const quelmar_language::Language *language = quelmar_language::language_of(stored)) {
        // The result is only logged: font and language number are still taken from the entry when
        // the file cannot be loaded, and the texts then stay in their source language.
        const bool loaded = translator->load(m_session.app_dir() + QLatin1String(language->file));
        qDebug() << "load language" << language->file << loaded;
        m_session.set_font_family(QString::fromUtf8(language->font));
        // A negative number marks an entry that leaves the session's interface language unchanged.
        if (language->number >= 0)
            m_session.set_interface_language(language->number);
        if (language->trace)
            trace(QStringLiteral("log_lanuage"), QLatin1String(language->trace));
    } else {
        qDebug() << "load language: none for" << stored;
        trace(QStringLiteral("log_lanuage"), QLatin1String(quelmar_language::kNoCountry));
    }
    // Installed in every case. A translator with nothing loaded finds no texts, so tr() falls back
    // to the source text.
    QCoreApplication::installTranslator(translator);
}

void Quelmar::init_view()
{
    auto *bannerLabel = new QLabel(this);
    bannerLabel->setGeometry(0, 27, 1200, 110);
    bannerLabel->setObjectName(QStringLiteral("BannerImg"));
    addressLabel = new QLabel(this);
    addressLabel->setGeometry(34, 770, 349, 18);
    addressLabel->setStyleSheet(QStringLiteral("color:white;"));
    addressLabel->setText(tr(" IP") + QStringLiteral(" : "));
    addressLabel->setFont(QFont(QStringLiteral("Arial"), 8));
    // The services can supply the addresses; otherwise those of all the machine's interfaces are
    // offered to the choice.
    const QString chosen = choose_ip_address(m_services.local_addresses ? m_services.local_addresses()
                                                                        : QNetworkInterface::allAddresses());
    // Without a usable address the label keeps the bare text set above.
    if (chosen.isEmpty())
        return;
    const QString text = QHostInfo::localHostName() + QStringLiteral(", ") + tr("IP Address") + QStringLiteral(":") + chosen;
    addressLabel->setText(text);
    qDebug() << "testIP:" << text;
}

// The order follows what each constructor needs: a part receives pointers to those made before it.
// Where two parts need each other, the earlier one gets the later one afterwards, through finish()
// or set_devices(). Moving a line up can therefore hand over a null pointer.
void Quelmar::init_class()
{
    m_sand_cmd = new sand_cmd(this, m_services.usb, m_session.shared_handle());
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_sand_cmd_quel_security"));
    // m_devices is made near the end of this method, so the lambda captures this and reads the
    // member at each call. Until then it answers false for every type.
    const auto connected = [this](int type) { return m_devices && m_devices->is_connected(type); };
    // The pointers put into parts lead to the window and its members, not to locals, so they
    // remain usable after this method returns.
    window_parts parts;
    parts.window = this;
    parts.services = &m_services;
    parts.store = store;
    parts.session = &m_session;
    parts.trace = [this](const QString &key, const QString &value) { trace(key, value); };
    // Has to exist before the first controller is built from parts. parts.pages is a plain
    // pointer; m_pages keeps the ownership.
    m_pages = std::make_unique<page_stack>();
    parts.pages = m_pages.get();
    m_remote = new remote_controller(parts, connected, this);
    m_setting = new main_setting_view(m_session, this);
    m_setting->setGeometry(0, 140, 1200, 650);
    // Child widgets made before their parent is shown appear together with it. The settings page,
    // the menu and the profile column are therefore hidden explicitly.
    m_setting->hide();

    m_menu = new main_menu(m_session, this);
    m_menu->hide();
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_menu_quel_security"));
    m_control = new main_control_view(this);
    // Only the starting state: once init_connect() has run, reset_enabled from the device
    // connections sets it.
    m_control->set_rmain_re_btn(false);
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_control_view_quel_security"));
    m_profile = new main_left_profile(m_session, this);
    m_profile->hide();
    m_profile_files = std::make_unique<profile_file_transfer>(kv::defaultFileDialog(), m_session);
    m_profile->set_profile_file_flows(m_profile_files.get());
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_left_profile_quel_security"));
    m_pages->set(page_visibility::Page::Settings, m_setting);
    m_pages->set(page_visibility::Page::ProfileColumn, m_profile);

    // Each feature makes its pages, places them in the page stack and wires them.
    m_keys = new keys_controller(parts, this);
    m_lighting = new lighting_controller(parts, connected, this);
    // May be null, which is tested here just for the trace line. The same pointer, null or not,
    // goes on to the device settings, audio, firmware and device connections.
    lighting_page_port *light = m_lighting->port();
    if (light)
        trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_light_control_view_quel_security"));
    // The keys controller is made before the lighting controller but works with it, so it gets the
    // pointer only now; m_remote is completed the same way below.
    m_keys->finish(m_lighting);
    m_device_settings = new device_settings_controller(parts, light, this);
    m_audio = new audio_controller(parts, light, this);
    m_firmware = new firmware_controller(parts, light, m_keys, this);
    m_remote->finish(m_lighting);
    m_audio->make_ports();
    m_firmware->make_port();

    // What the user sees until a device is plugged in.
    m_usb_view = new main_usb_view(m_session, this);
    // It has the settings page's rectangle and is made after it, so it lies above. It is not
    // hidden here and appears with show() unless something has hidden it by then.
    m_usb_view->setGeometry(0, 140, 1200, 650);
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_usb_view_quel_security"));
    m_audio->make_driver_helper();
    // Comes last among the controllers because it takes the USB manager and the light, keys,
    // firmware and remote parts. The firmware controller needs it in return and gets it on the
    // next line.
    m_devices = new device_connections(parts, m_sand_cmd, light, m_keys, m_firmware, m_remote, this);
    m_firmware->set_devices(m_devices);
}

void Quelmar::changeEvent(QEvent *event)
{
    // Change events can arrive while setUI() is still building the window, for instance when the
    // style sheet is set; m_keys is null until init_class() has made it.
    if (event->type() == QEvent::LanguageChange && m_keys)
        m_keys->language_changed();
    QMainWindow::changeEvent(event);
}

// Has to run exactly once, after init_class() has made the senders and receivers. A second run
// would double the connections, and each slot would then run twice per signal.
void Quelmar::init_connect()
{
    if (hotplug) {
        // hotplug is held as a plain QObject, so whatever offers these two signals can be used.
        // String-based connections are checked at run time only: a changed signal or slot name
        // still builds and merely gives a warning.
        connect(hotplug, SIGNAL(deviceInterfaceArrived(QString)), m_devices, SLOT(device_interface_arrived(QString)));
        connect(hotplug, SIGNAL(deviceInterfaceRemoved(QString)), m_devices, SLOT(device_interface_removed(QString)));
    }
    connect(m_setting, &main_setting_view::main_setting_razer_flag, m_lighting,
            &lighting_controller::main_setting_razer_flag_function);
    connect(m_setting, &main_setting_view::main_setting_password_change, m_remote,
            &remote_controller::main_setting_password_set);
    connect(m_setting, &main_setting_view::sendConnectMQTT, m_remote,
            &remote_controller::main_setting_sendConnectMQTT_function);
    // The layout change, as the firmware page's "later": the program ends like the tray's exit.
    const auto later = [this] {
        qDebug() << "main_fw_update_later_function()_quel";
        quit_function();
    };
    connect(m_setting, &main_setting_view::main_setting_layout_change, this, later);
    connect(m_control, &main_control_view::main_control_x_btn, this, &Quelmar::hideMainView);
    // Despite the signal's name this only minimises the window, while the x button goes to
    // hideMainView(). Neither is connected to quit_function().
    connect(m_control, &main_control_view::main_control_close_btn, this, &QWidget::showMinimized);

    // The USB manager's three results go to the device connections; the window and the menu react
    // to the signals those emit, connected further down.
    connect(m_sand_cmd, &sand_cmd::return_usb_drive_connect, m_devices,
            &device_connections::return_usb_drive_connect_function);
    connect(m_sand_cmd, &sand_cmd::return_usb_drive_fw_is_death, m_devices,
            &device_connections::return_usb_drive_fw_is_death_function);
    connect(m_sand_cmd, &sand_cmd::return_usb_dev_handle, m_devices, &device_connections::return_usb_dev_handle_function);

    connect(m_menu, &main_menu::msg_to_quel_set_view, this, &Quelmar::main_menu_quel_change_view);
    connect(m_menu, &main_menu::main_menu_sat_loading_view, this,
            [] { qDebug() << "main_menu_sat_loading_view_function()"; });
    connect(m_profile, &main_left_profile::left_profile_change_profile, this,
            &Quelmar::left_profile_change_profile_function);
    connect(m_menu, &main_menu::main_device_select_device_view_check, this,
            &Quelmar::main_device_select_device_view_check_function);
    // A device chosen by remote control enters the same slot as one chosen in the top menu, so
    // both switch pages in one way.
    connect(m_remote, &remote_controller::device_chosen, this, &Quelmar::main_device_select_device_view_check_function);

    connect(m_devices, &device_connections::listed, m_menu, &main_menu::add_device_to_list);
    connect(m_devices, &device_connections::unlisted, m_menu, &main_menu::dle_device_to_list);
    // The request goes to the menu and not straight to the window's page slot, so that the menu's
    // own selection can follow.
    connect(m_devices, &device_connections::show_device, m_menu, &main_menu::show_device_type);
    connect(m_devices, &device_connections::no_device, this, &Quelmar::show_no_device_page);
    connect(m_devices, &device_connections::reset_enabled, m_control, &main_control_view::set_rmain_re_btn);
    connect(m_devices, &device_connections::skin_changed, this, &Quelmar::changeAllClassSkin);
    connect(m_firmware, &firmware_controller::check_finished, this, &Quelmar::firmware_check_finished);
    connect(m_firmware, &firmware_controller::later, this, later);

    connect(m_menu, &main_menu::main_menu_sat_use_file_name, this, &Quelmar::main_menu_quel_change_use_file_neme);
    connect(m_profile, &main_left_profile::left_profile_profile_set, this, &Quelmar::left_profile_dle_profile_function);
    connect(m_control, &main_control_view::main_control_box_btn, this, &Quelmar::main_control_box_btn_finction);
    connect(m_control, &main_control_view::main_control_re_btn, this, &Quelmar::main_control_re_btn_finction);
    connect(m_setting, &main_setting_view::main_setting_language_change, this,
            &Quelmar::main_setting_language_change_function);
    connect(m_setting, &main_setting_view::main_setting_theme_change, this, &Quelmar::main_setting_theme_change_function);
    connect(m_setting, &main_setting_view::sendLoginSuccess, this,
            [](bool success) { qDebug() << "main_setting_sendLoginSuccess_function()" << success; });
}

// Runs once, from the timer setUI() starts with 500 ms. The skin settings are loaded before
// minimise_after_startup is tested, so the flag is read as it stands after that call.
void Quelmar::kk_time_function()
{
    qDebug() << "kk_time_function";
    Load_Skin_Setting();
    if (minimise_after_startup)
        hideMainView();
}
