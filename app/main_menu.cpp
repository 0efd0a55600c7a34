/*
 * Runs the top menu's three sets of buttons. Device types are kept in per-group lists, and the
 * group buttons are laid out from those lists; pressing one leads, directly or through the device
 * list, to a signal naming a type. arrange_page_buttons() reads the shown type from the session
 * and applies that kind's row of the arrangement table, so the session must hold the new type
 * before the call. Slot buttons store the chosen number and then signal it, with current_slot
 * filtering out repeats, while page buttons only signal their id.
 */
#include "app/main_menu.h"

#include "app/main_device_select_btn.h"
#include "app/main_device_select_list_view.h"
#include "core/device_models.h"
#include "platform/message_box.h"

#include <QButtonGroup>
#include <QDebug>
#include <QPushButton>

namespace {

// Construction x of the group buttons; the layout places them afterwards.
constexpr std::array<int, main_menu::kGroupCount> kGroupButtonX{{32, 156, 280, 404, 523, 647, 647}};

// Each x lies one button width of 103 plus a gap of 9 after the one before: 32 + 112 = 144, then
// 256.
constexpr std::array<int, main_menu::kSlotCount> kSlotButtonX{{32, 144, 256, 368, 480, 592}};
inline constexpr std::array<const char *, main_menu::kSlotCount> kSlotTexts{{
    "PROFILE 1", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}};

// Several rows share an x (KV SYNC, PERFORMANCE and EQUALIZER all sit at 368) because no
// arrangement below shows two of them together. A new arrangement has to keep its shown buttons
// apart, counting the moves of LIGHTING and CONTROL.
struct PageButton {
    int id;
    const char *text;
    int x;
};
// Indexed by id - 1.
inline constexpr std::array<PageButton, main_menu::kPageCount> kPageButtons{{
    {main_menu::kLighting, "LIGHTING", 256},
    {main_menu::kMacros, "MACROS", 144},
    {main_menu::kCustomize, "CUSTOMIZE", 32},
    {main_menu::kSync, "KV SYNC", 368},
    {main_menu::kPerformance, "PERFORMANCE", 368},
    {main_menu::kSpeaker, "SPEAKER", 144},
    {main_menu::kMic, "MIC", 256},
    {main_menu::kEqualizer, "EQUALIZER", 368},
    {main_menu::kBattery, "BATTERY", 480},
    {main_menu::kControl, "CONTROL", 480},
}};

// Bit 0 stays unused because ids start at 1. The keyboard row, with ids 3, 2, 1 and 4, becomes 8 +
// 4 + 2 + 16 = 30.
constexpr unsigned page_bit(int id) { return 1u << id; }

// Which sub-page buttons a kind of device shows; a model row names its kind.
struct PageArrangement {
    // Must equal the row's position in kArrangements, because arrangement_for() uses the kind as
    // the index.
    kv_catalogue::MenuPages kind;
    unsigned shown;      // page_bit of every shown id
    int lighting_x;
    int checked;
    int control_x;       // -1: CONTROL is not moved
};

inline constexpr std::array<PageArrangement, kv_catalogue::kMenuPagesCount> kArrangements{{
    // keyboards
    {kv_catalogue::MenuPages::Keyboard,
     page_bit(main_menu::kCustomize) | page_bit(main_menu::kMacros) | page_bit(main_menu::kLighting) |
         page_bit(main_menu::kSync),
     256, main_menu::kCustomize, -1},
    // wired mice
    {kv_catalogue::MenuPages::WiredMouse,
     page_bit(main_menu::kCustomize) | page_bit(main_menu::kMacros) | page_bit(main_menu::kLighting) |
         page_bit(main_menu::kPerformance),
     256, main_menu::kCustomize, -1},
    // wireless mouse
    {kv_catalogue::MenuPages::WirelessMouse,
     page_bit(main_menu::kCustomize) | page_bit(main_menu::kMacros) | page_bit(main_menu::kLighting) |
         page_bit(main_menu::kPerformance) | page_bit(main_menu::kBattery),
     256, main_menu::kCustomize, -1},
    // desk, stands, pads, bungee
    {kv_catalogue::MenuPages::LightingOnly, page_bit(main_menu::kLighting), 32, main_menu::kLighting, -1},
    // headsets
    {kv_catalogue::MenuPages::Headset,
     page_bit(main_menu::kLighting) | page_bit(main_menu::kSpeaker) | page_bit(main_menu::kMic) |
         page_bit(main_menu::kEqualizer),
     32, main_menu::kLighting, -1},
    // motorised desk
    {kv_catalogue::MenuPages::MotorisedDesk, page_bit(main_menu::kLighting) | page_bit(main_menu::kControl), 32, main_menu::kLighting, 144},
}};

// Evaluated at compile time, so a misplaced row stops the build instead of giving a device another
// kind's buttons. A row left out at the end is caught too: it would be filled with zeros, and kind
// 0 matches only index 0.
constexpr bool arrangements_in_kind_order()
{
    for (int k = 0; k < kv_catalogue::kMenuPagesCount; ++k)
        if (static_cast<int>(kArrangements[std::size_t(k)].kind) != k)
            return false;
    return true;
}
static_assert(arrangements_in_kind_order(), "one page arrangement per kind of device, in kind order");

// The None test comes before the lookup because None has no row. The null it gives makes
// arrange_page_buttons() stop early.
const PageArrangement *arrangement_for(int type)
{
    const kv_catalogue::MenuPages kind = kv_catalogue::menu_pages_of(type);
    return kind == kv_catalogue::MenuPages::None ? nullptr : &kArrangements[std::size_t(kind)];
}

// The enum value doubles as the index into group_lists and group_buttons. Callers take a negative
// result as "no group": adding and removing do nothing, and selecting leaves no button selected.
int group_index(int type)
{
    return static_cast<int>(kv_catalogue::menu_group(type));
}

} // namespace

// A message box passed in is only borrowed and has to outlive the menu; the fallback belongs to
// own_box. Later code goes through box alone and need not know which of the two it has.
main_menu::main_menu(const kv::Session &session, QWidget *parent, kv::MessageBoxService *messageBox)
    : QWidget(parent), box(messageBox), m_session(session)
{
    if (!box) {
        own_box = std::make_unique<kv::QtMessageBoxService>();
        box = own_box.get();
    }
    resize(1200, 110);
    setFocusPolicy(Qt::ClickFocus);

    for (int k = 0; k < kGroupCount; ++k) {
        auto *button = new main_device_select_btn(this);
        button->hide();
        button->set_device_name(tr(kv_catalogue::kMenuGroupNames[k]));
        button->setGeometry(kGroupButtonX[k], 5, button->button_width(), 24);
        group_buttons[k] = button;
    }
    // Each group button gets a slot of its own, which passes a fixed index on to
    // group_button_pressed().
    connect(group_buttons[0], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_0_function);
    connect(group_buttons[1], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_1_function);
    connect(group_buttons[2], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_2_function);
    connect(group_buttons[3], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_3_function);
    connect(group_buttons[4], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_4_function);
    connect(group_buttons[5], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_5_function);
    connect(group_buttons[6], &main_device_select_btn::main_device_select_btn_signal, this,
            &main_menu::main_device_select_btn_6_function);

    device_list = new main_device_select_list_view(m_session, this);
    device_list->setGeometry(32, 30, 170, 80);
    device_list->hide();
    connect(device_list, &main_device_select_list_view::main_device_select_device_view_check, this,
            &main_menu::main_device_select_device_view_check_function);

    store = new readini(this);

    slot_group = new QButtonGroup(this);
    slot_group->setExclusive(true);
    for (int i = 0; i < kSlotCount; ++i) {
        auto *button = new QPushButton(tr(kSlotTexts[i]), this);
        button->setObjectName(QStringLiteral("ProFileButton"));
        button->setGeometry(kSlotButtonX[i], 40, 103, 24);
        button->setCheckable(true);
        // Group ids start at 1, so checkedId() yields slot numbers 1 to 6, while slot_buttons and
        // the index arguments of the public methods count from 0.
        slot_group->addButton(button, i + 1);
        connect(button, &QPushButton::released, this, &main_menu::main_set_profile_ctrl);
        slot_buttons[i] = button;
    }
    // Agrees with current_slot's initial value of 1. setChecked() does not emit released, so
    // nothing is stored or reported during construction.
    slot_buttons[0]->setChecked(true);

    page_group = new QButtonGroup(this);
    page_group->setExclusive(true);
    for (const PageButton &row : kPageButtons) {
        auto *button = new QPushButton(tr(row.text), this);
        button->setObjectName(QStringLiteral("MenuButton"));
        button->setGeometry(row.x, 77, 103, 24);
        button->setCheckable(true);
        page_group->addButton(button, row.id);
        connect(button, &QPushButton::released, this, &main_menu::main_set_function);
        // Placed by id rather than by table position, since page_button() and
        // arrange_page_buttons() look buttons up as id - 1.
        page_buttons[row.id - 1] = button;
    }
    page_buttons[kCustomize - 1]->setChecked(true);
}

main_menu::~main_menu() = default;

QList<int> main_menu::group_list(int group) const
{
    if (group < 0 || group >= kGroupCount)
        return {};
    return group_lists[group];
}

main_device_select_btn *main_menu::group_button(int group) const
{
    if (group < 0 || group >= kGroupCount)
        return nullptr;
    return group_buttons[group];
}

QPushButton *main_menu::slot_button(int index) const
{
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    return slot_buttons[index];
}

QPushButton *main_menu::page_button(int id) const
{
    if (id < 1 || id > kPageCount)
        return nullptr;
    return page_buttons[id - 1];
}

// The list holds types, not units: a second device of a type already listed adds no entry and does
// not raise the count on the button.
void main_menu::add_device_to_list(int type)
{
    qDebug() << "main_menu_add_device_to_list()" << type;
    const int group = group_index(type);
    if (group < 0)
        return;
    if (!group_lists[group].contains(type))
        group_lists[group].append(type);
    layout_group_buttons();
}

// Removing a group's last type leaves its list empty, so the layout hides that button and the ones
// after it move left. A type that is not listed changes nothing.
void main_menu::dle_device_to_list(int type)
{
    qDebug() << "main_menu_dle_device_to_list()" << type;
    const int group = group_index(type);
    if (group < 0)
        return;
    group_lists[group].removeAll(type);
    if (group == static_cast<int>(kv_catalogue::MenuGroup::MousePad))
        qDebug() << "dle_device_to_list_mousepad_array" << group_lists[group].size();
    layout_group_buttons();
}

// Packs the buttons of non-empty groups from x = 32 with gaps of 9; an empty group takes no room.
// If the first shown button is 100 wide, the next one starts at 32 + 100 + 9 = 141.
void main_menu::layout_group_buttons()
{
    layout_cursor = 32;
    for (int k = 0; k < kGroupCount; ++k) {
        main_device_select_btn *button = group_buttons[k];
        if (group_lists[k].isEmpty()) {
            button->hide();
            continue;
        }
        button->setGeometry(layout_cursor, 5, button->button_width(), 24);
        button->show();
        button->set_device_count(group_lists[k].size());
        layout_cursor += button->width() + 9;
    }
}

void main_menu::select_group_button(int group)
{
    for (main_device_select_btn *button : group_buttons)
        button->set_selected(false);
    if (group >= 0 && group < kGroupCount)
        group_buttons[group]->set_selected(true);
}

// While the broadcast link is on, the press is refused before the selection changes, so the
// highlighted group stays as it was. Otherwise a group with several types opens the list for a
// second choice, and a group with one type reports it at once.
void main_menu::group_button_pressed(int k)
{
    if (m_session.broadcast_link()) {
        box->information(nullptr, tr("Pellix"),
                         tr("RAZER CHROMA is connecting Pellix currently, you need to turn off it before you select "
                            "the product."));
        return;
    }
    select_group_button(k);
    const QList<int> &types = group_lists[k];
    if (types.size() > 1) {
        // Has to come before the geometry below, which reads the list's width.
        device_list->set_device_list(types);
        // Wide enough for every tile of the group (at least the usual 170).
        device_list->setGeometry(group_buttons[k]->x(), 30, qMax(170, device_list->width()), 80);
        device_list->show();
        device_list->raise();
        device_list->setFocus(Qt::OtherFocusReason);
    } else if (types.size() == 1) {
        main_device_select_device_view_check_function(types.first());
    }
}

void main_menu::main_device_select_btn_0_function()
{
    qDebug() << "main_device_select_btn_0_function()";
    group_button_pressed(0);
}

void main_menu::main_device_select_btn_1_function()
{
    qDebug() << "main_device_select_btn_1_function()";
    group_button_pressed(1);
}

void main_menu::main_device_select_btn_2_function() { group_button_pressed(2); }
void main_menu::main_device_select_btn_3_function() { group_button_pressed(3); }
void main_menu::main_device_select_btn_4_function() { group_button_pressed(4); }
void main_menu::main_device_select_btn_5_function() { group_button_pressed(5); }
void main_menu::main_device_select_btn_6_function() { group_button_pressed(6); }

// Both routes end here: a choice made in the device list and a press on a group with a single
// type.
void main_menu::main_device_select_device_view_check_function(int type)
{
    qDebug() << "main_device_select_device_view_check_function()" << type;
    emit main_device_select_device_view_check(type);
}

// Skips the broadcast check that a button press goes through. A type without a group clears the
// highlight but is still signalled.
void main_menu::show_device_type(int type)
{
    select_group_button(group_index(type));
    emit main_device_select_device_view_check(type);
}

// Shows everything first, which undoes main_menu_set_all_close(); a type without an arrangement
// therefore keeps all page and slot buttons visible.
void main_menu::arrange_page_buttons()
{
    for (QPushButton *button : page_buttons)
        button->show();
    for (QPushButton *button : slot_buttons)
        button->show();

    const int type = m_session.shown_type();
    const PageArrangement *row = arrangement_for(type);
    if (!row)
        return;
    for (int id = 1; id <= kPageCount; ++id)
        page_buttons[id - 1]->setVisible((row->shown & page_bit(id)) != 0);
    QPushButton *lighting = page_buttons[kLighting - 1];
    // LIGHTING is the one button every row places: x = 256 after CUSTOMIZE and MACROS for
    // keyboards and mice, x = 32 where it comes first.
    lighting->move(row->lighting_x, lighting->y());
    if (row->control_x >= 0) {
        QPushButton *control = page_buttons[kControl - 1];
        control->move(row->control_x, control->y());
        control->setChecked(false);
    }
    // The exclusive group unchecks the previous page. No released signal follows, so
    // msg_to_quel_set_view is not emitted and the caller has to switch the page itself.
    page_buttons[row->checked - 1]->setChecked(true);
}

void main_menu::main_set_function()
{
    const int id = page_group->checkedId();
    qDebug() << "main_set_function()" << id;
    emit msg_to_quel_set_view(id);
}

ini_group_map main_menu::makeMap_profile_number(int number)
{
    qDebug() << "makeMap_profile_number()" << number;
    ini_group_map map;
    map[QStringLiteral("profile_file")][QStringLiteral("number")] = QString::number(number);
    return map;
}

// Pressing the current slot again neither writes nor signals. For a new slot the number is written
// before the signals go out, and the loading signal precedes the one that names the slot.
void main_menu::main_set_profile_ctrl()
{
    const int n = slot_group->checkedId();
    qDebug() << "main_set_profile_ctrl()" << n;
    if (n == current_slot)
        return;
    current_slot = n;
    const int type = m_session.shown_type();
    store->write_profile_number(makeMap_profile_number(n), readini::get_device_folder(type));
    emit main_menu_sat_loading_view();
    emit main_menu_sat_use_file_name(n);
}

// Marks a slot as current without storing or signalling it. current_slot has to follow the checked
// button, or a later press on this slot would pass the repeat test in main_set_profile_ctrl().
// Index 2 checks the third button and sets current_slot to 3.
void main_menu::set_profile_view_disable_signal(int index)
{
    qDebug() << "set_profile_view_disable_signal()" << index;
    if (index < 0 || index >= kSlotCount) {
        qWarning() << "set_profile_view_disable_signal() no such slot:" << index;
        return;
    }
    for (QPushButton *button : slot_buttons)
        button->blockSignals(true);
    slot_buttons[index]->setChecked(true);
    current_slot = slot_group->checkedId();
    for (QPushButton *button : slot_buttons)
        button->blockSignals(false);
}

// setChecked() emits no released signal, so the handler is called directly. Index 0 selects slot
// 1, and the current slot is ignored just as with a press.
void main_menu::hot_key_change_profile_number(int index)
{
    qDebug() << "hot_key_change_profile_number()" << index;
    if (index < 0 || index >= kSlotCount) {
        qWarning() << "hot_key_change_profile_number() no such slot:" << index;
        return;
    }
    slot_buttons[index]->setChecked(true);
    main_set_profile_ctrl();
}

// The group buttons stay as they are, so a device can still be chosen; arrange_page_buttons()
// brings the hidden ones back.
void main_menu::main_menu_set_all_close()
{
    qDebug() << "main_menu_set_all_close()";
    for (QPushButton *button : page_buttons)
        button->hide();
    for (QPushButton *button : slot_buttons)
        button->hide();
}

// tr() translates at the moment of the call, so a button keeps its old language until its text is
// set again.
void main_menu::retranslate()
{
    group_buttons[0]->set_device_name(tr("KEYBOARD 1"));
    for (int k = 1; k < kGroupCount; ++k)
        group_buttons[k]->set_device_name(tr(kv_catalogue::kMenuGroupNames[k]));
    for (int i = 0; i < kSlotCount; ++i)
        slot_buttons[i]->setText(tr(kSlotTexts[i]));
    for (const PageButton &row : kPageButtons) {
        if (row.id == kBattery || row.id == kControl)
            continue;
        page_buttons[row.id - 1]->setText(tr(row.text));
    }
    // The new texts may be wider or narrower.
    layout_group_buttons();
    update();
}
