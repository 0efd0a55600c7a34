/*
 * Manages the profile folders of the shown device type and binds one profile name to each slot.
 * The names in slot_name mirror the slot file in the store: left_profile_combo_inster() reads them
 * back on each refill, so a change has to pass through write_bindings() first or the refill loses
 * it. The combo box holds the active slot's profile at index 0 and the unbound ones below, and
 * picking one of those binds it. Adding, copying, deleting and renaming change folders on disk and
 * then refill the list.
 */
#include "app/main_left_profile.h"

#include "core/ini_file.h"
#include "core/profile_layouts.h"
#include "core/store_root.h"
#include "core/default_data_later.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Hidden and system entries count as well: a copy would otherwise be incomplete, and a folder with
// an overlooked entry could not be removed. Leaving out "." and ".." keeps the recursion from
// entering the folder itself or its parent.
constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// Pads to two digits: 3 gives "_03", 12 gives "_12".
QString copy_suffix(int i)
{
    return i < 10 ? QStringLiteral("_0") + QString::number(i) : QStringLiteral("_") + QString::number(i);
}

} // namespace

main_left_profile::main_left_profile(const kv::Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    label_style = QStringLiteral("color:white;  font-family:") + m_session.font_family();
    store = new readini(this);
    resize(195, 244);

    select_label = new QLabel(tr("SELECT PROFILE"), this);
    select_label->setObjectName(QStringLiteral("LabelWhite"));
    select_label->setGeometry(14, 10, 150, 11);

    combo = new QComboBox(this);
    combo->setEditable(false);
    combo->clear();
    combo->setObjectName(QStringLiteral("BaseCombox"));
    combo->setGeometry(14, 29, 175, 23);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &main_left_profile::left_profile_combo_function);

    struct ButtonRow {
        QPushButton **button;
        const char *tooltip;
        const char *name;
        int x;
        void (main_left_profile::*slot)();
    };
    // Each row holds the address of a member pointer, so the loop below can both create the button
    // and store it in its member.
    const ButtonRow rows[] = {
        {&add_button, QT_TR_NOOP("New"), "MainLeftProfile_add", 14, &main_left_profile::left_profile_add_function},
        {&del_button, QT_TR_NOOP("Delete"), "MainLeftProfile_del", 50, &main_left_profile::left_profile_del_function},
        {&copy_button, QT_TR_NOOP("Copy"), "MainLeftProfile_copy", 86, &main_left_profile::left_profile_copy_function},
        {&inport_button, QT_TR_NOOP("Import"), "MainLeftProfile_inport", 122,
         &main_left_profile::left_profile_inport_function},
        {&export_button, QT_TR_NOOP("Export"), "MainLeftProfile_export", 158,
         &main_left_profile::left_profile_export_function},
    };
    for (const ButtonRow &row : rows) {
        auto *button = new QPushButton(this);
        button->setToolTip(tr(row.tooltip));
        button->setObjectName(QLatin1String(row.name));
        button->setGeometry(row.x, 64, 33, 25);
        connect(button, &QPushButton::released, this, row.slot);
        *row.button = button;
    }

    name_label = new QLabel(tr("PROFILE NEME"), this);
    name_label->setObjectName(QStringLiteral("LabelWhite"));
    name_label->setGeometry(14, 113, 150, 11);

    name_edit = new QLineEdit(this);
    name_edit->setObjectName(QStringLiteral("BaseLineEdit"));
    name_edit->setGeometry(14, 132, 176, 24);
    name_edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    connect(name_edit, &QLineEdit::returnPressed, this, &main_left_profile::left_profile_name_edit_function);

    // Has to come last, because the refill writes to both the combo box and the name field.
    left_profile_combo_inster(0);
}

// Slots count from 0 here; a number out of range gives a null string.
QString main_left_profile::bound_name(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return QString();
    return slot_name[slot];
}

QString main_left_profile::device_folder() const
{
    return readini::get_device_folder(m_session.shown_type());
}

// An empty result means the type has no folder. Callers test for it, since otherwise the path
// would become a PROFILE folder directly below the store root.
QString main_left_profile::profile_root_of(int type)
{
    const QString folder = readini::get_device_folder(type);
    if (folder.isEmpty())
        return QString();
    return kv_store::path_below_root(folder + QStringLiteral("/PROFILE"));
}

// The folder that left_profile_add_function() copies for a new profile; empty under the same
// condition as profile_root_of().
QString main_left_profile::default_profile_of(int type)
{
    const QString folder = readini::get_device_folder(type);
    if (folder.isEmpty())
        return QString();
    return kv_store::path_below_root(folder + QStringLiteral("/system/DEF PROFILE"));
}

QString main_left_profile::profile_root() const
{
    return profile_root_of(m_session.shown_type());
}

QStringList main_left_profile::profile_entries() const
{
    // Without this check an empty path would make QDir list the program's current directory.
    const QString root = profile_root();
    if (root.isEmpty())
        return {};
    // Plain character order without regard to case: PROFILE 10 before PROFILE 2.
    return QDir(root).entryList(kAllEntries, QDir::Name | QDir::IgnoreCase);
}

// Default names count from 1, and the comparison heeds case. A name that matches can be neither
// deleted nor renamed, nor taken as the new name of another profile.
bool main_left_profile::is_slot_default(const QString &name) const
{
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (name == kv_profile::default_profile_name(slot))
            return true;
    }
    return false;
}

// Looks through all slots, the active one included.
bool main_left_profile::is_bound(const QString &name) const
{
    return std::find(slot_name.begin(), slot_name.end(), name) != slot_name.end();
}

ini_group_map main_left_profile::makeMap_profile_connect()
{
    qDebug() << "makeMap_profile_connect()";
    ini_group_map map;
    QMap<QString, QString> &group = map[QStringLiteral("profile_file")];
    // The file counts slots from 1 and the array from 0: slot_name[0] is stored under the key "1".
    for (int slot = 0; slot < kSlots; ++slot)
        group[QString::number(slot + 1)] = slot_name[slot];
    return map;
}

ini_group_map main_left_profile::makeMap_profile_number()
{
    qDebug() << "makeMap_profile_number()" << current_slot;
    ini_group_map map;
    // Written counting from 1 too, so current_slot 2 becomes "3".
    map[QStringLiteral("profile_file")][QStringLiteral("number")] = QString::number(current_slot + 1);
    return map;
}

// Writes all slots at once from slot_name. Call it after changing a name and before any refill.
void main_left_profile::write_bindings()
{
    store->write_profile_connect(makeMap_profile_connect(), device_folder());
}

// Makes a slot active and shows its profile. The number changes in memory only; nothing is written
// to the store here.
void main_left_profile::set_inster_left_profile_number(int slot)
{
    qDebug() << "set_inster_left_profile_number()" << slot;
    if (slot < 0 || slot >= kSlots) {
        // A missing or broken slot number in the slot file: the first slot.
        qWarning() << "set_inster_left_profile_number() no such slot, slot 0 used:" << slot;
        slot = 0;
    }
    current_slot = slot;
    left_profile_combo_inster(0);
}

// Hands a slot's name to the session as the profile of the shown type, without making that slot
// active. Unlike set_inster_left_profile_number(), a bad number changes nothing instead of falling
// back to slot 0.
void main_left_profile::set_profile_link_file_name(int slot)
{
    qDebug() << "set_profile_link_file_name()" << slot;
    if (slot < 0 || slot >= kSlots) {
        qWarning() << "set_profile_link_file_name() no such slot:" << slot;
        return;
    }
    const int type = m_session.shown_type();
    m_session.set_profile_name(type, slot_name[slot]);
}

void main_left_profile::retranslate()
{
    select_label->setText(tr("SELECT PROFILE"));
    select_label->setStyleSheet(label_style);
    name_label->setText(tr("PROFILE NEME"));
    name_label->setStyleSheet(label_style);
    for (QPushButton *button : {add_button, del_button, copy_button, inport_button, export_button})
        button->setStyleSheet(QString());
}

void main_left_profile::read_profile_link_file()
{
    qDebug() << "read_profile_link_file()" << current_slot;
    const QString folder = device_folder();
    const QStringList names = folder.isEmpty() ? QStringList() : store->readini_profile_connect(folder);
    // value() yields an empty string past the end, so a short or missing list clears the remaining
    // slots instead of leaving names from the type shown before.
    for (int slot = 0; slot < kSlots; ++slot)
        slot_name[slot] = names.value(slot);
    const int type = m_session.shown_type();
    m_session.set_profile_name(type, slot_name[current_slot]);
}

// Rebuilds the list from the slot file and the disk; the argument is not used. With slots bound to
// A, B and C, B active, and folders A to D on disk, the list becomes B, D: profiles bound to other
// slots are left out, so one cannot be picked twice.
void main_left_profile::left_profile_combo_inster(int)
{
    read_profile_link_file();
    // Clearing and filling make the combo box report index -1 and then 0.
    // left_profile_combo_function() ignores both, so a refill binds nothing.
    combo->clear();
    combo->insertItem(0, slot_name[current_slot]);
    name_edit->setText(slot_name[current_slot]);
    const QStringList entries = profile_entries();
    qDebug() << "left_profile_combo_inster() profiles:" << entries.size();
    for (const QString &entry : entries) {
        if (!is_bound(entry))
            combo->addItem(entry);
    }
}

void main_left_profile::left_profile_combo_function(int index)
{
    qDebug() << "left_profile_combo_function()" << index;
    // Index 0 is the profile already bound and -1 an emptied list, so only a lower entry is a real
    // pick. The flag is off during a rename.
    if (index <= 0 || !combo_enabled)
        return;
    // Taken as a copy, because the refill below replaces the list entries.
    const QString name = combo->currentText();
    // Sent before the slot changes, so a directly connected receiver still gets the old name from
    // bound_name().
    emit left_profile_change_profile(name);
    slot_name[current_slot] = name;
    write_bindings();
    left_profile_combo_inster(0);
    emit left_profile_profile_set();
    store->write_profile_number(makeMap_profile_number(), device_folder());
}

void main_left_profile::left_profile_add_function()
{
    qDebug() << "left_profile_add_function()";
    const QString root = profile_root();
    if (root.isEmpty())
        return;
    const int entries = profile_entries().size();
    qDebug() << "left_profile_add_function() profiles:" << entries;
    // Counts whatever lies in the folder, stray files included.
    if (entries >= kMaxProfiles)
        return;
    QString name;
    // Takes the lowest free number: with PROFILE 1 and PROFILE 3 on disk the new one is PROFILE 2.
    // Fewer than kMaxProfiles entries exist at this point, so one of the candidates is free.
    for (int i = 1; i <= kMaxProfiles; ++i) {
        const QString candidate = QStringLiteral("PROFILE ") + QString::number(i);
        if (!QFileInfo::exists(root + QLatin1Char('/') + candidate)) {
            name = candidate;
            break;
        }
    }
    if (name.isEmpty())
        return;
    const QString defaults = default_profile_of(m_session.shown_type());
    // A failed copy is only logged; the refill then shows whatever is on disk.
    if (!copy_folder(defaults, root + QLatin1Char('/') + name))
        qWarning() << "left_profile_add_function() could not copy" << defaults << "to" << name;
    left_profile_combo_inster(0);
    // Selecting the new, unbound profile binds it to the active slot.
    combo->setCurrentText(name);
    emit left_profile_profile_set();
}

void main_left_profile::left_profile_copy_function()
{
    qDebug() << "left_profile_copy_function()";
    const QString root = profile_root();
    const QString source = combo->currentText();
    // The text at index 0 comes from the slot file and not from the folder, so it is checked
    // before it becomes part of a path.
    if (root.isEmpty() || !kv_ini::is_safe_path_component(source)) {
        qWarning() << "left_profile_copy_function() no profile to copy:" << source;
        left_profile_combo_inster(0);
        return;
    }
    // Looks for a copy suffix at the end of the name, so that a copy of a copy goes on counting
    // instead of growing a second suffix. Copying "Game_02" gives the base "Game"; if "Game_01"
    // and "Game_02" exist, the result is "Game_03".
    QString matched;
    for (int i = 1; i <= kMaxCopies; ++i) {
        if (source.endsWith(copy_suffix(i), Qt::CaseInsensitive)) {
            matched = copy_suffix(i);
            break;
        }
    }
    qDebug() << "isbecopy" << !matched.isEmpty();
    // This limit counts the "." and ".." entries too.
    const int entries = profile_entries().size() + 2;
    // Because of the 2 added above, copying stops two entries earlier than adding: it needs at
    // most kMaxProfiles - 3 entries in the folder, adding at most kMaxProfiles - 1.
    if (entries < kMaxProfiles) {
        const QString base =
            matched.isEmpty() ? source : source.split(matched, Qt::KeepEmptyParts, Qt::CaseInsensitive).first();
        for (int j = 1; j <= kMaxCopies; ++j) {
            const QString target = base + copy_suffix(j);
            if (QFileInfo::exists(root + QLatin1Char('/') + target))
                continue;
            if (!copy_folder(root + QLatin1Char('/') + source, root + QLatin1Char('/') + target))
                qWarning() << "left_profile_copy_function() could not copy" << source << "to" << target;
            // One copy per press, whether it succeeded or not.
            break;
        }
    }
    // The copy is not bound to a slot, so it appears among the lower entries while the source
    // stays selected.
    left_profile_combo_inster(0);
}

void main_left_profile::left_profile_del_function()
{
    qDebug() << "left_profile_del_function()";
    const QString name = combo->currentText();
    // Slot defaults stay on disk because a slot falls back to one when its own profile is deleted.
    if (is_slot_default(name))
        return;
    const QString root = profile_root();
    // A name from a damaged slot file may not reach outside the PROFILE folder.
    if (root.isEmpty() || !kv_ini::is_safe_path_component(name)) {
        qWarning() << "left_profile_del_function() refused:" << name;
        return;
    }
    if (!remove_folder(root + QLatin1Char('/') + name))
        qWarning() << "left_profile_del_function() could not remove" << name;
    left_profile_combo_inster(0);

    // The slot still names the removed profile and needs another one. Its own default comes first;
    // the + 1 turns slot 0 into default 1.
    const QString fallback = kv_profile::default_profile_name(current_slot + 1);
    if (!is_bound(fallback)) {
        slot_name[current_slot] = fallback;
        write_bindings();
        // The refill above ran while this default was unbound, so if its folder exists it is a
        // lower entry. Selecting it runs left_profile_combo_function(), which binds it, sends the
        // signals and leaves it at index 0. If that did not happen, the test below is true and the
        // same steps are done directly.
        combo->setCurrentText(fallback);
        if (combo->currentIndex() != 0 || combo->currentText() != fallback) {
            // The default's folder is gone from disk: bind it all the same so
            // that the list, the slot file and the record agree.
            emit left_profile_change_profile(fallback);
            left_profile_combo_inster(0);
            emit left_profile_profile_set();
            store->write_profile_number(makeMap_profile_number(), device_folder());
        }
        return;
    }
    for (int i = 1; i <= kSlots; ++i) {
        const QString candidate = kv_profile::default_profile_name(i);
        if (is_bound(candidate))
            continue;
        slot_name[current_slot] = candidate;
        write_bindings();
        left_profile_combo_inster(0);
        emit left_profile_profile_set();
    }
}

// Tells whether a rename must not happen, using only the names and the folder listing; it changes
// nothing. The old name is checked as well, because it too becomes part of a path.
bool main_left_profile::rename_refused(const QString &oldName, const QString &newName) const
{
    if (is_slot_default(oldName))
        return true;
    bool refused = false;
    if (kv_profile::has_forbidden_name_character(newName)) {
        qDebug() << "have NONONONONONNONONONONO";
        refused = true;
    }
    // ".", ".." and names the store could not use as one path element.
    if (!refused && !newName.isEmpty() && !kv_ini::is_safe_path_component(newName)) {
        qDebug() << "left_profile_name_edit_function() not a folder name:" << newName;
        refused = true;
    }
    // The listing also holds the old name, so pressing Enter on an unchanged name is refused and
    // the disk is left alone.
    if (!refused && profile_entries().contains(newName))
        refused = true;
    qDebug() << "howedklkajadslkfjalksfj" << newName.isEmpty();
    // Default names are reserved even while their folders are absent, since deleting a profile may
    // bind them.
    if (!refused && (newName.isEmpty() || is_slot_default(newName)))
        refused = true;
    if (!refused && !kv_ini::is_safe_path_component(oldName))
        refused = true;
    return refused;
}

void main_left_profile::left_profile_name_edit_function()
{
    qDebug() << "left_profile_name_edit_function()";
    // Keeps the refill from being taken for a pick. The flag has to be set again on each way out,
    // which is why a refusal is carried in a variable and does not return early.
    combo_enabled = false;
    const QString oldName = combo->currentText();
    const QString newName = name_edit->text();
    const QString root = profile_root();
    bool refused = root.isEmpty() || rename_refused(oldName, newName);
    if (!refused) {
        qDebug() << "left_profile_combo->currentText()" << oldName;
        // The slot follows the folder only once the folder has its new name.
        if (QDir(root).rename(oldName, newName)) {
            // Write first, then refill: the refill reads the slot file and also passes the new
            // name to the session and the name field.
            slot_name[current_slot] = newName;
            write_bindings();
            left_profile_combo_inster(0);
        } else {
            qWarning() << "left_profile_name_edit_function() could not rename" << oldName << "to" << newName;
            refused = true;
        }
    }
    // Puts back the name still in force, so the field does not show one that was not accepted.
    if (refused)
        name_edit->setText(combo->currentText());
    combo_enabled = true;
    name_edit->clearFocus();
}

void main_left_profile::left_profile_inport_function()
{
    qDebug() << "left_profile_inport_function()";
    // The import and export work is done by a separate object, and without one the button only
    // logs a warning.
    if (!file_flows) {
        qWarning() << "left_profile_inport_function() profile import is not available";
        return;
    }
    // A false result ends here: no refill and no signal.
    if (!file_flows->import_profile(this))
        return;
    left_profile_combo_inster(0);
    emit left_profile_profile_set();
}

void main_left_profile::left_profile_export_function()
{
    qDebug() << "left_profile_export_function()";
    if (!file_flows) {
        qWarning() << "left_profile_export_function() profile export is not available";
        return;
    }
    // Exports the profile shown in the combo box.
    file_flows->export_profile(this, combo->currentText());
}

// Copies a file or a whole folder tree. It stops at the first failure and leaves in place what was
// copied up to then.
bool main_left_profile::copy_folder(const QString &source, const QString &destination)
{
    // The default profile folders whole before any copy of them.
    DefaultDataLater::wait_for_pending();
    const QFileInfo from(source);
    // A link to a folder is not walked into, so a link pointing back to a parent cannot make the
    // recursion endless.
    if (from.isDir() && !from.isSymLink()) {
        const QFileInfo to(destination);
        // mkdir() fails when the folder exists, so a copy is never mixed into an existing profile.
        // It makes one level only; the parent has to be there.
        if (!QDir(to.absolutePath()).mkdir(to.fileName()))
            return false;
        const QStringList entries = QDir(source).entryList(kAllEntries);
        for (const QString &entry : entries) {
            if (!copy_folder(source + QLatin1Char('/') + entry, destination + QLatin1Char('/') + entry))
                return false;
        }
        return true;
    }
    if (from.exists() && !from.isFile() && !from.isDir()) {
        // A FIFO or device node: copying would read it for ever.
        qWarning() << "copy_folder()" << source << "is no regular file - not copied";
        // Reported as success so that one such entry does not end the copy of the rest.
        return true;
    }
    // QFile::copy() does not overwrite: an existing destination gives false.
    return QFile::copy(source, destination);
}

// Removes a file, a link or a whole tree, contents before the folder. A failure ends it at once,
// so a partly emptied folder can remain.
bool main_left_profile::remove_folder(const QString &path)
{
    const QFileInfo info(path);
    // Something already gone counts as removed. exists() follows links and is false for a dangling
    // one, hence the second test.
    if (!info.exists() && !info.isSymLink())
        return true;
    // Deletes the link itself and leaves its target alone.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    QDir folder(path);
    const QFileInfoList entries = folder.entryInfoList(kAllEntries, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        const bool removed = (entry.isDir() && !entry.isSymLink()) ? remove_folder(entry.filePath())
                                                                   : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    // rmdir() removes only an empty folder, so it has to follow the loop.
    return QDir(info.absolutePath()).rmdir(info.fileName());
}
