// The one apply path at the port, for the effects that react to keys (reactive,
// flow, ripple in both zones), the sound control, the temperature and the
// greeting: which effect calls each sends, with which settings, in which
// order against the zone's blank, what a key press runs afterwards, and the
// records and files written.
#include "hub_fakes.h"

#include "lighting/effects/framework/effect_rows.h"

#include <QRegularExpression>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

namespace fx = kv::effects;
using fx::EffectVerb;
using fx::settings_of;
using K = fx::EffectKind;
using Z = fx::EffectZone;

// One effect call as the port received it, without its values.
struct Sent {
    K kind;
    Z zone;
    EffectVerb verb;
    // The index of the alternative the call's settings variant holds, not the values. It tells
    // apart two calls that share kind, zone and verb, such as an arrow's levels and its colour.
    std::size_t settings;
    // Comparing two vectors of calls with EXPECT_EQ needs this, so a test can state a whole
    // sequence, order included, in one line.
    bool operator==(const Sent &o) const
    {
        return kind == o.kind && zone == o.zone && verb == o.verb && settings == o.settings;
    }
};
// GoogleTest finds this overload by argument lookup and uses it in failure messages; without it a
// mismatch would print as raw bytes. The verb goes out as its number, and a zone other than the
// edge prints as key.
void PrintTo(const Sent &s, std::ostream *os)
{
    *os << fx::effect_kind_name(s.kind) << (s.zone == Z::Edge ? "/edge" : "/key") << " verb " << int(s.verb)
        << " settings " << s.settings;
}

// A start call carries a Period as its settings, so start() can fill in this index itself while
// set() and colours() have to be told theirs.
constexpr std::size_t kStart = settings_of<fx::Period>;
Sent set(K k, Z z, std::size_t s) { return {k, z, EffectVerb::Set, s}; }
Sent colours(K k, Z z, std::size_t s) { return {k, z, EffectVerb::Colours, s}; }
Sent start(K k, Z z) { return {k, z, EffectVerb::Start, kStart}; }

class RunCallsTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        log.clear();
    }

    // Applies the stored effect `id` of `type` with the settings given and
    // answers the effect calls its port received.
    std::vector<Sent> apply(int type, int id)
    {
        // The port's list of effect calls keeps growing through a test and is not emptied with the
        // log. The count taken here marks where this apply begins, and the loop below copies just
        // what came after it.
        const int before = ports[type]->effects.size();
        log.clear();
        hub->socke_change_mode(type, id);
        std::vector<Sent> sent;
        for (int i = before; i < ports[type]->effects.size(); ++i) {
            const fx::EffectCall &c = ports[type]->effects.at(i);
            sent.push_back({c.kind, c.zone, c.verb, c.settings.index()});
        }
        return sent;
    }
    // Searches from the back, so the latest matching call wins when earlier applies sent the same
    // kind. The zone is not compared; a caller that cares checks it on the result. With no match
    // it records a failure and returns a static empty call, which keeps the reference valid. A
    // std::get on that for another alternative then throws.
    const fx::EffectCall &last_of(int type, K kind, EffectVerb verb, std::size_t settings)
    {
        static const fx::EffectCall none;
        const auto &effects = ports[type]->effects;
        for (int i = effects.size() - 1; i >= 0; --i) {
            const fx::EffectCall &c = effects.at(i);
            if (c.kind == kind && c.verb == verb && c.settings.index() == settings)
                return c;
        }
        ADD_FAILURE() << "no such call of " << fx::effect_kind_name(kind);
        return none;
    }
    // Where in the type's port log the first line starting with `text` is (-1: none).
    int at(int type, const QString &text) const
    {
        // apply clears the log first, so positions count from the start of the latest apply. Two
        // positions of the same type can be compared to tell which call came first.
        const QStringList lines = cmd(type);
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(text))
                return i;
        }
        return -1;
    }
    QString customisedFile(int type) const
    {
        return path(kv_catalogue::device_folder(type) + QStringLiteral("/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini"));
    }
};

TEST_F(RunCallsTest, KeyTriggeredEffectsSendTheirSetAndTheCallOfTheirModeThenBlankAndArm)
{
    struct Case {
        int id;
        int mode;
        int bir;
        std::vector<Sent> sent;
        bool customised;  // the customised colours are saved
        const char *blank;  // the zone's blank, after every effect call
        QByteArray record;
    };
    // The record expected for a key area effect, with colour 10,20,30 and speed 2 as the loop sets
    // them. Sync is 0 here although the loop sets it to true. The pattern is passed in because the
    // reactive effect records 0 where flow and ripple record the stored 2.
    auto key = [](int id, int mode, int bir, int pattern) {
        return section("Setting", id, mode, 0, 10, 20, 30, 2, bir, pattern, 0);
    };
    auto edge = [](int id, int mode, int bir, int pattern) {
        return section("outside", id, mode, 0, 10, 20, 30, 2, bir, pattern, 0);
    };
    const char *keyBlank = "set_full_static_color(0,0,0)";
    const char *edgeBlank = "set_full_outside_color(0,0,0)";
    // Ids 6, 7 and 8 are reactive, arrow and ripple in the key area; 19 and 20 are reactive and
    // arrow on the edge. For arrow and ripple, mode 0 sends the single colour after the levels and
    // another mode sends the colour stops. For reactive, mode 1 adds the customised colours. A
    // start follows for id 6 but not for id 19, its edge counterpart.
    const Case cases[] = {
        {6, 0, 3, {set(K::Reactive, Z::Main, settings_of<fx::ReactiveSettings>), start(K::Reactive, Z::Main)}, false,
         keyBlank, key(6, 0, 3, 0)},
        // The customised colours follow the set; the start goes at brightness 0 too.
        {6, 1, 0,
         {set(K::Reactive, Z::Main, settings_of<fx::ReactiveSettings>),
          colours(K::Reactive, Z::Main, settings_of<fx::ReactiveColours>), start(K::Reactive, Z::Main)},
         true, keyBlank, key(6, 1, 0, 0)},
        {7, 0, 3, {set(K::Arrow, Z::Main, settings_of<fx::ArrowLevels>), set(K::Arrow, Z::Main, settings_of<fx::ArrowColour>)},
         false, keyBlank, key(7, 0, 3, 2)},
        {7, 1, 0, {set(K::Arrow, Z::Main, settings_of<fx::ArrowLevels>), set(K::Arrow, Z::Main, settings_of<fx::ArrowStops>)},
         false, keyBlank, key(7, 1, 0, 2)},
        {8, 0, 3,
         {set(K::Ripple, Z::Main, settings_of<fx::RippleLevels>), set(K::Ripple, Z::Main, settings_of<fx::RippleColour>)},
         false, keyBlank, key(8, 0, 3, 2)},
        {8, 2, 3,
         {set(K::Ripple, Z::Main, settings_of<fx::RippleLevels>), set(K::Ripple, Z::Main, settings_of<fx::RippleStops>)},
         false, keyBlank, key(8, 2, 3, 2)},
        {19, 0, 3, {set(K::Reactive, Z::Edge, settings_of<fx::ReactiveSettings>)}, false, edgeBlank, edge(19, 0, 3, 0)},
        {19, 1, 3,
         {set(K::Reactive, Z::Edge, settings_of<fx::ReactiveSettings>),
          colours(K::Reactive, Z::Edge, settings_of<fx::ReactiveColours>)},
         true, edgeBlank, edge(19, 1, 3, 0)},
        {20, 0, 0, {set(K::Arrow, Z::Edge, settings_of<fx::ArrowLevels>), set(K::Arrow, Z::Edge, settings_of<fx::ArrowColour>)},
         false, edgeBlank, edge(20, 0, 0, 2)},
        {20, 3, 3, {set(K::Arrow, Z::Edge, settings_of<fx::ArrowLevels>), set(K::Arrow, Z::Edge, settings_of<fx::ArrowStops>)},
         false, edgeBlank, edge(20, 3, 3, 2)},
    };
    fx::ColourStops stops;
    // One marked stop is enough to recognise the set: if the ripple call carries red 90 at index
    // 2, it was given the stops stored for this type.
    stops.r[2] = 90;
    stops.used[2] = true;
    hub->session().set_colour_stops(1, stops);
    for (const Case &c : cases) {
        const auto name = testing::Message() << "id " << c.id << " mode " << c.mode << " bir " << c.bir;
        // Both files go before each case. Otherwise a file left by the case before could pass for
        // one written by this apply.
        QFile::remove(lightFile(1));
        QFile::remove(customisedFile(1));
        hub->session().color_r = 10;
        hub->session().color_g = 20;
        hub->session().color_b = 30;
        EffectRecord &s = hub->session().effect_settings(1, c.id);
        // Starts from a default record so nothing carries over from an earlier case. The record's
        // own colour is not set, which makes the 10,20,30 expected in the file come from the shown
        // page's colour.
        s = EffectRecord{};
        s.mode = c.mode;
        s.bir = c.bir;
        s.speed = 2;
        s.pattern = 2;
        s.sync = true;  // never recorded by these effects
        EXPECT_EQ(apply(1, c.id), c.sent) << name;

        // The settings: the levels as stored, the single colour the type's, the
        // stops the type's page's.
        const fx::EffectRow *row = fx::effect_row(c.id);
        if (row->kind == K::Arrow && c.mode == 0) {
            const auto v = std::get<fx::ArrowColour>(last_of(1, K::Arrow, EffectVerb::Set, settings_of<fx::ArrowColour>).settings);
            EXPECT_EQ((std::array<int, 3>{v.r, v.g, v.b}), (std::array<int, 3>{10, 20, 30})) << name;
        }
        if (row->kind == K::Ripple && c.mode != 0) {
            const auto v = std::get<fx::RippleStops>(last_of(1, K::Ripple, EffectVerb::Set, settings_of<fx::RippleStops>).settings);
            EXPECT_EQ(v.stops.r[2], 90) << name;
            EXPECT_TRUE(v.stops.used[2]) << name;
        }
        if (row->kind == K::Reactive) {
            // Sync arrives at the port as 1 because the record says true, although the file below
            // keeps 0 for it. The call and the record are two separate outputs and are checked
            // separately.
            const auto v = std::get<fx::ReactiveSettings>(
                last_of(1, K::Reactive, EffectVerb::Set, settings_of<fx::ReactiveSettings>).settings);
            EXPECT_EQ((std::array<int, 7>{v.mode, v.r, v.g, v.b, v.speed, v.bir, v.sync}),
                      (std::array<int, 7>{c.mode, 10, 20, 30, 2, c.bir, 1}))
                << name;
            EXPECT_EQ(last_of(1, K::Reactive, EffectVerb::Set, settings_of<fx::ReactiveSettings>).zone, row->zone) << name;
        }
        if (row->kind == K::Arrow || row->kind == K::Ripple) {
            // Arrow and ripple have level types of their own with the same mode and speed fields,
            // so the type is picked by kind before the variant is read.
            const std::size_t levels = row->kind == K::Arrow ? settings_of<fx::ArrowLevels> : settings_of<fx::RippleLevels>;
            const fx::EffectCall &l = last_of(1, row->kind, EffectVerb::Set, levels);
            const int m = row->kind == K::Arrow ? std::get<fx::ArrowLevels>(l.settings).mode : std::get<fx::RippleLevels>(l.settings).mode;
            const int sp = row->kind == K::Arrow ? std::get<fx::ArrowLevels>(l.settings).speed : std::get<fx::RippleLevels>(l.settings).speed;
            EXPECT_EQ(m, c.mode) << name;
            EXPECT_EQ(sp, 2) << name;
        }

        // The blank comes after the last effect call, the start included.
        const int blank = at(1, c.blank);
        EXPECT_GE(blank, 0) << name;
        // Whatever the port logged after the blank is reported line by line. This is stricter than
        // looking for effect calls: the blank has to be the very last thing sent.
        for (int i = blank + 1; i < cmd(1).size(); ++i)
            ADD_FAILURE() << name << ": after the blank " << qPrintable(cmd(1).at(i));
        // A key press runs the effect once it is applied with its brightness on.
        EXPECT_EQ(hub->session().settings_store().is_armed(1, row->zone, row->kind), c.bir != 0) << name;
        // The customised colours are saved just in the cases where reactive sends them, which are
        // the ones with mode 1. Removing the file beforehand makes its existence proof of a save.
        EXPECT_EQ(QFile::exists(customisedFile(1)), c.customised) << name;
        EXPECT_EQ(contents(lightFile(1)), c.record) << name;
    }
}

TEST_F(RunCallsTest, TheKeyAreaRecordKeepsTheStoredColourAndTheEdgeTheTypesColour)
{
    // Type 12 is applied while type 1 is shown: its stored colour stays as it
    // is and its lighting colour is its own.
    hub->session().set_colour_of(12, LightColour{1, 2, 3});
    // Three colours are in play, each with its own red: 200 for the page shown, 1 for type 12's
    // lighting colour and 40 for its stored records. The red in a call or a file tells where it
    // was taken from.
    hub->session().color_r = 200;
    for (int id : {6, 7, 8, 19, 20}) {
        EffectRecord &s = hub->session().effect_settings(12, id);
        // A default record has speed 4 and bir 4, which is where the two fours in the expected
        // records come from.
        s = EffectRecord{};
        s.r = 40;
        s.g = 50;
        s.b = 60;
    }
    const QString file = lightFile(12);
    for (int id : {6, 7, 8}) {
        QFile::remove(file);
        apply(12, id);
        EXPECT_EQ(contents(file), section("Setting", id, 0, 0, 40, 50, 60, 4, 4, 0, 0)) << id;
        // Picks the call that carries the colour. Id 6 sends its set and then a start, so the set
        // is second from the end; ids 7 and 8 send levels and then the colour, so it is the last.
        // The call has the lighting colour 1,2,3 while the record just checked keeps 40,50,60.
        const fx::EffectCall &set = ports[12]->effects.at(ports[12]->effects.size() - (id == 6 ? 2 : 1));
        EXPECT_TRUE(set.text().contains("1,2,3")) << id << " " << qPrintable(set.text());
    }
    for (int id : {19, 20}) {
        QFile::remove(file);
        apply(12, id);
        // On the edge the record takes the lighting colour 1,2,3, and the stored 40,50,60 does not
        // reach the file.
        EXPECT_EQ(contents(file), section("outside", id, 0, 0, 1, 2, 3, 4, 4, 0, 0)) << id;
    }
}

TEST_F(RunCallsTest, SoundControlTemperatureAndGreetingStartWhateverTheirLevels)
{
    struct Case {
        int id;
        std::vector<Sent> sent;
        QString first;  // the device's paint before the set
        bool pictureBlack;  // the current picture goes black
    };
    const Case cases[] = {
        {11,
         {set(K::Music, Z::Main, settings_of<fx::MusicSync>), colours(K::Music, Z::Main, settings_of<fx::MusicColours>),
          start(K::Music, Z::Main)},
         "set_full_static_color(0,0,0)", true},
        {12, {set(K::Cpu, Z::Main, settings_of<fx::CpuFanLink>), start(K::Cpu, Z::Main)}, "set_full_static_color(0,0,255)",
         true},
        {fx::kGreetingModeId, {set(K::Hello, Z::Main, settings_of<fx::HelloStops>), start(K::Hello, Z::Main)},
         "set_full_static_color(0,0,0)", false},
    };
    for (const Case &c : cases) {
        for (int bir : {0, 3}) {
            // Ids at or beyond kModeIdCount are kept out of effect_settings. For such an id both
            // rounds run the same apply.
            if (c.id < fx::kModeIdCount)
                hub->session().effect_settings(1, c.id).bir = bir;
            EXPECT_EQ(apply(1, c.id), c.sent) << c.id << " bir " << bir;
            const int paint = at(1, c.first);
            // Finds the first effect call of this apply by counting back from the end. Sound
            // control sends three calls, so the set is the third from last. This relies on the
            // sequence checked just above being the one sent.
            const int set = at(1, QString::fromLatin1(ports[1]->effects.at(ports[1]->effects.size() - int(c.sent.size())).name()));
            EXPECT_GE(paint, 0) << c.id;
            // The order is the reverse of the key triggered effects: here the device is painted
            // first and the effect starts on top of it, while there the blank closes the apply.
            EXPECT_LT(paint, set) << c.id;
            EXPECT_EQ(pageLog(1).contains("all_color(0,0,0,255)"), c.pictureBlack) << c.id;
        }
    }
}

TEST_F(RunCallsTest, SoundControlAndTemperatureStopTheEdgeAndWriteBothRecords)
{
    // The edge keeps its own settings under id 13. They turn up in the outside group expected
    // below as mode 1, bir 2 and sync 1, together with the number of the effect applied, 11 or 12,
    // in place of 13.
    hub->session().effect_settings(1, 13).mode = 1;
    hub->session().effect_settings(1, 13).bir = 2;
    hub->session().effect_settings(1, 13).sync = true;
    hub->session().effect_settings(1, 11).mode = 2;
    // Sync decides what the set call carries, here MusicSync with on true, but the Setting group
    // still records 0. The outside group's 1 comes from the edge record instead.
    hub->session().effect_settings(1, 11).sync = true;
    hub->session().effect_settings(1, 11).colours.r = {7, 6, 5, 4, 3, 2};
    hub->session().effect_settings(1, 12).sync = true;
    hub->session().color_r = 10;
    hub->session().color_g = 20;
    hub->session().color_b = 30;
    const QString music = path(kv_catalogue::device_folder(1) + QStringLiteral("/system/music_file.ini"));

    QFile::remove(music);
    apply(1, 11);
    EXPECT_EQ(std::get<fx::MusicSync>(last_of(1, K::Music, EffectVerb::Set, settings_of<fx::MusicSync>).settings).on, true);
    const auto sent = std::get<fx::MusicColours>(
        last_of(1, K::Music, EffectVerb::Colours, settings_of<fx::MusicColours>).settings);
    EXPECT_EQ(sent.mode, 2);
    EXPECT_EQ(sent.colours.r, (std::array<int, 6>{7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(contents(lightFile(1)), section("Setting", 11, 2, 0, 10, 20, 30, 4, 4, 0, 0) + "\n" +
                                          section("outside", 11, 1, 0, 10, 20, 30, 4, 2, 0, 1));
    // Only red was given new values, so green and blue are the lists the session already held. The
    // keys stand in alphabetical order and each list is quoted.
    EXPECT_EQ(contents(music), QByteArray("[Setting]\nb=\"255,255,255,0,0,0\"\ng=\"0,0,255,255,255,0\"\nr=\"7,6,5,4,3,2\"\n"));

    QFile::remove(lightFile(1));
    // The sound control has just written this file. It has to go before the temperature runs, or
    // the check that the temperature writes none would find the old one.
    QFile::remove(music);
    apply(1, 12);
    EXPECT_TRUE(std::get<fx::CpuFanLink>(last_of(1, K::Cpu, EffectVerb::Set, settings_of<fx::CpuFanLink>).settings).on);
    EXPECT_EQ(contents(lightFile(1)), section("Setting", 12, 0, 0, 10, 20, 30, 4, 4, 0, 0) + "\n" +
                                          section("outside", 12, 1, 0, 10, 20, 30, 4, 2, 0, 1));
    EXPECT_FALSE(QFile::exists(music));

    // Both stop the edge after the key area; the greeting stops both zones
    // again and writes nothing.
    for (int id : {11, 12, fx::kGreetingModeId}) {
        QFile::remove(lightFile(1));
        apply(1, id);
        // The text matches the end of three different names: all_timer_stop(), inside_timer_stop()
        // and outside_all_timer_stop(). Comparing the filtered list as a whole fixes both how many
        // stops are sent and their order.
        const QStringList stops = cmd(1).filter("timer_stop()");
        const QStringList expected = id == fx::kGreetingModeId
                                         ? QStringList{"all_timer_stop()", "outside_all_timer_stop()", "inside_timer_stop()",
                                                       "outside_all_timer_stop()"}
                                         : QStringList{"all_timer_stop()", "inside_timer_stop()", "outside_all_timer_stop()"};
        EXPECT_EQ(stops, expected) << id;
        EXPECT_EQ(QFile::exists(lightFile(1)), id != fx::kGreetingModeId) << id;
    }
}

TEST_F(RunCallsTest, OnlyTheSnakeMarqueeSendsThePendingReportBeforeAndAfter)
{
    // The flag goes to the keyboard shown, whichever type is applied.
    for (int id = 0; id < fx::kModeIdCount; ++id) {
        // The loop runs over the full id range, and ids type 12 does not support are passed over
        // so that no apply is asked for them.
        if (!effect_session::effect_id_valid_for(12, id))
            continue;
        apply(12, id);
        // Type 12 is applied but type 1 is shown, so the flag is looked for in type 1's log. For
        // id 10, type 12's own log is checked to hold none.
        const QStringList flags = cmd(1).filter("set_send_cmd_flag");
        if (id == 10) {
            EXPECT_EQ(flags, (QStringList{"set_send_cmd_flag(0)", "set_send_cmd_flag(1)"}));
            EXPECT_EQ(cmd(12).filter("set_send_cmd_flag"), QStringList{});
            // The flag and the marquee go to different ports, and their separate logs say nothing
            // about which came first. The shared list keeps the lines of both in the order they
            // arrived.
            const QStringList &all = log.lines;
            const int off = all.indexOf("cmd1:set_send_cmd_flag(0)");
            const int on = all.indexOf("cmd1:set_send_cmd_flag(1)");
            // The pattern ends in .* because indexOf with a regular expression has to match the
            // entire line. Were the marquee line absent, its index would be -1 and this comparison
            // would fail.
            EXPECT_LT(off, all.indexOf(QRegularExpression("cmd12:set_mode_marquee\\(.*")));
            // The blank may go out as either of two calls, a full static colour or a full LED
            // paint, both in black. The flag is switched back on after the blank and after the
            // marquee itself.
            EXPECT_GT(on, all.indexOf(QRegularExpression("cmd12:set_(full_static_color|led_full)\\(0,0,0\\)")));
            EXPECT_GT(on, all.indexOf(QRegularExpression("cmd12:set_mode_marquee\\(.*")));
        } else {
            EXPECT_EQ(flags, QStringList{}) << id;
        }
    }
}

} // namespace
