#pragma once
// The command side of a keyboard's KEY ASSIGNMENT page: APPLY per base type
// with the macro-slot bookkeeping, KEY RESET, the firmware profile commands,
// the read-back of the stored table against the keyboard's slot array, the
// profile re-send and the launch keys. Commands leave in order as values
// (`command`), with pause entries where the keyboard needs time to write its
// flash (`pause`): the keyboard's command object holds the later commands
// back, nothing here waits. Marks and hover texts leave as signals; the page
// decides whether they reach its picture. GUI thread only.
#include "keys/assign/function_key_cmd.h"
#include "keys/assign/key_assign_table.h"
#include "keys/assign/keyboard_assign_policy.h"
#include "keys/assign/macro_slot_book.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class readini;

namespace kv {
class ProgramStarter;
}

namespace kv_assign {

class UrlOpener;
enum class LaunchResult;

// Base types, the index of the page's type combo.
enum class KeyType { Default, SingleKey, Macro, Media, KeyFunction, Launch, Game, Disable };
inline constexpr int kKeyTypes = 8;

// The sub-pages' last choices.
struct PendingChoice {
    quint8 singleCode = 0;
    QString singleText;
    int functionCode = 1;
    QString launchTarget;
    int launchKind = 0;
    QString macroName = QStringLiteral("Default Macro");
    int repeatOption = 0;
    int repeatCount = 1;
};

// The selected key and the page's flags at the moment of APPLY.
struct ApplyTarget {
    int key = 300;
    quint8 code = 0;
    bool keyPicked = false;
    bool choiceReady = false;
};

class KeyboardAssignCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFlashPauseMs = 1000;  // after the save of Key Function and Gaming Profile
    static constexpr int kResetPauseMs = 500;   // between read profile and reset
    static constexpr int kMarkedKeys = 104;     // hover texts, firmware profile blanking
    static constexpr int kResentKeys = 105;

    KeyboardAssignCommands(const KeyboardAssignPolicy &policy, readini &store, const kv::Session &session,
                           kv::ProgramStarter &starter, UrlOpener &opener, QObject *parent = nullptr);

    const KeyboardAssignPolicy &policy() const { return policy_; }
    KeyAssignTable &table() { return table_; }
    const KeyAssignTable &table() const { return table_; }
    MacroSlotBook &book() { return book_; }
    const QByteArray &slot_answer() const { return answer_; }

    // APPLY of a base type; false when it did nothing.
    bool apply(KeyType type, const ApplyTarget &target, const PendingChoice &choice);
    // KEY RESET.
    void key_reset();
    // The title bar's reset of one firmware profile.
    void fw_all_reset(int profile);
    // A profile number picked in the top menu (0-based).
    void change_fw_profile(int profile);
    // Asks for the slot array while a type of the policy is current.
    void read_fw_macro_and_set_array();
    // The keyboard's slot-array answer: the stored table read back against it.
    void home_macro_array_cmd_read_function(const QByteArray &answer);
    // Makes the keyboard's active profile match the stored table.
    void change_profile();
    // Refreshes the hover texts of keys 0..103.
    void set_key_show_view();
    // A key event of the keyboard (matrix row and column): runs its launch.
    LaunchResult launch_key_at(int row, int column);

    // The hover text of a key by its type ("" for Default); none for a type
    // outside 0..7, whose text stays as it was.
    static std::optional<QString> key_text_of(const KeyAssignment &row);

signals:
    void command(const QByteArray &report);
    void pause(int ms);
    // A mark on the picture; `direct` ones skip the page's checks.
    void paint_key(int key, int r, int g, int b, bool direct);
    void key_text(int key, const QString &text);

private:
    void send(const QByteArray &report);
    void send_all(const QVector<QByteArray> &reports);
    void store_table();
    QString profile() const;
    void clear_rows(int keys);
    void mark(int key, bool assigned);
    // Bind, then the body of the named macro; false when no bind went out.
    bool send_macro(int slot, quint8 code, const QString &name, int option, int count);
    bool apply_with_body(KeyType type, const ApplyTarget &target, const PendingChoice &choice);

    const KeyboardAssignPolicy &policy_;
    readini &store_;
    kv::Session session_;
    kv::ProgramStarter &starter_;
    UrlOpener &opener_;
    function_key_cmd functions_;
    KeyAssignTable table_;
    MacroSlotBook book_;
    QByteArray answer_;
};

} // namespace kv_assign
