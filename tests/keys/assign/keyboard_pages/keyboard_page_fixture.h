// A keyboard's KEY ASSIGNMENT page offscreen on a temporary profile root,
// with its commands recorded as they leave the page (a pause entry as
// "pause <ms>") and launch keys going to recording launchers.
#pragma once

#include "core/ini_file.h"
#include "core/readini.h"
#include "core/session.h"
#include "keys/assign/home_macro_view.h"
#include "keys/assign/home_media_view.h"
#include "keys/assign/home_view_keyboards.h"
#include "keys/assign/keyboard_assign_packets.h"
#include "keys/assign/launch_key.h"
#include "keys/tables/key_table_select.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_picture.h"
#include "platform/program_start.h"
#include "tests/core/profile_files/profile_fixture.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace kv_assign::test {

namespace p = kv_assign::packets;

// Starts no process. Each call becomes one line of text, and the caller gets the same fixed result
// whatever the path.
struct RecordingStarter : kv::ProgramStarter {
    kv::ProgramStart start_detached_and_wait(const QString &path, const QStringList &arguments, int waitMs) override
    {
        // A program /bin/x started without arguments and with a wait of 0 is recorded as "/bin/x
        // [] 0".
        calls << QStringLiteral("%1 [%2] %3").arg(path, arguments.join(QLatin1Char(' '))).arg(waitMs);
        return {true, true, 1, false};
    }
    QStringList calls;
};

// Opens nothing; it notes the address as text and reports success, so a test can tell an opened
// link from one the page turned down.
struct RecordingOpener : UrlOpener {
    bool open(const QUrl &url) override
    {
        urls << url.toString();
        return true;
    }
    QStringList urls;
};

// Far shorter than the 64-byte packets it is listed among, so the two cannot be mistaken for each
// other.
inline QByteArray pauseEntry(int ms) { return QByteArray("pause ") + QByteArray::number(ms); }

// A test builds a page, presses a key with pick(), selects a type with choose(), clicks APPLY and
// reads the result with take(). The launchers and the list of sent commands belong to the fixture
// and the pages point back to them, so a page must not outlive the test body. Pages built in one
// test share that list.
class KeyboardPageTest : public ProfileFilesTest
{
protected:
    // The window's session the pages are made with.
    kv::Session session;

    void SetUp() override
    {
        ProfileFilesTest::SetUp();
        // storedLists() reads "PROFILE 1", so a test that sets another profile name has to read
        // the store itself.
        for (int type : {1, 5, 6, 12})
            session.set_profile_name(type, QStringLiteral("PROFILE 1"));
    }
    // The page of the type, built while that type is current.
    std::unique_ptr<keyboard_assign_page> page(int type)
    {
        // Stays in force after the call: with two pages built in a row, the type of the second is
        // the current one. Tests that go back to the first page set the type again.
        session.set_shown_type(type);
        std::unique_ptr<keyboard_assign_page> pg;
        // Any type other than 1 and 5 gets the Calder page; the tests pass 12 for it.
        if (type == 1)
            pg = std::make_unique<home_view>(store, session, &starter, &opener);
        else if (type == 5)
            pg = std::make_unique<home_view_trs>(store, session, &starter, &opener);
        else
            pg = std::make_unique<home_view_Calder>(store, session, &starter, &opener);
        QObject::connect(pg.get(), &keyboard_assign_page::home_view_sand_cmd, [this](unsigned char *c) {
            // The signal passes a bare pointer, so the bytes are copied at once; what the sender
            // does with its buffer afterwards cannot change the recording. Every command must be
            // at least 64 bytes long.
            sent << QByteArray(reinterpret_cast<const char *>(c), 64);
        });
        QObject::connect(pg.get(), &keyboard_assign_page::home_view_sand_pause,
                         [this](int ms) { sent << pauseEntry(ms); });
        return pg;
    }

    // A press on a key of the picture, as the picture reports it.
    static void pick(keyboard_assign_page &pg, int key, quint8 code)
    {
        // Three separate signals make up one press: number, title, code. Some tests send just one
        // of them to reach a state in between.
        emit pg.picture()->keyboard_press_key_number(key);
        emit pg.picture()->keyboard_press_title(QStringLiteral("K%1").arg(key));
        emit pg.picture()->keyboard_press_key_code(static_cast<char>(code));
    }
    static void choose(keyboard_assign_page &pg, kv_assign::KeyType type)
    {
        // The enum values double as combo positions. Choosing the type already shown emits no
        // change, so the page does not take it as a choice.
        pg.base_combo()->setCurrentIndex(static_cast<int>(type));
    }

    // A recorded macro of `count` events (key 0x04 + i, press), with its delay mode.
    void recordedMacro(const QString &name, int count, int delayMode = 0, int userDelay = 0)
    {
        QStringList numbers;
        // Four numbers per event, the last being the key. The remainder keeps keys between 0x04
        // and 0x17 for any count: event 20 uses 0x04 again.
        for (int i = 0; i < count; ++i)
            numbers << "60" << "0" << "5" << QString::number(0x04 + i % 20);
        kv_ini::write_texts(readini::macro_file_path(name),
                            {{"/Setting/macro_type", "0"},
                             {"/Setting/macro_del_type", QString::number(delayMode)},
                             {"/Setting/macro_cmd_str", numbers.join(',')},
                             {"/Setting/macro_key_count", QString::number(count)},
                             {"/Setting/macro_user_del_time", QString::number(userDelay)}});
    }
    void textMacro(const QString &name, const QStringList &codes, const QString &start = "0",
                   const QString &end = "0")
    {
        // Type 1 marks a text macro, against 0 for a recorded one. The codes are given as decimal
        // text, and the key count is taken from the list so that the two agree.
        kv_ini::write_texts(readini::macro_file_path(name),
                            {{"/Setting/macro_type", "1"},
                             {"/Setting/macro_key_cmd", codes.join(',')},
                             {"/Setting/macro_key_count", QString::number(codes.size())},
                             {"/Setting/macro_staet_key_cmd", start},
                             {"/Setting/macro_end_key_cmd", end}});
    }

    // The keyboard's slot-array answer naming these codes in slots 0, 1, ...
    static QByteArray slotAnswer(std::initializer_list<quint8> codes)
    {
        // Filled with 0xFF, then slot s goes to byte 4 + 2 * s: slot 0 to byte 4, slot 1 to byte
        // 6. A code of 0xFF stands for a slot that is not in use, which lets a test leave a gap.
        // The 64 bytes have room for 30 codes at most.
        QByteArray a(64, char(0xFF));
        a[0] = 0x40;
        a[1] = 0x61;
        int s = 0;
        for (quint8 c : codes)
            a[4 + 2 * s++] = static_cast<char>(c);
        // A zero follows the last code. With 30 codes it would land on byte 64, one past the end,
        // so it is left out then.
        if (s < 30)
            a[4 + 2 * s] = 0x00;
        return a;
    }

    // Three comma-separated lists with one item per key: types, values and extras. Callers read
    // them with value(), which gives an empty text where nothing is stored.
    QStringList storedLists(int type) { return store.readini_macro_system_file(type, QStringLiteral("PROFILE 1")); }
    QString tableFile(const char *folder) const
    {
        return path(QStringLiteral("%1/PROFILE/PROFILE 1/macro/macro_file.ini").arg(QLatin1String(folder)));
    }

    static QColor colour(const keyboard_assign_page &pg, int key)
    {
        const keyboard_key_view *v = pg.picture()->key_view(key);
        // A key the picture does not have gives an invalid colour, which equals QColor() and no
        // painted colour, black included.
        return v ? QColor(v->red(), v->green(), v->blue()) : QColor();
    }

    // Hands over the recording and empties it, so each call returns what was sent since the one
    // before. Calling it just before an action leaves out the commands of the set-up.
    QVector<QByteArray> take()
    {
        QVector<QByteArray> out = sent;
        sent.clear();
        return out;
    }

    RecordingStarter starter;
    RecordingOpener opener;
    QVector<QByteArray> sent;
};

} // namespace kv_assign::test
