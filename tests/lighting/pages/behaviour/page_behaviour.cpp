/*
 * Builds a device's page over a recording transport, works its controls, and rebuilds whole LED
 * frames from the recorded writes. The model table comes from the command factory, and opening a
 * model works out its entry count, first LED and edge LEDs, which the frame decoding and zone
 * split rely on. The readers look at everything recorded since the last clear, so a test clears
 * the recording before the action whose frames it wants. Waiting is done by running the event loop
 * in short spans until reports stop or a wanted frame turns up.
 */
#include "core/store_root.h"
#include "page_behaviour.h"

#include "lighting/commands/light_control_cmd_keyboard.h"
#include "lighting/commands/light_control_cmd_sync_device.h"
#include "lighting/pages/light_cmd_models.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/colour_picker.h"

#include <QLineEdit>

#include "core/device_catalogue.h"
#include "core/device_models.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QSlider>

#include <cctype>
#include <string>

namespace kv::pages::test {

namespace {
// A Qt message handler is a plain function and can carry no state, so the list to fill is reached
// through this pointer. It is null except during restart().
QStringList *g_warnings = nullptr;
void keep_warnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && g_warnings)
        g_warnings->append(message);
}

// Plain char may be signed, and 0xC0 would then read as -64 and match no header comparison.
int byteAt(const QByteArray &r, int i) { return static_cast<unsigned char>(r.at(i)); }
// The size test comes first and also covers the decoding in frames(): the last byte read there is
// 4 * 15 + 3 = 63.
bool is_frame_report(const QByteArray &r) { return r.size() >= 64 && byteAt(r, 0) == 0xC0 && byteAt(r, 1) == 0x01; }
} // namespace

namespace {
// A name for test names: the catalogue's, letters and digits only.
std::string test_name_of(int type)
{
    std::string name = kv_catalogue::kDevices[std::size_t(type)].name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Every type the program's command factory makes an object for that sends
// per-LED frame reports (the keyboards and the sync devices), in type order.
std::vector<LedModel> made_models()
{
    std::vector<LedModel> out;
    const kv::pages::CmdObjectFactory make = kv::pages::default_cmd_object_factory();
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
        // The object gets no transport because it is made only to look at its class and
        // descriptor; it is gone at the end of the round.
        std::unique_ptr<light_control_cmd_base> object = make(type, nullptr);
        if (!object)
            continue;
        const bool keyboard = dynamic_cast<light_control_cmd_keyboard *>(object.get()) != nullptr;
        if (!keyboard && !dynamic_cast<light_control_cmd_sync_device *>(object.get()))
            continue;
        out.push_back({test_name_of(type), type, kv_catalogue::kModelRows[std::size_t(type)].openPid,
                       object->descriptor().frame, keyboard});
    }
    return out;
}

const std::vector<LedModel> &all_models()
{
    // Built once and never changed afterwards, so the pointers and references handed out to its
    // elements stay valid for the whole run.
    static const std::vector<LedModel> all = made_models();
    return all;
}

std::vector<const LedModel *> models_where(bool (*pred)(const LedModel &))
{
    std::vector<const LedModel *> out;
    for (const LedModel &m : all_models())
        if (pred(m))
            out.push_back(&m);
    return out;
}
} // namespace

std::unique_ptr<light_control_cmd_base> LedModel::make(kv::UsbTransport *usb) const
{
    return kv::pages::default_cmd_object_factory()(type, usb);
}

const LedModel &led_model(int type)
{
    for (const LedModel &m : all_models())
        if (m.type == type)
            return m;
    // ADD_FAILURE records the failure without leaving the function, so a reference that outlives
    // the call is still needed.
    static const LedModel none{"none", -1, 0, {}, false};
    ADD_FAILURE() << "the command factory makes no frame-sending object of type " << type;
    return none;
}

const LedModel &tarsis_keyboard() { return led_model(1); }
const LedModel &calder_keyboard() { return led_model(12); }

const std::vector<const LedModel *> &keyboard_models()
{
    static const std::vector<const LedModel *> all = models_where([](const LedModel &m) { return m.keyboard; });
    return all;
}

const std::vector<const LedModel *> &led_models()
{
    static const std::vector<const LedModel *> all = models_where([](const LedModel &) { return true; });
    return all;
}

void PageBehaviour::open(const LedModel &m)
{
    // Only the address is kept, so the model must outlive the fixture; those from the model table
    // do.
    model = &m;
    const kv::commands::FrameLayout &layout = m.frame;
    entriesPerFrame = 0;
    firstLedId = -1;
    for (const kv::commands::SendStep &step : kv::commands::buildSendPlan(layout, m.type, 0)) {
        // A step with a negative id stands for no LED entry and must not count, or the frames
        // would be cut at the wrong length.
        if (step.ledId < 0)
            continue;
        if (entriesPerFrame++ == 0)
            firstLedId = step.ledId;
        // The layout lists the edge by slot while a report carries LED ids, so the edge is
        // translated to ids here for zone_of().
        if (layout.edge.contains(step.slot))
            edgeIds.insert(step.ledId);
    }
    start(m.type, m.productId, [&m](kv::UsbTransport *usb) { return m.make(usb); });
    settle();
}

void PageBehaviour::restart()
{
    // The old hub goes before the recording is cleared, so that anything written while it is
    // destroyed is forgotten too. Nothing is settled or cleared after the build: the frames of the
    // new start stay readable by first_lit().
    hub.reset();
    page = nullptr;
    usb.clearCalls();
    restartWarnings.clear();
    g_warnings = &restartWarnings;
    const QtMessageHandler previous = qInstallMessageHandler(keep_warnings);
    const LedModel *m = model;
    build(m->type, m->productId, [m](kv::UsbTransport *usb) { return m->make(usb); });
    // The window asks for the profile's effects once the device is there.
    hub->read_light_apply_by_device(model->type, true);
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
}

// The rounds are bounded because a running effect never falls quiet: 50 rounds of 5 waits of 10 ms
// end after about 2.5 seconds.
void PageBehaviour::settle()
{
    // What the start sends (the take-over and the restored effects) is done
    // when a span of event processing passes without a report.
    for (int round = 0; round < 50 && reports_over(5) > 0; ++round) {
    }
    usb.clearCalls();
}

// A page has either a popup, whose button ids are the mode ids, or a list, whose rows are looked
// up in the descriptor. A failed assertion leaves only this method, and the test goes on.
void PageBehaviour::choose(int modeId)
{
    if (combo_view *popup = page->effect_popup()) {
        QAbstractButton *button = popup->group()->button(modeId);
        ASSERT_NE(button, nullptr) << "no picker button for mode " << modeId;
        button->click();
        return;
    }
    const EffectPageDescriptor &d = page->descriptor();
    for (int row = 0; row < d.listRowCount; ++row) {
        if (d.listRows[row].modeId == modeId) {
            page->effect_list()->setCurrentIndex(row);
            return;
        }
    }
    FAIL() << "the page's list has no row for mode " << modeId;
}

int PageBehaviour::chosen() const
{
    if (combo_view *popup = page->effect_popup())
        return popup->group()->checkedId();
    const EffectPageDescriptor &d = page->descriptor();
    const int row = page->effect_list()->currentIndex();
    return row >= 0 && row < d.listRowCount ? d.listRows[row].modeId : -1;
}

// With a popup the loop is skipped and the mode id names the panel. With a list, a row's panelId
// of 0 or more takes its place, so several modes can share one panel.
QWidget *PageBehaviour::panel_of(int modeId) const
{
    const EffectPageDescriptor &d = page->descriptor();
    for (int row = 0; row < d.listRowCount && !page->effect_popup(); ++row) {
        if (d.listRows[row].modeId == modeId)
            return page->panel_widget(d.listRows[row].panelId >= 0 ? d.listRows[row].panelId : modeId);
    }
    return page->panel_widget(modeId);
}

void PageBehaviour::set_sliders(int modeId, int value)
{
    QWidget *panel = panel_of(modeId);
    ASSERT_NE(panel, nullptr) << "no panel for mode " << modeId;
    for (QSlider *s : panel->findChildren<QSlider *>())
        s->setValue(value);
}

void PageBehaviour::pick_colour(int r, int g, int b) { page->picker()->set_color(r, g, b); }
QColor PageBehaviour::field_colour() const
{
    const ColourPicker *p = page->picker();
    return QColor(p->red_field()->text().toInt(), p->green_field()->text().toInt(), p->blue_field()->text().toInt());
}
void PageBehaviour::apply() { page->apply_button()->click(); }
void PageBehaviour::led_reset() { page->led_reset_button()->click(); }

QVector<Frame> PageBehaviour::frames() const
{
    // A clear of the recording may fall while a frame's reports go out: its
    // rest, before the next frame's first LED, is no frame.
    Frame all;
    for (const QByteArray &r : usb.writes(0x04)) {
        // Until an entry has been taken, only a report whose first entry is the frame's first LED
        // is accepted; after that every frame report is appended.
        if (!is_frame_report(r) || (all.isEmpty() && byteAt(r, 4) != firstLedId))
            continue;
        for (int k = 1; k <= byteAt(r, 2) && k <= 15; ++k)
            all.append({byteAt(r, 4 * k), byteAt(r, 4 * k + 1), byteAt(r, 4 * k + 2), byteAt(r, 4 * k + 3)});
    }
    QVector<Frame> out;
    // An unfinished last frame is left out. With 100 entries per frame and 250 collected, two
    // frames come out and 50 entries are dropped.
    for (int at = 0; entriesPerFrame > 0 && at + entriesPerFrame <= all.size(); at += entriesPerFrame)
        out.append(all.mid(at, entriesPerFrame));
    return out;
}

Frame PageBehaviour::zone_of(const Frame &frame, kv::effects::EffectZone zone) const
{
    const bool edge = zone == kv::effects::EffectZone::Edge;
    Frame out;
    for (const LedEntry &e : frame) {
        if ((edgeIds.count(e.id) > 0) == edge)
            out.append(e);
    }
    return out;
}

// An empty zone counts as dark, so first_lit() never takes a frame without entries in the zone for
// a lit one.
bool PageBehaviour::dark(const Frame &zone)
{
    for (const LedEntry &e : zone) {
        if (e.r || e.g || e.b)
            return false;
    }
    return true;
}

Frame PageBehaviour::first_lit(kv::effects::EffectZone zone)
{
    Frame found;
    wait_for([&] {
        for (const Frame &f : frames()) {
            const Frame z = zone_of(f, zone);
            if (!dark(z)) {
                found = z;
                return true;
            }
        }
        return false;
    });
    return found;
}

// A wire that sends nothing also gives true, so a test that needs frames must check for them
// itself.
bool PageBehaviour::stays_dark(kv::effects::EffectZone zone, int enough)
{
    for (int round = 0; round < 100 && frames().size() < enough && reports_over(5) > 0; ++round) {
    }
    for (const Frame &f : frames()) {
        if (!dark(zone_of(f, zone)))
            return false;
    }
    return true;
}

// Counts every write of this kind, not just those is_frame_report() accepts. An effect whose
// reports lie further apart than rounds * 10 ms looks quiet. The recording must not be cleared
// during the wait.
int PageBehaviour::reports_over(int rounds)
{
    const int before = usb.writes(0x04).size();
    for (int i = 0; i < rounds; ++i)
        QTest::qWait(10);
    return usb.writes(0x04).size() - before;
}

QString PageBehaviour::light_file() const
{
    return kv_store::root() + QLatin1Char('/') + kv_catalogue::device_folder(model->type) + QStringLiteral("/PROFILE/") +
           session.profile_name(model->type) +
           QStringLiteral("/lightfile/light_apply.ini");
}

// Reads the file afresh on each call. A missing file or section gives an empty map, which shows up
// in the tests as missing values.
QMap<QString, QString> PageBehaviour::section(const QString &name) const
{
    QMap<QString, QString> out;
    QFile f(light_file());
    if (!f.open(QIODevice::ReadOnly))
        return out;
    bool inside = false;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        // The first equals sign splits the line, so "mode=2" gives key "mode" and value "2"; a
        // line without a key is passed over.
        const int eq = line.indexOf(QLatin1Char('='));
        if (inside && eq > 0)
            out.insert(line.left(eq), line.mid(eq + 1));
    }
    return out;
}

// Hashes four bytes per entry, in wire order, and keeps 16 hex digits. Changing the bytes, their
// order or the length would invalidate the digests stored in test tables.
QString digest(const Frame &frame)
{
    QByteArray bytes;
    for (const LedEntry &e : frame)
        bytes.append(char(e.id)).append(char(e.r)).append(char(e.g)).append(char(e.b));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
}

QString describe(const Frame &frame)
{
    QStringList parts;
    for (const LedEntry &e : frame)
        parts << QStringLiteral("%1:%2,%3,%4").arg(e.id).arg(e.r).arg(e.g).arg(e.b);
    return parts.join(QLatin1Char(' '));
}

QString describe(const QMap<QString, QString> &section)
{
    QStringList parts;
    // QMap iterates in key order, so the text can be compared with a fixed string whatever the
    // order of lines in the file.
    for (auto it = section.begin(); it != section.end(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(' '));
}

} // namespace kv::pages::test
