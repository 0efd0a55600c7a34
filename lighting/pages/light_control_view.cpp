#include "lighting/pages/light_control_view.h"

#include "lighting/pages/get_hwinfo.h"
#include "lighting/pages/light_pages_log.h"
#include "lighting/pages/picture_visibility.h"

#include "core/process_globals.h"
#include "core/singleton_profiledata.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace kv::pages {

namespace {

using kv_catalogue::LedRange;
using kv_catalogue::PictureRanges;

// Above the widget numbers of every picture: a colour report past it is dropped.
constexpr int kMaxPictureSlots = 1024;

// LED ranges of the one-colour picture paints; null for a type without.
const PictureRanges *picture_ranges(int type)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && !t->picture.empty() ? &t->picture : nullptr;
}

const kv_catalogue::DeviceTraits &traits_or_none(int type)
{
    static constexpr kv_catalogue::DeviceTraits kNone{};
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t ? *t : kNone;
}

// Types whose effects take colour stops show the saved patterns.
bool shows_patterns(int type)
{
    using kv::effects::EffectKind;
    const kv::effects::EffectSet e = kv::effects::effects_of(type);
    return e.has(EffectKind::Wave) || e.has(EffectKind::Gyrate) || e.has(EffectKind::Arrow) ||
           e.has(EffectKind::Ripple) || e.has(EffectKind::Hello);
}

} // namespace

light_control_view::light_control_view(QWidget *parent, light_control_view_deps deps)
    : QWidget(parent), m_deps(std::move(deps))
{
    if (!m_deps.pages)
        m_deps.pages = default_page_factory();
    if (!m_deps.commands)
        m_deps.commands = default_cmd_factory();
    for (int t = 0; t < kSettingTypes; ++t)
        m_customised[t] = LedColours::filled(kv_catalogue::customised_length(t), 0, 0, 0);

    setAutoFillBackground(true);
    setGeometry(0, 0, 960, 620);

    m_services = new device_services([this](int type) { return light_cmd(type); }, [] { return current_type(); },
                                     m_deps.audio, this);
    // A key of the wireless mouse lights its reactive effect when armed.
    connect(m_services, &device_services::wireless_mouse_key, this, [this] {
        const int wireless = kv_catalogue::type_of_key_page(kv_catalogue::KeyPage::WirelessMouse);
        if (!m_settings.is_armed(wireless, EffectZone::Main, EffectKind::Reactive))
            return;
        if (light_cmd_port *cmd = light_cmd(wireless))
            cmd->effect(fx::effect_press(EffectKind::Reactive, EffectZone::Main, {0, 0}));
    });

    // The trace file needs no state of the store: a short-lived one writes it
    // before the page's own store exists.
    readini trace;
    trace.write_log_int(QStringLiteral("log_init_class"), QStringLiteral("init_keyboard_view"));
    init_keyboard_view();
    trace.write_log_int(QStringLiteral("log_init_class"), QStringLiteral("init_effect_view"));
    init_light_cmd();
    trace.write_log_int(QStringLiteral("log_init_class"), QStringLiteral("init_light_cmd"));
    // No picture colours are made while nobody can see the picture; the
    // current device's come at once when it comes into view.
    new kv::pages::PictureVisibility(this, [this] { ask_for_current_frame(current_type()); });

    for (int t = 0; t < kSettingTypes; ++t) {
        key_settings(t, EffectKind::Cpu).colours = default_cpu_colours();
        edge_settings(t, EffectKind::Cpu).colours = default_cpu_colours();
        key_settings(t, EffectKind::Music).colours = default_music_colours();
        edge_settings(t, EffectKind::Music).colours = default_music_colours();
    }

    if (m_deps.broadcast)
        chroma_sync = m_deps.broadcast(this);
    if (chroma_sync)
        connect(chroma_sync, &broadcast_bridge::sendRazerChromaColor, this,
                &light_control_view::sendRazerChromaColor_function);

    if (m_deps.temperature) {
        hwinfo = new GetHWiNFO(m_deps.temperature, this);
        connect(hwinfo, &GetHWiNFO::done, this, &light_control_view::getHwiNFO_thread_function);
        hwinfo_timer = new QTimer(this);
        connect(hwinfo_timer, &QTimer::timeout, hwinfo, [this] { hwinfo->request(); });
        hwinfo_timer->start(m_deps.temperaturePeriodMs);
    }
}

light_control_view::~light_control_view()
{
    shutdown();
}

void light_control_view::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (hwinfo_timer)
        hwinfo_timer->stop();
    // The reader's thread ends with it.
    delete hwinfo;
    hwinfo = nullptr;
    for (std::unique_ptr<light_cmd_port> &cmd : m_cmds) {
        if (cmd) {
            cmd->shutdown();
            cmd.reset();
        }
    }
    if (wirra_lib_thread) {
        // The forwarder is deleted in its own thread as that thread ends.
        connect(wirra_lib_thread, &QThread::finished, wirra_lib, &QObject::deleteLater);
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
    if (!types::kPaged.has(type))
        return;
    light_effect_page *page = m_deps.pages(type, this);
    if (!page)
        return;
    page->setGeometry(0, 0, 940, 655);
    // Shown by select_effect_view only.
    page->hide();
    m_pages[type] = page;
    connect_page(page, type);
}

void light_control_view::init_light_cmd()
{
    read_ini = new readini(this);
    for (const CmdModelRow &row : cmd_model_rows()) {
        // The forwarder comes between the R540 pad and the Moravel mouse.
        if (row.has(CmdFlag::AfterForwarder))
            init_wirra_lib();
        std::unique_ptr<light_cmd_port> cmd = m_deps.commands(row.type);
        if (!cmd)
            continue;
        if (row.has(CmdFlag::ReportsFwVersion))
            connect(cmd.get(), &light_cmd_port::cmd_usb_fw_version, this,
                    &light_control_view::cmd_usb_fw_version_function);
        cmd->start(traits_or_none(row.type).thread == kv_catalogue::CmdThread::Own);
        connect_command_object(cmd.get(), row);
        m_cmds[row.type] = std::move(cmd);
    }
}

void light_control_view::init_wirra_lib()
{
    std::unique_ptr<QObject> lib = m_deps.wirra ? m_deps.wirra(*this) : nullptr;
    if (!lib)
        return;
    // What the maker queued on the forwarder (its first scan) moves with it.
    wirra_lib = lib.release();
    wirra_lib_thread = new QThread;
    wirra_lib_thread->setObjectName(QStringLiteral("wirra forwarder"));
    wirra_lib->moveToThread(wirra_lib_thread);
    wirra_lib_thread->start(QThread::InheritPriority);
}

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
    const int type = row.type;
    connect(cmd, &light_cmd_port::sand_to_keyboard_view_colors, this,
            [this, type](const kv::effects::PictureFrame &colours) { picture_colours_report(type, colours); });
}

void light_control_view::picture_colours_report(int type, const kv::effects::PictureFrame &colours)
{
    if (type >= 0 && type < kSettingTypes) {
        QVector<QRgb> &sent = m_sentColours[type];
        for (const kv::effects::PictureColour &c : colours.leds) {
            // Slots are picture widget numbers; anything past them names no widget.
            if (c.slot < 0 || c.slot >= kMaxPictureSlots)
                continue;
            if (c.slot >= sent.size())
                sent.resize(c.slot + 1);
            sent[c.slot] = qRgb(c.r, c.g, c.b);
        }
        if (m_awaitingColours[type] && is_current(type)) {
            m_awaitingColours[type] = false;
            effect_applied_flag = true;
        }
    }
    if (!effect_applied_flag || !is_current(type))
        return;
    light_effect_page *page = current_page();
    if (!page)
        return;
    for (const kv::effects::PictureColour &c : colours.leds) {
        qCDebug(lcLightPagesFrames) << "keyboard_view_light_change_signle_color" << type << c.slot << c.r << c.g << c.b;
        page->keyboard_view_light_change_signle_color(c.slot, c.r, c.g, c.b);
    }
}

void light_control_view::show_device_colours(int type)
{
    light_effect_page *page = current_page();
    if (!is_current(type) || type < 0 || type >= kSettingTypes || !page)
        return;
    // What the device was last seen to show, at once ...
    const QVector<QRgb> &sent = m_sentColours[type];
    if (!sent.isEmpty()) {
        effect_applied_flag = true;
        for (int slot = 0; slot < sent.size(); ++slot) {
            if (const QRgb c = sent[slot])
                page->keyboard_view_light_change_signle_color(slot, qRed(c), qGreen(c), qBlue(c));
        }
    }
    // ... then its current frame, which may have changed while another device
    // was shown (no picture colours are made for a device not on screen).
    if (pictures_on_screen.load(std::memory_order_relaxed))
        ask_for_current_frame(type);
}

// The picture colours of the frame the device shows now, painted on its page
// when they come whatever the page's own steps painted before (a page made
// while the lighting page was hidden has seen no frame of its device).
void light_control_view::ask_for_current_frame(int type)
{
    light_cmd_port *cmd = light_cmd(type);
    if (!cmd || type < 0 || type >= kSettingTypes)
        return;
    m_awaitingColours[type] = true;
    cmd->call(dev::RefreshPicture{});
}

// ------------------------------------------------------------ page selection

void light_control_view::select_effect_view(int type)
{
    Singleton_ProfileData *record = Singleton_ProfileData::getInstance();
    qDebug() << "light_control_view_select_effect_view() old : " << record->getNowUseDeviceCount();
    qDebug() << "light_control_view_select_effect_view() new : " << type;

    const int old = record->getNowUseDeviceCount();
    record->setNowUseDeviceCount(kv_catalogue::kSwitchingType);
    QThread::msleep(2);

    if (types::kDeletedOnSwap.has(old)) {
        if (light_effect_page *page = m_pages[old]) {
            page->hide();
            page->close();
            page->deleteLater();
        }
        m_pages[old] = nullptr;
    }

    record->setNowUseDeviceCount(type);

    if (types::kPaged.has(type)) {
        // The oldest keyboard's page is kept; every other page is made afresh.
        const kv_catalogue::DeviceTraits &traits = traits_or_none(type);
        if (!traits.legacyKeyboard || !m_pages[type])
            init_effect_view(type);
        if (light_effect_page *page = m_pages[type]) {
            if (!traits.legacyKeyboard)
                page->show();
            if (types::kRestoreChoice.has(type))
                page->set_effect_control_count(m_mode[type]);
            if (skin_on(traits.skin))
                page->effect_set_sorra_flag(true);
        }
    }

    if (type >= 0 && type < kSettingTypes) {
        key_settings(type, EffectKind::Cpu).colours = default_cpu_colours();
        key_settings(type, EffectKind::Music).colours = default_music_colours();
    }

    light_effect_fist_load();
    read_light_apply(false);
    show_device_colours(type);
    qDebug() << "qqqqqqqqqqqqqqqqqqqqqqqq" << current_type();
}

// ------------------------------------------------------------ device hand-over

void light_control_view::usb_dev_handle(int type, libusb_device_handle *handle)
{
    qDebug() << "light_control_view_usb_dev_handle() : " << type;
    if (!kv_catalogue::is_device_type(type))
        return;
    const HandOverRow &row = kHandOver[type];
    if (row.how == HandOver::None)
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::UsbHandle{row.how == HandOver::Handle ? handle : nullptr});
    if (row.emitsNoVersion)
        cmd_usb_fw_version_function(type, 0);
}

void light_control_view::drop_usb_dev_handle(int type)
{
    qDebug() << "light_control_view_drop_usb_dev_handle() : " << type;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->release_usb_dev_handle();
}

void light_control_view::send_usb_cmd(int type, const QByteArray &report)
{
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
    bool result = false;
    if (types::kSyncMasters.has(type)) {
        if (light_cmd_port *cmd = light_cmd(type))
            result = cmd->get_game_mode();
    }
    qDebug() << "get_Device_Game_Mode()" << type << result;
    return result;
}

void light_control_view::set_connect_device(const bool *flags)
{
    connect_device = flags;
    if (flags)
        qDebug() << "set_connect_device()" << flags[0] << flags[1] << flags[2];
}

void light_control_view::set_send_cmd_flag(bool on)
{
    const int type = current_type();
    if (!types::kSyncMasters.has(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->set_send_cmd_flag(on);
}

void light_control_view::set_send_outside_cmd_flag(bool on)
{
    const int type = current_type();
    if (!types::kEdge.has(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::SendFlag{EffectZone::Edge, on});
}

void light_control_view::set_keyboard_can_sync()
{
    const int type = current_type();
    if (!types::kSyncMasters.has(type))
        return;
    for (int keyboard : types::kSyncMasters) {
        if (light_cmd_port *cmd = light_cmd(keyboard))
            cmd->call(dev::CanSync{keyboard == type});
    }
}

void light_control_view::set_mouse_region_mode()
{
    const int type = current_type();
    if (!types::kRegionTimers.has(type) || mouse_region < 0 || mouse_region >= int(mouse_region_mode.size()) ||
        mouse_region_mode[mouse_region] == 99)
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::RegionTimerStop{mouse_region});
}

void light_control_view::change_device_picture(bool first)
{
    const int type = current_type();
    if (!types::kChoicePicture.has(type))
        return;
    if (light_effect_page *page = m_pages[type])
        page->set_disk_view(first);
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
    emit effect_usb_fw_version(type, version);
}

void light_control_view::close_combo_view()
{
    for (int type : types::kPopupClosedByWindow)
        if (light_effect_page *page = m_pages[type])
            page->close_combo_view();
}

void light_control_view::getHwiNFO_thread_function(int temperature)
{
    qDebug() << "getHwiNFO_thread_function" << temperature;
    cpu_temperature.store(temperature);
}

void light_control_view::set_trsmouse_skin(int skin)
{
    for (int type : types::kMouseSkin)
        if (light_cmd_port *cmd = light_cmd(type))
            cmd->call(dev::MouseSkin{skin});
}

// ------------------------------------------------------------ state

int light_control_view::current_type()
{
    return Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
}

light_effect_page *light_control_view::current_page() const
{
    return effect_view(current_type());
}

light_effect_page *light_control_view::effect_view(int type) const
{
    return kv_catalogue::is_device_type(type) ? m_pages[type].data() : nullptr;
}

light_cmd_port *light_control_view::light_cmd(int type) const
{
    return kv_catalogue::is_device_type(type) ? m_cmds[type].get() : nullptr;
}

int light_control_view::light_control_view_mode(int type) const
{
    return types::kLit.has(type) ? m_mode[type] : 0;
}

void light_control_view::set_light_control_view_mode(int type, int id)
{
    if (types::kLit.has(type))
        m_mode[type] = id;
}

const kv::effects::LedColours &light_control_view::customized_colours(int type) const
{
    static const LedColours none;
    return kv_catalogue::is_device_type(type) ? m_customised[type] : none;
}

kv::effects::LedColours &light_control_view::customized_colours(int type)
{
    static LedColours none;
    if (!kv_catalogue::is_device_type(type)) {
        none = LedColours();
        return none;
    }
    return m_customised[type];
}

kv::effects::LedColours light_control_view::customised_copy(int type) const
{
    return customized_colours(type);
}

const kv::effects::ColourStops &light_control_view::colour_stops(int type) const
{
    static const ColourStops none;
    return type >= 0 && type < kSettingTypes ? m_stops[type] : none;
}

void light_control_view::set_colour_stops(int type, const ColourStops &stops)
{
    if (type >= 0 && type < kSettingTypes)
        m_stops[type] = stops;
}

// ------------------------------------------------------------ page relays

void light_control_view::keyboard_view_light_change_all_color(int type, int r, int g, int b, int alpha)
{
    if (!is_current(type))
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_all_color(r, g, b, alpha);
}

void light_control_view::keyboard_view_light_change_outside_color(int r, int g, int b, int alpha)
{
    if (!types::kEdge.has(current_type()))
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_outside_color(r, g, b, alpha);
}

void light_control_view::keyboard_view_set_light_can_touch(bool on)
{
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_can_touch(on);
}

void light_control_view::light_effect_view_light_set_color_window(bool show)
{
    if (light_effect_page *page = current_page())
        page->set_color_window(show);
}

void light_control_view::light_effect_view_light_set_pattern_show(bool show)
{
    if (light_effect_page *page = current_page())
        page->set_pattern_show(show);
}

void light_control_view::light_effect_view_light_set_effect_control_count(int type, int id)
{
    if (light_effect_page *page = effect_view(type))
        page->set_effect_control_count(id);
}

void light_control_view::light_effect_view_light_change_pattern_cpountb_by_socker(int index)
{
    if (index < 0 || index >= kMaxPatterns) {
        qWarning() << "light_effect_view_light_change_pattern_cpountb_by_socker() pattern index out of range, dropped:"
                   << index;
        return;
    }
    if (!shows_patterns(current_type()))
        return;
    if (light_effect_page *page = current_page())
        page->change_pattern_cpountb_by_socker(index);
}

void light_control_view::sand_to_keyboard_inside_view_color_function(int r, int g, int b)
{
    const PictureRanges *ranges = picture_ranges(current_type());
    light_effect_page *page = current_page();
    if (!effect_applied_flag || !ranges || !page)
        return;
    for (const LedRange &range : ranges->inside) {
        for (int led = range.first; led <= range.last; ++led)
            page->keyboard_view_light_change_signle_color(led, r, g, b);
    }
}

void light_control_view::sand_to_keyboard_outside_view_color_function(int r, int g, int b)
{
    const PictureRanges *ranges = picture_ranges(current_type());
    light_effect_page *page = current_page();
    if (!effect_applied_flag || !ranges || !page)
        return;
    for (int led = ranges->edge.first; led <= ranges->edge.last; ++led)
        page->keyboard_view_light_change_signle_color(led, r, g, b);
}

void light_control_view::sand_to_keyboard_view_color_function(int led, int r, int g, int b)
{
    if (!effect_applied_flag)
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_signle_color(led, r, g, b);
}

} // namespace kv::pages
