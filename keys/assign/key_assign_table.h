#pragma once
// The keyboard assignment pages' table: per key number the assignment as three
// strings (type, value, extra), its stored form in the profile's
// macro_file.ini and its read-back against the keyboard's macro-slot answer.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class readini;

namespace kv_assign {

struct KeyAssignment {
    QString type;  // "0" Default … "7" Disable; empty reads as "0"
    QString value; // key name, macro name, code, path or address
    QString extra; // key code, repeat option or launch kind
    bool operator==(const KeyAssignment &o) const { return type == o.type && value == o.value && extra == o.extra; }
};

bool is_slot_type(const QString &type);  // "2", "3", "4", "6": hold a firmware macro slot
bool is_remap_type(const QString &type); // "1", "5", "7": remap the key in the keyboard

// The key codes the keyboard reports bound to its 20 macro slotArray (0 = free).
struct SlotArray {
    std::array<quint8, 20> keys{};
    int count = 0;
};
// Entry s of the answer is byte 4 + 2s: 0xFF skips the slot, 0x00 ends the
// list; at most 20 entries are taken. A short answer ends where it ends.
SlotArray parse_slot_array(const QByteArray &answer);

class KeyAssignTable
{
public:
    static constexpr int kKeys = 118;      // keys 108.. live in memory only
    static constexpr int kStoredKeys = 108;
    static constexpr int kReadBackKeys = 108;

    KeyAssignTable();

    const KeyAssignment &row(int key) const;
    // False for a key outside the table.
    bool set(int key, const KeyAssignment &assignment);
    void clear();

    // Whether an assignment can be stored without moving later keys' entries:
    // a macro name or program path holding "," cannot.
    static bool storable(const KeyAssignment &assignment);

    // The writer's group "macro_file" (keys 0..107; web addresses with "," as "%2C").
    QMap<QString, QMap<QString, QString>> makeMapTo_macro_Profile() const;
    // Writes the table into the given device type's folder.
    bool store(readini &files, const QString &profile, int type) const;

    // Reads the stored lists back (keys 0..107): keys of a slot type come back
    // only through the slot array; `keyNumber` maps a slot's key code to a key
    // number (anything outside the table is skipped). Returns the keys to mark.
    QVector<int> read_back(const QStringList &stored, const SlotArray &slotArray,
                           const std::function<int(quint8)> &keyNumber);

private:
    std::array<KeyAssignment, kKeys> rows_;
};

// Splits the three stored lists into per-key rows (missing entries read as
// type "0", empty value and extra), matching a value list made longer by the
// comma key's "," through the type and extra lists, which hold no comma.
QVector<KeyAssignment> split_stored_table(const QStringList &stored, int keys);

} // namespace kv_assign
