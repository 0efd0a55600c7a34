// The remote control feature: the phone app's commands and answers, the
// real-time key and macro reports they become, the ownership notices exchanged
// with the other RGB program, the sync page, and the voice assistant's words.
#include "app/remote_controller.h"

#include "app/lighting_controller.h"
#include "app/lighting_page_port.h"
#include "app/quelmar_services.h"
#include "app/remote_tables.h"
#include "app/sync_page_adapter.h"
#include "app/page_stack.h"
#include "core/device_catalogue.h"
#include "core/readini.h"
#include "core/session.h"
#include "lighting/pages/effect_session.h"
#include "services/mqtt_helper.h"
#include "services/socket_frames.h"
#include "services/socket_helper.h"
#include "core/default_data_later.h"

#include <QDebug>
#include <QDir>
#include <QWidget>

namespace {

// In the USB HID keyboard table 0x04 is the letter A and 0xE7 the right GUI key; the codes below
// 0x04 are no keys but "no event" and error marks.
constexpr int kFirstKeyUsage = 0x04;
constexpr int kLastKeyUsage = 0xE7;

// The entries of a folder as the phone app's answers count them: files,
// hidden and system entries and folders, folders first, then by name.
QStringList folder_entries(const QString &path)
{
    // Default files may still be being written by a thread of their own. Without this wait a
    // listing could miss entries that are about to appear; the caller blocks until they are there.
    DefaultDataLater::wait_for_pending();
    // Leaving out "." and ".." matters for the counts, which would otherwise be two too high. A
    // folder that does not exist gives an empty list, so a count of 0.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::DirsFirst | QDir::Name);
}

// The macro library's names, each cut before its first ".ini".
QStringList macro_library_names(const QString &dataRoot)
{
    QStringList names;
    for (const QString &entry : folder_entries(dataRoot + QStringLiteral("/macrofile"))) {
        // The search is case-sensitive and takes the first match: "a.ini.bak" becomes "a", while
        // "a.INI" and a name without the ending stay whole.
        const int ini = entry.indexOf(QLatin1String(".ini"));
        names << (ini < 0 ? entry : entry.left(ini));
    }
    return names;
}

bool is_key_usage(int key)
{
    // The range also lies within one byte, so the casts to unsigned char in the key methods lose
    // nothing. Unchecked, 0x104 would be cut to 0x04 and press another key.
    return key >= kFirstKeyUsage && key <= kLastKeyUsage;
}

// Speed and brightness are levels 0..4: checked before they become the
// codes 30 + v and 40 + v of the lighting page (a speed of 10 would read as a brightness).
constexpr int kMaxRemoteLevel = 4;

// The bounds are inclusive, and the text passed as what only names the value in the warning. A
// field missing from the message reads as 0 and so passes as the lowest level.
bool is_level(const char *what, int level)
{
    if (level >= 0 && level <= kMaxRemoteLevel)
        return true;
    qWarning() << "socketHelperReceiveData:" << what << level << "is outside 0..4 - dropped";
    return false;
}

} // namespace

// Only the socket is made here. The signals are connected in finish, so until that has run no
// message is handled by this object.
remote_controller::remote_controller(const window_parts &parts, IsConnected connected, QObject *parent)
    : QObject(parent), m_parts(parts), m_connected(std::move(connected))
{
    const quelmar_services &services = *parts.services;
    // Among the window's first objects, as the other RGB program may connect at once.
    m_socket = new SocketHelper(parts.window, services.app_port, services.link_port);
}

// Second half of the construction, to be called once the lighting controller has its port: the
// port is read here and kept, and a later one would not be noticed. The pointers and connections
// the handlers below rely on are set here.
void remote_controller::finish(lighting_controller *lighting)
{
    m_lighting = lighting;
    m_light = lighting->port();
    const quelmar_services &services = *m_parts.services;
    m_sync = services.sync_page ? services.sync_page(m_parts.window) : new sync_page_adapter(*m_parts.session, m_parts.window);
    m_mqtt = new mqttHelper(m_parts.window, services.mqtt_port);
    m_parts.pages->set(page_visibility::Page::Sync, m_sync ? m_sync->widget() : nullptr);

    // Despite its name this signal brings in what the socket received; it feeds the command
    // handler.
    connect(m_socket, &SocketHelper::socketHelperSendData, this, &remote_controller::socketHelperReceiveData);
    connect(m_socket, &SocketHelper::socketHelperCloseDevice, this,
            &remote_controller::socketHelperCloseDevice_function);
    // A phone that drops its connection can send no key-up any more, so the closing itself has to
    // let its keys go.
    connect(m_socket, &SocketHelper::socketHelperConnectionClosed, this, &remote_controller::release_connection_keys);
    connect(this, &remote_controller::Halvion_close_device, m_socket, &SocketHelper::Socket_Halvion_close_device);
    connect(m_mqtt, &mqttHelper::mqttHelperToMain, this, &remote_controller::mqttHelperToMain_function);
    connect(m_sync, &sync_page_port::return_SYNC_device_type, this,
            &remote_controller::return_SYNC_device_type_function);
    if (m_light)
        connect(m_light, &lighting_page_port::retuen_SYNC_Close_device, this,
                &remote_controller::retuen_SYNC_Close_device_function);
}

void remote_controller::refresh_sync()
{
    qDebug() << "sync page refresh";
    if (m_sync)
        m_sync->refresh();
}

// The parameter hides QObject::connect inside this method.
void remote_controller::main_setting_sendConnectMQTT_function(bool connect)
{
    if (m_mqtt)
        m_mqtt->setConnectMQTT(connect);
}

void remote_controller::send_reports(const remote_reports::Reports &reports)
{
    // Each report is copied on purpose: the send call wants a writable pointer, and data() on the
    // copy keeps any write away from the list. The pointer is good only until the end of the turn
    // of the loop.
    for (QByteArray report : reports)
        m_lighting->connect_sand_cmd_function_switchType(reinterpret_cast<unsigned char *>(report.data()));
}

void remote_controller::reapply_remote_selection()
{
    // m_light is not tested here. The callers are cases of socketHelperReceiveData, which has
    // already returned if there is no lighting page.
    m_light->socke_change_mode(m_parts.session->shown_type(), m_remote_selection);
}

// Takes one command of the phone app: a number under "command" and its fields under "Data". Most
// light commands change a setting and then choose the selected effect again; key commands become
// reports to the device; list requests are answered.
void remote_controller::socketHelperReceiveData(const QVariantMap &map)
{
    const int command = map.value(QStringLiteral("command")).toInt();
    const QVariantMap data = map.value(QStringLiteral("Data")).toMap();
    const int key = data.value(QStringLiteral("key")).toInt();
    // A missing or unreadable field reads as 0. The same holds for the command number above, so a
    // message without one is handled as command 0, the device list.
    auto value = [&data](const char *name) { return data.value(QLatin1String(name)).toInt(); };
    qDebug() << "commandResultMap:" << command;
    qDebug() << "select_lkey : " << key;
    // Without a lighting page every command ends here, the list requests too.
    if (!m_light)
        return;
    // What the effect changes still waiting set comes before this command.
    if (command != 99 && m_effect_changes)
        m_effect_changes->flush();
    // Only tap, down and up carry a key. For the other commands the field is usually absent and
    // reads as 0, which must not get them dropped.
    const bool keyCommand = command == 66 || command == 77 || command == 88;
    if (keyCommand && !is_key_usage(key)) {
        qWarning() << "socketHelperReceiveData: command" << command << "with key" << key
                   << "that is no keyboard usage - dropped";
        return;
    }

    switch (command) {
    case 0:
        return_device_list();
        break;
    case 2:
        qDebug() << "socketHelperReceiveData color : " << value("RColor") << value("GColor") << value("BColor");
        // The colour has to be set before the effect is chosen again, and the same order holds for
        // the pattern, speed, brightness and direction below.
        m_light->socke_change_r_g_b_color(value("RColor"), value("GColor"), value("BColor"));
        reapply_remote_selection();
        break;
    case 3:
        m_light->socke_change_pattern(value("pattern"));
        reapply_remote_selection();
        break;
    case 5:
        m_light->socke_change_plus_color(value("RColor"), value("GColor"), value("BColor"));
        break;
    case 6:
        m_light->socke_change_music_mode(value("mode"));
        break;
    case 7:
        // A music request and a speed change share this number; the presence of "Status" tells
        // them apart, so it is tested before the speed is read.
        if (data.contains(QStringLiteral("Status"))) {
            // A stop-music or volume request: nothing handles the volume.
            qDebug() << "socketHelperReceiveData music status" << data.value(QStringLiteral("Status")).toString()
                     << "volume" << data.value(QStringLiteral("Volume")).toString() << "- not handled";
            break;
        }
        qDebug() << "socketHelperReceiveData speed : " << value("speed");
        if (!is_level("speed", value("speed")))
            break;
        // A speed of 4 goes out as 34 and a brightness of 4, in the next case, as 44. With both
        // held to 0..4 the ranges 30..34 and 40..44 cannot meet.
        m_light->socke_effect_mode_set_function(m_remote_selection, value("speed") + 30);
        reapply_remote_selection();
        break;
    case 8:
        qDebug() << "socketHelperReceiveData brightness : " << value("brightness");
        if (!is_level("brightness", value("brightness")))
            break;
        m_light->socke_effect_mode_set_function(m_remote_selection, value("brightness") + 40);
        reapply_remote_selection();
        break;
    case 9:
        m_light->socke_change_mode_dir(m_remote_selection, value("mode"));
        reapply_remote_selection();
        break;
    case 11: {
        const int device = value("device");
        // A type that is not connected is refused before the selection changes, so the earlier one
        // stays in force and device_chosen is not emitted.
        if (!m_connected(device)) {
            qWarning() << "socketHelperReceiveData: device" << device << "is not connected - dropped";
            break;
        }
        m_remote_selection = device;
        qDebug() << "socketHelperReceiveData case 10: " << device;
        emit device_chosen(device);
        break;
    }
    case 20:
        return_app_macro_list();
        break;
    case 21:
        real_time_macro_name(data.value(QStringLiteral("macro_name")).toString());
        break;
    case 30:
        return_app_pattern_count();
        break;
    case 66:
        // A key another connection holds is not tapped.
        if (real_time_macro_key_by_ones(key))
            m_light->start_function_by_soket_key(key);
        break;
    case 76:
        // The 6 is passed on but not stored, so the remote selection is the same afterwards.
        m_light->socke_change_mode(m_parts.session->shown_type(), 6);
        break;
    case 77:
        // Unlike the tap above, the lighting reacts to a key-down whether or not any report was
        // sent for it.
        real_time_macro_key_down(key);
        m_light->start_function_by_soket_key(key);
        break;
    case 88:
        real_time_macro_key_up(key);
        break;
    case 99:
        m_remote_selection = value("mode");
        // With no peer asking, the change runs at once. It passes neither the id check nor the
        // queue, which are there for bursts from a connection.
        if (remote_connection() == 0) {
            m_light->socke_change_mode(m_parts.session->shown_type(), m_remote_selection);
            break;
        }
        // Checked while the peer's message is handled, so that a change the
        // device cannot run counts among that connection's dropped commands.
        if (!kv::pages::effect_session::effect_id_valid_for(m_parts.session->shown_type(), m_remote_selection)) {
            qWarning() << "socketHelperReceiveData: effect id" << m_remote_selection << "is not one of device type"
                       << m_parts.session->shown_type() << "- dropped";
            break;
        }
        // A peer's change waits for the end of the turn: its burst is coalesced.
        effect_changes().change(m_parts.session->shown_type(), m_remote_selection);
        break;
    default:
        break;
    }
}

void remote_controller::answer(const QVariantMap &data)
{
    // Answers have the same shape as commands: the fields sit in an object under "Data".
    if (m_socket)
        m_socket->respondsString(kv_services::simplified_json({{QStringLiteral("Data"), data}}));
}

void remote_controller::return_device_list()
{
    QStringList types;
    // The types come out in rising order: with 1, 5 and 12 connected the text is "1,5,12", and
    // with nothing connected it is empty. Device_now is sent as a number, not as text.
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type)
        if (m_connected(type))
            types << QString::number(type);
    answer({{QStringLiteral("Device_list"), types.join(QLatin1Char(','))},
            {QStringLiteral("Device_now"), m_parts.session->shown_type()}});
}

void remote_controller::return_app_macro_list()
{
    // These are the names the app may send back: real_time_macro_name compares against the same
    // cut list, so both must go on using macro_library_names.
    const QStringList names = macro_library_names(m_parts.session->data_root());
    qDebug() << "return_app_macro_list()" << names.size();
    answer({{QStringLiteral("Macro_name"), names.join(QLatin1Char(','))}});
}

void remote_controller::return_app_pattern_count()
{
    // The count is for the shown device and its current profile. It takes in every entry of the
    // pattern folder, subfolders and hidden ones too, and is 0 if the folder is absent.
    const int type = m_parts.session->shown_type();
    const QString folder = m_parts.session->data_root() + QLatin1Char('/') + kv_catalogue::device_folder_or_null(type) +
                           QStringLiteral("/PROFILE/") + m_parts.session->profile_name(type) +
                           QStringLiteral("/lightfile/pattern");
    answer({{QStringLiteral("Pattern_count"), folder_entries(folder).size()}});
}

bool remote_controller::real_time_macro_key_by_ones(int key)
{
    qDebug() << "real_time_macro_key_by_ones()" << key;
    // The key book is told which connection asks, which lets it refuse a key that another one
    // holds. It then gives no reports, and the false returned here keeps the lighting from
    // reacting.
    const remote_reports::Reports tap = m_held_keys.tap(static_cast<unsigned char>(key), remote_connection());
    send_reports(tap);
    return !tap.isEmpty();
}

void remote_controller::real_time_macro_key_down(int key)
{
    qDebug() << "real_time_macro_key_down()" << key;
    // The key stays in the book under this connection until its up command, the closing of the
    // connection or release_remote_keys.
    send_reports(m_held_keys.down(static_cast<unsigned char>(key), remote_connection()));
}

void remote_controller::real_time_macro_key_up(int key)
{
    qDebug() << "real_time_macro_key_up()" << key;
    send_reports(m_held_keys.up(static_cast<unsigned char>(key), remote_connection()));
}

int remote_controller::remote_connection() const
{
    // Without a socket the answer is 0, the number command 99 takes to mean that no peer is
    // asking.
    return m_socket ? m_socket->asking_connection() : 0;
}

void remote_controller::release_connection_keys(int connection)
{
    // Only this connection's keys are let go; those held by other phones stay down. The book gives
    // the reports to send, and an empty list means there was nothing to release.
    const remote_reports::Reports reports = m_held_keys.release_of(connection);
    if (reports.isEmpty())
        return;
    qDebug() << "release_connection_keys(): the keys phone-app connection" << connection << "held are let go";
    send_reports(reports);
}

// Quelmar::quit_function calls this before the exit report and before the program ends, as nobody
// could let the keys go afterwards.
void remote_controller::release_remote_keys()
{
    const remote_reports::Reports reports = m_held_keys.release_all();
    if (reports.isEmpty())
        return;
    qDebug() << "release_remote_keys(): the phone app's held keys are let go";
    send_reports(reports);
}

void remote_controller::real_time_macro_name(const QString &name)
{
    qDebug() << "real_time_macro_name()" << name;
    // Only a name from the library listing goes on to the store's readers. The empty name is
    // refused on its own, because an entry called ".ini" is listed as an empty name and would
    // match.
    if (name.isEmpty() || !macro_library_names(m_parts.session->data_root()).contains(name)) {
        qWarning() << "real_time_macro_name(): no macro of that name in the library - nothing played";
        return;
    }
    // A type that is not a number converts to 0 and is played as a recorded macro. Any type other
    // than 0 and 1 plays nothing.
    const int type = m_parts.store->read_macro_file_type(name).toInt();
    if (type == 0)
        real_time_macro_macro(name);
    else if (type == 1)
        real_time_macro_text(name);
}

void remote_controller::real_time_macro_macro(const QString &name)
{
    send_reports(remote_reports::recorded_macro(m_parts.store->read_macro_file_cmd_str(name),
                                                m_parts.store->read_macro_file_macro_key_count(name).toInt()));
}

void remote_controller::real_time_macro_text(const QString &name)
{
    const QStringList fields = m_parts.store->read_macro_text_cmd_file(name);
    // Four fields are read by position below, and at() must not be called past the end of the
    // list, so a shorter one plays nothing.
    if (fields.size() < 4)
        return;
    send_reports(remote_reports::text_macro(fields.at(0), fields.at(1).toInt(), fields.at(2), fields.at(3)));
}

// Outgoing side of the ownership exchange: the lighting page reports a type, and the other RGB
// program is told to close it. A type without a row in the table sends nothing.
void remote_controller::retuen_SYNC_Close_device_function(int type)
{
    qDebug() << "retuen_SYNC_Close_device_function()" << type;
    const remote_tables::TakeOver *row = remote_tables::take_over_of(type);
    if (!row)
        return;
    // Sent whatever the rest of the row holds. The flag and the rebuild are optional, and the flag
    // is cleared before the sync page is set up again.
    send_to_Halvion_close_device(row->code);
    if (row->flag)
        row->flag->store(false);
    if (row->rebuild && m_sync)
        m_sync->setupSyncAll();
}

// Incoming side: the other program names a code to close. The code may arrive as a number or as
// text, since toInt reads "3" as 3; one that is missing reads as 0 and is looked up like any
// other.
void remote_controller::socketHelperCloseDevice_function(const QVariantMap &message)
{
    qDebug() << "socketHelperCloseDevice_function()";
    const int code = message.value(QStringLiteral("Close")).toInt();
    const remote_tables::Release *row = remote_tables::release_of(code);
    if (!row) {
        qDebug() << "socketHelperCloseDevice_function() code" << code << "- nothing to let go";
        return;
    }
    if (row->flag)
        row->flag->store(false);
    // The lighting page and the sync page are tested separately, so the lack of one does not stop
    // the other's part.
    if (row->close_on_hub && m_light)
        m_light->SYNC_Close_device(code);
    if (!m_sync)
        return;
    // The switches are cleared before the rebuild, so that the page is not set up again with the
    // old ones.
    if (row->clear_switches)
        m_sync->clear_sync_switches(code);
    if (row->rebuild)
        m_sync->setupSyncAll();
}

void remote_controller::return_SYNC_device_type_function(int id)
{
    qDebug() << "return_SYNC_device_type_function()" << id;
    const remote_tables::SyncRow *row = remote_tables::sync_row_of(id);
    if (!row)
        return;
    // One id of the sync page can stand for several codes, and each gets its own notice to the
    // other program.
    for (int i = 0; i < row->count; ++i) {
        const int code = row->codes[i];
        send_to_Halvion_close_device(code);
        if (row->restart_timer && m_light) {
            // Closing and then opening the same code is what restarts it, so the two calls must
            // stay in this order.
            m_light->SYNC_Close_device(code);
            m_light->SYNC_Open_device(code);
        }
    }
}

void remote_controller::send_to_Halvion_close_device(int code)
{
    // For code 3 the message holds "Close" as the text "3" and "KV" as "Pellix". It reaches the
    // socket through a signal, which is connected only once finish has run.
    emit Halvion_close_device(kv_services::simplified_json(
        {{QStringLiteral("Close"), QString::number(code)}, {QStringLiteral("KV"), QStringLiteral("Pellix")}}));
}

// Makes the queue of effect changes on first use. Code that only wants to flush tests
// m_effect_changes instead, so that it does not create a queue with nothing in it.
remote_effect_changes &remote_controller::effect_changes()
{
    if (!m_effect_changes)
        m_effect_changes = std::make_unique<remote_effect_changes>(
            [this](int type, int id) {
                // Runs when the queue lets a change go, which can be later than the command that
                // asked for it; m_light is therefore read at that moment.
                if (m_light)
                    m_light->socke_change_mode(type, id);
            },
            [this](int type) { return m_light ? m_light->frame_period_ms(type) : 0; });
    return *m_effect_changes;
}

void remote_controller::mqttHelperToMain_function(const QString &word)
{
    qDebug() << "mqttHelperToMain_function()" << word;
    const remote_tables::VoiceWord *row = remote_tables::voice_word(word);
    // A word that is not in the table is ignored, and so is any word while there is no lighting
    // page.
    if (!row || !m_light)
        return;
    if (row->colour) {
        // The colour is for the effects after it: a waiting one goes first.
        if (m_effect_changes)
            m_effect_changes->flush();
        // A colour is set at once and starts no effect by itself. A row without a colour carries a
        // mode instead, which goes through the queue below.
        m_light->socke_change_r_g_b_color(row->red, row->green, row->blue);
        return;
    }
    // As the phone app's: a burst of effect words costs what its last costs.
    effect_changes().change(m_parts.session->shown_type(), row->mode);
}

void remote_controller::main_setting_password_set(const QString &password)
{
    // The password is handed on without a debug line; keep it so, as many handlers here print
    // their arguments.
    if (m_socket)
        m_socket->setPasswordString(password);
}
