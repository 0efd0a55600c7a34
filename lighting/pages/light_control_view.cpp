/*
 * Sets up the lighting hub widget, keeps it in step with the device being shown and takes it down
 * again. Construction fills in missing factories, builds the session and services, then the
 * current type's page and the command objects, which live in arrays indexed by device type. Later
 * requests carry a type or take the shown one, find their target through light_cmd() or
 * effect_view(), and do nothing when the slot is empty. Effect records are left to the session and
 * page drawing to the relay. Shutdown empties the command slots, so a late request finds no
 * object.
 */
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"
#include "lighting/pages/get_hwinfo.h"
#include "lighting/pages/picture_visibility.h"

#include "lighting/effects/framework/effect_environment.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace kv::pages {

namespace {

// Gives callers a reference they can read without a null test: a type with no catalogue row gets
// default-constructed traits. The fallback is static, so the reference stays valid after the call
// returns.
const kv_catalogue::DeviceTraits &traits_or_none(int type)
{
    static constexpr kv_catalogue::DeviceTraits kNone{};
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t ? *t : kNone;
}

} // namespace

// The initialisers depend on the order in which the header declares the members: m_deps first,
// because m_shown is copied from m_deps.session after deps has been moved, then m_relay, which
// takes m_shown. The look-ups given to the relay capture only this and search the arrays when
// called, so they can be handed over before any page or command object exists.
light_control_view::light_control_view(QWidget *parent, light_control_view_deps deps)
    : QWidget(parent), m_deps(std::move(deps)), m_shown(m_deps.session),
      m_relay([this](int type) { return effect_view(type); }, [this](int type) { return light_cmd(type); }, m_shown)
{
    // Both factories must be set before init_keyboard_view() and init_light_cmd() below, which
    // call them without testing for an empty function.
    if (!m_deps.pages)
        m_deps.pages = default_page_factory(m_deps.session);
    if (!m_deps.commands)
        m_deps.commands = default_cmd_factory(m_deps.session);
    read_ini = new readini(this);
    // The session is built once the relay and read_ini exist, because it is given both, and before
    // the services and pages, whose handlers go through m_session. Its last argument turns a close
    // request from the session into this widget's signal.
    m_session = std::make_unique<effect_session>(
        m_relay, [this](int type) { return light_cmd(type); }, m_shown, read_ini,
        [this](int type) { emit retuen_SYNC_Close_device(type); });

    setAutoFillBackground(true);
    setGeometry(0, 0, 960, 620);

    // The services get look-ups instead of pointers, so they can be created while m_cmds is still
    // empty. init_light_cmd() needs them already there, since connect_command_object() calls
    // m_services for its reports.
    m_services = new device_services([this](int type) { return light_cmd(type); }, [this] { return current_type(); },
                                     m_deps.audio, this);
    // A key of the wireless mouse lights its reactive effect when armed.
    connect(m_services, &device_services::wireless_mouse_key, this, [this] {
        // The type comes from the catalogue and not from current_type(), so the key press lights
        // the wireless mouse even while another device's page is shown.
        const int wireless = kv_catalogue::type_of_key_page(kv_catalogue::KeyPage::WirelessMouse);
        if (!m_session->settings_store().is_armed(wireless, EffectZone::Main, EffectKind::Reactive))
            return;
        if (light_cmd_port *cmd = light_cmd(wireless))
            cmd->effect(fx::effect_press(EffectKind::Reactive, EffectZone::Main, {0, 0}));
    });

    // The trace file needs no state of the store: a short-lived one writes it
    // before the page's own store exists.
    readini trace;
    trace.write_log_int(QStringLiteral("log_init_class"), QStringLiteral("init_keyboard_view"));
    init_keyboard_view();
    // This mark is written when the page step has ended and the command objects are about to be
    // made; the next one follows once they exist.
    trace.write_log_int(QStringLiteral("log_init_class"), QStringLiteral("init_effect_view"));
    init_light_cmd();
    trace.write_log_int(QStringLiteral("log_init_class"), QStringLiteral("init_light_cmd"));
    // No picture colours are made while nobody can see the picture; the
    // current device's come at once when it comes into view.
    new kv::pages::PictureVisibility(this, m_shown, [this] { m_relay.ask_for_current_frame(current_type()); });

    // Without a maker, or with a null answer, chroma_sync stays null, and receiveSwitchRazer()
    // then resets the broadcast link instead of switching it on.
    if (m_deps.broadcast)
        chroma_sync = m_deps.broadcast(this);
    if (chroma_sync)
        connect(chroma_sync, &broadcast_bridge::sendRazerChromaColor, this,
                &light_control_view::sendRazerChromaColor_function);

    if (m_deps.temperature) {
        hwinfo = new GetHWiNFO(m_deps.temperature, this);
        connect(hwinfo, &GetHWiNFO::done, this, &light_control_view::getHwiNFO_thread_function);
        hwinfo_timer = new QTimer(this);
        // The reader is the context object of this connection, so deleting it also removes the
        // lambda that uses it. The first timeout comes one full period after start(), 5000 ms with
        // the default setting.
        connect(hwinfo_timer, &QTimer::timeout, hwinfo, [this] { hwinfo->request(); });
        hwinfo_timer->start(m_deps.temperaturePeriodMs);
    }
}

light_control_view::~light_control_view()
{
    // Runs while the members are still alive and before QWidget deletes its children, so the
    // threads have ended before the objects they report to disappear.
    shutdown();
}

void light_control_view::shutdown()
{
    if (m_shutDown)
        return;
    // Set before the work starts, so a second call, such as the destructor's after an explicit
    // shutdown(), returns at once.
    m_shutDown = true;
    // The timer goes quiet before the reader is deleted, because its timeout calls
    // hwinfo->request().
    if (hwinfo_timer)
        hwinfo_timer->stop();
    // The reader's thread ends with it.
    delete hwinfo;
    hwinfo = nullptr;
    for (std::unique_ptr<light_cmd_port> &cmd : m_cmds) {
        if (cmd) {
            // The command object is stopped while still whole, then destroyed. Once the slot is
            // reset, light_cmd() answers null for that type.
            cmd->shutdown();
            cmd.reset();
        }
    }
    if (wirra_lib_thread) {
        // The forwarder is deleted in its own thread as that thread ends.
        connect(wirra_lib_thread, &QThread::finished, wirra_lib, &QObject::deleteLater);
        // quit() only asks the event loop to end; wait() blocks until the thread has finished.
        // Deleting a QThread that is still running would abort the program.
        wirra_lib_thread->quit();
        wirra_lib_thread->wait();
        delete wirra_lib_thread;
        wirra_lib_thread = nullptr;
        wirra_lib = nullptr;
    }
    qDebug() << "light_control_view::shutdown() command objects stopped";
}

// ------------------------------------------------------------ construction

void light_control_view::init_keyboard_view()
{
    const int type = current_type();
    // The wireless mouse's page waits for its first selection.
    if (!traits_or_none(type).regionColours)
        init_effect_view(type);
}

void light_control_view::init_effect_view(int type)
{
    // This test comes before the index into m_pages. A null page from the factory is accepted too
    // and leaves the slot as it was.
    if (!types::kPaged.has(type))
        return;
    light_effect_page *page = m_deps.pages(type, this);
    if (!page)
        return;
    page->setGeometry(0, 0, 940, 655);
    // Shown by select_effect_view only.
    page->hide();
    // The slot is a QPointer, so it turns null by itself if the page is deleted elsewhere. An
    // earlier page in the slot is not deleted here; select_effect_view() does that for the types
    // in kDeletedOnSwap.
    m_pages[type] = page;
    connect_page(page, type);
}

// Walks the model table in its own order, which matters because the row flagged AfterForwarder
// decides when the forwarder starts. At most one row may carry that flag: a second
// init_wirra_lib() would overwrite the pointers to the first forwarder and its thread.
void light_control_view::init_light_cmd()
{
    for (const CmdModelRow &row : cmd_model_rows()) {
        // The forwarder comes between the R540 pad and the Moravel mouse.
        if (row.has(CmdFlag::AfterForwarder))
            init_wirra_lib();
        std::unique_ptr<light_cmd_port> cmd = m_deps.commands(row.type);
        if (!cmd)
            continue;
        // Connected before start(), so a version reported during start-up is not missed.
        if (row.has(CmdFlag::ReportsFwVersion))
            connect(cmd.get(), &light_cmd_port::cmd_usb_fw_version, this,
                    &light_control_view::cmd_usb_fw_version_function);
        cmd->start(traits_or_none(row.type).thread == kv_catalogue::CmdThread::Own);
        connect_command_object(cmd.get(), row);
        // The slot is filled last. Until then light_cmd() still answers null for this type, so
        // nothing reaches an object that is only partly wired.
        m_cmds[row.type] = std::move(cmd);
    }
}

void light_control_view::init_wirra_lib()
{
    // The forwarder must come without a parent, because Qt refuses to move an object that has one
    // to another thread.
    std::unique_ptr<QObject> lib = m_deps.wirra ? m_deps.wirra(*this) : nullptr;
    if (!lib)
        return;
    // What the maker queued on the forwarder (its first scan) moves with it.
    wirra_lib = lib.release();
    // Neither the thread nor the released forwarder has an owner in Qt's object tree; shutdown()
    // has to end and delete both.
    wirra_lib_thread = new QThread;
    wirra_lib_thread->setObjectName(QStringLiteral("wirra forwarder"));
    wirra_lib->moveToThread(wirra_lib_thread);
    wirra_lib_thread->start(QThread::InheritPriority);
}

// Wires one command object's reports to the page. This widget is the receiver, so Qt queues a
// signal emitted in a command object's own thread, and the slot runs in the GUI thread.
void light_control_view::connect_command_object(light_cmd_port *cmd, const CmdModelRow &row)
{
    if (types::kSyncMasters.has(row.type)) {
        connect(cmd, &light_cmd_port::light_trs_return_macro_array, this,
                &light_control_view::return_macro_array_function);
        connect(cmd, &light_cmd_port::return_key_flag, this, &light_control_view::return_key_flag_function);
    }
    m_services->connect_reports(cmd, row.type);
    connect_sync_relays(cmd, row.type);
    // The oldest keyboard reports no picture colours.
    if (!traits_or_none(row.type).reportsPicture)
        return;
    // The signal carries only the colours, so the type is copied into the lambda to tell the relay
    // whose picture they belong to. Capturing row instead would tie the connection to the lifetime
    // of a reference.
    const int type = row.type;
    connect(cmd, &light_cmd_port::sand_to_keyboard_view_colors, this,
            [this, type](const kv::effects::PictureFrame &colours) { m_relay.picture_colours_report(type, colours); });
}

// ------------------------------------------------------------ page selection

void light_control_view::select_effect_view(int type)
{
    qDebug() << "light_control_view_select_effect_view() old : " << m_shown.shown_type();
    qDebug() << "light_control_view_select_effect_view() new : " << type;

    // Read before the next line overwrites it; the old type decides below which page is removed.
    const int old = m_shown.shown_type();
    // While pages are swapped, current_type() answers this marker and neither the old nor the new
    // type. The short sleep holds up the GUI thread, too.
    m_shown.set_shown_type(kv_catalogue::kSwitchingType);
    QThread::msleep(2);

    if (types::kDeletedOnSwap.has(old)) {
        if (light_effect_page *page = m_pages[old]) {
            page->hide();
            page->close();
            // Deletion waits for the event loop, so a handler of the old page that is still
            // running can return first. The slot is cleared right away, so effect_view() no longer
            // hands out the dying page.
            page->deleteLater();
        }
        m_pages[old] = nullptr;
    }

    // Must come before the relay and session calls at the end, some of which take no type and work
    // on the shown one.
    m_shown.set_shown_type(type);

    if (types::kPaged.has(type)) {
        // The oldest keyboard's page is kept; every other page is made afresh.
        const kv_catalogue::DeviceTraits &traits = traits_or_none(type);
        if (!traits.legacyKeyboard || !m_pages[type])
            init_effect_view(type);
        if (light_effect_page *page = m_pages[type]) {
            // The legacy keyboard's page is created hidden by init_effect_view() and is not shown
            // here.
            if (!traits.legacyKeyboard)
                page->show();
            if (types::kRestoreChoice.has(type))
                page->set_effect_control_count(m_session->light_control_view_mode(type));
            // The flag is only ever switched on here, when the page is selected while its skin is
            // active.
            if (skin_on(traits.skin))
                page->effect_set_sorra_flag(true);
        }
    }

    // The range test protects the record look-ups. Both records get their default colours at each
    // selection, before the stored settings are read below.
    if (type >= 0 && type < kSettingTypes) {
        m_session->settings_store().at(type, EffectKind::Cpu, EffectZone::Main).colours = default_cpu_colours();
        m_session->settings_store().at(type, EffectKind::Music, EffectZone::Main).colours = default_music_colours();
    }

    m_relay.light_effect_fist_load();
    m_session->read_light_apply(false);
    m_relay.show_device_colours(type);
    qDebug() << "qqqqqqqqqqqqqqqqqqqqqqqq" << current_type();
}

// ------------------------------------------------------------ device hand-over

void light_control_view::usb_dev_handle(int type, libusb_device_handle *handle)
{
    qDebug() << "light_control_view_usb_dev_handle() : " << type;
    // Tested first because type indexes kHandOver directly.
    if (!kv_catalogue::is_device_type(type))
        return;
    const HandOverRow &row = kHandOver[type];
    if (row.how == HandOver::None)
        return;
    // A row whose way is neither None nor Handle still tells its command object about the device,
    // but with a null handle.
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::UsbHandle{row.how == HandOver::Handle ? handle : nullptr});
    // Such a device sends no version of its own, so listeners of effect_usb_fw_version get 0 in
    // its place. This happens even if the type has no command object.
    if (row.emitsNoVersion)
        cmd_usb_fw_version_function(type, 0);
}

void light_control_view::drop_usb_dev_handle(int type)
{
    qDebug() << "light_control_view_drop_usb_dev_handle() : " << type;
    // A direct method, not a value passed through call() like the requests around it, since the
    // caller relies on the handle being let go on return.
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->release_usb_dev_handle();
}

void light_control_view::send_usb_cmd(int type, const QByteArray &report)
{
    // A type outside kSyncMasters is ignored without a log line; the exit report and the pause
    // below follow the same rule.
    if (!types::kSyncMasters.has(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::RawReport{report});
}

void light_control_view::send_exit_report(int type, const QByteArray &report)
{
    if (!types::kSyncMasters.has(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::ExitReport{report});
}

void light_control_view::send_usb_pause(int type, int ms)
{
    if (!types::kSyncMasters.has(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::ReportPause{ms});
}

bool light_control_view::get_Device_Game_Mode(int type)
{
    // False also stands for a type that is no sync master or has no command object, so it does not
    // prove that the device answered.
    bool result = false;
    if (types::kSyncMasters.has(type)) {
        if (light_cmd_port *cmd = light_cmd(type))
            result = cmd->get_game_mode();
    }
    qDebug() << "get_Device_Game_Mode()" << type << result;
    return result;
}

// Keeps the pointer and copies nothing: the caller's array must outlive its use here and hold
// kSettingTypes entries, because the broadcast and timer loops read that many. Later changes to
// the array are seen at once. Null makes those loops do nothing.
void light_control_view::set_connect_device(const bool *flags)
{
    connect_device = flags;
    if (flags)
        qDebug() << "set_connect_device()" << flags[0] << flags[1] << flags[2];
}

void light_control_view::set_send_cmd_flag(bool on)
{
    m_session->set_send_cmd_flag(on);
}

void light_control_view::set_send_outside_cmd_flag(bool on)
{
    const int type = current_type();
    if (!types::kEdge.has(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::SendFlag{EffectZone::Edge, on});
}

void light_control_view::set_mouse_region_mode()
{
    const int type = current_type();
    const int region = m_session->mouse_region;
    // The range is tested before the region is used as an index: with N entries, 0 to N-1 pass and
    // N is refused. A region whose mode is 99 keeps its timer, as in stop_mouse_region_timer(),
    // which however addresses all types in kRegionTimers and not just the current one.
    if (!types::kRegionTimers.has(type) || region < 0 || region >= int(m_session->mouse_region_mode.size()) ||
        m_session->mouse_region_mode[region] == 99)
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::RegionTimerStop{region});
}

void light_control_view::change_device_picture(bool first)
{
    m_relay.change_device_picture(first);
}

void light_control_view::return_key_flag_function(int type, int key)
{
    emit light_cmd_trs_key_flag(type, key);
}

void light_control_view::return_macro_array_function(int type, QByteArray report)
{
    emit light_cmd_trs_macro_array(type, report);
}

void light_control_view::cmd_usb_fw_version_function(int type, int version)
{
    qDebug() << "cmd_usb_fw_version_function()" << type << version;
    // Reached both from the command objects' signal and directly from usb_dev_handle(), which
    // passes version 0.
    emit effect_usb_fw_version(type, version);
}

void light_control_view::close_combo_view()
{
    // Goes through a fixed set of types and not just the current one; types without a page are
    // skipped.
    for (int type : types::kPopupClosedByWindow)
        if (light_effect_page *page = m_pages[type])
            page->close_combo_view();
}

void light_control_view::getHwiNFO_thread_function(int temperature)
{
    qDebug() << "getHwiNFO_thread_function" << temperature;
    // The reading is only published for effects to pick up; nothing is sent to a device from here.
    cpu_temperature.store(temperature);
}

void light_control_view::set_trsmouse_skin(int skin)
{
    for (int type : types::kMouseSkin)
        if (light_cmd_port *cmd = light_cmd(type))
            cmd->call(dev::MouseSkin{skin});
}

// ------------------------------------------------------------ the session's operations

void light_control_view::connect_apply_function(int type, int modeId)
{
    // The page says what it shows; a page that has shown no choice yet
    // applies the one stored for its type.
    if (modeId < 0)
        modeId = m_session->light_control_view_mode(type);
    // As for the phone app's change: an effect the type has not is not run,
    // stored or written.
    if (types::kLit.has(type) && !effect_session::effect_id_valid_for(type, system_mode_id(type, modeId))) {
        // The check uses the id as converted by system_mode_id(), while the log shows the page's
        // own id. Types outside kLit skip the check and go on to be stored and applied.
        qWarning() << "connect_apply_function() effect id" << modeId << "is not one of device type" << type
                   << "- not applied";
        return;
    }
    // Stored before it is applied, so a later page_follows() or hot key press starts from this
    // choice.
    m_session->set_light_control_view_mode(type, modeId);
    m_session->apply(type, modeId);
}

void light_control_view::socke_change_mode(int type, int id)
{
    // The page is refreshed only if the session accepted the change, and page_follows() in turn
    // acts only if this type is the one shown.
    if (m_session->socke_change_mode(type, id))
        page_follows(type);
}

void light_control_view::light_control_cmd_light_device_timer_stop(int type)
{
    m_session->light_control_cmd_light_device_timer_stop(type);
}

void light_control_view::read_light_apply_by_device(int type, bool apply)
{
    m_session->read_light_apply_by_device(type, apply);
}

void light_control_view::reset_light_apply()
{
    m_session->reset_light_apply();
}

void light_control_view::read_customized_color(int type)
{
    m_session->read_customized_color(type);
}

void light_control_view::reset_customized_color()
{
    m_session->reset_customized_color();
}

void light_control_view::reload_pattern()
{
    qDebug() << "reload_pattern()";
    m_relay.light_effect_view_light_reload_pattern();
}

void light_control_view::light_effect_init_load()
{
    m_session->light_effect_init_load();
}

void light_control_view::change_language()
{
    m_relay.change_language();
}

void light_control_view::connect_keyview_change_signle_color_function(int key, int r, int g, int b)
{
    qDebug() << "connect_keyview_change_signle_color_function()" << key << r << g << b;
    m_relay.sand_to_keyboard_view_color_function(key, r, g, b);
}

void light_control_view::light_control_set_sorra_keyboard_mode_flag(bool on)
{
    qDebug() << "light_control_set_sorra_keyboard_mode_flag()" << on;
    // Only remembered here: skin_on() reads it at the next select_effect_view(), and a page
    // already on screen is not touched. The mouse flag below works the same way.
    sorra_keyboard_mode_flag = on;
}

void light_control_view::light_control_set_sorra_mouse_mode_flag(bool on)
{
    qDebug() << "light_control_set_sorra_mouse_mode_flag()" << on;
    sorra_mouse_mode_flag = on;
}

// ------------------------------------------------------------ parts

light_effect_page *light_control_view::effect_view(int type) const
{
    // The type is checked before it is used as an index, so callers may pass any number. Null
    // means an unknown type, a type without a page or a page already deleted.
    return kv_catalogue::is_device_type(type) ? m_pages[type].data() : nullptr;
}

light_cmd_port *light_control_view::light_cmd(int type) const
{
    // The array keeps ownership; callers get a borrowed pointer that is valid until shutdown() and
    // should look it up again instead of storing it.
    return kv_catalogue::is_device_type(type) ? m_cmds[type].get() : nullptr;
}

} // namespace kv::pages
