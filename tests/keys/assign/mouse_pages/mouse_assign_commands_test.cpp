// What the mice's assignment pages send for each APPLY, macro and KEY RESET,
// against a recording of the main window's side, in a temporary profile root.
#include "core/session.h"
#include <gtest/gtest.h>

#include "keys/assign/mouse_assign_commands.h"
#include "keys/tables/key_table_devices.h"
#include "tests/core/profile_files/profile_fixture.h"

#include <QStringList>

using namespace kv_mouse_assign;

namespace {

// The device types the table-driven tests loop over, so each expectation there has to hold for all
// three; a difference between them would need a table of its own.
constexpr int kMice[] = {6, 14, 13};

// One macro as sent: the button's code, the play mode, the key events in order and how often to
// play them.
struct MacroCall {
    int code, mode;
    QVector<MouseKeyEvent> events;
    int count;
};

// Records the page's mouse signals as the main window receives them.
struct MouseSide {
    QStringList calls;
    QVector<MacroCall> macros;
    QMap<int, QString> captions;

    explicit MouseSide(MouseAssignCommands &page)
    {
        QObject::connect(&page, &MouseAssignCommands::home_view_SingleKey,
                         [this](int c, int f) { calls << QStringLiteral("key %1 %2").arg(c).arg(f); });
        QObject::connect(&page, &MouseAssignCommands::home_view_mouse_WriteMouse, [this] { calls << "write"; });
        QObject::connect(&page, &MouseAssignCommands::home_view_mouse_reset,
                         [this](int p) { calls << QStringLiteral("reset %1").arg(p); });
        QObject::connect(&page, &MouseAssignCommands::home_view_mouse_macro,
                         [this](int c, int m, const QVector<MouseKeyEvent> &e, int n) {
                             calls << QStringLiteral("macro %1").arg(c);
                             macros.append({c, m, e, n});
                         });
        // Kept by button index, the latest caption winning, and left out of calls because captions
        // go to the display and not to the mouse.
        QObject::connect(&page, &MouseAssignCommands::captionChanged,
                         [this](int i, const QString &t) { captions[i] = t; });
    }
};

// A test stores the macros it needs, builds a page for one device type, attaches a MouseSide,
// selects a button and applies a choice. It then compares the signals with the table read back
// from the store. Pages of one test share the store and the session, so rows written by an earlier
// page are still there for the next.
class MouseAssignCommandsTest : public ProfileFilesTest {
protected:
    // The window\'s session the pages are made with.
    kv::Session session;
    // cmd uses the recorder's four numbers per event. A failed ASSERT leaves only this helper and
    // not the test, so a later mismatch can have its cause here.
    void recordedMacro(const QString &name, const QString &cmd, int count, int delayMode, int userDelay)
    {
        ASSERT_TRUE(store.new_macro_file(name));
        ini_group_map map;
        map["macro"]["macro_cmd_str"] = cmd;
        map["macro"]["macro_key_count"] = QString::number(count);
        map["macro"]["macro_del_type"] = QString::number(delayMode);
        map["macro"]["macro_user_del_time"] = QString::number(userDelay);
        ASSERT_TRUE(store.writeini_file(name, map));
    }
    void textMacro(const QString &name, const QString &codes, int count, const QString &start, const QString &end)
    {
        ASSERT_TRUE(store.new_text_macro_file(name));
        // The strings x, s and e only fill parameters; no test here looks at them. What counts is
        // the codes, their number and the start and end codes.
        ASSERT_TRUE(store.write_text_ini_file("x", name, codes, count, "s", "e", start, end));
    }
    std::unique_ptr<MouseAssignCommands> page(int type)
    {
        // The session gets the type before the page is built, so that the page is made with a
        // session that already shows the right device.
        session.set_shown_type(type);
        auto p = std::make_unique<MouseAssignCommands>(type, store, session);
        p->setProfileName("PROFILE 1");
        return p;
    }
};

TEST_F(MouseAssignCommandsTest, EachTypeSendsItsFunction)
{
    struct Case {
        int code;
        void (*apply)(MouseAssignCommands &);
        QStringList calls;
        const char *caption;
        const char *storedType;
    };
    // Default on 141 and disable on 140 both send 161; only the stored type, 0 or 8, and the
    // caption tell them apart. A single key is translated on the way: 0x04 goes out as 5. The
    // mouse function is written twice, the other choices once.
    const Case cases[] = {
        {141, [](MouseAssignCommands &p) { p.applyDefault(); }, {"key 141 161", "write"}, "MOUSE BUTTON", "0"},
        {136, [](MouseAssignCommands &p) { p.applyDefault(); }, {"key 136 136", "write"}, "LEFT CLICK", "0"},
        {144, [](MouseAssignCommands &p) { p.applyDefault(); }, {"key 144 144", "write"}, "SCROLL CLICK", "0"},
        {140, [](MouseAssignCommands &p) { p.applyDisable(); }, {"key 140 161", "write"}, "disable", "8"},
        {144, [](MouseAssignCommands &p) { p.applyLaunch("/usr/bin/true", kLaunchProgram); },
         {"key 144 0", "write"}, "file", "5"},
        {137, [](MouseAssignCommands &p) { p.applySingleKey(0x04, "A"); }, {"key 137 5", "write"}, "A", "1"},
        {138, [](MouseAssignCommands &p) { p.applyFunction(AssignType::Mouse, 700); }, {"key 138 136", "write", "write"},
         "mouse", "7"},
    };
    for (int type : kMice) {
        for (const Case &c : cases) {
            auto p = page(type);
            MouseSide side(*p);
            // Has to succeed before anything is applied, as a page without a chosen button sends
            // nothing.
            ASSERT_TRUE(p->selectButtonCode(c.code));
            c.apply(*p);
            EXPECT_EQ(side.calls, c.calls) << type << " " << c.code;
            // The index does not follow the code: 137 is index 1, but 144 is 2, 139 is 4 and 142
            // is 9.
            const int index = buttonIndexOfCode(c.code);
            EXPECT_EQ(side.captions.value(index), QString::fromLatin1(c.caption)) << type << " " << c.code;
            // Read from the store and not from the page, so this also shows that the choice was
            // saved.
            const QVector<AssignRow> rows = rowsFromStored(store.readini_macro_system_file(type, "PROFILE 1"));
            EXPECT_EQ(rows[index].type, QString::fromLatin1(c.storedType)) << type << " " << c.code;
        }
    }
}

TEST_F(MouseAssignCommandsTest, RecordedAndTextMacros)
{
    // The second event has pause 1 * 256 + 44 = 300, a value that needs both bytes. M0, M1 and M2
    // differ only in delay type and user delay, so differences in the events sent come from those.
    recordedMacro("M0", "60,0,50,4,92,1,44,4", 2, 0, 0);
    recordedMacro("M1", "60,0,50,4,92,1,44,4", 2, 1, 40);
    recordedMacro("M2", "60,0,50,4,92,1,44,4", 2, 2, 40);
    // Claims five events but holds numbers for two; the events sent must follow the numbers that
    // are there.
    recordedMacro("Long", "60,0,50,4,92,0,50,4", 5, 0, 0);
    recordedMacro("Two", "60,0,50,4,92,0,50,4", 2, 0, 0);
    textMacro("T", "4,5", 2, "224", "0");
    textMacro("TE", "4,5", 2, "0", "40");
    // Looked up in the table the mouse uses, because its codes differ from the stored ones: a
    // stored 4 is sent as 5.
    const int shift = key_table_mousepad::key_fw_code_to_mouse_code(224);
    const int b = key_table_mousepad::key_fw_code_to_mouse_code(5);
    struct Case {
        const char *name;
        int option;
        int mode, count;
        QVector<MouseKeyEvent> events;
    };
    // Each event is key code, 0 for down or 1 for up, and pause. Type 0 keeps the recorded 50 and
    // 300, type 1 with user delay 40 sends 50 twice, and type 2 sends 10 twice. Options 0, 1, 2
    // and 3 become modes 0, 3, 1 and 2. In a text macro each key goes down and up with 100, the
    // start key first.
    const Case cases[] = {
        {"M0", 0, 0, 1, {{5, 0, 50}, {5, 1, 300}}},
        {"M2", 0, 0, 1, {{5, 0, 10}, {5, 1, 10}}},
        {"M1", 0, 0, 1, {{5, 0, 50}, {5, 1, 50}}},
        {"M0", 1, 3, 7, {{5, 0, 50}, {5, 1, 300}}},
        {"M1", 1, 3, 7, {{5, 0, 50}, {5, 1, 50}}},
        {"M2", 1, 3, 7, {{5, 0, 10}, {5, 1, 10}}},
        {"Long", 1, 3, 7, {{5, 0, 50}, {5, 1, 50}}},
        {"M0", 2, 1, 1, {{5, 0, 50}, {5, 1, 300}}},
        {"M0", 3, 2, 1, {{5, 0, 50}, {5, 1, 300}}},
        {"T", 0, 0, 1, {{shift, 0, 100}, {shift, 1, 100}, {5, 0, 100}, {5, 1, 100}, {b, 0, 100}, {b, 1, 100}}},
    };
    for (int type : kMice) {
        for (const Case &c : cases) {
            auto p = page(type);
            MouseSide side(*p);
            ASSERT_TRUE(p->selectButtonCode(139));
            // The 7 is the repeat count. It is sent on only with option 1; with the others the
            // macro goes out with count 1.
            p->applyMacro(c.name, c.option, 7);
            ASSERT_EQ(side.macros.size(), 1) << type << " " << c.name;
            EXPECT_EQ(side.macros[0].code, 139);
            EXPECT_EQ(side.macros[0].mode, c.mode) << type << " " << c.name << " " << c.option;
            EXPECT_EQ(side.macros[0].count, c.count) << type << " " << c.name << " " << c.option;
            EXPECT_EQ(side.macros[0].events, c.events) << type << " " << c.name;
            EXPECT_EQ(side.calls.last(), "write");
            const QVector<AssignRow> rows = rowsFromStored(store.readini_macro_system_file(type, "PROFILE 1"));
            // The row keeps the option as chosen, not the mode sent: option 1 is stored as 1
            // although the mouse gets 3.
            EXPECT_EQ(rows[4], (AssignRow{"2", c.name, QString::number(c.option)})) << type;
            EXPECT_EQ(side.captions.value(4), QString::fromLatin1(c.name));
        }
        auto wired = page(type);
        MouseSide sent(*wired);
        wired->selectButtonCode(139);
        wired->applyMacro("Two", 1, 5);
        ASSERT_EQ(sent.macros.size(), 1);
        EXPECT_EQ(sent.macros[0].mode, 3);
        EXPECT_EQ(sent.macros[0].count, 5);
        EXPECT_EQ(sent.macros[0].events, (QVector<MouseKeyEvent>{{5, 0, 50}, {5, 1, 50}})) << type;

        auto p = page(type);
        MouseSide side(*p);
        p->selectButtonCode(139);
        p->applyMacro("TE", 1, 5);
        ASSERT_EQ(side.macros.size(), 1);
        // No start key, as its code is 0, so two letters and the end key make three pairs. The end
        // key's release has to come last.
        EXPECT_EQ(side.macros[0].events.size(), 6);
        EXPECT_EQ(side.macros[0].events.last(), (MouseKeyEvent{key_table_mousepad::key_fw_code_to_mouse_code(40), 1, 100}));
        EXPECT_EQ(side.macros[0].mode, 3);
        EXPECT_EQ(side.macros[0].count, 5);
    }
}

TEST_F(MouseAssignCommandsTest, ShortcutBecomesAMacroPlayedOnce)
{
    for (int type : kMice) {
        auto p = page(type);
        MouseSide side(*p);
        p->selectButtonCode(142);
        p->applyFunction(AssignType::KeyFunction, 204);
        ASSERT_EQ(side.macros.size(), 1) << type;
        EXPECT_EQ(side.macros[0].mode, 0);
        EXPECT_EQ(side.macros[0].count, 1);
        EXPECT_EQ(side.macros[0].events.size(), 4);
        // No key signal is sent: the shortcut goes out as a macro of four events. Like the mouse
        // function, it is written twice.
        EXPECT_EQ(side.calls, (QStringList{"macro 142", "write", "write"})) << type;
        EXPECT_EQ(side.captions.value(9), "hotkey");
    }
}

TEST_F(MouseAssignCommandsTest, KeyResetAndReadBack)
{
    for (int type : kMice) {
        auto p = page(type);
        p->selectButtonCode(136);
        // Gives button 0 a row whose macro does not exist, so the reset has something to remove
        // there as well.
        p->applyMacro("Missing", 0, 1);
        p->selectButtonCode(142);
        p->applyDisable();
        // Attached after the two choices, so its list starts with what the reset sends.
        MouseSide side(*p);
        p->reset(3);
        EXPECT_EQ(side.calls, (QStringList{"reset 3", "write"})) << type;
        // Ten zeros, and twice nine commas, that is ten empty entries: the reset writes a full
        // table and does not delete the file.
        EXPECT_EQ(store.readini_macro_system_file(type, "PROFILE 1"),
                  (QStringList{"0,0,0,0,0,0,0,0,0,0", ",,,,,,,,,", ",,,,,,,,,"}));
        EXPECT_EQ(side.captions.value(5), "PROFILE");
        EXPECT_EQ(side.captions.value(6), "MOUSE BUTTON");
        EXPECT_EQ(side.captions.value(9), "MOUSE BUTTON");
        EXPECT_EQ(p->selectedIndex(), 9); // the choice stays

        MouseSide none(*p);
        // 0 is no profile number, so no reset goes to the mouse, but the write still follows.
        p->reset(0);
        EXPECT_EQ(none.calls, (QStringList{"write"})) << type;

        // Written behind the page's back, so the captions below can only come from reading the
        // store again. The name and option lists are shorter than the ten buttons.
        ASSERT_TRUE(store.writeini_macro_system_file(
            kv_profile::key_macro_group_map({"2", "0", "0", "0", "0", "0", "0", "0", "0", "8"}, {"M1"}, {"0"}, 10),
            "PROFILE 1", type));
        MouseSide back(*p);
        p->readBack();
        const QStringList expected{"M1",      "RIGHT CLICK",  "SCROLL CLICK", "SCROLL UP",    "SCROLL DOWN",
                                   "PROFILE", "MOUSE BUTTON", "MOUSE BUTTON", "MOUSE BUTTON", "disable"};
        // The map gives its values in order of index, so this also requires a caption for each of
        // the ten buttons, including those left at their default.
        EXPECT_EQ(back.captions.values(), expected) << type;
    }
}

TEST_F(MouseAssignCommandsTest, UnusableChoicesSendNothing)
{
    auto p = page(13);
    MouseSide side(*p);
    // 135 and 146 lie just outside the button codes; a refused code leaves no button chosen, which
    // the two calls below rely on.
    EXPECT_FALSE(p->selectButtonCode(135));
    EXPECT_FALSE(p->selectButtonCode(146));
    p->applyDefault(); // nothing chosen yet
    p->applyDisable();
    EXPECT_TRUE(side.calls.isEmpty());
    ASSERT_TRUE(p->selectButtonCode(137));
    // The table is stored as comma-separated lists, so a comma in a macro name or program path
    // would shift the entries after it. Such values are refused before anything is sent.
    p->applyMacro("a,b", 0, 1);
    p->applyLaunch("/opt/x,y", kLaunchProgram);
    p->applyLaunch("", kLaunchProgram);
    EXPECT_TRUE(side.calls.isEmpty());
    // The caption is set although the launch was refused; the signals and the store stay as they
    // were.
    EXPECT_EQ(side.captions.value(1), "file");
    // No table was ever saved, which reads as three empty lists and not as ten defaults.
    EXPECT_EQ(store.readini_macro_system_file(13, "PROFILE 1"), (QStringList{"", "", ""}));
}

} // namespace
