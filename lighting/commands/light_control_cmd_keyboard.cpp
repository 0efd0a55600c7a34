/*
 * Turns what the keyboard reports into mode changes, signals and command reports. A key code
 * arrives in the reader's thread, flips a flag of m_state under m_stateMutex, and the report built
 * from the new state is queued to the object's thread, where the writes happen. Taking a new
 * handle queues the take-over reports the same way. Single LED entries share that queue, so they
 * keep their order with the commands.
 */
#include "lighting/commands/light_control_cmd_keyboard.h"

#include "lighting/commands/command_log.h"

#include "transport/usb_drive_read.h"

using kv::commands::EffectKind;

namespace {

using K = light_control_cmd_keyboard;

} // namespace

// The false keeps the reader polling after the firmware version, because key and mode reports must
// go on arriving.
light_control_cmd_keyboard::light_control_cmd_keyboard(const kv::commands::KeyboardDescriptor &descriptor,
                                                       kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(descriptor.command, {descriptor.makeReader, false}, transport, parent),
      m_codes(descriptor.codes)
{
    family_calls().keyboard = this;
}

light_control_cmd_keyboard::~light_control_cmd_keyboard()
{
    // The reader thread is joined here, while this class still exists.
    shutdown();
}

// Runs again for each fresh reader, as a released device gets a new one. The direct connections
// run the slots in the emitting thread, so whatever they touch needs the lock or an atomic.
void light_control_cmd_keyboard::wire_reader(KeyboardReportReader *r)
{
    connect(r, &KeyboardReportReader::read_keyboard_data, this, &K::read_keyboard_data_function,
            Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_macro_data, this, &K::read_macro_data_function, Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_game_type, this, &K::read_game_type_function, Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_win_lock_type, this, &K::read_win_lock_type_function,
            Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_key_fn_type, this, &K::read_key_fn_type_function, Qt::DirectConnection);
    connect(r, &KeyboardReportReader::read_function_set_type, this, &K::read_function_set_type_function,
            Qt::DirectConnection);
}

void light_control_cmd_keyboard::wire_controller(EffectKind kind, QObject *controller)
{
    m_sync.wire_controller(kind, controller);
}

void light_control_cmd_keyboard::set_usb_dev_handle(libusb_device_handle *handle)
{
    if (!handle)
        return;
    // The base comes first: it gives the writer its handle before the take-over reports are
    // queued.
    light_control_cmd_led_device::set_usb_dev_handle(handle);
    remote_control();
}

// ---------------------------------------------------------------- commands

void light_control_cmd_keyboard::write_commands(const QVector<QByteArray> &reports)
{
    // One queued call keeps the reports of one step back to back.
    on_own_thread([this, reports] {
        // The lambda owns a copy of the list, so these pointers stay valid until the last write.
        for (const QByteArray &r : reports)
            frames().write_command(reinterpret_cast<const unsigned char *>(r.constData()));
    });
}

void light_control_cmd_keyboard::remote_control()
{
    QVector<QByteArray> reports;
    for (int i = 0; i < kv::commands::kTakeOverCount; ++i)
        reports.append(kv::commands::takeOverReport(i));
    write_commands(reports);
}

void light_control_cmd_keyboard::set_game_type_cmd()
{
    // Both reports are built under one lock and so describe the same state.
    QMutexLocker lock(&m_stateMutex);
    write_commands({m_state.gameModeReport(), m_state.functionSetReport()});
}

void light_control_cmd_keyboard::set_win_lock_type_cmd()
{
    QMutexLocker lock(&m_stateMutex);
    write_commands({m_state.functionSetReport()});
}

bool light_control_cmd_keyboard::get_game_mode() const
{
    QMutexLocker lock(&m_stateMutex);
    return !m_state.game;
}

kv::commands::KeyboardModeState light_control_cmd_keyboard::mode_state() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state;
}

void light_control_cmd_keyboard::read_function_set_type_function(QByteArray report)
{
    QMutexLocker lock(&m_stateMutex);
    // Only m_state is updated from the device's data; nothing is written back.
    if (!m_state.readFunctionSet(report))
        qCWarning(lcCommands) << "device type" << device_type() << "short function-set data ignored:"
                              << report.toHex(' ');
}

// Game keys are tested first, so a code found in both lists flips only the game flag. With game
// false, a game key makes it true and queues two reports; a lock key flips winLock and queues one;
// any other code does nothing.
void light_control_cmd_keyboard::read_game_type_function(int code)
{
    if (kv::commands::hasCode(m_codes.gameKeys, code)) {
        // toggle() has released the mutex before the next call locks it again. QMutex is not
        // recursive, so holding it across both would deadlock.
        toggle(m_state.game);
        set_game_type_cmd();
    } else if (kv::commands::hasCode(m_codes.lockKeysOfGame, code)) {
        toggle(m_state.winLock);
        set_win_lock_type_cmd();
    }
}

void light_control_cmd_keyboard::read_win_lock_type_function(int code)
{
    if (!kv::commands::hasCode(m_codes.lockKeys, code))
        return;
    toggle(m_state.winLock);
    set_win_lock_type_cmd();
}

// Pass only fields of m_state: the lock taken here protects nothing else.
void light_control_cmd_keyboard::toggle(bool &flag)
{
    QMutexLocker lock(&m_stateMutex);
    flag = !flag;
}

// m_fn is atomic, so fn_pressed() can read it from another thread without the lock.
void light_control_cmd_keyboard::read_key_fn_type_function(bool pressed) { m_fn = pressed; }

void light_control_cmd_keyboard::read_keyboard_data_function(int key)
{
    emit return_key_flag(device_type(), key);
}

void light_control_cmd_keyboard::read_macro_data_function(QByteArray report)
{
    emit light_trs_return_macro_array(device_type(), report);
}

// ---------------------------------------------------------------- single entries

void light_control_cmd_keyboard::set_led_single_add(int, int led, int r, int g, int b)
{
    on_own_thread([this, led, r, g, b] {
        if (!frames().closed())
            frames().place_entry(led, r, g, b);
    });
}

void light_control_cmd_keyboard::set_led_single_sand()
{
    // Queued behind earlier set_led_single_add calls from the same thread, so their entries are in
    // the report before it is closed.
    on_own_thread([this] {
        if (!frames().closed())
            frames().close_report();
    });
}
