#pragma once
// The keyboard's sync master: the fan colours its running effect produces
// (one colour for all fan LEDs, a whole fan frame, or music levels) go to
// every sync target whose switch is on, in the order they are served
// (sync_target::kServed), and always to the fans. Nothing is forwarded while
// the keyboard is not the master (set_can_sync), except the black of
// set_sync_clear.
//
// Threads: the fan slots run in the emitting controller's thread (direct
// connections, made by wire_controller); every signal carries values only and
// the switches are read at the moment of each step.
#include "lighting/commands/command_descriptor.h"
#include "core/sync_target_flags.h"

#include <QObject>
#include <QVector>

#include <atomic>

namespace kv::commands {

class SyncMaster : public QObject {
    Q_OBJECT
public:
    explicit SyncMaster(QObject *parent = nullptr);

    // The sync targets' three report signals, in the order they are served.
    struct SyncTarget {
        void (SyncMaster::*single)(int, int, int, int);
        void (SyncMaster::*frame)(QVector<int>, QVector<int>, QVector<int>);
        void (SyncMaster::*music)(int, QVector<int>);
    };
    static constexpr int kSyncTargetCount = sync_target::kCount;
    static const SyncTarget *sync_targets();

    // Connects the fan signal of a freshly made controller of the keyboard
    // (GUI thread); an effect without fan colours is left alone.
    void wire_controller(EffectKind kind, QObject *controller);

    void set_can_sync(bool on) { m_canSync = on; }
    bool can_sync() const { return m_canSync; }
    void full_all_sendCommandCustomSingle(int r, int g, int b, int v);
    void sendCommandCustomSingle(const QVector<int> &r, const QVector<int> &g, const QVector<int> &b,
                                 const QVector<float> &brightness);
    void set_sync_clear();

public slots:
    void connect_cmd_sand_cmd_wirra_full_function(int r, int g, int b);
    void connect_cmd_wirra_compute_color_sand_cmd_function(QVector<int> r, QVector<int> g, QVector<int> b,
                                                           QVector<float> brightness);
    void connect_cmd_sand_cmd_wirra_music_function(int mode, QVector<int> levels);

signals:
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

private:
    std::atomic<bool> m_canSync{false};
};

} // namespace kv::commands
