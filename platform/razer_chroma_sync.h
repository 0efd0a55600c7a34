#pragma once
// The lighting-broadcast bridge: loads the other vendor's broadcast library
// from the configured absolute path, registers the event callback and hands
// every new colour set on. The library may call back on a thread of its own:
// the forwarding switch is atomic, the last colours are compared and stored
// under a lock, and the colours reach their receiver queued, by value.
//
// The library's interface, as this bridge expects it (C linkage):
//   int32_t Init(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);  // the app id, 0 = success
//   int32_t UnInit(void);
//   int32_t RegisterEventNotification(int32_t (*callback)(int32_t type, intptr_t data));
//   int32_t UnRegisterEventNotification(void);
// Event type 1: `data` points to five 32-bit colours, byte 0 red, byte 1
// green, byte 2 blue. Event type 2: `data` is 1 (live) or 2 (not live).
#include "platform/broadcast_bridge.h"

#include <QLibrary>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace kv {

class RazerChromaSync final : public QObject, public BroadcastBridge
{
    Q_OBJECT
public:
    enum Result : long {
        Success = 0,
        NoInit = 1,
        NotLoadable = 2,
        AlreadyLoaded = 1247,
        InitFailed = 1627,
        NotLoaded = 5023,
    };

    RazerChromaSync(const QString &libraryPath, const QUuid &appId, QObject *parent = nullptr);
    ~RazerChromaSync() override;

    long initRazerChroma() override;
    long uninitRazerChroma() override;
    void switchRazerChroma(bool on) override;
    void setColourReceiver(QObject *context, std::function<void(int, const BroadcastColours &)> receiver) override;

    // The id as the library takes it: the four 32-bit words of its bytes in
    // the usual GUID memory order.
    static std::array<uint32_t, 4> idWords(const QUuid &id);

    // The library's callback; public for the library only.
    static int32_t OnChromaBroadcastEvent(int32_t type, intptr_t data);

signals:
    void sendRazerChromaColor(int count, const kv::BroadcastColours &colours);
    void sendChromaBroadcastStatus(bool live);

private:
    using InitFn = int32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);
    using VoidFn = int32_t (*)();
    using RegisterFn = int32_t (*)(int32_t (*)(int32_t, intptr_t));

    QString m_path;
    QUuid m_appId;
    std::unique_ptr<QLibrary> m_library;
    InitFn m_init = nullptr;
    VoidFn m_uninit = nullptr;
    RegisterFn m_register = nullptr;
    VoidFn m_unregister = nullptr;
};

} // namespace kv
