/*
 * Lets the user pick a mouse button, choose what it does and apply that. Choosing a button selects
 * it in commands_ and shows its stored row; the sub-pages then report each choice by signal into
 * the pending members, and nothing is applied until APPLY hands them to commands_. The base type's
 * number ties the parts together: it is the combo index, the stack index, the stored type and the
 * index into pendingCode_. Signals from commands_ are passed on unchanged for the owner of the
 * page to connect to.
 */
#include "keys/assign/home_view_mouse_assign.h"

#include "keys/assign/function_key_table.h"
#include "keys/assign/home_gameing_view.h"
#include "keys/assign/home_launch_application_view.h"
#include "keys/assign/home_macro_view.h"
#include "keys/assign/home_media_view.h"
#include "keys/assign/home_mouse_view.h"
#include "keys/assign/home_os_hotkey_view.h"
#include "keys/assign/home_signle_view.h"
#include "keys/assign/mouse_macro_events.h"
#include "keys/assign/sub_page_style.h"
#include "pictures/customize_view.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using kv_mouse_assign::AssignType;

// starter_ and opener_ borrow from ownStarter_ and ownOpener_, which must be declared before them
// in the class, because members are initialised in the order of declaration.
home_view_mouse_assign::home_view_mouse_assign(const MouseAssignDescriptor &descriptor, readini &store,
                                               const kv::Session &session, QWidget *parent)
    : QWidget(parent), descriptor_(descriptor), commands_(descriptor.deviceType, store, session), store_(store),
      ownStarter_(std::make_unique<kv::QProcessProgramStarter>()),
      ownOpener_(std::make_unique<kv_assign::DesktopUrlOpener>()), starter_(ownStarter_.get()),
      opener_(ownOpener_.get())
{
    resize(960, 620);
    customize_ = new CustomizeView(this);
    customize_->setGeometry(QRect(QPoint(0, 0), descriptor.panelSize));
    customize_->setDevice(descriptor.deviceType);
    // The panel starts right-handed; a stored left hand (or none) changes it
    // and is stored back.
    connect(customize_, &CustomizeView::onLock, this, &home_view_mouse_assign::CustomizeView_Lock_function);
    // Comes after the connect above, so that an onLock raised by this call already reaches
    // CustomizeView_Lock_function.
    customize_->setHanded(kv_mouse_assign::handOfStored(store.read_handed()), true);
    auto *background = new QLabel(this);
    background->setGeometry(120, 300, 660, 240);
    background->setObjectName(QStringLiteral("LabelHomeViewBackgroundImge"));
    auto *divider = new QLabel(this);
    divider->setGeometry(465, 310, 2, 220);
    divider->setObjectName(QStringLiteral("Label_Line"));
    chosenLabel_ = new QLabel(this);
    chosenLabel_->setGeometry(155, 375, 60, 65);
    chosenLabel_->setAlignment(Qt::AlignCenter);
    chosenLabel_->setObjectName(QStringLiteral("Label_KeyChoose"));
    auto *caption = new QLabel(tr("KEY ASSIGNMENT"), this);
    caption->setGeometry(249, 375, 130, 11);
    caption->setObjectName(QStringLiteral("LabelWhite"));
    typeCombo_ = kv_assign::make_combo(this, QRect(249, 397, 175, 23));
    typeCombo_->setObjectName(QStringLiteral("BaseCombox"));
    // The order is fixed: the index is cast to AssignType and compared with the type number in
    // stored rows, so a new item in the middle would change the meaning of existing tables.
    typeCombo_->addItems({tr("Default"), tr("Single Key"), tr("Macro"), tr("Media"), tr("Key Function"),
                          tr("Launch Application"), tr("Gaming Profile"), tr("Mouse"), tr("Disable")});
    stack_ = new QStackedWidget(this);
    stack_->setGeometry(490, 310, 340, 235);
    single_ = new home_signle_view(session);
    macro_ = new home_macro_view(session);
    media_ = new home_media_view(session);
    hotkey_ = new home_os_hotkey_view(session);
    launch_ = new home_launch_application_view(session);
    game_ = new home_gameing_view(session);
    mouse_ = new home_mouse_view(session);
    // Blank page for Default, at index 0. With the seven sub-pages at 1 to 7 and another blank one
    // for Disable at 8, stack indexes equal combo indexes.
    stack_->addWidget(new QWidget);
    for (QWidget *page : {static_cast<QWidget *>(single_), static_cast<QWidget *>(macro_),
                          static_cast<QWidget *>(media_), static_cast<QWidget *>(hotkey_),
                          static_cast<QWidget *>(launch_), static_cast<QWidget *>(game_),
                          static_cast<QWidget *>(mouse_)})
        stack_->addWidget(page);
    stack_->addWidget(new QWidget);
    reset_ = new QPushButton(tr("KEY RESET"), this);
    reset_->setGeometry(155, 483, 96, 22);
    apply_ = new QPushButton(tr("APPLY"), this);
    apply_->setGeometry(328, 483, 96, 22);
    for (QPushButton *button : {reset_, apply_})
        button->setObjectName(QStringLiteral("style_basebtn"));

    // Gives the Mouse type a real function code before its page has reported one; the other
    // entries start at 0.
    pendingCode_[static_cast<int>(AssignType::Mouse)] = kv_assign::kMouseFunctionFirstCode;
    connect(customize_, &CustomizeView::onResult, this,
            [this](int, const QString &, int code) { onButtonChosen(code); });
    connect(typeCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_view_mouse_assign::onTypeChosen);
    // The cast undoes the sign of char: 224 sent as -32 becomes 224 again. It also keeps captured
    // codes in 0 to 255, apart from the -1 that means no key is pending.
    connect(single_, &home_signle_view::home_signle_cmd, this,
            [this](char usage) { pendingUsage_ = static_cast<unsigned char>(usage); });
    connect(single_, &home_signle_view::home_signle_text, this, [this](const QString &t) { pendingText_ = t; });
    connect(macro_, &home_macro_view::home_macro_macro_combo_count, this,
            [this](const QString &name) { pendingMacro_ = name; });
    connect(macro_, &home_macro_view::home_macro_repeat_combo_count, this, [this](int o) { pendingOption_ = o; });
    // The overload with an int is the page's answer; custumize_apply_function calls the one
    // without arguments to ask for it.
    connect(macro_, QOverload<int>::of(&home_macro_view::read_mult_time_count), this, [this](int n) { pendingCount_ = n; });
    connect(media_, &home_media_view::home_media_combo_count, this,
            [this](int c) { pendingCode_[static_cast<int>(AssignType::Media)] = c; });
    connect(hotkey_, &home_os_hotkey_view::home_os_combo_count, this,
            [this](int c) { pendingCode_[static_cast<int>(AssignType::KeyFunction)] = c; });
    connect(game_, &home_gameing_view::home_gameing_combo_count, this,
            [this](int c) { pendingCode_[static_cast<int>(AssignType::Game)] = c; });
    connect(mouse_, &home_mouse_view::home_mouse_combo_count, this,
            [this](int c) { pendingCode_[static_cast<int>(AssignType::Mouse)] = c; });
    connect(launch_, &home_launch_application_view::home_launch_application_file_string, this,
            [this](const QString &t) { pendingTarget_ = t; });
    connect(launch_, &home_launch_application_view::home_launch_application_combox, this,
            [this](int k) { pendingKind_ = k; });
    connect(apply_, &QPushButton::released, this, &home_view_mouse_assign::custumize_apply_function);
    connect(reset_, &QPushButton::released, this, &home_view_mouse_assign::custumize_reset_function);

    // The caption goes straight to the panel. The connections after it repeat each mouse call as
    // this page's own signal of the same name, so the receiver need not know commands_.
    connect(&commands_, &kv_mouse_assign::MouseAssignCommands::captionChanged, customize_, &CustomizeView::setTitle);
    connect(&commands_, &kv_mouse_assign::MouseAssignCommands::home_view_SingleKey, this,
            &home_view_mouse_assign::home_view_SingleKey);
    connect(&commands_, &kv_mouse_assign::MouseAssignCommands::home_view_mouse_WriteMouse, this,
            &home_view_mouse_assign::home_view_mouse_WriteMouse);
    connect(&commands_, &kv_mouse_assign::MouseAssignCommands::home_view_mouse_macro, this,
            &home_view_mouse_assign::home_view_mouse_macro);
    connect(&commands_, &kv_mouse_assign::MouseAssignCommands::home_view_mouse_reset, this,
            &home_view_mouse_assign::home_view_mouse_reset);
    connect(&commands_, &kv_mouse_assign::MouseAssignCommands::home_view_mouse_change_profile, this,
            &home_view_mouse_assign::home_view_mouse_change_profile);
}

// Null brings back the page's own starter or opener. An object given here must outlive the page or
// be replaced first, since only its pointer is kept.
void home_view_mouse_assign::setLaunchers(kv::ProgramStarter *starter, kv_assign::UrlOpener *opener)
{
    starter_ = starter ? starter : ownStarter_.get();
    opener_ = opener ? opener : ownOpener_.get();
}

// A failed write is logged and not reported to the panel, so the hand shown there may then differ
// from the stored one.
void home_view_mouse_assign::CustomizeView_Lock_function(int hand)
{
    qDebug() << "CustomizeView_Lock_function()" << hand;
    if (!store_.write_handed(hand))
        qWarning() << "mouse assignment: the hand" << hand << "was not stored";
}

// Slot and name belong together: the name selects the table commands_ works on, the slot is what
// KEY RESET passes on. Changing one alone would let the two refer to different profiles.
void home_view_mouse_assign::set_profile_info(int number, const QString &name)
{
    qDebug() << "set_profile_info()" << descriptor_.deviceType << number << name;
    recordSlot_ = number;
    commands_.setProfileName(name);
}

void home_view_mouse_assign::home_macro_array_cmd_read_function()
{
    commands_.readBack();
}

// Leaves recordSlot_ as it is; that changes through set_profile_info or setRecordSlot.
void home_view_mouse_assign::change_fw_profile(int index)
{
    commands_.changeProfile(index);
}

void home_view_mouse_assign::change_profile(const QString &name)
{
    qDebug() << "change_profile()" << descriptor_.deviceType << name;
}

void home_view_mouse_assign::re_set_macro_file()
{
    macro_->home_macro_set_def();
}

// A code that belongs to no button gives a negative index and starts nothing. Otherwise the
// button's current row is handed to launch_key with the starter and opener set last.
void home_view_mouse_assign::home_start_function_by_key(int buttonCode)
{
    const int index = kv_mouse_assign::buttonIndexOfCode(buttonCode);
    qDebug() << "home_start_function_by_key()" << descriptor_.deviceType << buttonCode << index;
    if (index < 0)
        return;
    const kv_mouse_assign::AssignRow row = commands_.table().row(index);
    kv_assign::launch_key({row.type, row.value, row.extra}, *starter_, *opener_);
}

void home_view_mouse_assign::setSkinView(bool edition)
{
    qDebug() << "setSkinView()" << descriptor_.deviceType << edition;
    if (descriptor_.hasSkin)
        customize_->setSkinView(edition);
}

void home_view_mouse_assign::wireless_state_function(bool absent)
{
    qDebug() << "wireless_state_function()" << absent;
    if (descriptor_.hasWirelessState)
        customize_->wireless_state(absent);
}

// A code that commands_ refuses clears buttonChosen_, which makes APPLY do nothing, while the
// label and sub-page keep their last contents. The label counts from 1, so index 0 reads "1".
void home_view_mouse_assign::onButtonChosen(int buttonCode)
{
    buttonChosen_ = commands_.selectButtonCode(buttonCode);
    if (!buttonChosen_)
        return;
    chosenLabel_->setText(QString::number(commands_.selectedIndex() + 1));
    showStoredChoice();
}

// The stored type is text and has to be a number that is also a combo index. With nine items "8"
// selects Disable, while "9", an empty string or other text leaves the page as it was.
void home_view_mouse_assign::showStoredChoice()
{
    const kv_mouse_assign::AssignRow row = commands_.table().row(commands_.selectedIndex());
    bool ok = false;
    const int type = row.type.toInt(&ok);
    if (!ok || type < 0 || type >= typeCombo_->count())
        return;
    // When the index differs, this runs onTypeChosen at once, so the right sub-page is in front
    // before its value is filled in below.
    typeCombo_->setCurrentIndex(type);
    const int value = row.value.toInt();
    switch (static_cast<AssignType>(type)) {
    case AssignType::SingleKey:
        single_->set_oldkey_text(row.value);
        break;
    case AssignType::Media:
        // Stored media codes count from 1 and the page's items from 0: code 3 selects index 2.
        media_->set_media_index(value - 1);
        break;
    case AssignType::KeyFunction:
        hotkey_->set_os_code(value);
        break;
    case AssignType::Game:
        game_->set_gameing_code(value);
        break;
    default:
        break;
    }
}

void home_view_mouse_assign::onTypeChosen(int index)
{
    // The clamp turns the -1 of a combo without a selection into the blank page 0.
    stack_->setCurrentIndex(qBound(0, index, stack_->count() - 1));
    // Single Key, Macro, Media and Key Function stand 30 pixels further right.
    const bool narrow = index >= static_cast<int>(AssignType::SingleKey) &&
                        index <= static_cast<int>(AssignType::KeyFunction);
    stack_->move(narrow ? 520 : 490, 310);
    // The mouse-function page opens on its first item, so APPLY sends what it shows.
    if (index == static_cast<int>(AssignType::Mouse))
        mouse_->home_mouse_main_select_function(0);
}

// Works from the values the sub-pages have reported so far, not from the stored row, and needs a
// button accepted by onButtonChosen.
void home_view_mouse_assign::custumize_apply_function()
{
    qDebug() << "custumize_apply_function() chosen" << buttonChosen_ << "type" << typeCombo_->currentIndex();
    if (!buttonChosen_)
        return;
    const int type = typeCombo_->currentIndex();
    switch (static_cast<AssignType>(type)) {
    case AssignType::Default:
        commands_.applyDefault();
        break;
    case AssignType::SingleKey:
        // No key has been captured since the last APPLY, so there is nothing to send; 0 is let
        // through as a code.
        if (pendingUsage_ < 0)
            return;
        commands_.applySingleKey(pendingUsage_, pendingText_);
        // The captured name moves to CURRENT before ASSIGN is cleared; the other way round CURRENT
        // would end up empty. Resetting pendingUsage_ then keeps a second APPLY from sending the
        // same key again.
        single_->home_signle_change_set_text();
        single_->home_signle_newkey_set_text_clear();
        pendingUsage_ = -1;
        break;
    case AssignType::Macro:
        // Asks the page for its number; the answer comes back through the signal into
        // pendingCount_, which is why this stands before applyMacro. For other options the last
        // known count goes along.
        if (pendingOption_ == static_cast<int>(kv_mouse_assign::RepeatOption::MultipleTimes))
            macro_->read_mult_time_count();
        commands_.applyMacro(pendingMacro_, pendingOption_, pendingCount_);
        break;
    case AssignType::Media:
    case AssignType::KeyFunction:
    case AssignType::Game:
    case AssignType::Mouse:
        // Each type has its own entry in pendingCode_, so a code picked on the Media page is not
        // sent after a switch to Gaming Profile, and is still there on return.
        commands_.applyFunction(static_cast<AssignType>(type), pendingCode_[type]);
        break;
    case AssignType::Launch:
        commands_.applyLaunch(pendingTarget_, pendingKind_);
        break;
    case AssignType::Disable:
        commands_.applyDisable();
        break;
    }
}

// Acts on the profile slot and not on the chosen button, so it has no buttonChosen_ check.
void home_view_mouse_assign::custumize_reset_function()
{
    commands_.reset(recordSlot_);
}
