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
#include <QLibrary>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

// Red, green and blue of the broadcast's colours 1 to 5, each 0..255.
struct BroadcastColours {
    std::array<int, 15> rgb{};
    bool operator==(const BroadcastColours &o) const { return rgb == o.rgb; }
    bool operator!=(const BroadcastColours &o) const { return !(*this == o); }
};

class RazerChromaSync final : public QObject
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

    // 0 when the library is loaded and listening; otherwise one of Result.
    long initRazerChroma();
    // 0 when it was loaded and is released now.
    long uninitRazerChroma();
    void switchRazerChroma(bool on);
    // `receiver` gets the colour count (5) and the colours of every new set,
    // queued to the thread of `context`; it is dropped with `context`.
    void setColourReceiver(QObject *context, std::function<void(int, const BroadcastColours &)> receiver);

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

Q_DECLARE_METATYPE(kv::BroadcastColours)
