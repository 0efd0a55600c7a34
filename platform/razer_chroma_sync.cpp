/*
 * Loads the broadcast library, starts it with the app id and registers a static callback that
 * turns its events into Qt signals. The callback gets no object pointer, so it finds the bridge
 * through g_instance; g_mutex guards that pointer and the last colours against calls from another
 * thread. initRazerChroma() loads, starts and registers in that order, and uninitRazerChroma()
 * undoes these steps in reverse. Colours pass only while the forwarding switch is on and the set
 * differs from the last one sent.
 */
#include "platform/razer_chroma_sync.h"

#include <QDebug>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace kv {

namespace {

// The bridge the library's callback reaches, the forwarding switch and the
// colours last handed on: one of each in the process, as the library has one
// callback.
std::mutex g_mutex;
RazerChromaSync *g_instance = nullptr;        // under g_mutex
BroadcastColours g_last;                      // under g_mutex
std::atomic<bool> g_forwarding{false};

// Storing the address in this type makes the compiler check that the callback has the signature
// the library calls.
int32_t (*const kCallback)(int32_t, intptr_t) = &RazerChromaSync::OnChromaBroadcastEvent;

} // namespace

RazerChromaSync::RazerChromaSync(const QString &libraryPath, const QUuid &appId, QObject *parent)
    : QObject(parent), m_path(libraryPath), m_appId(appId)
{
    qRegisterMetaType<kv::BroadcastColours>();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_instance = this;
    // The reset colours are all 0, so a first set that is all black equals them and is not sent.
    g_last = BroadcastColours{};
}

RazerChromaSync::~RazerChromaSync()
{
    // Stop the library's calls first, then take this bridge away from them.
    uninitRazerChroma();
    // Taken only after the release above, because a callback still running there may need this
    // lock to finish.
    std::lock_guard<std::mutex> lock(g_mutex);
    // A bridge built later may have taken the place already and must keep it.
    if (g_instance == this)
        g_instance = nullptr;
}

// For the id 4d1e55b2-f16f-11cf-88cb-001111000030 the words are 0x4D1E55B2, 0x11CFF16F, 0x1100CB88
// and 0x30000011: data3 is the high half of the second word, and data4 goes in lowest byte first.
std::array<uint32_t, 4> RazerChromaSync::idWords(const QUuid &id)
{
    auto word = [&](int i) {
        return uint32_t(id.data4[i]) | uint32_t(id.data4[i + 1]) << 8 | uint32_t(id.data4[i + 2]) << 16
               | uint32_t(id.data4[i + 3]) << 24;
    };
    return {id.data1, uint32_t(id.data2) | uint32_t(id.data3) << 16, word(0), word(4)};
}

long RazerChromaSync::initRazerChroma()
{
    if (m_library)
        return AlreadyLoaded;
    // Only a configured absolute path is loaded, never a name looked up
    // along the library search path.
    if (m_path.isEmpty() || !QFileInfo(m_path).isAbsolute()) {
        qWarning() << "initRazerChroma(): no absolute path of the broadcast library is set";
        return NotLoadable;
    }
    auto library = std::make_unique<QLibrary>(m_path);
    if (!library->load()) {
        qWarning() << "initRazerChroma(): cannot load" << m_path << library->errorString();
        return NotLoadable;
    }
    // From here the library counts as loaded even if a later step fails: another try returns
    // AlreadyLoaded until uninitRazerChroma() has run.
    m_library = std::move(library);
    m_init = reinterpret_cast<InitFn>(m_library->resolve("Init"));
    m_uninit = reinterpret_cast<VoidFn>(m_library->resolve("UnInit"));
    m_register = reinterpret_cast<RegisterFn>(m_library->resolve("RegisterEventNotification"));
    m_unregister = reinterpret_cast<VoidFn>(m_library->resolve("UnRegisterEventNotification"));
    if (!m_init || !m_register)
        return NoInit;
    const std::array<uint32_t, 4> id = idWords(m_appId);
    if (m_init(id[0], id[1], id[2], id[3]) != 0)
        return InitFailed;
    m_register(kCallback);
    return Success;
}

long RazerChromaSync::uninitRazerChroma()
{
    if (!m_library)
        return NotLoaded;
    if (m_unregister)
        m_unregister();
    if (m_uninit)
        m_uninit();
    // These point into the library's code and must not outlive its unloading.
    m_init = nullptr;
    m_uninit = nullptr;
    m_register = nullptr;
    m_unregister = nullptr;
    m_library->unload();
    m_library.reset();
    return Success;
}

void RazerChromaSync::switchRazerChroma(bool on)
{
    g_forwarding = on;
}

void RazerChromaSync::setColourReceiver(QObject *context, std::function<void(int, const BroadcastColours &)> receiver)
{
    if (!context || !receiver)
        return;
    // The callback emits while it holds g_mutex; queued delivery runs the receiver later, outside
    // that lock.
    connect(this, &RazerChromaSync::sendRazerChromaColor, context,
            [receiver = std::move(receiver)](int count, const kv::BroadcastColours &colours) { receiver(count, colours); },
            Qt::QueuedConnection);
}

int32_t RazerChromaSync::OnChromaBroadcastEvent(int32_t type, intptr_t data)
{
    if (type == 1) {
        if (!g_forwarding || data == 0)
            return 0;
        const auto *words = reinterpret_cast<const uint32_t *>(data);
        BroadcastColours colours;
        // The word 0x00FF8000 gives red 0, green 128 and blue 255; the top byte is ignored.
        for (int i = 0; i < 5; ++i) {
            colours.rgb[size_t(i * 3)] = int(words[i] & 0xFF);
            colours.rgb[size_t(i * 3 + 1)] = int(words[i] >> 8 & 0xFF);
            colours.rgb[size_t(i * 3 + 2)] = int(words[i] >> 16 & 0xFF);
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_instance || colours == g_last)
            return 0;
        emit g_instance->sendRazerChromaColor(5, colours);
        g_last = colours;
        return 0;
    }
    if (type == 2 && (data == 1 || data == 2)) {
        const bool live = data == 1;
        qInfo().noquote() << (live ? "Chroma Broadcast is Live" : "Chroma Broadcast is Not Live");
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_instance)
            emit g_instance->sendChromaBroadcastStatus(live);
    }
    return 0;
}

} // namespace kv
