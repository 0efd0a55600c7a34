#pragma once
// The keyboards of the family (Tarsis, Tarsis GT, Calder): an LED device with
// a report reader, the take-over sequence, game-mode and Windows-lock
// commands, and the sync master that hands the fan colours of its effects to
// the devices in sync mode and to the fans.
//
// Threads: the read slots run in the reader's thread (direct connections);
// the commands they build are values queued into the object's thread, like
// every other write. The fan slots run in the emitting controller's thread.
// Every signal carries values only.
#include "lighting/commands/keyboard_commands.h"
#include "lighting/commands/device_reader.h"
#include "lighting/commands/light_control_cmd_led_device.h"
#include "core/sync_target_flags.h"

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

    // --- sync master
    // The sync targets' three report signals, in the order they are served
    // (sync_target::kServed, which holds each one's switch).
    struct SyncTarget {
        void (light_control_cmd_keyboard::*single)(int, int, int, int);
        void (light_control_cmd_keyboard::*frame)(QVector<int>, QVector<int>, QVector<int>);
        void (light_control_cmd_keyboard::*music)(int, QVector<int>);
    };
    static constexpr int kSyncTargetCount = sync_target::kCount;
    static const SyncTarget *sync_targets();

    void set_can_sync(bool on);
    bool can_sync() const { return m_canSync; }
    void full_all_sendCommandCustomSingle(int r, int g, int b, int v);
    void sendCommandCustomSingle(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                 const QVector<float> &brightness);
    void set_sync_clear();

public slots:
    void read_function_set_type_function(QByteArray report);
    void read_game_type_function(int code);
    void read_win_lock_type_function(int code);
    void read_key_fn_type_function(bool pressed);
    void read_keyboard_data_function(int key);
    void read_macro_data_function(QByteArray report);

    void connect_cmd_sand_cmd_wirra_full_function(int r, int g, int b);
    void connect_cmd_wirra_compute_color_sand_cmd_function(QVector<int> r, QVector<int> g, QVector<int> b,
                                                           QVector<float> brightness);
    void connect_cmd_sand_cmd_wirra_music_function(int mode, QVector<int> levels);

signals:
    void return_key_flag(int device, int key);
    void light_trs_return_macro_array(int device, QByteArray report);

    void return_full_all_sendCommandCustomSingle_KVRMousePad(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_KVRMousePad(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_KVRMousePad(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_KVRHeadsetStand(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_KVRHeadsetStand(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_KVRHeadsetStand(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_KVRDesk(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_KVRDesk(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_KVRDesk(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_KVRExMousePad(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_KVRExMousePad(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_KVRExMousePad(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_KVRTrsMouse(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_KVRTrsMouse(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_KVRTrsMouse(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_CalderMouse(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_CalderMouse(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_CalderMouse(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_CalderMousePad(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_CalderMousePad(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_CalderMousePad(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_CalderBungee(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_CalderBungee(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_CalderBungee(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_CalderHeadsetStand(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_CalderHeadsetStand(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_CalderHeadsetStand(int mode, QVector<int> levels);
    void return_full_all_sendCommandCustomSingle_CalderDesk(int r, int g, int b, int v);
    void return_sendCommandCustomSingle_CalderDesk(QVector<int> r, QVector<int> g, QVector<int> b);
    void return_sendCommandCustomMusic_CalderDesk(int mode, QVector<int> levels);
    void return_fullsendCommandCustomSingle(int r, int g, int b, int v);
    void return_sendCommandCustomSingle(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);
    void return_music_sendCommandCustomMusic(int mode, QVector<int> levels);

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
    std::atomic<bool> m_canSync{false};
};
