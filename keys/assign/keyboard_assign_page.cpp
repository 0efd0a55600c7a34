/*
 * Shows the picture of a keyboard, the form and a sub-page per kind of assignment, and gathers the
 * user's choices until APPLY. Clicks on the picture set the selected key, the type combo decides
 * which sub-page is visible, and the sub-pages report their values into one pending choice. APPLY
 * hands key, flags and choice to the command object, which does the work and answers with signals
 * for packets, pauses, key colours and hover texts. Colours and texts pass through the page's
 * checks before they reach the picture, except for direct paints.
 */
#include "keys/assign/keyboard_assign_page.h"

#include "keys/assign/home_gameing_view.h"
#include "keys/assign/home_launch_application_view.h"
#include "keys/assign/home_macro_view.h"
#include "keys/assign/home_media_view.h"
#include "keys/assign/home_os_hotkey_view.h"
#include "keys/assign/home_signle_view.h"
#include "keys/assign/launch_key.h"
#include "pictures/keyboard_views.h"
#include "platform/program_start.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

using kv_assign::KeyType;

namespace {

// The page's texts are looked up under the Tarsis page's class name.
QString text(const char *source) { return QCoreApplication::translate("home_view", source); }

// The order must match KeyType, because the combo's index is cast straight to it.
const char *const kBaseTypes[kv_assign::kKeyTypes] = {
    "Default", "Single Key", "Macro", "Media", "Key Function", "Launch Application", "Gaming Profile", "Disable"};

// The parent owns the label, so the caller need not delete it; the object name is what a style
// sheet can select it by.
QLabel *label(QWidget *parent, const QRect &rect, const char *objectName)
{
    auto *l = new QLabel(parent);
    l->setGeometry(rect);
    l->setObjectName(QLatin1String(objectName));
    return l;
}

QPushButton *button(QWidget *parent, const QRect &rect)
{
    auto *b = new QPushButton(parent);
    b->setGeometry(rect);
    b->setObjectName(QStringLiteral("style_basebtn"));
    return b;
}

} // namespace

keyboard_assign_page::keyboard_assign_page(const kv_assign::KeyboardAssignPolicy &policy, readini &store,
                                           const kv::Session &session,
                                           kv::ProgramStarter *starter, kv_assign::UrlOpener *opener,
                                           QWidget *parent)
    : QWidget(parent), session_(session), policy_(policy)
{
    // A caller may pass its own starter and opener; for a null one the page creates a default and
    // keeps it, since the command object holds just a reference.
    if (!starter) {
        ownStarter_ = std::make_unique<kv::QProcessProgramStarter>();
        starter = ownStarter_.get();
    }
    if (!opener) {
        ownOpener_ = std::make_unique<kv_assign::DesktopUrlOpener>();
        opener = ownOpener_.get();
    }
    // Made before the form and the sub-pages, whose handlers use it.
    commands_ = new kv_assign::KeyboardAssignCommands(policy, store, session, *starter, *opener, this);

    setGeometry(0, 0, 960, 620);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setBrush(QPalette::Window, QBrush(QPixmap()));
    setPalette(palette);

    picture_ = policy.makePicture(session_, this);
    picture_->setGeometry(0, 0, 800, 292);
    picture_->set_home_can_touch(true);
    // Needs the picture, and paints it directly so that the zones turn white even if another
    // device is on show.
    whiten_zones();
    // A pick arrives as separate signals for name, key code and key number. They are stored apart
    // and read together on APPLY.
    connect(picture_, &keyboard_picture::keyboard_press_title, this,
            &keyboard_assign_page::home_set_select_title_function);
    connect(picture_, &keyboard_picture::keyboard_press_key_code, this,
            &keyboard_assign_page::home_set_select_key_code);
    connect(picture_, &keyboard_picture::keyboard_press_key_number, this,
            &keyboard_assign_page::home_set_select_key_number);
    connect(picture_, &keyboard_picture::keyboard_can_not_touch, this,
            &keyboard_assign_page::keyboard_can_not_touch_function);

    // Created ahead of the form's widgets, because later siblings lie on top in Qt and the
    // background would otherwise cover them.
    background_ = label(this, QRect(120, 300, 660, 240), "LabelHomeViewBackgroundImge");
    build_form();

    // The sub-pages share nearly the same area, so no more than one may be visible at a time;
    // set_macro_ctrl_view sees to that.
    single_ = new home_signle_view(session_, this);
    single_->setGeometry(520, 310, 340, 235);
    macro_ = new home_macro_view(session_, this);
    macro_->setGeometry(520, 310, 340, 235);
    hotkey_ = new home_os_hotkey_view(session_, this);
    hotkey_->setGeometry(520, 310, 340, 235);
    media_ = new home_media_view(session_, this);
    media_->setGeometry(520, 310, 340, 235);
    launch_ = new home_launch_application_view(session_, this);
    launch_->setGeometry(490, 310, 340, 235);
    game_ = new home_gameing_view(session_, this);
    game_->setGeometry(490, 310, 340, 235);

    using P = keyboard_assign_page;
    connect(macro_, &home_macro_view::home_macro_macro_combo_count, this, &P::home_macro_macro_combo_count_function);
    connect(macro_, &home_macro_view::home_macro_repeat_combo_count, this,
            &P::home_macro_repeat_combo_count_function);
    // The name is overloaded, so the version with the int has to be picked explicitly.
    connect(macro_, QOverload<int>::of(&home_macro_view::read_mult_time_count), this,
            &P::read_mult_time_count_function);
    connect(media_, &home_media_view::home_media_combo_count, this, &P::home_media_combo_count_function);
    connect(hotkey_, &home_os_hotkey_view::home_os_combo_count, this, &P::home_os_combo_count_function);
    connect(single_, &home_signle_view::home_signle_cmd, this, &P::home_signle_cmd_function);
    connect(single_, &home_signle_view::home_signle_text, this, &P::home_signle_text_function);
    connect(launch_, &home_launch_application_view::home_launch_application_file_string, this,
            &P::home_launch_application_file_string_function);
    connect(launch_, &home_launch_application_view::home_launch_application_combox, this,
            &P::home_launch_application_combox_function);
    connect(game_, &home_gameing_view::home_gameing_combo_count, this, &P::home_game_combo_count_function);
    connect(apply_, &QPushButton::released, this, &P::custumize_apply_function);
    connect(reset_, &QPushButton::released, this, &P::custumize_reset_function);
    // The combo starts on Default, which has no sub-page, so they start out hidden.
    for (QWidget *page : {static_cast<QWidget *>(single_), static_cast<QWidget *>(macro_),
                          static_cast<QWidget *>(hotkey_), static_cast<QWidget *>(media_),
                          static_cast<QWidget *>(launch_), static_cast<QWidget *>(game_)})
        page->hide();

    // Packets and pauses are passed on in the order they are emitted, which keeps a pause between
    // the packets around it.
    connect(commands_, &kv_assign::KeyboardAssignCommands::command, this, &P::connect_sand_cmd_function);
    connect(commands_, &kv_assign::KeyboardAssignCommands::pause, this, &P::home_view_sand_pause);
    connect(commands_, &kv_assign::KeyboardAssignCommands::paint_key, this,
            [this](int key, int r, int g, int b, bool direct) {
                // Direct paints blank the picture on a firmware profile change; the others have to
                // pass the checks for device and layout.
                if (direct)
                    picture_->change_signle_color(key, r, g, b);
                else
                    keyboard_view_home_change_signle_color(key, r, g, b);
            });
    connect(commands_, &kv_assign::KeyboardAssignCommands::key_text, this,
            &P::keyboard_view_home_set_key_show_text);
}

keyboard_assign_page::~keyboard_assign_page() = default;

void keyboard_assign_page::build_form()
{
    line_ = label(this, QRect(465, 310, 2, 220), "Label_Line");
    keyLabel_ = label(this, QRect(155, 375, 60, 65), "Label_KeyChoose");
    keyLabel_->setAlignment(Qt::AlignCenter);
    title_ = label(this, QRect(249, 375, 130, 11), "LabelWhite");
    title_->setText(text("KEY ASSIGNMENT"));
    combo_ = new QComboBox(this);
    combo_->setGeometry(249, 397, 175, 23);
    combo_->setEditable(false);
    combo_->setObjectName(QStringLiteral("BaseCombox"));
    // Filled before the signal is connected: adding the first item selects it, and the handler
    // would then reach for sub-pages that do not exist yet.
    fill_combo();
    connect(combo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &keyboard_assign_page::custumize_key_combo_function);
    apply_ = button(this, QRect(328, 483, 96, 22));
    apply_->setText(text("APPLY"));
    reset_ = button(this, QRect(155, 483, 96, 22));
    reset_->setText(text("KEY RESET"));
}

void keyboard_assign_page::fill_combo()
{
    // Clearing and refilling moves the index to -1 and then to 0, so once connected the combo ends
    // on Default.
    combo_->clear();
    for (const char *item : kBaseTypes)
        combo_->addItem(text(item));
}

void keyboard_assign_page::whiten_zones()
{
    const int layout = session_.layout();
    // The zone table has rows for layouts 0 to 3; with another layout just the common range below
    // is painted. Negative entries are unused places in a row.
    if (layout >= 0 && layout < 4)
        for (int zone : policy_.whiteZones[layout])
            if (zone >= 0)
                picture_->change_signle_color(zone, 255, 255, 255);
    // Both ends are included, and a start above the end paints nothing.
    for (int zone = policy_.whiteFrom; zone <= policy_.whiteTo; ++zone)
        picture_->change_signle_color(zone, 255, 255, 255);
}

// Some policies let the page paint only while its own device is shown; for the rest the answer is
// yes at once.
bool keyboard_assign_page::paints_now() const
{
    return !policy_.paintsOnlyWhenCurrent
        || session_.shown_type() == policy_.deviceType;
}

// An empty type converts to 0 and so counts as Default.
int keyboard_assign_page::type_of(int key) const { return commands_->table().row(key).type.toInt(); }

void keyboard_assign_page::keyboard_view_home_change_signle_color(int key, int r, int g, int b)
{
    if (!paints_now())
        return;
    const int layout = session_.layout();
    const bool known = layout >= 0 && layout < 4;
    // A first key count above 0 turns the limit on. Then an unknown layout paints nothing, and a
    // known one accepts keys from 0 to its count minus 1.
    if (policy_.layoutKeys[0] > 0 && (!known || key < 0 || key >= policy_.layoutKeys[layout]))
        return;
    picture_->change_signle_color(key, r, g, b);
    if (!known)
        return;
    const auto &halves = policy_.splitEnter[layout];
    // An Enter key made of two parts is one key to the user, so painting either half colours both.
    // A negative first half means the layout has no such key.
    if (halves[0] >= 0 && (key == halves[0] || key == halves[1])) {
        picture_->change_signle_color(halves[0], r, g, b);
        picture_->change_signle_color(halves[1], r, g, b);
    }
}

void keyboard_assign_page::keyboard_view_home_set_key_show_text(int key, const QString &text)
{
    if (paints_now())
        picture_->set_key_show_text(key, text);
}

// ------------------------------------------------------------------ key pick

void keyboard_assign_page::home_set_select_key_number(int key)
{
    // Gives the previously picked key its normal colour back, paints the new one white and shows
    // its stored type in the combo.
    selectedKey_ = key;
    // 300 means no key was picked before. The colours match the marks of the command object: red
    // if assigned, otherwise black.
    if (previousKey_ != 300) {
        const bool assigned = type_of(previousKey_) != 0;
        keyboard_view_home_change_signle_color(previousKey_, assigned ? 255 : 0, 0, 0);
    }
    // Painted after the restore, so picking the same key twice leaves it white.
    keyboard_view_home_change_signle_color(key, 255, 255, 255);
    previousKey_ = key;
    // Signals only if the index changes, and then switches the sub-page and resets its pending
    // choice.
    combo_->setCurrentIndex(type_of(key));
    // Moving between two Single Key keys leaves the index unchanged and runs no handler, so the
    // old key's name is refreshed here.
    if (type_of(key) == static_cast<int>(KeyType::SingleKey))
        single_->set_oldkey_text(commands_->table().row(key).value);
}

// Fills the "old key" field for a Single Key row and empties it for other types, so no name from
// an earlier key stays behind.
void keyboard_assign_page::show_current_single(int key)
{
    if (commands_->table().row(key).type == QLatin1String("1"))
        single_->set_oldkey_text(commands_->table().row(key).value);
    else
        single_->home_signle_oldkey_set_text_clear();
}

void keyboard_assign_page::home_set_select_title_function(const QString &name)
{
    keyPicked_ = true;
    keyLabel_->setText(name);
    show_current_single(selectedKey_);
}

// The code comes as a char, which may be signed; the cast turns -32 back into 0xE0.
void keyboard_assign_page::home_set_select_key_code(char code) { selectedCode_ = static_cast<quint8>(code); }

// Withdraws the pick, after which apply refuses unless the slot book is full and the type is
// Default.
void keyboard_assign_page::keyboard_can_not_touch_function() { keyPicked_ = false; }

void keyboard_assign_page::custumize_key_combo_function() { set_macro_ctrl_view(combo_->currentIndex()); }

// Hides the sub-pages, shows the one for the type and puts the pending choice in a matching state.
// It runs on combo changes, so a choice made for one type does not carry over as ready for Single
// Key.
void keyboard_assign_page::set_macro_ctrl_view(int type)
{
    for (QWidget *page : {static_cast<QWidget *>(single_), static_cast<QWidget *>(macro_),
                          static_cast<QWidget *>(media_), static_cast<QWidget *>(hotkey_),
                          static_cast<QWidget *>(launch_), static_cast<QWidget *>(game_)})
        page->hide();
    // -1 arrives while the combo is being refilled; the sub-pages are then hidden and the choice
    // keeps its state.
    if (type < 0 || type >= kv_assign::kKeyTypes)
        return;
    switch (static_cast<KeyType>(type)) {
    case KeyType::SingleKey:
        single_->show();
        // Single Key has no default target, so APPLY stays blocked until the sub-page reports a
        // key code.
        choiceReady_ = false;
        if (selectedKey_ != 300)
            show_current_single(selectedKey_);
        return;
    case KeyType::Macro:
        macro_->show();
        macro_->home_macro_set_def();
        break;
    case KeyType::Media:
        media_->show();
        media_->home_media_set_def();
        // Media, Key Function and Gaming Profile share this field, so each sets its own first
        // code; a 200 left from Key Function would otherwise be applied as a media code. It
        // follows the sub-page's reset and so has the last word.
        choice_.functionCode = 1;
        break;
    case KeyType::KeyFunction:
        hotkey_->show();
        hotkey_->home_os_hotkey_set_def();
        choice_.functionCode = 200;
        break;
    case KeyType::Launch:
        launch_->show();
        launch_->home_application_set_def();
        break;
    case KeyType::Game:
        game_->show();
        game_->home_gameing_set_def();
        choice_.functionCode = 100;
        break;
    case KeyType::Default:
    case KeyType::Disable:
        break;
    }
    // The types that reach this point have a usable default or need no value, so APPLY works
    // without a further choice.
    choiceReady_ = true;
}

// ------------------------------------------------------------ pending values

void keyboard_assign_page::home_macro_macro_combo_count_function(const QString &name) { choice_.macroName = name; }
void keyboard_assign_page::home_macro_repeat_combo_count_function(int option) { choice_.repeatOption = option; }
// Receives the number asked for just before a counted macro is applied.
void keyboard_assign_page::read_mult_time_count_function(int count) { choice_.repeatCount = count; }
void keyboard_assign_page::home_media_combo_count_function(int code) { choice_.functionCode = code; }
void keyboard_assign_page::home_os_combo_count_function(int code) { choice_.functionCode = code; }
void keyboard_assign_page::home_game_combo_count_function(int code) { choice_.functionCode = code; }

void keyboard_assign_page::home_signle_cmd_function(char code)
{
    choice_.singleCode = static_cast<quint8>(code);
    // The code alone makes the choice ready; the key's text arrives separately and does not change
    // the flag.
    choiceReady_ = true;
}

void keyboard_assign_page::home_signle_text_function(const QString &text) { choice_.singleText = text; }

void keyboard_assign_page::home_launch_application_file_string_function(const QString &target)
{
    choice_.launchTarget = target;
}

void keyboard_assign_page::home_launch_application_combox_function(int kind) { choice_.launchKind = kind; }

void keyboard_assign_page::connect_sand_cmd_function(const QByteArray &command)
{
    // Cut or padded to exactly 64 bytes, because the signal passes a bare pointer without a
    // length.
    QByteArray bytes = command.left(64);
    bytes.append(QByteArray(64 - bytes.size(), '\0'));
    // The buffer ends with this function, so a receiver must be called directly and copy what it
    // wants to keep.
    emit home_view_sand_cmd(reinterpret_cast<unsigned char *>(bytes.data()));
}

// ------------------------------------------------------------ APPLY, RESET

void keyboard_assign_page::custumize_apply_function()
{
    const int type = combo_->currentIndex();
    // An empty combo has index -1, which is no type to cast.
    if (type < 0 || type >= kv_assign::kKeyTypes)
        return;
    // Option 1 is the one that carries a count. It has to be fetched before the call below, which
    // passes the pending choice as it stands.
    if (static_cast<KeyType>(type) == KeyType::Macro && choice_.repeatOption == 1)
        macro_->read_mult_time_count();
    const bool acted = commands_->apply(static_cast<KeyType>(type),
                                        {selectedKey_, selectedCode_, keyPicked_, choiceReady_}, choice_);
    // After a successful Single Key the choice is used up: a second APPLY does nothing until a new
    // key is given, unlike the other types, which stay ready.
    if (acted && static_cast<KeyType>(type) == KeyType::SingleKey) {
        single_->home_signle_change_set_text();
        single_->home_signle_newkey_set_text_clear();
        choice_.singleCode = 0;
        choiceReady_ = false;
    }
}

void keyboard_assign_page::custumize_reset_function() { commands_->key_reset(); }

// ------------------------------------------------------ main window's calls

void keyboard_assign_page::change_language()
{
    if (!policy_.hasLanguage)
        return;
    title_->setText(text("KEY ASSIGNMENT"));
    // The refill puts the combo back on Default whatever type the selected key has; picking the
    // key again shows its type.
    fill_combo();
    apply_->setText(text("APPLY"));
    reset_->setText(text("KEY RESET"));
    single_->change_language();
    macro_->change_language();
    media_->change_language();
    hotkey_->change_language();
    launch_->change_language();
    game_->change_language();
}

void keyboard_assign_page::setSkinView(bool characterEdition)
{
    qDebug() << "keyboard" << policy_.deviceType << "setSkinView" << characterEdition;
    if (!policy_.hasSkin)
        return;
    // The cast gives null for another kind of picture, which then keeps its look.
    if (auto *tarsis = qobject_cast<keyboard_tarsis_view *>(picture_))
        tarsis->setSkinView(characterEdition);
}

void keyboard_assign_page::home_start_function_by_key(int type, int row, int column)
{
    // Key events carry the device they came from, and those of other devices are ignored.
    if (type != policy_.deviceType)
        return;
    commands_->launch_key_at(row, column);
}

// Puts the macro sub-page back to its defaults; the key table and the keyboard are not touched.
void keyboard_assign_page::re_set_macro_file() { macro_->home_macro_set_def(); }

void keyboard_assign_page::change_fw_profile(char profile) { commands_->change_fw_profile(profile); }

void keyboard_assign_page::read_fw_macro_and_set_array() { commands_->read_fw_macro_and_set_array(); }

void keyboard_assign_page::change_profile() { commands_->change_profile(); }

void keyboard_assign_page::set_fw_all_reset(int profile)
{
    // Keyboards without this reset ignore the call, so the main window need not tell them apart.
    if (policy_.hasResetAll)
        commands_->fw_all_reset(profile);
}

void keyboard_assign_page::home_macro_array_cmd_read_function(const QByteArray &answer)
{
    commands_->home_macro_array_cmd_read_function(answer);
}
