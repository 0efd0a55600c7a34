// Relays of the lighting page: the sync masters' colours for the
// synchronised devices and the fans, and the sync take-over.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/light_pages_log.h"
#include "lighting/pages/sync_take_over_rows.h"

#include <QDebug>

namespace kv::pages {

namespace {

using V = light_control_view;

using sync_rows::receivers_of;
using sync_rows::sync_code;
using sync_rows::SyncCode;

} // namespace

// ------------------------------------------------------------ wiring

void light_control_view::connect_sync_relays(light_cmd_port *cmd, int type)
{
    if (!types::kSyncMasters.has(type))
        return;
    // The master reports in its own thread; the receivers take the copies in
    // the GUI thread, which hands them to their command objects' threads.
    auto each = [this](int target, auto f) {
        for (int t : receivers_of(target)) {
            if (light_cmd_port *receiver = light_cmd(t))
                f(receiver);
        }
    };
    connect(cmd, &light_cmd_port::sync_single, this, [each](int target, int r, int g, int b, int) {
        each(target, [&](light_cmd_port *p) { p->call(dev::SyncColour{r, g, b}); });
    });
    connect(cmd, &light_cmd_port::sync_frame, this, [each](int target, QVector<int> r, QVector<int> g, QVector<int> b) {
        each(target, [&](light_cmd_port *p) { p->call(dev::SyncFrame{r, g, b}); });
    });
    connect(cmd, &light_cmd_port::sync_music, this, [each](int target, int mode, QVector<int> levels) {
        each(target, [&](light_cmd_port *p) {
            p->effect(fx::effect_set(EffectZone::Main, fx::MusicMode{mode}));
            p->effect(fx::music_step(levels));
        });
    });
    // The fan forwarder's reports go on in the master's thread.
    connect(cmd, &light_cmd_port::fan_single, this, &V::return_fullsendCommandCustomSingle, Qt::DirectConnection);
    connect(cmd, &light_cmd_port::fan_frame, this, &V::rsendCommandCustomSingle, Qt::DirectConnection);
    connect(cmd, &light_cmd_port::fan_music, this, &V::music_sendCommandCustomMusic, Qt::DirectConnection);
}

// ------------------------------------------------------------ sync take-over

void light_control_view::SYNC_Close_device(int code)
{
    qDebug() << "SYNC_Close_device()" << code;
    const SyncCode *c = sync_code(code);
    light_cmd_port *cmd = c ? light_cmd(c->type) : nullptr;
    if (!cmd)
        return;
    // Silent from here on: the stops below reach the object's thread later.
    cmd->set_sync_hold(true);
    if (c->keyboard && types::kEdge.has(c->type)) {
        cmd->inside_timer_stop();
        cmd->outside_all_timer_stop();
    }
    cmd->all_timer_stop();
    cmd->stop_timer();
}

void light_control_view::SYNC_Open_device(int code)
{
    qDebug() << "SYNC_Open_device()" << code;
    const SyncCode *c = sync_code(code);
    light_cmd_port *cmd = c && !c->keyboard ? light_cmd(c->type) : nullptr;
    if (!cmd)
        return;
    cmd->set_sync_hold(false);
    cmd->start_cmd_timer();
}

} // namespace kv::pages
