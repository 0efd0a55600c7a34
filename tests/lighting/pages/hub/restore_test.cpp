// Restoring each profile's lighting, the records the save builds, the
// customised colours and the pattern in use.
#include "hub_fakes.h"

#include <QRegularExpression>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

// Fixture for tests that put light files on disk, run a restore and compare what comes out in
// three places: the records held by the session, the calls logged by a type's port or page, and
// the bytes of the files. The hub is built in SetUp, so a test writes its files after the hub
// exists and the values arrive through the read it calls, not through construction.
class RestoreTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        // Building the hub may log calls of its own. Several tests compare the complete call list,
        // so the log has to be empty before they start.
        log.clear();
    }
    // Builds the path of a file in the light folder of the type's PROFILE 1. The name may hold a
    // subfolder, as "pattern/pattern6.ini" does further down.
    QString profileFile(int type, const char *name) const
    {
        return path(kv_catalogue::device_folder(type) + "/PROFILE/PROFILE 1/lightfile/" + name);
    }
};

TEST_F(RestoreTest, MissingFileRestoresAsBlackStatic)
{
    // A view mode of 3 is set first so that the 0 expected below must come from the restore and
    // cannot be a value that was there all along.
    hub->session().set_light_control_view_mode(4, 3);
    hub->read_light_apply_by_device(4, true);
    EXPECT_EQ(hub->session().light_control_view_mode(4), 0);
    const EffectRecord &s = hub->session().effect_settings(4, 0);
    EXPECT_EQ((std::array<int, 5>{s.mode, s.bir, s.r, s.g, s.b}), (std::array<int, 5>{0, 0, 0, 0, 0}));
    const LightColour c = hub->session().colour_of(4);
    EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{0, 0, 0}));
    // The whole list is compared, so the test fixes the order too: the running effect is stopped
    // before the black paint, and no third call may slip in.
    EXPECT_EQ(cmd(4), (QStringList{"all_timer_stop()", "set_full_static_color(0,0,0)"}));
    // A restore writes nothing: the missing file stays missing.
    EXPECT_FALSE(QFileInfo::exists(lightFile(4)));
}

// Putting a profile back leaves its files as they were: the applies the
// restore runs save nothing, neither the record nor the customised colours.
TEST_F(RestoreTest, RestoreLeavesTheFilesItReadUntouched)
{
    struct Case {
        int type;
        QByteArray file;
    };
    // After the group name, section takes effect, mode, mode2, red, green, blue, speed, bir,
    // pattern and sync. Region0 here is effect 0, mode 1, colour 10,20,30, speed 2, bir 3. A mouse
    // keeps its lighting in Region groups and has no Setting group.
    const QByteArray mouseFile = section("Region0", 0, 1, 0, 10, 20, 30, 2, 3, 0, 0) + "\n" +
                                 section("Region1", 1, 0, 0, 10, 20, 30, 2, 3, 0, 0);
    const Case cases[] = {
        {4, section("Setting", 0, 0, 0, 10, 20, 30, 4, 3, 0, 1)},                                // static
        {2, section("Setting", 1, 2, 0, 10, 20, 30, 2, 3, 0, 0)},                                // pulse, customised
        {1, section("Setting", 0, 1, 0, 10, 20, 30, 4, 3, 0, 0) + "\n" +
                section("outside", 13, 0, 0, 40, 50, 60, 1, 2, 0, 0)},                          // keyboard and edge
        {13, mouseFile},                                                                         // mouse regions
    };
    // Both files are dated back an hour. A save that wrote the very same bytes would pass the
    // content check, but it would move the modification time to now and fail the time check.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const Case &c : cases) {
        put(lightFile(c.type), c.file);
        const QString customised = profileFile(c.type, "CUSTOMIZED.ini");
        // The lists stand here without quotes, while a save writes them quoted (see
        // CustomisedColoursSaveAndReadBack). A save of the same colours would therefore change the
        // bytes as well as the time.
        put(customised, "[Setting]\ncolor_b=1,2\ncolor_g=3,4\ncolor_r=5,6\n");
        for (const QString &f : {lightFile(c.type), customised}) {
            QFile file(f);
            // Setting a file time needs an open file. ReadWrite keeps the content, whereas
            // WriteOnly alone would truncate the file before the restore gets to read it.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        hub->read_light_apply_by_device(c.type, true);
        EXPECT_EQ(contents(lightFile(c.type)), c.file) << c.type;
        EXPECT_EQ(contents(customised), QByteArray("[Setting]\ncolor_b=1,2\ncolor_g=3,4\ncolor_r=5,6\n")) << c.type;
        EXPECT_EQ(QFileInfo(lightFile(c.type)).lastModified(), old) << c.type;
        EXPECT_EQ(QFileInfo(customised).lastModified(), old) << c.type;
    }
    // An apply outside a restore still saves (a write that would change
    // nothing leaves the file alone, so the file goes first).
    ASSERT_TRUE(QFile::remove(lightFile(4)));
    // Runs the same type outside a restore, to show that the saving suppressed above is back once
    // the restore has returned. Without this check, a hub that had stopped saving for good would
    // pass the loop.
    hub->connect_apply_function(4, 0);
    EXPECT_TRUE(contents(lightFile(4)).startsWith("[Setting]"));
}

// Work on one type leaves every other type's files alone: with the Calder
// keyboard shown, the Tarsis's restore (as every arrival runs it) and its
// applies write only the Tarsis's files, with the Tarsis's own values.
TEST_F(RestoreTest, RestoreAndApplyOfAnotherTypeLeaveTheShownTypesFilesAlone)
{
    const int shown = 12;
    const int other = 1;
    auto musicFile = [this](int type) { return path(kv_catalogue::device_folder(type) + "/system/music_file.ini"); };
    // The two music files share no number: the shown type holds values in the twenties, forties
    // and sixties, the other type 1 to 6, 11 to 16 and 31 to 36. A value that ends up under the
    // wrong type can thus be traced to its source.
    const QByteArray shownMusic = "[Setting]\nb=61,62,63,64,65,66\ng=41,42,43,44,45,46\nr=21,22,23,24,25,26\n";
    const QByteArray shownLight = section("Setting", 0, 1, 0, 7, 8, 9, 4, 2, 0, 0) + "\n" +
                                  section("outside", 13, 0, 0, 1, 2, 3, 1, 2, 0, 0);
    const QByteArray shownCustomised = "[Setting]\ncolor_b=1,2,3\ncolor_g=4,5,6\ncolor_r=7,8,9\n";
    const QByteArray otherMusic = "[Setting]\nb=6,5,4,3,2,1\ng=16,15,14,13,12,11\nr=36,35,34,33,32,31\n";
    put(musicFile(shown), shownMusic);
    put(lightFile(shown), shownLight);
    put(profileFile(shown, "CUSTOMIZED.ini"), shownCustomised);
    put(musicFile(other), otherMusic);
    put(lightFile(other), section("Setting", 11, 2, 0, 10, 20, 30, 4, 4, 0, 0) + "\n" +
                              section("outside", 13, 0, 0, 40, 50, 60, 1, 2, 0, 0));
    setCurrent(shown);
    // These are copies, not references into the session. With references, the later comparisons
    // would set the live values against themselves and could not fail.
    const kv::effects::LedColours shownColours = hub->session().customized_colours(shown);
    const kv::effects::ColourSet shownSet = hub->session().effect_settings(shown, 11).colours;

    // Checks the shown type's three files and its colours in the session. It runs after the
    // restore and again after each apply, and the text passed in tells which step did the damage.
    auto shownUntouched = [&](const char *after) {
        EXPECT_EQ(QString::fromUtf8(contents(musicFile(shown))), QString::fromUtf8(shownMusic)) << after;
        EXPECT_EQ(QString::fromUtf8(contents(lightFile(shown))), QString::fromUtf8(shownLight)) << after;
        EXPECT_EQ(QString::fromUtf8(contents(profileFile(shown, "CUSTOMIZED.ini"))), QString::fromUtf8(shownCustomised))
            << after;
        EXPECT_EQ(hub->session().customized_colours(shown).r, shownColours.r) << after;
        EXPECT_EQ(hub->session().effect_settings(shown, 11).colours.r, shownSet.r) << after;
    };
    // The restore writes nothing, the other type's files neither.
    hub->read_light_apply_by_device(other, true);
    shownUntouched("the other type's restore");
    EXPECT_EQ(contents(musicFile(other)), otherMusic);
    // The red list 36 down to 31 comes from the other type's music file, so the restore of a
    // stored effect 11 also loads the sound colours into that type's own record.
    EXPECT_EQ(hub->session().effect_settings(other, 11).colours.r, (std::array<int, 6>{36, 35, 34, 33, 32, 31}));

    // The applies write the other type's files, its sound colours its own.
    for (int id : {11, 0, 1}) {
        // Effect 11 comes first because its apply is the one that deals with the music file.
        // Effects 0 and 1 follow to show that ordinary applies of the other type stay away from
        // the shown type's files as well.
        hub->connect_apply_function(other, id);
        shownUntouched(qPrintable(QStringLiteral("the other type's apply of %1").arg(id)));
    }
    // The unquoted list is the text put there at the start. The colours to save equal those in the
    // file, so the write leaves it alone; a file built anew would hold the list in quotes.
    EXPECT_TRUE(contents(musicFile(other)).contains("\nr=36,35,34,33,32,31")) << contents(musicFile(other)).constData();
}

// One stored effect to try on the listed types. firstOp may be null: it is read just for the wave,
// as the other two effects count as running on each type and have branches that look for fixed
// call names.
struct Stored {
    const char *name;
    int effect;
    const char *firstOp;  // first effect call on a type that runs it
    TypeSet runs;
};

TEST_F(RestoreTest, SavedWavePulseAndStaticComeBackOnEveryModel)
{
    const Stored stored[] = {
        {"wave", 3, "mode_wave_set(", types::kWave},
        {"pulse", 1, nullptr, types::kLit},
        {"static", 0, nullptr, types::kLit},
    };
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 16, 17, 18, 19, 20}) {
        for (const Stored &st : stored) {
            const bool mouse = types::kMice.has(type);
            QByteArray file;
            if (mouse) {
                // All four regions get the same effect and values, so the checks below hold
                // whichever region the restore works last.
                for (int region = 0; region < 4; ++region)
                    file += section(("Region" + QByteArray::number(region)).constData(), st.effect, 0, 0, 10, 20, 30,
                                    2, 3, 5, 1) +
                            "\n";
            } else {
                file = section("Setting", st.effect, 0, 0, 10, 20, 30, 2, 3, 5, 1);
                // The edge group differs from the key area in colour, speed and bir (40,50,60, 1
                // and 2 against 10,20,30, 2 and 3). A restore that mixed up the zones would show
                // in the numbers.
                if (types::kEdge.has(type))
                    file += "\n" + section("outside", 18, 0, 0, 40, 50, 60, 1, 2, 0, 0);
            }
            put(lightFile(type), file);
            // 9 is none of the effects stored in this test (3, 1 and 0), so a restore that left
            // the view mode alone fails for each of them.
            hub->session().set_light_control_view_mode(type, 9);
            log.clear();
            hub->read_light_apply_by_device(type, true);
            const QString where = QStringLiteral("%1 on type %2").arg(st.name).arg(type);

            // A wave stored for a type that runs none reads as a new
            // profile's static red.
            const bool runs = st.effect != 3 || kv::effects::has_effect(type, EffectKind::Wave);
            EXPECT_EQ(hub->session().light_control_view_mode(type), runs ? st.effect : 0) << qPrintable(where);
            const QStringList calls = cmd(type);
            // A mouse is stopped through mouse_timer_stop_by_mode and the other types through
            // all_timer_stop. The stop must be there even when the stored wave was replaced by
            // static.
            EXPECT_FALSE(calls.filter(mouse ? "mouse_timer_stop_by_mode(" : "all_timer_stop()").isEmpty())
                << qPrintable(where);
            if (!runs) {
                // The fallback has to reach the port too: a static call is sent and the wave call
                // is not. Checking the view mode alone would miss a wave that still ran.
                EXPECT_FALSE(calls.filter("static_color(").isEmpty()) << qPrintable(where);
                EXPECT_TRUE(calls.filter(st.firstOp).isEmpty()) << qPrintable(where);
            } else if (st.effect == 3) {
                EXPECT_EQ(hub->session().effect_settings(type, 3).speed, 2) << qPrintable(where);
                EXPECT_EQ(hub->session().effect_settings(type, 3).bir, 3) << qPrintable(where);
                EXPECT_EQ(hub->session().effect_settings(type, 3).pattern, 5) << qPrintable(where);
                EXPECT_TRUE(hub->session().effect_settings(type, 3).sync) << qPrintable(where);
                // The comparison works both ways. A type in the set must send the wave call, and a
                // type that has the effect but is outside the set must restore the record without
                // sending it.
                EXPECT_EQ(!calls.filter(st.firstOp).isEmpty(), st.runs.has(type)) << qPrintable(where);
            } else if (st.effect == 1) {
                const EffectRecord &s = hub->session().effect_settings(type, 1);
                EXPECT_EQ((std::array<int, 3>{s.speed, s.bir, s.r}), (std::array<int, 3>{2, 3, 10}))
                    << qPrintable(where);
                EXPECT_FALSE(calls.filter("pluse(").isEmpty()) << qPrintable(where);
            } else {
                EXPECT_EQ(hub->session().effect_settings(type, 0).bir, 3) << qPrintable(where);
                EXPECT_FALSE(calls.filter("static_color(").isEmpty()) << qPrintable(where);
            }
            if (types::kEdge.has(type)) {
                // Edge first, then the key area; the type's colour ends as the edge colour.
                EXPECT_EQ(hub->session().effect_settings(type, 18).bir, 2) << qPrintable(where);
                EXPECT_EQ(hub->session().effect_settings(type, 18).speed, 1) << qPrintable(where);
                EXPECT_LT(calls.indexOf(QRegularExpression("^mode_spectrum_outside_set")),
                          calls.lastIndexOf("all_timer_stop()"))
                    << qPrintable(where);
                // The key area runs in its own colour, not the edge colour.
                if (st.effect != 3) {
                    const EffectRecord &s = st.effect == 1 ? hub->session().effect_settings(type, 1) : hub->session().effect_settings(type, 0);
                    EXPECT_EQ((std::array<int, 3>{s.r, s.g, s.b}), (std::array<int, 3>{10, 20, 30}))
                        << qPrintable(where);
                }
                const LightColour c = hub->session().colour_of(type);
                EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{40, 50, 60}))
                    << qPrintable(where);
            }
        }
    }
}

TEST_F(RestoreTest, KeyboardRestoreOfAnotherTypeLeavesTheCurrentPageAlone)
{
    // Type 12 is not the type shown, which is type 1 here. Its two groups hold different effects
    // (10 and 16), patterns and colours, so the checks can tell which group filled which record.
    put(lightFile(12), section("Setting", 10, 1, 1, 9, 8, 7, 3, 2, 0, 0) + "\n" +
                           section("outside", 16, 1, 0, 40, 50, 60, 1, 2, 3, 1));
    log.clear();
    hub->read_light_apply_by_device(12, false);
    // Only per-LED picking is switched off on the current page; nothing runs
    // without apply.
    EXPECT_EQ(pageLog(1).filter(QRegularExpression("^(?!can_touch)")), QStringList{});
    EXPECT_EQ(log.of("cmd"), QStringList{});
    // Pattern 3 stands in the edge group alone; the key area has 0. Finding it under effect 16
    // shows that the edge group was read into its own effect's record.
    EXPECT_EQ(hub->session().effect_settings(12, 16).pattern, 3);
    EXPECT_EQ(hub->session().effect_settings(12, 10).mode2, 1);
    EXPECT_EQ((std::array<int, 3>{hub->session().effect_settings(12, 10).r, hub->session().effect_settings(12, 10).g, hub->session().effect_settings(12, 10).b}),
              (std::array<int, 3>{9, 8, 7}));
    // The restored colour is the type's; the page keeps its own.
    const LightColour c = hub->session().colour_of(12);
    EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{40, 50, 60}));
    // Two colours are kept apart: color_r, color_g and color_b belong to the page shown and stay
    // red, while colour_of(12) has taken the edge colour just restored.
    EXPECT_EQ((std::array<int, 3>{hub->session().color_r, hub->session().color_g, hub->session().color_b}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(hub->session().light_control_view_mode(12), 10);

    // A later apply on that type runs in its restored colour, not in the
    // colour picked on the current page since.
    hub->session().color_r = 1;
    hub->session().color_g = 2;
    hub->session().color_b = 3;
    log.clear();
    // The shown page's colour was changed to 1,2,3 after the restore. An apply that used it for
    // type 12 would log those numbers instead of 40,50,60.
    hub->connect_apply_function(12, 14);
    EXPECT_TRUE(cmd(12).contains("apply_plus_outside_function(12,0,40,50,60,0)"))
        << cmd(12).join(" | ").toStdString();
}

TEST_F(RestoreTest, CurrentPageIsToldThePatternEffectAndPanel)
{
    setCurrent(4);
    hub->select_effect_view(4);
    put(lightFile(4), section("Setting", 4, 0, 0, 1, 2, 3, 2, 1, 5, 0));
    // The stored pattern counts from 0 and the files from 1, so pattern 5 is read from
    // pattern6.ini. Each list has 11 entries, which is why the last red value, 11, is found at
    // index 10. YValue marks the stops in use: 1,1,0 makes stops 0 and 1 used and stop 2 unused.
    put(profileFile(4, "pattern/pattern6.ini"),
        "[Setting]\nRColor=1,2,3,4,5,6,7,8,9,10,11\nGColor=0,0,0,0,0,0,0,0,0,0,0\nBColor=0,0,0,0,0,0,0,0,0,0,0\n"
        "VColor=0,0,0,0,0,0,0,0,0,0,0\nYValue=1,1,0,0,0,0,0,0,0,0,0\n");
    log.clear();
    // Selecting the view above may already have shown the panel. The counter goes back to 0 so
    // that the 1 expected below counts the restore alone.
    page(4)->otherPanelShows = 0;
    // This read takes no type and works on the current one, hence the setCurrent at the top. With
    // false nothing is applied, yet the page must still be told about the pattern, the effect and
    // the panel.
    hub->session().read_light_apply(false);
    EXPECT_EQ(pageLog(4), (QStringList{"change_pattern_cpountb_by_socker(5)", "set_effect_control_count(4)",
                                       "can_touch(0)"}));
    EXPECT_EQ(page(4)->otherPanelShows, 1) << "the spiral rainbow panel was not shown";
    const kv::effects::ColourStops &stops = hub->session().colour_stops(4);
    EXPECT_EQ(stops.r[10], 11);
    EXPECT_TRUE(stops.used[1]);
    EXPECT_FALSE(stops.used[2]);
}

TEST_F(RestoreTest, MouseRestoreWorksItsRegionsOnly)
{
    QByteArray file;
    // The speed is 4 minus the region, so 4, 3, 2 and 1 for regions 0 to 3. The speed found in the
    // session tells which region filled it: a 4 means region 0 did, and that regions 2 and 3,
    // which also hold effect 5, did not overwrite it with 2 or 1.
    for (int region = 0; region < 4; ++region)
        file += section(("Region" + QByteArray::number(region)).constData(), region == 1 ? 4 : 5, 0, 0, 1, 2, 3,
                        4 - region, 4, 0, 0) +
                "\n";
    // The folder is spelled out instead of being looked up, so the test also fixes which folder
    // type 14 restores from.
    put(path("Calder_Mouse_WIFI/PROFILE/PROFILE 1/lightfile/light_apply.ini"), file);
    log.clear();
    hub->read_light_apply_by_device(14, true);
    // The session stays on region 1, the last region worked, even though nothing of that region
    // was kept.
    EXPECT_EQ(hub->session().mouse_region, 1);
    // Region 0 filled the spectrum setting and ran; region 1 holds a spiral
    // rainbow, which the mouse cannot run: it filled nothing and was dropped.
    EXPECT_EQ(hub->session().effect_settings(14, 5).speed, 4);
    EXPECT_EQ(hub->session().light_control_view_mode(14), 5);
    EXPECT_EQ(cmd(14).filter("all_timer_stop").size(), 0);
    // A single stop shows that region 0 alone ran: the dropped region 1 did not stop anything
    // either.
    EXPECT_EQ(cmd(14).filter("mouse_timer_stop_by_mode").size(), 1);
}

TEST_F(RestoreTest, StoredValuesOutOfRangeAreDropped)
{
    // Known values go in first, so a dropped key can be told from one reset to a default. bir=9
    // and color_r=300 leave the 2 and the 11 standing, while color_b=7 from the same file is
    // taken. Each key is judged by itself; one bad value does not reject the group.
    hub->session().effect_settings(3, 0).bir = 2;
    hub->session().effect_settings(3, 0).r = 11;
    put(lightFile(3), "[Setting]\neffect=0\nbir=9\ncolor_r=300\ncolor_g=-5\ncolor_b=7\npattern=99\n");
    hub->read_light_apply_by_device(3, false);
    EXPECT_EQ(hub->session().effect_settings(3, 0).bir, 2);
    EXPECT_EQ(hub->session().effect_settings(3, 0).r, 11);
    EXPECT_EQ(hub->session().effect_settings(3, 0).b, 7);

    // An effect number without an effect reads as a new profile's static red
    // (see AnEffectNumberWithoutAnEffectRestoresStaticRed); the file stays.
    put(lightFile(3), "[Setting]\neffect=77\n");
    hub->session().set_light_control_view_mode(3, 5);
    log.clear();
    hub->read_light_apply_by_device(3, true);
    EXPECT_EQ(hub->session().light_control_view_mode(3), 0);
    EXPECT_EQ(contents(lightFile(3)), QByteArray("[Setting]\neffect=77\n"));
}

TEST_F(RestoreTest, RecordsAndMusicColoursAsTheStoreWritesThem)
{
    using namespace kv_profile;
    // Eight of the ten keys are set, yet the group comes out with all ten, so green and blue are
    // written even when no one gave them. Sync is stored as a flag: the 2 handed in becomes "1".
    const ini_group_map map = LightRecord{}
                                  .with(kEffect, 3)
                                  .with(kMode, 1)
                                  .with(kMode2, 2)
                                  .with(kRed, 255)
                                  .with(kSpeed, 4)
                                  .with(kBir, 3)
                                  .with(kPattern, 5)
                                  .with(kSync, 2)
                                  .groupMap();
    EXPECT_EQ(map.value("light").value("sync"), "1");
    EXPECT_EQ(map.value("light").value("color_r"), "255");
    EXPECT_EQ(map.value("light").size(), 10);

    hub->session().effect_settings(1, 11).colours.r = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(hub->session().makeMapToMusicColor(1).value("r"), "1,2,3,4,5,6");

    // The three lists try the three ways a list can be off. Red is short and is filled up with
    // zeros, green has seven entries and is cut to six, and in blue the unreadable x becomes 0
    // while the 5 keeps its place.
    put(path("KVR_DISK/system/music_file.ini"), "[Setting]\nr=1,2,3\ng=9,9,9,9,9,9,9\nb=x,5\n");
    hub->session().read_music_color(2);
    const ColourSet &c = hub->session().effect_settings(2, 11).colours;
    EXPECT_EQ(c.r, (std::array<int, 6>{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(c.g, (std::array<int, 6>{9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(c.b, (std::array<int, 6>{0, 5, 0, 0, 0, 0}));
}

TEST_F(RestoreTest, ResetWritesBothGroupsForAnyDevice)
{
    // reset_light_apply takes no type and works on the current one. Type 3 is restored from a
    // Setting group alone elsewhere in these tests, yet the reset writes the outside group for it
    // as well.
    setCurrent(3);
    hub->reset_light_apply();
    EXPECT_EQ(contents(lightFile(3)), section("Setting", 0, 0, 0, 255, 0, 0, 4, 4, 0, 0) + "\n" +
                                          section("outside", 13, 0, 0, 255, 0, 0, 4, 4, 0, 0));
}

TEST_F(RestoreTest, CustomisedColoursSaveAndReadBack)
{
    auto &c = hub->session().customized_colours(8);
    // The lists run by channel, not by LED: the first LED is 10,20,30 and the second 40,50,60. The
    // file keeps that layout, so its blue line reads 30,60.
    c.r = {10, 40};
    c.g = {20, 50};
    c.b = {30, 60};
    hub->session().save_customized_color(8);
    EXPECT_EQ(contents(profileFile(8, "CUSTOMIZED.ini")), "[Setting]\ncolor_b=\"30,60\"\ncolor_g=\"20,50\"\ncolor_r=\"10,40\"\n");
    // c refers to the session's own colours, so this blacks them out. The green 50 checked next
    // can then come from nowhere but the file just saved.
    c = kv::effects::LedColours::filled(2, 0, 0, 0);
    hub->read_customized_color(8);
    EXPECT_EQ(hub->session().customized_colours(8).green(1), 50);

    // The file names three LEDs while the type holds 30. The read keeps the full length, fills the
    // first three and leaves LED 3, the first one past the list, at 0.
    put(profileFile(19, "CUSTOMIZED.ini"), "[Setting]\ncolor_r=1,2,3\n");
    hub->read_customized_color(19);
    EXPECT_EQ(hub->session().customized_colours(19).size(), 30);
    EXPECT_EQ(hub->session().customized_colours(19).red(2), 3);
    EXPECT_EQ(hub->session().customized_colours(19).red(3), 0);
}

} // namespace

// A stored effect number that names no effect restores what a new profile
// holds (static red), and the file stays as it is.
TEST_F(RestoreTest, AnEffectNumberWithoutAnEffectRestoresStaticRed)
{
    struct Case {
        int type;
        QByteArray stored;  // with the unknown effect
        QByteArray fresh;   // the lighting of a new profile
    };
    // Builds the two groups of a new keyboard profile for a given key and edge effect: red, with
    // speed and bir both 4. With 0 and 13 it gives the fresh file, with 99 and 99 the one whose
    // effects are unknown.
    const auto keyboard = [](int key, int edge) {
        return section("Setting", key, 0, 0, 255, 0, 0, 4, 4, 0, 0) + "\n" + section("outside", edge, 0, 0, 255, 0, 0, 4, 4, 0, 0);
    };
    const auto mouse = [](int effect) {
        QByteArray file;
        for (int region = 0; region < 4; ++region)
            file += section(("Region" + QByteArray::number(region)).constData(), effect, 0, 0, 255, 0, 0, 4, 4, 0, 0) + "\n";
        return file;
    };
    // The smallest 32-bit int. A range check against the upper end alone would let it through, and
    // negating it overflows.
    const QByteArray lowest = "-2147483648";
    Case cases[] = {
        {4, section("Setting", 99, 0, 0, 1, 2, 3, 1, 1, 0, 0), section("Setting", 0, 0, 0, 255, 0, 0, 4, 4, 0, 0)},
        {3, section("Setting", 0, 0, 0, 1, 2, 3, 1, 1, 0, 0).replace("effect=0", "effect=" + lowest),
         section("Setting", 0, 0, 0, 255, 0, 0, 4, 4, 0, 0)},
        {1, keyboard(99, 99), keyboard(0, 13)},
        {12, keyboard(0, 13).replace("effect=0", "effect=" + lowest).replace("effect=13", "effect=" + lowest),
         keyboard(0, 13)},
        {13, mouse(99), mouse(0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The fresh file is restored first and its calls are kept as the yardstick. The stored
        // file must then produce exactly the same calls, so the test does not need to know them
        // for each type.
        put(lightFile(c.type), c.fresh);
        log.clear();
        hub->read_light_apply_by_device(c.type, true);
        const QStringList fresh = cmd(c.type);
        // Two empty lists would compare as equal, so a restore that sent nothing at all has to
        // stop the test here.
        ASSERT_FALSE(fresh.isEmpty());

        put(lightFile(c.type), c.stored);
        // The first run left the fresh effect as the view mode. Setting 9 makes the second run
        // start from a different state, so it cannot pass on what the first one left behind.
        hub->session().set_light_control_view_mode(c.type, 9);
        log.clear();
        hub->read_light_apply_by_device(c.type, true);
        EXPECT_EQ(cmd(c.type), fresh);
        EXPECT_EQ(contents(lightFile(c.type)), c.stored);
    }
}
