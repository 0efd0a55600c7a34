/*
 * Splits the shortcuts into two groups and reports group and position as one code. The group combo
 * drives the shortcut combo: each group change empties and refills it, which moves its index and
 * so reports a code. Loading a stored code follows the same order, with the shortcut set last.
 */
#include "keys/assign/home_os_hotkey_view.h"

#include <QComboBox>
#include <QLabel>

#include "keys/assign/function_key_table.h"
#include "keys/assign/sub_page_style.h"

namespace {

struct ShortcutGroup {
    int firstCode;
    int count;
};

// The order must match insert_groups(), and the first codes must lie kGroupStep apart, because
// codes are computed from the group index.
constexpr ShortcutGroup kGroups[] = {
    {kv_assign::kWindowsShortcutFirstCode, kv_assign::kWindowsShortcutCount},
    {kv_assign::kCommonShortcutFirstCode, kv_assign::kCommonShortcutCount},
};
constexpr int kGroupCount = static_cast<int>(std::size(kGroups));
constexpr int kGroupStep = 100;

} // namespace

home_os_hotkey_view::home_os_hotkey_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), label_style(kv_assign::label_style(m_session)), button_style(kv_assign::button_style(m_session))
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 340, 235);
    select_title = kv_assign::make_label(this, tr("SELECT FUNCTION"), QRect(10, 40, 150, 11), label_style);
    group_combo = kv_assign::make_combo(this, QRect(10, 60, 176, 24));
    function_title = kv_assign::make_label(this, tr("KEY FUNCTION"), QRect(10, 105, 150, 11), label_style);
    shortcut_combo = kv_assign::make_combo(this, QRect(10, 125, 176, 24));
    connect(group_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_os_hotkey_view::home_os_main_select_function);
    connect(shortcut_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_os_hotkey_view::home_os_sub_select_function);
    insert_groups();
    // Moving to 1 and back to 0 forces an index change, so the handler fills the list with the
    // Windows shortcuts.
    group_combo->setCurrentIndex(1);
    group_combo->setCurrentIndex(0);
}

void home_os_hotkey_view::insert_groups()
{
    group_combo->addItems({tr("Windows Shortcuts"), tr("Common Shortcuts")});
}

void home_os_hotkey_view::home_os_main_select_function(int group)
{
    shortcut_combo->clear();
    // Clearing the group combo in change_language() passes -1 here, which leaves the shortcut list
    // empty.
    if (group < 0 || group >= kGroupCount)
        return;
    shortcut_combo->addItems(
        kv_assign::function_names("home_os_hotkey_view", kGroups[group].firstCode, kGroups[group].count));
}

void home_os_hotkey_view::home_os_sub_select_function(int)
{
    // Position 5 of group 1 gives 5 + 100 + 200 = 305, "Close Window/Tab".
    emit home_os_combo_count(shortcut_combo->currentIndex() + group_combo->currentIndex() * kGroupStep +
                             kv_assign::kWindowsShortcutFirstCode);
}

void home_os_hotkey_view::home_os_hotkey_set_def()
{
    group_combo->setCurrentIndex(0);
    home_os_main_select_function(0);
}

// Code 305 gives group (305 - 200) / 100 = 1 and position 305 % 100 = 5. The direct refill covers
// a group that is already current and must precede the position, which it resets.
void home_os_hotkey_view::set_os_code(int code)
{
    const int group = (code - kv_assign::kWindowsShortcutFirstCode) / kGroupStep;
    group_combo->setCurrentIndex(group);
    home_os_main_select_function(group);
    shortcut_combo->setCurrentIndex(code % kGroupStep);
}

void home_os_hotkey_view::change_language()
{
    select_title->setText(tr("SELECT FUNCTION"));
    select_title->setStyleSheet(label_style);
    group_combo->clear();
    // Adding the groups selects the first one, and its handler rebuilds the shortcut list.
    insert_groups();
    function_title->setText(tr("KEY FUNCTION"));
}
