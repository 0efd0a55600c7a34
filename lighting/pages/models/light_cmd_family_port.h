#pragma once
// The port of a device command object of the family base: runs it on its own
// thread while its device is handed over (from the hand-over to the release;
// a type never connected costs no thread), hands it its device context (the
// shown type, the layout, whether the picture is seen) from the GUI thread on
// every change and before every call, forwards its picture colours, firmware
// version and service reports, hands each effect call to the object's typed
// channel (which refuses what the model cannot run, with a log line) and
// turns each device and service call into the object's method, where the
// object is of the kind that has it (refused with a log line otherwise).
// The session's shared state reaches the object as pointers to the values it
// uses (the wireless mouse's presence and profile numbers, the desk's limit
// flags); the key value a keyboard reports is stored there before its signal
// goes on.
#include "lighting/pages/light_cmd_port.h"

#include "lighting/commands/light_control_cmd_base.h"

#include "core/session.h"

#include <memory>

class light_control_cmd_keyboard;

namespace kv::pages {

class light_cmd_family_port : public light_cmd_port {
    Q_OBJECT
public:
    light_cmd_family_port(std::unique_ptr<light_control_cmd_base> cmd, kv::Session session, QObject *parent = nullptr);
    ~light_cmd_family_port() override;

    void start(bool ownThread) override;
    void shutdown() override;
    void call(const DeviceCall &c) override;
    void effect(const kv::effects::EffectCall &c) override;
    void service(const ServiceCall &c) override;
    bool get_game_mode() override;
    int frame_period_ms() const override { return m_cmd->descriptor().framePeriodMs; }

    light_control_cmd_base *object() const { return m_cmd.get(); }

private:
    void connect_sync_master(light_control_cmd_keyboard *keyboard);
    void connect_service_reports();
    // A call the object does not take, logged.
    void refuse(const char *name) const;

    // The object's device context: what the GUI thread's record, layout and
    // picture flag say now, handed in as a value (GUI thread).
    void hand_context();

    std::unique_ptr<light_control_cmd_base> m_cmd;
    kv::Session m_session;
    bool m_ownThread = false;
    int m_contextWatch = 0;
};

// A model's port, its command object on the process-wide transport.
template <class Model>
std::unique_ptr<light_cmd_port> make_family_port(const kv::Session &session)
{
    return std::make_unique<light_cmd_family_port>(std::make_unique<Model>(), session);
}

} // namespace kv::pages
