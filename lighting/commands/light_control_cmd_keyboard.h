#pragma once
// The keyboards of the family (Tarsis, Tarsis GT, Calder): an LED device with
// a report reader, the take-over sequence, game-mode and Windows-lock
// commands, and its sync master (sync_master.h), which hands the fan colours
// of its effects to the devices in sync mode and to the fans.
//
// Threads: the read slots run in the reader's thread (direct connections);
// the commands they build are values queued into the object's thread, like
// every other write. The fan slots run in the emitting controller's thread.
// Every signal carries values only.
#include "lighting/commands/keyboard_commands.h"
#include "lighting/commands/device_reader.h"
#include "lighting/commands/light_control_cmd_led_device.h"
#include "lighting/commands/sync_master.h"

#include <QMutex>
#include <QVector>

#include <atomic>
#include <memory>

namespace kv::commands {

struct KeyboardDescriptor {
    CommandDescriptor command;
    KeyboardCodes codes;
    // Makes the model's reader (no parent).
    KeyboardReportReader *(*makeReader)(kv::UsbTransport *transport);
};

} // namespace kv::commands

class light_control_cmd_keyboard : public light_control_cmd_led_device {
    Q_OBJECT
public:
    ~light_control_cmd_keyboard() override;

    // Hands the handle on and takes the keyboard over. Null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;

    // --- keyboard commands
    void remote_control();
    void set_game_type_cmd();
    void set_win_lock_type_cmd();
    // True while the keyboard is not in game mode.
    bool get_game_mode() const;
    kv::commands::KeyboardModeState mode_state() const;
    bool fn_pressed() const { return m_fn; }

    // --- single entries (the GT and Calder frame entry points), in order with
    // the frame reports: places one entry with LED id `led` in the pending
    // report (a full report is closed), and closes a pending report.
    void set_led_single_add(int slot, int led, int r, int g, int b);
    void set_led_single_sand();

    // --- sync master: the fan colours of its effects go to the devices in
    // sync mode and to the fans, see sync_master.h.
    kv::commands::SyncMaster &sync_master() { return m_sync; }
    const kv::commands::SyncMaster &sync_master() const { return m_sync; }

public slots:
    void read_function_set_type_function(QByteArray report);
    void read_game_type_function(int code);
    void read_win_lock_type_function(int code);
    void read_key_fn_type_function(bool pressed);
    void read_keyboard_data_function(int key);
    void read_macro_data_function(QByteArray report);

signals:
    void return_key_flag(int device, int key);
    void light_trs_return_macro_array(int device, QByteArray report);

protected:
    light_control_cmd_keyboard(const kv::commands::KeyboardDescriptor &descriptor, kv::UsbTransport *transport,
                               QObject *parent = nullptr);

    void wire_reader(KeyboardReportReader *reader) override;
    void wire_controller(kv::commands::EffectKind kind, QObject *controller) override;

private:
    void write_commands(const QVector<QByteArray> &reports);
    // Turns one of the mode flags over under the state's lock.
    void toggle(bool &flag);

    const kv::commands::KeyboardCodes m_codes;
    mutable QMutex m_stateMutex;
    kv::commands::KeyboardModeState m_state;
    std::atomic<bool> m_fn{false};
    kv::commands::SyncMaster m_sync{this};
};
