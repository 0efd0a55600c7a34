#pragma once
// The profile column at the left of the main window: binds one of the shown
// device type's profiles to the active profile slot, and creates, copies,
// deletes and renames profile folders. It keeps the slot file
// (system/profile_connect.ini), the session's active profile name and its own
// list in step.
#include <QString>
#include <QWidget>
#include <array>

#include "core/readini.h"
#include "core/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Import and Export flows of the column's two buttons.
class profile_file_flows
{
public:
    virtual ~profile_file_flows() = default;
    // False only when the user cancelled the file dialog: every other outcome
    // (imported, skipped, refused) may have changed the profile set.
    virtual bool import_profile(QWidget *parent) = 0;
    virtual void export_profile(QWidget *parent, const QString &profile) = 0;
};

class main_left_profile : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlots = 6;
    // New creates at most this many entries in the PROFILE folder.
    static constexpr int kMaxProfiles = 15;
    static constexpr int kMaxCopies = 14;

    explicit main_left_profile(const kv::Session &session, QWidget *parent = nullptr);

    void set_inster_left_profile_number(int slot);
    void set_profile_link_file_name(int slot);
    ini_group_map makeMap_profile_connect();
    ini_group_map makeMap_profile_number();
    void retranslate();
    // The flows stay the caller's; without them Import and Export do nothing.
    void set_profile_file_flows(profile_file_flows *flows) { file_flows = flows; }

    // data_root/<device folder>/PROFILE and the default profile
    // data_root/<device folder>/system/DEF PROFILE of a type; "" for a type
    // without a folder.
    static QString profile_root_of(int type);
    static QString default_profile_of(int type);
    // Recursive copy; false when the destination exists or an entry fails.
    static bool copy_folder(const QString &source, const QString &destination);
    // Recursive removal; true when the path does not exist. Links are removed,
    // never followed.
    static bool remove_folder(const QString &path);

    int current_profile_slot() const { return current_slot; }
    QString bound_name(int slot) const;
    QComboBox *profile_combo() const { return combo; }
    QLineEdit *name_field() const { return name_edit; }

signals:
    void left_profile_change_profile(const QString &name);
    void left_profile_profile_set();

public slots:
    void left_profile_add_function();
    void left_profile_del_function();
    void left_profile_copy_function();
    void left_profile_inport_function();
    void left_profile_export_function();
    void left_profile_combo_function(int index);
    void left_profile_name_edit_function();

private:
    void left_profile_combo_inster(int unused = 0);
    void read_profile_link_file();
    void write_bindings();
    QString device_folder() const;
    // data_root/<device folder>/PROFILE, "" for a type without a folder.
    QString profile_root() const;
    QStringList profile_entries() const;
    bool is_slot_default(const QString &name) const;
    bool is_bound(const QString &name) const;
    bool rename_refused(const QString &oldName, const QString &newName) const;

    kv::Session m_session;
    bool combo_enabled = true;
    QString label_style;
    std::array<QString, kSlots> slot_name{};
    int current_slot = 0;
    QLabel *select_label = nullptr;
    QComboBox *combo = nullptr;
    QPushButton *add_button = nullptr;
    QPushButton *del_button = nullptr;
    QPushButton *copy_button = nullptr;
    QPushButton *inport_button = nullptr;
    QPushButton *export_button = nullptr;
    QLabel *name_label = nullptr;
    QLineEdit *name_edit = nullptr;
    readini *store = nullptr;
    profile_file_flows *file_flows = nullptr;
};
