// A device's real effect page and command object behind the lighting page,
// over the recording USB transport, driven as a user drives it: an effect
// chosen in the page's picker, the panel's sliders moved, a colour picked,
// APPLY and LED RESET pressed. What it reads back is what reached the wire
// (the frames of per-LED reports, split into the key area and the edge) and
// what the profile's light file holds.
#pragma once

#include "one_device_hub.h"

#include "lighting/commands/frame_layout.h"
#include "lighting/effects/framework/effect_rows.h"

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kv::pages::test {

// One model that sends per-LED frame reports, as the program's command
// factory makes it.
struct LedModel {
    std::string name;
    int type;
    uint16_t productId;
    kv::commands::FrameLayout frame;
    bool keyboard;
    // Its command object over the given transport.
    std::unique_ptr<light_control_cmd_base> make(kv::UsbTransport *usb) const;
};
inline void PrintTo(const LedModel *m, std::ostream *os) { *os << m->name; }

// The model of a type; a failure when the factory makes none that sends frames.
const LedModel &led_model(int type);
const LedModel &tarsis_keyboard();
const LedModel &calder_keyboard();
// The keyboards among them.
const std::vector<const LedModel *> &keyboard_models();
// Every model the command factory makes that sends per-LED frame reports
// (the keyboards, the headset stands, the pads and the bungee, and any model
// added to the factory), in type order.
const std::vector<const LedModel *> &led_models();

// One LED of a frame as its entry went out.
struct LedEntry {
    int id, r, g, b;
    bool operator==(const LedEntry &o) const { return id == o.id && r == o.r && g == o.g && b == o.b; }
};
using Frame = QVector<LedEntry>;

class PageBehaviour : public OneDeviceHub {
protected:
    // Builds the page of `model` over a new installation's profiles, with
    // what the start wrote forgotten.
    void open(const LedModel &model);
    // A second hub over the same profile root, as the next start of the
    // program builds it and restores the profile's effects; the first is gone
    // before. The warnings it logs are kept in `restartWarnings`.
    void restart();
    // Lets the reports of the start go out, then forgets them.
    void settle();

    // --- driving the page
    // Chooses the effect of a mode id as the user does in the page's picker.
    void choose(int modeId);
    // The mode id the page's picker shows chosen.
    int chosen() const;
    // The panel the page shows for a mode id.
    QWidget *panel_of(int modeId) const;
    // Moves every slider of the panel of a mode id to `value`.
    void set_sliders(int modeId, int value);
    void pick_colour(int r, int g, int b);
    // The colour the R, G and B fields of the page's colour panel show.
    QColor field_colour() const;
    void apply();
    void led_reset();

    // --- the wire
    // Every LED entry of the frame reports written since the last clear, cut
    // into whole frames of this model.
    QVector<Frame> frames() const;
    // The entries of a frame in one zone (the key area: everything outside the edge).
    Frame zone_of(const Frame &frame, kv::effects::EffectZone zone) const;
    static bool dark(const Frame &zone);
    // The first frame whose entries of `zone` are lit, waiting for it; empty
    // when none came.
    Frame first_lit(kv::effects::EffectZone zone);
    // Whether no frame lights `zone`, once `enough` frames went out or the
    // wire fell quiet.
    bool stays_dark(kv::effects::EffectZone zone, int enough);
    // The frame reports written while the events of `rounds` short waits are
    // processed.
    int reports_over(int rounds);

    // --- the light file of the profile in use
    QString light_file() const;
    // The keys and values of one [section] of the light file.
    QMap<QString, QString> section(const QString &name) const;

    QStringList restartWarnings;
    const LedModel *model = nullptr;
    std::set<int> edgeIds;
    int entriesPerFrame = 0;
    int firstLedId = -1;  // the LED of a frame's first entry
};

// The section of the light file a zone's effect is kept in.
inline QString section_of(kv::effects::EffectZone zone)
{
    return zone == kv::effects::EffectZone::Edge ? QStringLiteral("outside") : QStringLiteral("Setting");
}

// A short digest of a frame's entries, for tables of frames captured from
// the wire.
QString digest(const Frame &frame);
// The entries as text, for the message of a failed comparison.
QString describe(const Frame &frame);
// "key=value ..." of a section, in key order.
QString describe(const QMap<QString, QString> &section);

} // namespace kv::pages::test
