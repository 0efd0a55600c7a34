// Recording fakes of the lighting page's seams: command-object ports, effect
// pages and the temperature source, writing into one shared log so that a
// test sees the order of calls across devices and pages.
#pragma once

#include "lighting/pages/light_control_view.h"

#include "tests/lighting/pages/common/hub_root.h"

#include "transport/fans/wirraplusrgb_lib.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// HubTest owns the shared log, the session and the settings; make() wraps them in factories, and
// the lighting page calls these to get a RecordingPort or RecordingPage for a device type. Each
// fake turns the calls it receives into "cmdN:" or "pageN:" lines of the one CallLog, and some
// also keep typed copies. A test changes the settings first, calls make(), drives hub, then reads
// the lines by type through cmd() and pageLog(). SetUp() must have run before make(), because it
// prepares the store folder and the session.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// gtest finds PrintTo by argument-dependent lookup, so these overloads sit in the namespace of
// Qt's own types. A list of a and b prints as [a | b].
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace kv::pages::test {

struct CallLog {
    QStringList lines;
    void add(const QString &line) { lines << line; }
    void clear() { lines.clear(); }
    // Lines that start with the prefix, prefix removed.
    QStringList of(const QString &prefix) const
    {
        // The colon in the callers' prefixes keeps types apart: "cmd1:" matches "cmd1:shutdown()"
        // but not "cmd16:shutdown()". Call order is kept, and no match gives an empty list.
        QStringList out;
        for (const QString &l : lines) {
            if (l.startsWith(prefix))
                out << l.mid(prefix.size());
        }
        return out;
    }
};

// "cmd<type>:" lines.
class RecordingPort : public light_cmd_port {
public:
    // The log is borrowed and must outlive the port.
    RecordingPort(int type, CallLog *log) : light_cmd_port(type), m_log(log) {}
    // The flag is only recorded; no thread starts here, so calls are logged on the caller's
    // thread.
    void start(bool ownThread) override { note(ownThread ? "start(own thread)" : "start(gui thread)"); }
    void shutdown() override { note("shutdown()"); }
    void call(const DeviceCall &c) override
    {
        // The typed copies let a test check fields, while the log line gives the place among other
        // devices' and pages' calls.
        last = c;
        calls << c;
        note(device_call_text(c));
    }
    void service(const ServiceCall &c) override
    {
        services << c;
        note(service_call_text(c));
    }
    void effect(const kv::effects::EffectCall &c) override
    {
        lastEffect = c;
        effects << c;
        note(c.text());
    }
    // Answers with what the test put in gameMode and leaves no line in the log.
    bool get_game_mode() override { return gameMode; }

    DeviceCall last;
    QVector<DeviceCall> calls;
    QVector<ServiceCall> services;
    kv::effects::EffectCall lastEffect;
    QVector<kv::effects::EffectCall> effects;
    bool gameMode = false;

private:
    // The type is filled in before the text is appended, so a percent sign in the text is never
    // taken for a placeholder.
    void note(const QString &text) { m_log->add(QStringLiteral("cmd%1:").arg(device_type()) + text); }
    CallLog *m_log;
};

// "page<type>:" lines; the current device type is noted where the swap
// sequence needs it.
class RecordingPage : public light_effect_page {
public:
    RecordingPage(int type, QWidget *parent, CallLog *log, kv::Session session)
        : light_effect_page(type, parent), m_log(log), m_session(std::move(session))
    {
        note(QStringLiteral("created(current=%1)").arg(now()));
    }
    // Writes to the log during destruction, so the log has to outlive every page.
    ~RecordingPage() override { note("deleted"); }

    void set_effect_control_count(int id) override { note(QStringLiteral("set_effect_control_count(%1)").arg(id)); }
    void effect_set_sorra_flag(bool on) override { note(QStringLiteral("effect_set_sorra_flag(%1)").arg(on)); }
    void key_r_base_layer_combo_function(int i) override
    {
        note(QStringLiteral("key_r_base_layer_combo_function(%1)").arg(i));
    }
    void reload_pattern() override { note("reload_pattern()"); }
    void set_led_reset() override { note("set_led_reset()"); }
    void change_language() override { note("change_language()"); }
    void key_r_insertcombo() override { note("key_r_insertcombo()"); }
    void reload_music_color(const kv::effects::ColourSet &c) override
    {
        // Only the first colour of the set is logged.
        note(QStringLiteral("reload_music_color(%1,%2,%3)").arg(c.r[0]).arg(c.g[0]).arg(c.b[0]));
    }
    void change_pattern_cpountb_by_socker(int i) override
    {
        note(QStringLiteral("change_pattern_cpountb_by_socker(%1)").arg(i));
    }
    void keyboard_view_light_change_signle_color(int led, int r, int g, int b) override
    {
        // Single paints stay out of the log, so their order against other calls cannot be read
        // from it; singles keeps their order among themselves.
        ++singlePaints;
        lastSingle = {led, r, g, b};
        singles.push_back(lastSingle);
    }
    void keyboard_view_light_change_all_color(int r, int g, int b, int a) override
    {
        note(QStringLiteral("all_color(%1,%2,%3,%4)").arg(r).arg(g).arg(b).arg(a));
    }
    void keyboard_view_light_change_outside_color(int r, int g, int b, int a) override
    {
        note(QStringLiteral("outside_color(%1,%2,%3,%4)").arg(r).arg(g).arg(b).arg(a));
    }
    void keyboard_view_light_can_touch(bool on) override { note(QStringLiteral("can_touch(%1)").arg(on)); }
    void set_color_window(bool on) override { note(QStringLiteral("color_window(%1)").arg(on)); }
    void set_pattern_show(bool on) override { note(QStringLiteral("pattern_show(%1)").arg(on)); }
    void change_color_init(int r, int g, int b) override
    {
        note(QStringLiteral("change_color_init(%1,%2,%3)").arg(r).arg(g).arg(b));
    }
    // A few panels' restores are logged, by the panel and the values it
    // shows; the other key-area panels' (and the edge marquee's) are counted.
    void restore_panel(int id, const kv::pages::PanelLevels &v) override
    {
        // Panel 3 with mode 2, bir 4 and speed 1 logs "wave_view(2,4,1)". The order of values
        // varies by panel: 18 puts speed before bir. An id not listed here leaves no trace.
        switch (id) {
        case 0: note(QStringLiteral("static_view(%1,%2)").arg(v.mode).arg(v.bir)); break;
        case 1: note(QStringLiteral("pulse_view(%1,%2)").arg(v.mode).arg(v.speed)); break;
        case 3: note(QStringLiteral("wave_view(%1,%2,%3)").arg(v.mode).arg(v.bir).arg(v.speed)); break;
        case 11: note(QStringLiteral("music_view(%1)").arg(v.mode)); break;
        case 15: note(QStringLiteral("flash_outside_view(%1,%2)").arg(v.mode).arg(v.speed)); break;
        case 18: note(QStringLiteral("spectrum_outside_view(%1,%2)").arg(v.speed).arg(v.bir)); break;
        case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 24: ++otherPanelShows; break;
        default: break;
        }
    }

    int singlePaints = 0;
    int otherPanelShows = 0;
    std::array<int, 4> lastSingle{};
    std::vector<std::array<int, 4>> singles;  // every single paint, in order

protected:
    void closeEvent(QCloseEvent *e) override
    {
        // Noted before the base handler runs, so the line holds the type shown when the close
        // arrived.
        note(QStringLiteral("closed(current=%1)").arg(now()));
        light_effect_page::closeEvent(e);
    }

private:
    int now() const { return m_session.shown_type(); }
    void note(const QString &text) { m_log->add(QStringLiteral("page%1:").arg(device_type()) + text); }
    CallLog *m_log;
    // The window's session: the type shown when the page notes a step.
    kv::Session m_session;
};

class FakeTemperature : public kv::TemperatureSource {
public:
    std::optional<int> read_max_celsius() override { return value; }
    // An empty optional stands for a source without a reading. A test can change the value after
    // make(), since the fixture shares the object with the page.
    std::optional<int> value = 47;
};

// A lighting page on recording fakes, on a profile root of its own
// (`HubRoot`).
class HubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // startType is read here, so a test class must set it before SetUp(), for example in its
        // constructor. The root prepares its own copy of the session while make() hands on the
        // fixture's, which relies on copies sharing one state.
        root.emplace(startType, session);
        ASSERT_TRUE(root->isValid());
    }
    void TearDown() override
    {
        // The page goes first, while the temporary store it was built on is still in place.
        hub.reset();
        root.reset();
    }

    // Builds the page; ports for every type in `withPorts` (default: all).
    void make(TypeSet withPorts = types::kLit)
    {
        light_control_view_deps deps(session);
        deps.commands = [this, withPorts](int type) -> std::unique_ptr<light_cmd_port> {
            // A null port means the device type has no command object, which is how a test leaves
            // a device out.
            if (!withPorts.has(type))
                return nullptr;
            auto port = std::make_unique<RecordingPort>(type, &log);
            // The raw pointer is taken before ownership passes to the caller. It is valid only
            // while that port lives, and stays null for a type whose port was never made.
            ports[type] = port.get();
            return port;
        };
        deps.pages = [this](int type, QWidget *parent) -> light_effect_page * {
            if (!types::kPaged.has(type))
                return nullptr;
            return new RecordingPage(type, parent, &log, session);
        };
        // Replaces the recording factory as a whole, including its kPaged check.
        if (pageFactory)
            deps.pages = pageFactory;
        deps.temperature = temperature;
        deps.wirra = wirra;
        deps.audio = audio;
        deps.broadcast = broadcast;
        // The settings above are read at this point, so later changes to these members do not
        // reach the page. On a second make() the new page is built before the old one is
        // destroyed; reset hub first if the log should show the old one ending before the new one
        // starts.
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    }

    void setCurrent(int type) { session.set_shown_type(type); }
    // The cast is unchecked: it holds only for pages made by the default factory, not by a test's
    // pageFactory.
    RecordingPage *page(int type) const { return static_cast<RecordingPage *>(hub->effect_view(type)); }
    QStringList cmd(int type) const { return log.of(QStringLiteral("cmd%1:").arg(type)); }
    QStringList pageLog(int type) const { return log.of(QStringLiteral("page%1:").arg(type)); }

    QString path(const QString &relative) const { return kv_store::root() + QLatin1Char('/') + relative; }
    QString lightFile(int type) const
    {
        return path(kv_catalogue::device_folder(type) + QStringLiteral("/PROFILE/PROFILE 1/lightfile/light_apply.ini"));
    }
    QByteArray contents(const QString &file) const
    {
        // A missing file and an empty one both give an empty array.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void put(const QString &file, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // A failed ASSERT leaves only this helper, which must return void for it; the calling test
        // goes on, marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // The bytes must reach the file before its time is set, as a later write would change the
        // time again.
        f.flush();
        // Qt's INI cache knows a file by size and time: every fixture gets a
        // time of its own, so rewriting one within a second is seen.
        static int step = 0;
        // The counter is static, so times keep rising across tests: the first file is dated 99999
        // seconds back, the next 99998. All lie over a day in the past, apart from files the page
        // writes now.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-100000 + ++step), QFileDevice::FileModificationTime);
    }

    // The text of one [section] as the store writes it.
    static QByteArray section(const char *name, int effect, int mode, int mode2, int r, int g, int b, int speed,
                              int bir, int pattern, int sync)
    {
        // Keys are in alphabetical order, so the arguments below do not follow the parameter
        // order: r=10, g=20, b=30 gives color_b=30, color_g=20, color_r=10.
        return QStringLiteral("[%1]\nbir=%2\ncolor_b=%3\ncolor_g=%4\ncolor_r=%5\neffect=%6\nmode=%7\nmode2=%8\n"
                              "pattern=%9\nspeed=%10\nsync=%11\n")
            .arg(QLatin1String(name))
            .arg(bir)
            .arg(b)
            .arg(g)
            .arg(r)
            .arg(effect)
            .arg(mode)
            .arg(mode2)
            .arg(pattern)
            .arg(speed)
            .arg(sync)
            .toUtf8();
    }

    int startType = 1;
    // The window's session the page is handed.
    kv::Session session;
    // The pages the lighting page makes; unset: recording pages.
    PageFactory pageFactory;
    std::optional<HubRoot> root;
    CallLog log;
    // Indexed by device type; the pointers are borrowed from the page.
    std::array<RecordingPort *, kv_catalogue::kTypeCount> ports{};
    std::shared_ptr<FakeTemperature> temperature = std::make_shared<FakeTemperature>();
    // No fan forwarder unless a test gives one.
    std::function<std::unique_ptr<QObject>(light_control_view &)> wirra;
    std::shared_ptr<kv::AudioLib> audio;
    std::function<broadcast_bridge *(QObject *)> broadcast;
    // Declared last, so it is destroyed before the log and session that its fakes use.
    std::unique_ptr<light_control_view> hub;
};

} // namespace kv::pages::test
