/*
 * Finds the headset among the server's sinks or sources by its properties and applies a volume or
 * mute to each match. propertyControl() packs the setting into a Request and lookUp() sends it
 * with a list query; onSink() or onSource() then runs on the loop thread for each device, applies
 * the setting, and at the end of the list records whether a headset was seen. That result decides
 * whether the next setting is sent or refused at once. Requests and their operations sit in
 * State::pending, guarded by the loop's lock, until they end.
 */
#include "platform/pulse_headset_audio_config.h"

#include "platform/pulse_connection.h"

#include <QSet>
#include <QString>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/volume.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace kv {

namespace {
struct Request;
} // namespace

struct PulseHeadsetAudioConfig::State {
    // Written by the loop thread at the end of a list and read by found() without the lock, hence
    // atomic.
    std::atomic<Found> render{Found::Unknown};
    std::atomic<Found> capture{Found::Unknown};
    std::mutex mutex;  // unavailableLogged
    QSet<QString> unavailableLogged;
    // Look-ups in flight, under the loop's lock: each ends at its last
    // answer, or is cancelled by the configuration's end or a lost server.
    struct Pending {
        pa_operation *op;
        Request *request;
    };
    // Each entry owns its request and one reference to its operation; whoever removes an entry
    // must release both.
    std::vector<Pending> pending;
};

namespace {

using Found = PulseHeadsetAudioConfig::Found;

// The logical devices the configuration lists.
constexpr HeadsetAudioDevice kRender{{1, 1, 0, 1}};
constexpr HeadsetAudioDevice kCapture{{2, 2, 0, 0}};

enum class Op { LookUp, Volume, Mute };

// One look-up in flight: what to set on each headset device it finds.
struct Request {
    // Not owned. It stays valid because the configuration's destructor cancels every open look-up
    // before the state goes.
    PulseHeadsetAudioConfig::State *state = nullptr;
    Op op = Op::LookUp;
    float volume = 0.0f;
    bool mute = false;
    // Set at the first match and turned into Found::Yes or Found::No when the list ends.
    bool any = false;
};

// Accepts the spellings a server may report: "0x264A", "264A" and " 264a " all match "264a". The
// id itself must be lower case without a prefix, as only the value is normalised. A missing
// property matches nothing.
bool sameId(const char *value, const char *id)
{
    if (!value)
        return false;
    QString v = QString::fromLatin1(value).trimmed().toLower();
    if (v.startsWith(QLatin1String("0x")))
        v = v.mid(2);
    return v == QLatin1String(id);
}

bool isHeadset(pa_proplist *props)
{
    return sameId(pa_proplist_gets(props, "device.vendor.id"), PulseHeadsetAudioConfig::kVendorId) &&
           sameId(pa_proplist_gets(props, "device.product.id"), PulseHeadsetAudioConfig::kProductId);
}

// A fraction of 0.5 gives half of PA_VOLUME_NORM, 32768. Negative fractions become silence; those
// above 1 amplify, up to PA_VOLUME_MAX. A channel count of 0 is raised to 1, since a volume needs
// at least one channel.
pa_cvolume volumeOf(uint8_t channels, float fraction)
{
    const double scaled = std::round(static_cast<double>(PA_VOLUME_NORM) * std::max(0.0f, fraction));
    pa_cvolume cv;
    pa_cvolume_set(&cv, channels ? channels : 1, static_cast<pa_volume_t>(std::min(scaled, double(PA_VOLUME_MAX))));
    return cv;
}

// The last answer of a look-up: it leaves the list and ends.
void finish(Request *request)
{
    auto &pending = request->state->pending;
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [request](const PulseHeadsetAudioConfig::State::Pending &p) { return p.request == request; });
    if (it != pending.end()) {
        pa_operation_unref(it->op);
        pending.erase(it);
    }
    // The request is gone after this, so callers return straight away.
    delete request;
}

void onSink(pa_context *context, const pa_sink_info *info, int eol, void *userdata)
{
    auto *request = static_cast<Request *>(userdata);
    if (eol) {
        // Recorded before finish(), which deletes the request that both values are read through.
        request->state->render = request->any ? Found::Yes : Found::No;
        finish(request);
        return;
    }
    if (!info || !isHeadset(info->proplist))
        return;
    request->any = true;
    if (request->op == Op::Volume) {
        const pa_cvolume cv = volumeOf(info->volume.channels, request->volume);
        // The setting is sent without a callback; its outcome is not reported back. The volume
        // uses the sink's own channel count, as the server expects.
        pa_operation_unref(pa_context_set_sink_volume_by_index(context, info->index, &cv, nullptr, nullptr));
    } else if (request->op == Op::Mute) {
        pa_operation_unref(pa_context_set_sink_mute_by_index(context, info->index, request->mute, nullptr, nullptr));
    }
}

// The same steps as onSink(), for recording devices and the capture result.
void onSource(pa_context *context, const pa_source_info *info, int eol, void *userdata)
{
    auto *request = static_cast<Request *>(userdata);
    if (eol) {
        request->state->capture = request->any ? Found::Yes : Found::No;
        finish(request);
        return;
    }
    // A sink's monitor carries the sink's properties; it is no microphone.
    if (!info || info->monitor_of_sink != PA_INVALID_INDEX || !isHeadset(info->proplist))
        return;
    request->any = true;
    if (request->op == Op::Volume) {
        const pa_cvolume cv = volumeOf(info->volume.channels, request->volume);
        pa_operation_unref(pa_context_set_source_volume_by_index(context, info->index, &cv, nullptr, nullptr));
    } else if (request->op == Op::Mute) {
        pa_operation_unref(pa_context_set_source_mute_by_index(context, info->index, request->mute, nullptr, nullptr));
    }
}

// Starts one look-up (with the loop's lock held); false when the server
// did not take it.
bool lookUp(pa_context *context, HeadsetDirection direction, Request *request)
{
    // Look-ups a lost server cancelled never answer: they end here.
    auto &pending = request->state->pending;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const PulseHeadsetAudioConfig::State::Pending &p) {
                                     // Look-ups still running are kept, as their callbacks will
                                     // use their requests.
                                     if (pa_operation_get_state(p.op) != PA_OPERATION_CANCELLED)
                                         return false;
                                     pa_operation_unref(p.op);
                                     delete p.request;
                                     return true;
                                 }),
                  pending.end());
    pa_operation *op = direction == HeadsetDirection::Render
                           ? pa_context_get_sink_info_list(context, &onSink, request)
                           : pa_context_get_source_info_list(context, &onSource, request);
    if (!op) {
        delete request;
        return false;
    }
    // The answer cannot overtake this line: callbacks run with the loop's lock, which the caller
    // holds, so finish() will find the entry.
    pending.push_back({op, request});
    return true;
}

} // namespace

PulseHeadsetAudioConfig::PulseHeadsetAudioConfig(PulseConnection &connection)
    : m_connection(connection), m_state(std::make_unique<State>())
{
}

PulseHeadsetAudioConfig::~PulseHeadsetAudioConfig()
{
    // Under the lock no callback is running, and a cancelled operation calls none later, so the
    // requests can be deleted and the state freed after them.
    PulseConnection::Lock lock(m_connection);
    for (const State::Pending &p : m_state->pending) {
        pa_operation_cancel(p.op);
        pa_operation_unref(p.op);
        delete p.request;
    }
    m_state->pending.clear();
}

int PulseHeadsetAudioConfig::init()
{
    PulseConnection::Lock lock(m_connection);
    return m_connection.ensure_connected() ? 0 : -1;
}

void PulseHeadsetAudioConfig::createDeviceList()
{
    PulseConnection::Lock lock(m_connection);
    if (!m_connection.ensure_connected())
        return;
    pa_context *context = m_connection.ready_context();
    // Both requests keep the default Op::LookUp, so they change no device and only update what
    // found() answers. Without a ready server nothing is started, and the earlier results stay.
    for (HeadsetDirection d : {HeadsetDirection::Render, HeadsetDirection::Capture}) {
        auto *request = new Request;
        request->state = m_state.get();
        lookUp(context, d, request);
    }
}

unsigned PulseHeadsetAudioConfig::deviceCount(HeadsetDirection) { return 1; }

bool PulseHeadsetAudioConfig::deviceById(HeadsetDirection direction, unsigned index, HeadsetAudioDevice &out)
{
    if (index != 0)
        return false;
    out = direction == HeadsetDirection::Render ? kRender : kCapture;
    return true;
}

PulseHeadsetAudioConfig::Found PulseHeadsetAudioConfig::found(HeadsetDirection direction) const
{
    return direction == HeadsetDirection::Render ? m_state->render.load() : m_state->capture.load();
}

// Answers 1 when the server took the look-up, which does not yet mean that a device was found or
// set. Unknown devices, properties without a counterpart and a server that is not ready answer 0.
int PulseHeadsetAudioConfig::propertyControl(const HeadsetAudioDevice &device, const QString &property,
                                             const HeadsetPropertyValue &value)
{
    HeadsetDirection direction;
    if (device == kRender)
        direction = HeadsetDirection::Render;
    else if (device == kCapture)
        direction = HeadsetDirection::Capture;
    else
        return 0;

    auto *request = new Request;
    request->state = m_state.get();
    // The value's type must fit as well as the name: a MuteControl given as a float ends in the
    // branch for unavailable properties.
    if (property == QLatin1String("VolumeScalarControl") && value.type == HeadsetPropertyValue::Type::Float) {
        request->op = Op::Volume;
        request->volume = value.f;
    } else if (property == QLatin1String("MuteControl") && value.type == HeadsetPropertyValue::Type::Int) {
        request->op = Op::Mute;
        request->mute = value.i != 0;
    } else {
        delete request;
        // This path does not take the loop's lock, so the set of logged names has a mutex of its
        // own.
        std::lock_guard<std::mutex> guard(m_state->mutex);
        if (!m_state->unavailableLogged.contains(property)) {
            m_state->unavailableLogged.insert(property);
            qCInfo(lcPulse) << "headset property" << property << "is not available on this system";
        }
        return 0;
    }

    PulseConnection::Lock lock(m_connection);
    if (!m_connection.ensure_connected()) {
        delete request;
        return 0;
    }
    // Found::Unknown passes, so a setting made before the first look-up has ended is still sent.
    if (found(direction) == Found::No) {
        // Answers at once; the look-up notices a headset that came since.
        request->op = Op::LookUp;
        lookUp(m_connection.ready_context(), direction, request);
        return 0;
    }
    return lookUp(m_connection.ready_context(), direction, request) ? 1 : 0;
}

} // namespace kv
