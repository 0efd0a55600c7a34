#pragma once
// The top menu: the group buttons of the connected device groups, the six
// profile-slot buttons and the sub-page buttons that suit the chosen device.
// It switches nothing itself; it reports choices through its signals.
#include <QList>
#include <QWidget>
#include <array>
#include <memory>

#include "core/device_catalogue.h"
#include "core/readini.h"
#include "core/session.h"

class QButtonGroup;
class QPushButton;
class main_device_select_btn;
class main_device_select_list_view;

namespace kv {
class MessageBoxService;
}

class main_menu : public QWidget
{
    Q_OBJECT
public:
    // Sub-page ids, the page numbers the menu reports.
    enum Page : int {
        kLighting = 1,
        kMacros = 2,
        kCustomize = 3,
        kSync = 4,
        kPerformance = 5,
        kSpeaker = 6,
        kMic = 7,
        kEqualizer = 8,
        kBattery = 9,
        kControl = 10,
    };
    static constexpr int kPageCount = 10;
    static constexpr int kSlotCount = 6;
    static constexpr int kGroupCount = kv_catalogue::kMenuGroupCount;

    // `box` shows the refusal while the lighting-broadcast link is on; the
    // menu uses the program's message box when none is given.
    explicit main_menu(const kv::Session &session, QWidget *parent = nullptr, kv::MessageBoxService *box = nullptr);
    ~main_menu() override;

    void add_device_to_list(int type);
    void dle_device_to_list(int type);
    void layout_group_buttons();
    void arrange_page_buttons();
    void set_profile_view_disable_signal(int index);
    void hot_key_change_profile_number(int index);
    void main_menu_set_all_close();
    void show_device_type(int type);
    void retranslate();
    ini_group_map makeMap_profile_number(int number);

    int current_profile_slot() const { return current_slot; }
    QList<int> group_list(int group) const;
    main_device_select_btn *group_button(int group) const;
    main_device_select_list_view *device_list_view() const { return device_list; }
    QPushButton *slot_button(int index) const;   // 0..5
    QPushButton *page_button(int id) const;      // 1..10

signals:
    void msg_to_quel_set_view(int page);
    void main_menu_sat_loading_view();
    void main_menu_sat_use_file_name(int slot);
    void main_device_select_device_view_check(int type);

public slots:
    void main_set_function();
    void main_set_profile_ctrl();
    void main_device_select_btn_0_function();
    void main_device_select_btn_1_function();
    void main_device_select_btn_2_function();
    void main_device_select_btn_3_function();
    void main_device_select_btn_4_function();
    void main_device_select_btn_5_function();
    void main_device_select_btn_6_function();
    void main_device_select_device_view_check_function(int type);

private:
    void group_button_pressed(int group);
    void select_group_button(int group);
    void set_texts();

    int current_slot = 1;
    int layout_cursor = 32;
    std::array<QList<int>, kGroupCount> group_lists;
    std::array<main_device_select_btn *, kGroupCount> group_buttons{};
    main_device_select_list_view *device_list = nullptr;
    readini *store = nullptr;
    std::array<QPushButton *, kSlotCount> slot_buttons{};
    QButtonGroup *slot_group = nullptr;
    std::array<QPushButton *, kPageCount> page_buttons{};
    QButtonGroup *page_group = nullptr;
    std::unique_ptr<kv::MessageBoxService> own_box;
    kv::MessageBoxService *box = nullptr;
    kv::Session m_session;
};
