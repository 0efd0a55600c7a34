/*
 * Works on a folder of macro files through a combo of their names: the buttons create, delete,
 * copy, import or export a file, and the name field renames one. After a step that may change the
 * folder, the view emits macro_file_combo_read_data, and the receiver clears and refills the combo
 * through the two combo methods. Selecting an entry emits macro_file_combo_read_macro_file, on
 * which the receiver loads the macro and sets the delay options here. The new entry is selected
 * right after the refill signal, so that signal needs a direct connection.
 */
#include "keys/assign/macro_file_view.h"

#include "core/profile_layouts.h"
#include "core/readini.h"
#include "keys/assign/macro_library.h"
#include "keys/assign/sub_page_style.h"
#include "platform/file_dialog.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lib = kv_macro_library;

macro_file_view::macro_file_view(const kv::Session &session, QWidget *parent, kv::FileDialog *dialog)
    : QWidget(parent), m_session(session),
      file_dialog(dialog != nullptr ? *dialog : kv::defaultFileDialog())
{
    resize(400, 260);
    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("LabelBackgroundImge50"));
    background->setGeometry(0, 0, 400, 260);

    const QString white = kv_assign::label_style(m_session);
    select_label = kv_assign::make_label(this, QString(), QRect(10, 10, 200, 11), white);
    select_label->setObjectName(QStringLiteral("LabelWhite"));
    name_combo = kv_assign::make_combo(this, QRect(10, 29, 176, 24));
    // This signal also fires when the program changes the combo, not just on a user's pick.
    // Refilling and make_current rely on that to get the selected macro loaded.
    connect(name_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &macro_file_view::macro_name_combo_function);
    name_label = kv_assign::make_label(this, QString(), QRect(235, 10, 200, 11), white);
    name_label->setObjectName(QStringLiteral("LabelWhite"));
    name_edit = new QLineEdit(this);
    name_edit->setObjectName(QStringLiteral("BaseLineEdit"));
    name_edit->setGeometry(235, 29, 145, 24);
    name_edit->setAlignment(Qt::AlignCenter);
    name_edit->setMaxLength(lib::kMaxNameLength);
    name_edit->setStyleSheet(kv_assign::field_style(m_session));
    connect(name_edit, &QLineEdit::returnPressed, this, &macro_file_view::macro_name_edit_function);

    new_btn = make_button(QRect(10, 70, 103, 24), &macro_file_view::macro_name_btn_new_function);
    del_btn = make_button(QRect(130, 70, 103, 24), &macro_file_view::macro_name_btn_del_function);
    copy_btn = make_button(QRect(251, 70, 103, 24), &macro_file_view::macro_name_btn_copy_function);
    new_text_btn = make_button(QRect(10, 105, 103, 24), &macro_file_view::macro_name_btn_new_text_function);
    import_btn = make_button(QRect(130, 105, 103, 24), &macro_file_view::macro_name_btn_import_function);
    export_btn = make_button(QRect(251, 105, 103, 24), &macro_file_view::macro_name_btn_export_function);

    auto_btn = make_option(QRect(10, 167, 15, 15), &macro_file_view::macro_time_auto_btn_function);
    // Matches mode 0, the option under which the delay field is closed, until a loaded macro sets
    // its own.
    auto_btn->setChecked(true);
    auto_label = kv_assign::make_label(this, QString(), QRect(32, 169, 200, 14), white);
    edit_btn = make_option(QRect(10, 197, 15, 15), &macro_file_view::macro_time_edit_btn_function);
    edit_label = kv_assign::make_label(this, QString(), QRect(32, 199, 200, 14), white);
    delay_edit = new QLineEdit(QStringLiteral("10"), this);
    delay_edit->setObjectName(QStringLiteral("BaseLineEdit_2"));
    delay_edit->setGeometry(208, 193, 45, 22);
    delay_edit->setAlignment(Qt::AlignCenter);
    // Accepts 0 to 9999. An empty field is not acceptable input, so QLineEdit holds
    // editingFinished back and the slot does not run for it.
    delay_edit->setValidator(new QIntValidator(0, 9999, delay_edit));
    delay_edit->setStyleSheet(kv_assign::field_style(m_session));
    delay_edit->setEnabled(false);
    connect(delay_edit, &QLineEdit::editingFinished, this, &macro_file_view::macro_time_edit_edit_function);
    ms_label = kv_assign::make_label(this, QString(), QRect(258, 202, 100, 14), white);
    lgn_btn = make_option(QRect(10, 227, 15, 15), &macro_file_view::macro_time_lgn_btn_function);
    lgn_label = kv_assign::make_label(this, QString(), QRect(32, 229, 120, 14), white);
    for (QLabel *label : {auto_label, edit_label, ms_label, lgn_label})
        label->setObjectName(QStringLiteral("LabelWhite"));

    // A half-transparent sheet over the three delay options, shown for text macros. It takes the
    // mouse clicks meant for the controls below it. From y 167 it reaches down to 247, past the
    // last option, which ends at 242.
    cover = new QWidget(this);
    cover->setGeometry(10, 167, 385, 80);
    cover->setAttribute(Qt::WA_StyledBackground);
    cover->setStyleSheet(QStringLiteral("background-color: rgba(15,15,15,150);"));
    cover->hide();
    // Stays at the end because it sets the text of labels and buttons that must exist by then.
    change_language();
}

QPushButton *macro_file_view::make_button(const QRect &rect, void (macro_file_view::*slot)())
{
    auto *button = new QPushButton(this);
    button->setObjectName(QStringLiteral("style_basebtn"));
    button->setGeometry(rect);
    button->setStyleSheet(kv_assign::button_style(m_session));
    // Without focus a click leaves the cursor in the name or delay field, and focusNextChild
    // passes the button over.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::released, this, slot);
    return button;
}

QPushButton *macro_file_view::make_option(const QRect &rect, void (macro_file_view::*slot)())
{
    auto *button = new QPushButton(this);
    button->setObjectName(QStringLiteral("SelectButton"));
    button->setGeometry(rect);
    // The three options are separate checkable buttons with no group, so keeping one of them
    // checked is up to choose_option and set_macro_delay_options.
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #a0a0a0; background: #202020; }"
                                         "QPushButton:checked { background: #e0262b; }"));
    connect(button, &QPushButton::released, this, slot);
    return button;
}

void macro_file_view::change_language()
{
    select_label->setText(tr("SELECT MACRO"));
    name_label->setText(tr("MACRO NAME"));
    new_btn->setText(tr("NEW MACRO"));
    del_btn->setText(tr("DELETE"));
    copy_btn->setText(tr("COPY"));
    new_text_btn->setText(tr("NEW TEXT"));
    import_btn->setText(tr("IMPORT"));
    export_btn->setText(tr("EXPORT"));
    auto_label->setText(tr("DELAY TIME AUTO-DETCTING"));
    edit_label->setText(tr("DEFAULT DELAY TIME"));
    ms_label->setText(tr("MS"));
    lgn_label->setText(tr("NO DELAY TIME"));
}

void macro_file_view::macro_name_combo_clear()
{
    name_combo->clear();
}

void macro_file_view::macro_name_combo_insert(int position, const QString &name)
{
    name_combo->insertItem(position, name);
}

void macro_file_view::set_macro_file_view(bool covered)
{
    cover->setVisible(covered);
    // Brings the sheet above its siblings; below them it would neither dim the options nor stop
    // clicks.
    if (covered)
        cover->raise();
}

// Shows the options of a loaded macro without emitting macro_file_time_type, so loading does not
// store the mode again. A mode other than 0, 1 or 2 leaves the three options unchecked and the
// delay field closed.
void macro_file_view::set_macro_delay_options(int mode, const QString &defaultDelay)
{
    for (QPushButton *option : {auto_btn, edit_btn, lgn_btn})
        option->setChecked(false);
    delay_edit->setEnabled(false);
    if (mode == 0) {
        auto_btn->setChecked(true);
    } else if (mode == 1) {
        edit_btn->setChecked(true);
        delay_edit->setEnabled(true);
    } else if (mode == 2) {
        lgn_btn->setChecked(true);
    }
    // setText does not raise editingFinished, so the delay is shown without being reported as a
    // new entry.
    delay_edit->setText(defaultDelay);
}

void macro_file_view::set_library_enabled(bool on)
{
    // The list type is spelled out because the controls have different pointer types, from which a
    // bare braced list cannot be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{name_combo, name_edit, new_btn, del_btn, copy_btn,
                                                             import_btn, export_btn, auto_btn, edit_btn, lgn_btn,
                                                             delay_edit})
        control->setEnabled(on);
    // The delay field is only open with the default-delay option.
    if (on)
        delay_edit->setEnabled(edit_btn->isChecked());
}

void macro_file_view::macro_name_combo_read_data()
{
    emit macro_file_combo_read_data();
}

QString macro_file_view::current_name() const
{
    return name_combo->currentText();
}

void macro_file_view::make_current(const QString &name)
{
    const int index = name_combo->findText(name);
    // An unknown name leaves the selection where the refill put it. If the name is already
    // current, Qt reports no change and the macro is not loaded a second time.
    if (index >= 0)
        name_combo->setCurrentIndex(index);
}

void macro_file_view::macro_name_combo_function(int)
{
    // The index is not needed, as the name is read from the combo. Setting the field here also
    // drops a name that was typed but not confirmed with Return.
    name_edit->setText(current_name());
    emit macro_file_combo_read_macro_file(current_name());
}

void macro_file_view::macro_name_edit_function()
{
    const QString wanted = name_edit->text();
    const QString current = current_name();
    // A name holding "." would list cut at the dot, apart from its own file.
    const bool refused = kv_profile::has_forbidden_name_character(wanted) || wanted.contains(QLatin1Char('.')) ||
                         QDir(lib::folder()).entryList(QDir::Files | QDir::Hidden | QDir::System)
                             .contains(wanted + QStringLiteral(".ini")) ||
                         wanted.isEmpty() || lib::is_protected(wanted) || lib::is_protected(current);
    if (refused) {
        qDebug() << "macro_name_edit_function() refused" << current << "->" << wanted;
        name_edit->clear();
        return;
    }
    if (!QFile::rename(lib::file_path(current), lib::file_path(wanted)))
        qWarning() << "macro_name_edit_function() rename failed" << current << "->" << wanted;
    // Read again even after a failed rename, so the combo shows what the folder holds. The wanted
    // name is then missing from it and make_current changes nothing.
    macro_name_combo_read_data();
    make_current(wanted);
}

void macro_file_view::create_new(Kind kind)
{
    if (lib::entry_count() >= kv_profile::kMaxLibraryMacros)
        return;
    const QString prefix = kind == Kind::Recorded ? QStringLiteral("Macro ") : QStringLiteral("Text ");
    // Takes the lowest free number: with "Macro 1" and "Macro 3" present, n = 2 is used. Recorded
    // and text macros are numbered apart, so "Macro 1" and "Text 1" can stand side by side.
    for (int n = 1; n <= kv_profile::kMaxLibraryMacros; ++n) {
        const QString name = prefix + QString::number(n);
        if (lib::file_exists(name))
            continue;
        readini store;
        // The store gets just the number, so the name it builds must equal the one built here;
        // otherwise make_current would not find the new entry.
        if (!(kind == Kind::Recorded ? store.newini_file(n) : store.new_text_ini_file(n)))
            qWarning() << "macro library: cannot create" << name;
        macro_name_combo_read_data();
        make_current(name);
        return;
    }
}

void macro_file_view::macro_name_btn_new_function()
{
    create_new(Kind::Recorded);
}

void macro_file_view::macro_name_btn_new_text_function()
{
    create_new(Kind::Text);
}

void macro_file_view::macro_name_btn_del_function()
{
    const QString current = current_name();
    if (lib::is_protected(current))
        return;
    // Read before the refill, which moves the index.
    const int position = name_combo->currentIndex();
    if (!QFile::remove(lib::file_path(current)))
        qWarning() << "macro library: cannot remove" << current;
    macro_name_combo_read_data();
    // Selects the entry before the deleted one: position 3 leads to 2. Position 0 would give -1,
    // meaning no selection, so qMax holds it at 0.
    name_combo->setCurrentIndex(qMax(0, position - 1));
}

void macro_file_view::macro_name_btn_copy_function()
{
    const QString current = current_name();
    // The new name is built on copy_base, while the content comes from the file of the current
    // macro.
    const QString base = lib::copy_base(current);
    if (lib::entry_count() >= kv_profile::kMaxLibraryMacros)
        return;
    // The first free suffix wins. If the names for suffixes 1 to kCopySuffixes are taken, the loop
    // ends and nothing is copied.
    for (int j = 1; j <= lib::kCopySuffixes; ++j) {
        const QString name = base + lib::copy_suffix(j);
        if (lib::file_exists(name))
            continue;
        if (!QFile::copy(lib::file_path(current), lib::file_path(name)))
            qWarning() << "macro library: cannot copy" << current << "to" << name;
        macro_name_combo_read_data();
        make_current(name);
        return;
    }
}

void macro_file_view::macro_name_btn_import_function()
{
    const QString path = file_dialog.openIniFile(this, tr("Open file"));
    if (path.isEmpty())
        return;
    // Cuts at the first dot, so "a.b.ini" is imported as "a". This fits the rename rule that a
    // macro name holds no dot.
    const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    bool imported = false;
    // A macro that already has this name is kept and the import is skipped; the list is still read
    // again below.
    if (!lib::file_exists(name)) {
        readini store;
        imported = store.import_macro_file(path, name);
        if (!imported)
            qWarning() << "macro library: import failed" << path;
    }
    macro_name_combo_read_data();
    if (imported)
        make_current(name);
}

void macro_file_view::macro_name_btn_export_function()
{
    const QString path = file_dialog.saveIniFile(this, tr("Save As"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // Append keeps what the chosen file already holds and adds the block at its end, so exporting
    // twice to one file leaves two blocks in it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning() << "macro library: cannot export to" << path << file.errorString();
        return;
    }
    readini store;
    if (file.write(lib::export_block(store.readini_file(current_name()))) < 0)
        qWarning() << "macro library: export write failed" << path << file.errorString();
}

// A click on a checkable button toggles it, so clicking the chosen option again would switch it
// off. Clearing the three and then checking the chosen one prevents that.
void macro_file_view::choose_option(QPushButton *chosen, int mode)
{
    for (QPushButton *option : {auto_btn, edit_btn, lgn_btn})
        option->setChecked(false);
    delay_edit->setEnabled(false);
    chosen->setChecked(true);
    delay_edit->setEnabled(chosen == edit_btn);
    // Emitted last, so a receiver finds the buttons and the delay field already in their new
    // state.
    emit macro_file_time_type(mode);
}

void macro_file_view::macro_time_auto_btn_function()
{
    choose_option(auto_btn, 0);
}

void macro_file_view::macro_time_edit_btn_function()
{
    choose_option(edit_btn, 1);
}

void macro_file_view::macro_time_lgn_btn_function()
{
    choose_option(lgn_btn, 2);
}

void macro_file_view::macro_time_edit_edit_function()
{
    // editingFinished also comes on Return, while the field still has the focus; this moves the
    // focus on.
    focusNextChild();
    const int value = lib::rounded_default_delay(delay_edit->text().toInt());
    // The rounded value goes back into the field, so the user sees the same number that is sent on
    // to be stored.
    delay_edit->setText(QString::number(value));
    emit macro_file_del_time(value);
}
