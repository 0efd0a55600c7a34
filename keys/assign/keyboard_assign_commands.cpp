/*
 * Turns a page's choices and the keyboard's answers into packets, and keeps the table in memory,
 * its stored copy and the book of macro slots in step with them. An assignment passes through
 * apply, which sends the packets, stores the table and then signals the key's colour and hover
 * text. A slot answer rebuilds the book first and then reads the stored table back against it. A
 * profile change goes the other way and sends stored rows to the keyboard. Packets leave as
 * signals in call order, so moving a call changes what the keyboard receives first.
 */
#include "keys/assign/keyboard_assign_commands.h"
#include "core/device_models.h"

#include "core/readini.h"
#include "keys/assign/keyboard_assign_packets.h"
#include "keys/assign/launch_key.h"
#include "keys/tables/key_table_select.h"

#include <QDebug>

#include <algorithm>

namespace kv_assign {

namespace p = packets;

namespace {

// Serves both as the type number of Default and as the "none" value of the stored macro fields.
const QString kZero = QStringLiteral("0");

// The mode byte of a bind, and whether its count byte carries the repeat count or stays 0.
struct RepeatMode {
    quint8 mode;
    bool counted;
};

// The bind's repeat mode per repeat option of the Macro sub-page.
constexpr RepeatMode kRepeatModes[] = {{0x3C, false}, {0x9C, true}, {0x5C, false}, {0x7C, false}};

// False for an option outside the table: no bind goes out.
bool repeat_mode(int option, int count, quint8 &mode, quint8 &countByte)
{
    // The option may come from a stored row, so it is checked before it indexes the table.
    if (option < 0 || option >= int(std::size(kRepeatModes)))
        return false;
    mode = kRepeatModes[option].mode;
    // Option 1 with count 5 gives mode 0x9C and count byte 5, while option 0 with the same count
    // gives 0x3C and 0. The cast keeps the low byte, so a count of 300 would go out as 44.
    countByte = kRepeatModes[option].counted ? quint8(count) : 0;
    return true;
}

// The enum's position is the number kept in the profile (Macro is "2"), so reordering KeyType
// would change the meaning of stored tables.
QString type_text(KeyType type) { return QString::number(static_cast<int>(type)); }

// Default and the remap types: their APPLY sends no macro body.
bool is_bodyless_type(KeyType type)
{
    return type == KeyType::Default || type == KeyType::SingleKey || type == KeyType::Launch
        || type == KeyType::Disable;
}

} // namespace

// The policy, store, starter and opener are held by reference and must outlive this object, while
// the session is copied. The answer starts as 64 bytes of 0xFF, which the slot parser skips, so it
// lists no bound key until the keyboard replies.
KeyboardAssignCommands::KeyboardAssignCommands(const KeyboardAssignPolicy &policy, readini &store,
                                               const kv::Session &session, kv::ProgramStarter &starter,
                                               UrlOpener &opener, QObject *parent)
    : QObject(parent), policy_(policy), store_(store), session_(session), starter_(starter), opener_(opener),
      functions_(session, this),
      answer_(p::kPacketSize, char(0xFF))
{
    // Function packets join the same outlet as the others, so one sent between a bind and a flash
    // save keeps that place.
    connect(&functions_, &function_key_cmd::function_key_sand_cmd, this, &KeyboardAssignCommands::send);
}

void KeyboardAssignCommands::send(const QByteArray &report)
{
    // bind and unbind return an empty array for a slot the keyboard lacks; dropping it here spares
    // the callers a check.
    if (!report.isEmpty())
        emit command(report);
}

void KeyboardAssignCommands::send_all(const QVector<QByteArray> &reports)
{
    for (const QByteArray &r : reports)
        send(r);
}

QString KeyboardAssignCommands::profile() const
{
    // Asked from the session at each use, so no profile name is cached beside it.
    return session_.profile_name(policy_.deviceType);
}

void KeyboardAssignCommands::store_table() { table_.store(store_, profile(), policy_.deviceType); }

// Red means assigned and black means default. The false flag leaves the page free to refuse the
// paint.
void KeyboardAssignCommands::mark(int key, bool assigned) { emit paint_key(key, assigned ? 255 : 0, 0, 0, false); }

// Resets rows, marks and hover texts from key 0 up to, but not including, the given number. The
// stored copy and the slot book stay as they are, so the callers update those themselves.
void KeyboardAssignCommands::clear_rows(int keys)
{
    for (int key = 0; key < keys; ++key) {
        table_.set(key, {kZero, QString(), QString()});
        mark(key, false);
        emit key_text(key, QString());
    }
}

std::optional<QString> KeyboardAssignCommands::key_text_of(const KeyAssignment &row)
{
    // A null entry means the row's own value is the text: a key name for type 1, a macro name for
    // type 2. Type "6" gives "game" whatever its value.
    static const char *const kTexts[kKeyTypes] = {"", nullptr, nullptr, "media", "hotkey", "file", "game", "disable"};
    bool ok = false;
    const int type = row.type.isEmpty() ? 0 : row.type.toInt(&ok);
    // Text that is no number gives no result, unlike an empty type, which counts as Default and
    // gives "".
    if (!row.type.isEmpty() && !ok)
        return std::nullopt;
    if (type < 0 || type >= kKeyTypes)
        return std::nullopt;
    return kTexts[type] ? QString::fromLatin1(kTexts[type]) : row.value;
}

bool KeyboardAssignCommands::apply(KeyType type, const ApplyTarget &target, const PendingChoice &choice)
{
    qDebug() << "keyboard" << policy_.deviceType << "apply type" << int(type) << "key" << target.key << "code"
             << Qt::hex << target.code << Qt::dec << "picked" << target.keyPicked << "ready" << target.choiceReady
             << "slots" << book_.count();
    // A full book is tested before the page's flags, so Default gets through here even without a
    // picked key flag or a ready choice.
    if (book_.full()) {
        // Only Default frees a slot.
        if (type != KeyType::Default || target.key == 300)
            return false;
    } else if (!target.keyPicked || !target.choiceReady) {
        return false;
    }
    if (is_bodyless_type(type)) {
        KeyAssignment row{type_text(type), QString(), QString()};
        // The code is stored as a signed number: 0xE0 becomes "-32", and the cast back to quint8
        // on a profile change yields 0xE0 again.
        if (type == KeyType::SingleKey)
            row = {row.type, choice.singleText, QString::number(static_cast<qint8>(choice.singleCode))};
        else if (type == KeyType::Launch)
            row = {row.type, choice.launchTarget, QString::number(choice.launchKind)};
        // Refused before any packet leaves, so the keyboard and the table keep the earlier
        // assignment.
        if (!KeyAssignTable::storable(row)) {
            qWarning() << "apply: a value with \",\" cannot be stored without moving later keys:" << row.value;
            return false;
        }
        const QVector<QByteArray> commands = apply_without_body(table_, book_, target.key, target.code, row);
        // No packets means nothing was done: the table is not stored and the key's mark stays.
        if (commands.isEmpty())
            return false;
        send_all(commands);
        store_table();
    } else if (!apply_with_body(type, target, choice)) {
        return false;
    }
    // Reached on success alone. The text is taken from the updated row, with an unknown type shown
    // as empty.
    mark(target.key, type != KeyType::Default);
    emit key_text(target.key, key_text_of(table_.row(target.key)).value_or(QString()));
    return true;
}

// Handles the four types that occupy a macro slot. Both refusals, no free slot and an unstorable
// macro name, come before the first packet and the first table change, so a false return leaves
// everything as it was.
bool KeyboardAssignCommands::apply_with_body(KeyType type, const ApplyTarget &target, const PendingChoice &choice)
{
    const QString oldType = table_.row(target.key).type;
    // A key that already holds a slot gets the same one again, so changing its macro does not use
    // up a second. The book is searched only if the old type is a slot type.
    const int held = is_slot_type(oldType) ? book_.find(target.code) : kNoSlot;
    const int slot = held != kNoSlot ? held : book_.lowest_free();
    if (slot == kNoSlot) {
        qWarning() << "apply: no free macro slot for key" << target.key;
        return false;
    }
    // Starts from the old row, so the function types replace type and value but keep the old
    // extra, which the profile re-send reads for types 1 and 2 only.
    KeyAssignment row = table_.row(target.key);
    if (type == KeyType::Macro) {
        row = {type_text(type), choice.macroName, QString::number(choice.repeatOption)};
        if (!KeyAssignTable::storable(row)) {
            qWarning() << "apply: a macro name with \",\" cannot be stored:" << row.value;
            return false;
        }
    }
    // An earlier remap is answered with 0xFF ahead of the new bind, and after the last point at
    // which the assignment can be refused.
    if (is_remap_type(oldType))
        send(p::remap(target.code, 0xFF));
    if (type == KeyType::Macro) {
        table_.set(target.key, row);
        send_macro(slot, target.code, choice.macroName, choice.repeatOption, choice.repeatCount);
        send(p::save_flash());
        store_table();
    } else {
        row.type = type_text(type);
        row.value = QString::number(choice.functionCode);
        table_.set(target.key, row);
        store_table();
        // The bind precedes the function packet, and the flash save follows both.
        send(p::bind(slot, target.code, p::kPress, 0));
        if (type == KeyType::Game)
            functions_.function_game_key(choice.functionCode);
        else
            functions_.function_key_windows_cmd(choice.functionCode);
        send(p::save_flash());
        // The pause is queued behind the save, so it holds back what comes after the save and not
        // the save itself.
        if (type != KeyType::Media)
            emit pause(kFlashPauseMs);
        store_table();
    }
    book_.take(slot, target.code);
    return true;
}

// Sends the bind first and then the body, whose form depends on the macro's stored type and delay
// mode. A missing bind does not stop the body; it shows only in the return value.
bool KeyboardAssignCommands::send_macro(int slot, quint8 code, const QString &name, int option, int count)
{
    const QString macroType = store_.read_macro_file_type(name);
    const bool text = !(macroType.isEmpty() || macroType == kZero);
    quint8 mode = 0;
    quint8 countByte = 0;
    // A text macro on a keyboard that does not repeat them falls back to option 0, whatever was
    // chosen.
    const bool bound = repeat_mode(text && !policy_.textMacroRepeats ? 0 : option, count, mode, countByte);
    if (bound)
        send(p::bind(slot, code, mode, countByte));
    else
        qWarning() << "apply: macro" << name << "has repeat option" << option << ", no bind sent";
    if (text) {
        const QStringList t = store_.read_macro_text_cmd_file(name);
        // text_body takes "0" as "no key", so an empty or absent field has to become "0"; left
        // empty it would be sent as a press of key code 0.
        auto keyOr0 = [&t](int i) { return t.value(i).isEmpty() ? kZero : t.value(i); };
        send_all(p::text_body(t.value(0), t.value(1).toInt(), keyOr0(2), keyOr0(3)));
        return bound;
    }
    const QString delayMode = store_.read_macro_file_del_type(name);
    const QString events = store_.read_macro_file_cmd_str(name);
    const int events_count = store_.read_macro_file_macro_key_count(name).toInt();
    if (delayMode.isEmpty() || delayMode == kZero)
        send_all(p::recorded_body(events, events_count));
    else if (delayMode == QLatin1String("1"))
        send_all(p::delayed_body(events, events_count, 
                                        std::clamp(store_.read_macro_file_del_time(name).toInt(), 0, 0xFFFF) + 10));
    else if (delayMode == QLatin1String("2"))
        send_all(p::delayed_body(events, events_count, 10));
    else
        qWarning() << "apply: macro" << name << "has delay mode" << delayMode << ", no body sent";
    return bound;
}

// Clears as many rows as the policy names; rows above that number keep their assignment and are
// stored again with it.
void KeyboardAssignCommands::key_reset()
{
    send(p::reset_profile());
    send(p::save_flash());
    clear_rows(policy_.resetKeys);
    store_table();
    book_.clear();
}

void KeyboardAssignCommands::fw_all_reset(int profileNumber)
{
    // The profile number goes into the select packet alone; the table is stored under the
    // session's profile name.
    clear_rows(kMarkedKeys);
    send(p::select_profile(profileNumber));
    send(p::read_profile());
    emit pause(kResetPauseMs);
    send(p::reset_profile());
    store_table();
    book_.clear();
}

void KeyboardAssignCommands::change_fw_profile(int profileNumber)
{
    // The direct flag bypasses the page's checks, so the keys go black even while another device
    // is shown. The table is left alone.
    for (int key = 0; key < kMarkedKeys; ++key)
        emit paint_key(key, 0, 0, 0, true);
    send(p::select_profile(profileNumber));
    send(p::read_profile());
}

void KeyboardAssignCommands::read_fw_macro_and_set_array()
{
    const int current = session_.shown_type();
    const auto &asks = policy_.asksSlotsWhenCurrent;
    // Without a listed device on show no question goes out, and the table stays as it is.
    if (std::find(asks.begin(), asks.end(), current) != asks.end())
        send(p::read_slot_array());
}

void KeyboardAssignCommands::home_macro_array_cmd_read_function(const QByteArray &answer)
{
    answer_ = answer.left(p::kPacketSize);
    const SlotArray slotArray = parse_slot_array(answer_);
    // The book is rebuilt from the keyboard's list, so slot numbers follow the keyboard and not
    // the stored table.
    book_.rebuild(slotArray);
    const auto toKey = kv::keys::fwCodeToKeyNumberLookup(session_.layout());
    // Without a lookup for the layout each code becomes 300, which lies outside the table's 118
    // keys, so no slot is matched to a key.
    const QVector<int> marked = table_.read_back(store_.readini_macro_system_file(policy_.deviceType, profile()),
                                                 slotArray, [toKey](quint8 code) { return toKey ? toKey(code) : 300; });
    // Adds marks only; a key that has lost its assignment is not painted black here.
    for (int key : marked)
        mark(key, true);
    set_key_show_view();
}

void KeyboardAssignCommands::change_profile()
{
    // The keyboard is emptied and the book with it, so the slots below are handed out afresh in
    // key order.
    send(p::reset_profile());
    book_.clear();
    const QVector<KeyAssignment> rows = split_stored_table(
        store_.readini_macro_system_file(policy_.deviceType, profile()), KeyAssignTable::kStoredKeys);
    const auto toCode = kv::keys::keyNumberToFwCodeLookup(session_.layout());
    for (int key = 0; key < kResentKeys; ++key) {
        const KeyAssignment &row = rows.at(key);
        // The row enters the table before the checks below, so a key that cannot be sent still
        // keeps its stored assignment in memory.
        table_.set(key, row);
        if (row.type == kZero) {
            mark(key, false);
            continue;
        }
        // A code of 0 stands for "no key on this layout", and also results when the layout has no
        // lookup.
        const quint8 code = toCode ? static_cast<quint8>(toCode(key)) : 0;
        if (code == 0 && (is_remap_type(row.type) || is_slot_type(row.type))) {
            qWarning() << "re-send: key" << key << "has no key code on layout" << session_.layout();
            continue;
        }
        if (is_remap_type(row.type)) {
            const bool single = row.type == QLatin1String("1");
            // Only Single Key has a target code, read from the extra ("-32" becomes 0xE0). Launch
            // and Disable both go out as 0x00.
            send(p::remap(code, single ? static_cast<quint8>(row.extra.toInt()) : 0x00));
        } else if (is_slot_type(row.type)) {
            // This placeholder name stands for no macro, so the row takes no slot and gets no
            // mark.
            if (row.type == QLatin1String("2") && row.value == QLatin1String("no name"))
                continue;
            const int slot = book_.lowest_free();
            if (slot == kNoSlot) {
                qWarning() << "re-send: no free macro slot for key" << key;
                continue;
            }
            if (row.type == QLatin1String("2")) {
                // The table keeps no repeat count: "Multiple Times" goes with 1.
                send_macro(slot, code, row.value, row.extra.toInt(), 1);
            } else {
                send(p::bind(slot, code, p::kPress, 0));
                if (row.type == QLatin1String("6"))
                    functions_.function_game_key(row.value.toInt());
                else
                    functions_.function_key_windows_cmd(row.value.toInt());
            }
            // Taken before the next key is handled, or lowest_free would offer the same slot
            // again.
            book_.take(slot, code);
        } else {
            // A type that is neither remap nor slot sends nothing and keeps its present mark.
            continue;
        }
        // Saved after each key that was sent; the skipped ones have left the loop turn earlier.
        send(p::save_flash());
        mark(key, true);
    }
    set_key_show_view();
}

void KeyboardAssignCommands::set_key_show_view()
{
    // Keys whose type is unknown are passed over and keep the text they show.
    for (int key = 0; key < kMarkedKeys; ++key)
        if (const std::optional<QString> text = key_text_of(table_.row(key)))
            emit key_text(key, *text);
}

LaunchResult KeyboardAssignCommands::launch_key_at(int row, int column)
{
    const auto lookup = kv::keys::keyEventKeyNumberLookup(kv_catalogue::key_table_of(policy_.deviceType), session_.layout());
    // The matrix is counted in rows of 16: row 2, column 5 is index 37. Without a lookup the
    // column itself is taken as the key number.
    const int index = row * 16 + column;
    const int key = lookup ? lookup(index) : column;
    qDebug() << "launch key of keyboard" << policy_.deviceType << "index" << index << "key" << key;
    // 300 is the number for "no key" and must not reach the table.
    if (key == 300)
        return LaunchResult::None;
    return launch_key(table_.row(key), starter_, opener_);
}

} // namespace kv_assign
