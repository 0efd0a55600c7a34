// Main window start-up: the steps of setUI in their order, the objects of
// init_class in theirs, and the signal wiring.
#include "app/quelmar.h"
#include "app/unsaved_notice.h"

#include "app/arrival_queue.h"
#include "app/device_arrival_table.h"
#include "app/firmware_report_wait.h"
#include "app/ip_address_choice.h"
#include "app/lighting_page_adapter.h"
#include "app/lighting_page_deps.h"
#include "app/lighting_page_port.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "app/page_stack.h"
#include "app/profile_file_transfer.h"
#include "app/program_entry.h"
#include "app/quelmar_language.h"
#include "app/sync_page_adapter.h"
#include "app/window_placement.h"
#include "core/default_data.h"
#include "core/process_globals.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"
#include "keys/assign/home_view_keyboards.h"
#include "keys/assign/macro_control_view.h"
#include "lighting/pages/light_control_view.h"
#include "platform/file_dialog.h"
#include "platform/log_sink.h"
#include "platform/profile_root.h"
#include "platform/usb_hotplug.h"
#include "platform/window_message.h"
#include "services/auto_update.h"
#include "settings/desk_control_view.h"
#include "services/driver_helper.h"
#include "services/main_setting_view.h"
#include "services/mqtt_helper.h"
#include "services/socket_helper.h"
#include "transport/sand_cmd.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHostInfo>
#include <QLabel>
#include <QNetworkInterface>
#include <QResource>
#include <QTimer>
#include <QTranslator>

#include <limits>

namespace {

const QString kEqualsLine = QString(98, QLatin1Char('='));
constexpr int kMessageTimeoutMs = 1000;

} // namespace

Quelmar::Quelmar(QWidget *parent, quelmar_services services)
    : QMainWindow(parent), m_services(std::move(services))
{
    check_program_update = true;
    store = new readini(this);
    arrivals = new arrival_queue(this);
    fw_wait = new firmware_report_wait(m_services.firmware_report_wait_ms, this);
    connect(fw_wait, &firmware_report_wait::overdue, this, &Quelmar::firmware_report_overdue);
    setUI();
}

Quelmar::~Quelmar()
{
    // The command objects stop using their handles before the USB manager
    // closes them; nothing that arrives late reaches a half-destroyed window.
    delete arrivals;
    arrivals = nullptr;
    if (auto *layer = qobject_cast<kv::UsbHotplug *>(hotplug); layer && layer->parent() == this)
        layer->stop();
    delete m_light;
    m_light = nullptr;
    delete m_sand_cmd;
    m_sand_cmd = nullptr;
    // Pictures already shown keep their data; nothing reads the file from here on.
    if (!m_resource_file.isEmpty())
        QResource::unregisterResource(m_resource_file);
}

int Quelmar::checkUSBPID(const QString &path)
{
    return arrival::checkUSBPID(path);
}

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
    QMetaObject::connectSlotsByName(this);
}

void Quelmar::setUI()
{
    const QString appDir = m_services.app_dir.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                                        : m_services.app_dir;
    m_resource_file = appDir + QStringLiteral("quelmar.rcc");
    if (!QResource::registerResource(m_resource_file))
        m_resource_file.clear();
    setupUi();

    qDebug() << "Debug_Log_";
    if (m_services.install_log_handler)
        kv::install_app_message_handler();
    qDebug().noquote() << kEqualsLine;
    qDebug().noquote() << "==================================== START SOFTWARE "
                          "==============================================";
    qDebug().noquote() << kEqualsLine;

    setAttribute(Qt::WA_StyledBackground, true);
    setFocusPolicy(Qt::ClickFocus);
    // The network bearer's poll of the interfaces is not wanted; Qt starts its
    // timer whatever the value, and a negative one only gives a warning, so the
    // poll is pushed out to the longest interval a timer takes.
    qputenv("QT_BEARER_POLL_TIMEOUT", QByteArray::number(std::numeric_limits<int>::max()));

    RegisterDevice();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    translator = new QTranslator(this);

    app_dir = appDir;
    qDebug() << "app_location : " << app_dir;
    const QString user = QString::fromLocal8Bit(qgetenv("USER"));
    qDebug() << "apppppppp" << !user.isEmpty() << "username : " << user;
    data_root = kv::profile_root();
    qDebug() << "location : " << data_root;
    // Before anything reads a profile: what a new installation lacks.
    const DefaultData::Result laidDown = DefaultData::lay_down();

    load_style_sheet(QStringLiteral("quel_qss.qss"));
    backgroundLabel = new QLabel(this);
    backgroundLabel->setGeometry(0, 0, 1200, 800);
    backgroundLabel->setObjectName(QStringLiteral("LabelBackgroundImge"));

    emit onUpdate(QStringLiteral("loading language..."));
    load_language();
    keyboard_layout = store->read_layout_number();
    qDebug() << "quel keyboard_layout : " << keyboard_layout.load();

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
    init_menu_view();
    trace(QStringLiteral("log_init_menu_view"), QStringLiteral("log_init_menu_view_security"));
    init_control_view();
    trace(QStringLiteral("log_init_control_view"), QStringLiteral("log_init_control_view_security"));
    init_left_profile_view();
    trace(QStringLiteral("log_init_left_profile_view"), QStringLiteral("log_init_left_profile_view_security"));
    m_setting->main_setting_password_edit_read_password();
    m_setting->setSettingThermeCombo(0, false);
    unsaved_notice::show_if_needed(this, laidDown);

    // The maker's other RGB program and its power-supply program, if they run.
    kv::send_window_message(QStringLiteral("Halvion"), {kSiblingMessage, 1, 1}, kMessageTimeoutMs);
    kv::send_window_message(QStringLiteral("CorvalenVOLTRAPOWER"), {kSiblingMessage, 1, 1}, kMessageTimeoutMs);
    trace(QStringLiteral("log_init_RegisterDevice"), QStringLiteral("log_init_RegisterDevice_security"));
    sendMessage(5);

    m_sand_cmd->set_usb_init();

    kk_timer = new QTimer(this);
    kk_timer->setSingleShot(true);
    connect(kk_timer, &QTimer::timeout, this, &Quelmar::kk_time_function);
    kk_timer->start(500);
    sendMessage(0);
    place_on_pointer_screen(*this);
    show();

    m_update = new AutoUpdate(nullptr, this);
    m_update->setupVersion(QStringLiteral("1.5.3"), store->read_language().toInt());
    m_update->getVersion();
}

void Quelmar::sendMessage(int n)
{
    qDebug() << "SendMessage_type" << n;
    if (n < 0 || n > 5)
        return;
    kv::send_window_message(QLatin1String(kSplashProgram), {kSplashMessageBase + quint32(n), 1, 1}, kMessageTimeoutMs);
}

void Quelmar::RegisterDevice()
{
    if (m_services.hotplug) {
        hotplug = m_services.hotplug;
    } else {
        auto *layer = new kv::UsbHotplug(this);
        if (!layer->start()) {
            qWarning() << "hDevNotify----failes-----error";
            delete layer;
            return;
        }
        hotplug = layer;
    }
    connect(hotplug, SIGNAL(deviceInterfaceArrived(QString)), this, SLOT(device_interface_arrived(QString)));
    connect(hotplug, SIGNAL(deviceInterfaceRemoved(QString)), this, SLOT(device_interface_removed(QString)));
    qDebug() << "hDevNotify----success";
}

void Quelmar::load_style_sheet(const QString &file)
{
    QFile sheet(app_dir + file);
    QByteArray bytes;
    if (sheet.open(QIODevice::ReadOnly))
        bytes = sheet.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    setStyleSheet(QString::fromLatin1(bytes));
}

void Quelmar::load_language()
{
    const int stored = store->read_language().toInt();
    if (const quelmar_language::Language *language = quelmar_language::language_of(stored)) {
        const bool loaded = translator->load(app_dir + QLatin1String(language->file));
        qDebug() << "load language" << language->file << loaded;
        ui_font_family = QString::fromUtf8(language->font);
        if (language->number >= 0)
            interface_language = language->number;
        if (language->trace)
            trace(QStringLiteral("log_lanuage"), QLatin1String(language->trace));
    } else {
        qDebug() << "load language: none for" << stored;
        trace(QStringLiteral("log_lanuage"), QLatin1String(quelmar_language::kNoCountry));
    }
    QCoreApplication::installTranslator(translator);
}

void Quelmar::init_view()
{
    bannerLabel = new QLabel(this);
    bannerLabel->setGeometry(0, 27, 1200, 110);
    bannerLabel->setObjectName(QStringLiteral("BannerImg"));
    addressLabel = new QLabel(this);
    addressLabel->setGeometry(34, 770, 349, 18);
    addressLabel->setStyleSheet(QStringLiteral("color:white;"));
    addressLabel->setText(tr(" IP") + QStringLiteral(" : "));
    init_ip_address();
}

void Quelmar::init_ip_address()
{
    addressLabel->setFont(QFont(QStringLiteral("Arial"), 8));
    const QString chosen = choose_ip_address(m_services.local_addresses ? m_services.local_addresses()
                                                                        : QNetworkInterface::allAddresses());
    if (chosen.isEmpty())
        return;
    const QString text = QHostInfo::localHostName() + QStringLiteral(", ") + tr("IP Address") + QStringLiteral(":") + chosen;
    addressLabel->setText(text);
    qDebug() << "testIP:" << text;
}

void Quelmar::init_class()
{
    m_sand_cmd = new sand_cmd(this, m_services.usb);
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_sand_cmd_quel_security"));
    m_socket = new SocketHelper(this, m_services.app_port, m_services.link_port);
    m_setting = new main_setting_view(this);
    m_setting->setGeometry(0, 140, 1200, 650);
    m_setting->hide();

    m_menu = new main_menu(this);
    m_menu->hide();
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_menu_quel_security"));
    m_control = new main_control_view(this);
    m_control->set_rmain_re_btn(false);
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_control_view_quel_security"));
    m_profile = new main_left_profile(this);
    m_profile->hide();
    m_profile_files = std::make_unique<profile_file_transfer>(kv::defaultFileDialog());
    m_profile->set_profile_file_flows(m_profile_files.get());
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_left_profile_quel_security"));

    init_keyboard_assign_pages();
    if (m_services.lighting_page)
        m_light = m_services.lighting_page(this);
    else
        m_light = new lighting_page_adapter(new kv::pages::light_control_view(this, program_lighting_deps()), this);
    if (m_light) {
        if (QWidget *page = m_light->widget()) {
            page->setGeometry(230, 140, 960, 630);
            page->hide();
        }
        trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_light_control_view_quel_security"));
    }

    m_macro = new macro_control_view(this);
    m_macro->setGeometry(230, 140, 960, 620);
    m_macro->hide();
    init_mouse_settings_pages();
    init_headset_audio_pages();
    init_mouse_assign_pages();
    m_desk = new DeskControlView(this);
    m_desk->setGeometry(230, 140, 940, 630);
    m_desk->hide();

    init_fw_update_page();
    m_sync = m_services.sync_page ? m_services.sync_page(this) : new sync_page_adapter(this);
    m_mqtt = new mqttHelper(this);
    init_switched_pages();

    // What the user sees until a device is plugged in.
    m_usb_view = new main_usb_view(this);
    m_usb_view->setGeometry(0, 140, 1200, 650);
    trace(QStringLiteral("log_init_class"), QStringLiteral("log_init_main_usb_view_quel_security"));
    m_driver = std::make_unique<DriverHelper>(m_services.packages);
}

void Quelmar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_macro)
        m_macro->change_language();
    if (event->type() == QEvent::LanguageChange && m_home) {
        m_home->change_language();
        m_home_trs->change_language();
    }
    QMainWindow::changeEvent(event);
}

void Quelmar::main_setting_sendConnectMQTT_function(bool connect)
{
    if (m_mqtt)
        m_mqtt->setConnectMQTT(connect);
}

void Quelmar::main_fw_update_later_function()
{
    qDebug() << "main_fw_update_later_function()_quel";
    quit_function();
}

void Quelmar::main_setting_razer_flag_function(bool on)
{
    qDebug() << "main_setting_razer_flag_function()" << on;
    if (m_light)
        m_light->broadcast_switch(connected, on);
}

void Quelmar::CalderDeskControlApply(int target, int upper, int lower)
{
    qDebug() << "CalderDeskControlApply()" << target << upper << lower;
    if (m_light)
        m_light->desk_control(target, upper, lower);
}

void Quelmar::init_connect()
{
    connect(m_desk, &DeskControlView::emitApply, this, &Quelmar::CalderDeskControlApply);
    connect_keyboard_assign_pages();
    if (m_light) {
        connect(m_desk, &DeskControlView::emitMoveUp, m_light, &lighting_page_port::desk_move_up);
        connect(m_desk, &DeskControlView::emitMoveDown, m_light, &lighting_page_port::desk_move_down);
        connect(m_desk, &DeskControlView::emitMoveStop, m_light, &lighting_page_port::desk_move_stop);
        connect(m_light, &lighting_page_port::emitCalderDeskNowHeight, m_desk, &DeskControlView::setNowHeight);
        connect(m_light, &lighting_page_port::emitCalderDeskUpLimit, m_desk, &DeskControlView::getUpLimit);
        connect(m_light, &lighting_page_port::emitCalderDeskDownLimit, m_desk, &DeskControlView::getDownLimit);
    }
    connect(m_setting, &main_setting_view::main_setting_razer_flag, this, &Quelmar::main_setting_razer_flag_function);
    connect(m_setting, &main_setting_view::main_setting_password_change, this, &Quelmar::main_setting_password_set);
    connect(m_setting, &main_setting_view::sendConnectMQTT, this, &Quelmar::main_setting_sendConnectMQTT_function);
    connect(m_setting, &main_setting_view::main_setting_layout_change, this, &Quelmar::main_fw_update_later_function);
    connect(m_control, &main_control_view::main_control_x_btn, this, &Quelmar::hideMainView);
    connect(m_control, &main_control_view::main_control_close_btn, this, &QWidget::showMinimized);

    connect(m_sand_cmd, &sand_cmd::return_usb_drive_connect, this, &Quelmar::return_usb_drive_connect_function);
    connect(m_sand_cmd, &sand_cmd::return_usb_drive_fw_is_death, this,
            &Quelmar::return_usb_drive_fw_is_death_function);
    connect(m_sand_cmd, &sand_cmd::return_usb_dev_handle, this, &Quelmar::return_usb_dev_handle_function);

    connect(m_menu, &main_menu::msg_to_quel_set_view, this, &Quelmar::main_menu_quel_change_view);
    connect(m_menu, &main_menu::main_menu_sat_loading_view, this, &Quelmar::main_menu_sat_loading_view_function);

    if (m_light) {
        connect(m_light, &lighting_page_port::light_cmd_trs_key_flag, this, &Quelmar::light_cmd_trs_key_flag_function);
        connect(m_light, &lighting_page_port::light_cmd_trs_macro_array, this,
                &Quelmar::light_cmd_trs_macro_array_function);
        connect(m_light, &lighting_page_port::effect_usb_fw_version, this, &Quelmar::effect_usb_fw_version_function);
        connect(m_light, &lighting_page_port::retuen_SYNC_Close_device, this,
                &Quelmar::retuen_SYNC_Close_device_function);
        connect(m_light, &lighting_page_port::return_WirelessConnectedCallBackCC_light, this,
                &Quelmar::WirelessConnectedCallBackCC_function);
    }

    connect(m_profile, &main_left_profile::left_profile_change_profile, this,
            &Quelmar::left_profile_change_profile_function);
    connect(m_menu, &main_menu::main_device_select_device_view_check, this,
            &Quelmar::main_device_select_device_view_check_function);

    connect(m_socket, &SocketHelper::socketHelperSendData, this, &Quelmar::socketHelperReceiveData);
    connect(m_socket, &SocketHelper::socketHelperCloseDevice, this, &Quelmar::socketHelperCloseDevice_function);
    connect(m_socket, &SocketHelper::socketHelperConnectionClosed, this, &Quelmar::release_remote_keys);
    connect(this, &Quelmar::Halvion_close_device, m_socket, &SocketHelper::Socket_Halvion_close_device);
    connect(m_mqtt, &mqttHelper::mqttHelperToMain, this, &Quelmar::mqttHelperToMain_function);
    connect(m_sync, &sync_page_port::return_SYNC_device_type, this, &Quelmar::return_SYNC_device_type_function);
    connect_mouse_assign_pages();
    init_switched_page_connections();
}

void Quelmar::init_menu_view()
{
    m_menu->setGeometry(0, 27, 1200, 110);
}

void Quelmar::init_control_view()
{
    m_control->setGeometry(980, 15, 200, 45);
}

void Quelmar::init_left_profile_view()
{
    m_profile->setGeometry(20, 160, 195, 244);
}

void Quelmar::kk_time_function()
{
    qDebug() << "kk_time_function";
    Load_Skin_Setting();
    if (minimise_after_startup)
        hideMainView();
}
