#pragma once
// The program's one connection to the sound server: a libpulse threaded main
// loop and its context, shared by every part that talks to the server (the
// capture of what the computer plays, the default output's volume and mute).
//
// The connection is made on first use and made again after it was lost (at
// most once a second); nothing here ever waits for the server. What it knows
// of the outputs (their count, the default output and its format) is kept up
// to date from the server's sink and server events; endpoint_generation()
// grows whenever that picture changes.
//
// Every libpulse object of the connection is touched under the loop's lock
// (PulseConnection::Lock); callbacks of the loop thread run with it held.
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QVector>

#include <pulse/def.h>

#include <atomic>
#include <chrono>
#include <mutex>

struct pa_context;
struct pa_threaded_mainloop;
struct pa_mainloop_api;
struct pa_server_info;
struct pa_sink_info;

// The sound server's connection and capture lines; debug lines (a retry a
// second while no server runs) are off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcPulse)

namespace kv {

class PulseConnection
{
public:
    // One output's volume, mute and format.
    struct Sink {
        QByteArray name;
        unsigned volume = 0;      // channel average, PA_VOLUME_NORM = 100 %
        unsigned channels = 0;
        bool muted = false;
        int format = 0;           // pa_sample_format_t
        unsigned rate = 0;
    };

    // The default output as the server describes it.
    struct Outputs {
        bool known = false;       // the server has answered since the connection was made
        unsigned sink_count = 0;  // active outputs
        bool has_default = false; // a default output exists
        QByteArray default_name;
        unsigned rate = 0;        // of the default output
        unsigned channels = 0;
        QVector<Sink> sinks;      // every active output
        // Numbers the refreshes: this picture is the answer to the refresh
        // started as number `refresh`.
        unsigned long refresh = 0;
    };

    // Holds the loop's lock. Not for use inside a loop callback (it holds it).
    class Lock
    {
    public:
        explicit Lock(PulseConnection &connection);
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        pa_threaded_mainloop *m_loop;
    };

    explicit PulseConnection(QByteArray clientName = QByteArrayLiteral("KV Pellix Engine"));
    ~PulseConnection();
    PulseConnection(const PulseConnection &) = delete;
    PulseConnection &operator=(const PulseConnection &) = delete;

    // Everything below: call with the lock held.
    //
    // Starts connecting when there is no usable context; answers whether the
    // context is ready now. Never waits.
    bool ensure_connected();
    // The ready context, or null.
    pa_context *ready_context() const;
    const Outputs &outputs() const { return m_outputs; }
    // The number the next refresh will carry.
    unsigned long next_refresh() const { return m_refreshCount + 1; }
    pa_mainloop_api *api() const;

    // Any thread.
    unsigned long endpoint_generation() const { return m_generation.load(); }

private:
    static void on_context_state(pa_context *context, void *self);
    static void on_event(pa_context *context, pa_subscription_event_type_t facility_and_type, uint32_t index, void *self);
    static void on_server_info(pa_context *context, const pa_server_info *info, void *self);
    static void on_sink_info(pa_context *context, const pa_sink_info *info, int eol, void *self);

    void start_loop();
    void drop_context();
    void refresh(bool force_change);
    void publish(const Outputs &fresh);

    QByteArray m_clientName;
    std::once_flag m_loopOnce;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_ready = false;
    std::chrono::steady_clock::time_point m_lastAttempt{};
    bool m_attempted = false;
    // The sound library's folder in the runtime folder when this connection's
    // first attempt made it (it is removed again at the end while empty).
    QString m_madeRuntimeFolder;

    Outputs m_outputs;
    // The answer being gathered by a refresh.
    Outputs m_pending;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    bool m_forceChange = false;
    unsigned long m_refreshCount = 0;

    std::atomic<unsigned long> m_generation{0};
};

} // namespace kv
