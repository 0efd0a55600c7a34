/*
 * Joins a keyboard picture, a base-type combo and six assignment sub-pages in one widget that
 * holds a choice for a picked key between the user's steps. The slots take single parts of such a
 * choice, for instance a key code, a macro name or a launch target. The pending choice, its two
 * flags and the selected-key members are the state that outlives a single slot call. The accessors
 * hand out the inner widgets and that state for reading or wiring, while the page keeps them.
 */
#pragma once
// The KEY ASSIGNMENT page of a keyboard: the keyboard's picture with the
// white (picked), red (assigned) and black (Default) marks, the base-type
// combo with its sub-pages, APPLY and KEY RESET. One class for the three
// keyboards; their policy rows hold what differs. The commands leave through
// home_view_sand_cmd (one 64-byte command, valid during the emission) and
// home_view_sand_pause (the keyboard's later commands wait). GUI thread only.
#include "keys/assign/keyboard_assign_commands.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

// Forward declarations are enough because the class holds these types by pointer; code that calls
// into one of them has to include its header.
class QComboBox;
class QLabel;
class QPushButton;
class keyboard_picture;
class home_signle_view;
class home_macro_view;
class home_media_view;
class home_os_hotkey_view;
class home_launch_application_view;
class home_gameing_view;

class keyboard_assign_page : public QWidget
{
    Q_OBJECT
public:
    // starter, opener: how launch keys run (null: the program's own).
    keyboard_assign_page(const kv_assign::KeyboardAssignPolicy &policy, readini &store, const kv::Session &session,
                         kv::ProgramStarter *starter = nullptr, kv_assign::UrlOpener *opener = nullptr,
                         QWidget *parent = nullptr);
    // Defined out of line, so the types behind the two unique_ptr members need not be complete for
    // every user of this header.
    ~keyboard_assign_page() override;

    // The rows kTarsisAssign, kTarsisGtAssign and kCalderAssign give 1, 5 and 12 here.
    int device_type() const { return policy_.deviceType; }
    // Dereferences commands_, which starts as null, so it may be called only after commands_ has
    // been set.
    kv_assign::KeyboardAssignCommands &commands() { return *commands_; }
    keyboard_picture *picture() const { return picture_; }
    QComboBox *base_combo() const { return combo_; }
    QPushButton *apply_button() const { return apply_; }
    QPushButton *reset_button() const { return reset_; }
    QLabel *key_label() const { return keyLabel_; }
    home_signle_view *single_page() const { return single_; }
    home_macro_view *macro_page() const { return macro_; }
    home_media_view *media_page() const { return media_; }
    home_os_hotkey_view *hotkey_page() const { return hotkey_; }
    home_launch_application_view *launch_page() const { return launch_; }
    home_gameing_view *game_page() const { return game_; }
    // Returns a reference to the live member, so later slots change what the caller sees; copy it
    // to keep a snapshot.
    const kv_assign::PendingChoice &pending() const { return choice_; }
    bool key_picked() const { return keyPicked_; }
    bool choice_ready() const { return choiceReady_; }
    int selected_key() const { return selectedKey_; }

    // --- the main window's entry points
    void change_language();
    void setSkinView(bool characterEdition);
    void home_start_function_by_key(int type, int row, int column);
    void re_set_macro_file();
    void change_fw_profile(char profile);
    void read_fw_macro_and_set_array();
    void change_profile();
    void set_fw_all_reset(int profile);
    void home_macro_array_cmd_read_function(const QByteArray &answer);

    // --- marks and hover texts, checked by the policy
    void keyboard_view_home_change_signle_color(int key, int r, int g, int b);
    void keyboard_view_home_set_key_show_text(int key, const QString &text);
    void set_macro_ctrl_view(int type);

signals:
    // The signal carries the pointer and not the bytes. A queued connection would read it after
    // the emission has ended, so connect directly and copy what must be kept.
    void home_view_sand_cmd(unsigned char *command);
    void home_view_sand_pause(int ms);

public slots:
    void custumize_apply_function();
    void custumize_reset_function();
    void custumize_key_combo_function();
    void home_set_select_title_function(const QString &name);
    void keyboard_can_not_touch_function();
    void home_set_select_key_code(char code);
    void home_set_select_key_number(int key);
    void home_macro_macro_combo_count_function(const QString &name);
    void home_macro_repeat_combo_count_function(int option);
    void read_mult_time_count_function(int count);
    void home_media_combo_count_function(int code);
    void home_os_combo_count_function(int code);
    void home_game_combo_count_function(int code);
    void connect_sand_cmd_function(const QByteArray &command);
    void home_signle_cmd_function(char code);
    void home_signle_text_function(const QString &text);
    void home_launch_application_file_string_function(const QString &target);
    void home_launch_application_combox_function(int kind);

private:
    kv::Session session_;
    void build_form();
    void fill_combo();
    void whiten_zones();
    bool paints_now() const;
    int type_of(int key) const;
    void show_current_single(int key);

    // Held by reference: the row must outlive the page, as the constexpr rows at namespace scope
    // do. A temporary row would dangle.
    const kv_assign::KeyboardAssignPolicy &policy_;
    // Members are destroyed before the QWidget base deletes its child objects, so a child must not
    // use the starter or the opener in its own destructor.
    std::unique_ptr<kv::ProgramStarter> ownStarter_;
    std::unique_ptr<kv_assign::UrlOpener> ownOpener_;
    kv_assign::KeyboardAssignCommands *commands_ = nullptr;
    keyboard_picture *picture_ = nullptr;
    QLabel *line_ = nullptr;
    QLabel *keyLabel_ = nullptr;
    QLabel *title_ = nullptr;
    QLabel *background_ = nullptr;
    QComboBox *combo_ = nullptr;
    QPushButton *reset_ = nullptr;
    QPushButton *apply_ = nullptr;
    home_signle_view *single_ = nullptr;
    home_macro_view *macro_ = nullptr;
    home_media_view *media_ = nullptr;
    home_os_hotkey_view *hotkey_ = nullptr;
    home_launch_application_view *launch_ = nullptr;
    home_gameing_view *game_ = nullptr;

    kv_assign::PendingChoice choice_;
    bool choiceReady_ = false;
    bool keyPicked_ = false;
    // Unsigned, while the slots pass codes as plain char. Where char is signed, a code of 224
    // arrives as -32, and the conversion to quint8 gives 224 again.
    quint8 selectedCode_ = 0;
    // Starts at 300, above the highest number named in the policy rows (135), so the start value
    // equals no key or zone listed there.
    int selectedKey_ = 300;
    int previousKey_ = 300;
};
