#pragma once
// The stored button-assignment table of a mouse (PROFILE/<profile>/macro/
// macro_file.ini in the mouse's folder): ten rows of type, value and extra,
// read back from the store's three comma lists and written with the store's
// writer for the mouse's device type.
#include "core/readini.h"

#include <QString>
#include <QVector>

namespace kv_mouse_assign {

struct AssignRow {
    QString type = QStringLiteral("0");
    QString value;
    QString extra;
    bool operator==(const AssignRow &o) const { return type == o.type && value == o.value && extra == o.extra; }
};

// Launch kinds of the Launch Application sub-page.
constexpr int kLaunchProgram = 0;
constexpr int kLaunchWeb = 1;

// Usage of the comma key; its Single Key value "," takes two pieces of the
// stored value list.
constexpr int kCommaUsage = 0x36;

// The ten rows of the store's lists (type, file, once). Missing entries read
// as type "0" with empty value and extra.
QVector<AssignRow> rowsFromStored(const QStringList &stored);
// The writer's group of ten rows.
ini_group_map storedMapOf(const QVector<AssignRow> &rows);

// The value a Macro or Launch row stores, or false when it cannot be stored:
// a macro name or program path holding "," (it would split the list). A web
// address keeps its commas as "%2C".
bool storableValue(int type, int launchKind, const QString &value, QString *stored);

// Handedness as the store keeps it (0 left, 1 right): the value to use for a
// stored text (anything but "0", none included, is right-handed) and whether it is written back at start.
int handOfStored(const QString &stored);
bool writesHandAtStart(const QString &stored);

// The profile number sent with KEY RESET: the record's 1-based slot, or false
// when it is outside 1-6 (the mouse would take it as "all profiles").
bool resetProfileOf(int recordSlot, int *profile);

// The table of one mouse in the store.
class MouseAssignTable
{
public:
    explicit MouseAssignTable(int deviceType);

    int deviceType() const { return type_; }
    const QVector<AssignRow> &rows() const { return rows_; }
    AssignRow row(int index) const;
    void setRow(int index, const AssignRow &row);
    void resetAll();

    void load(readini &store, const QString &profile);
    bool save(readini &store, const QString &profile) const;

private:
    int type_;
    QVector<AssignRow> rows_;
};

} // namespace kv_mouse_assign
