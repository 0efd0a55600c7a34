/*
 * Links the library view, the recorder and the text editor: their signals end in the slots here,
 * which pass values to the other views or store them through readini. macro_name is the shared
 * state. It is set when the library view reports a selection, and later stores go to that macro,
 * so a selection has to come first; while it is empty nothing is written. default_delay is taken
 * over when a macro is loaded and changes again when the delay field reports a new value.
 */
#include "keys/assign/macro_control_view.h"

#include "core/profile_layouts.h"
#include "core/readini.h"
#include "keys/assign/macro_file_view.h"
#include "keys/assign/macro_library.h"
#include "keys/assign/macro_record_view.h"
#include "keys/assign/macro_text_view.h"
#include "keys/assign/sub_page_style.h"

#include <QDebug>
#include <QLabel>

namespace {

// readini::readini_file's layouts.
namespace recorded {
// Positions in the string list that readini_file returns. The two layouts give the same position
// different meanings: 3 holds the pauses of a recorded macro but the start name of a text macro,
// so the entry at kType has to tell them apart.
constexpr int kCount = 0, kKeys = 1, kStates = 2, kPauses = 3, kBytes = 4, kType = 5, kDelayMode = 6,
              kDefaultDelay = 7;
}
namespace text {
constexpr int kText = 0, kStartName = 3, kEndName = 4, kStartCode = 6, kEndCode = 7;
}

} // namespace

macro_control_view::macro_control_view(const kv::Session &session, QWidget *parent, kv::FileDialog *dialog)
    : QWidget(parent), m_session(session)
{
    resize(960, 620);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    // Created before the three views because siblings stack in order of creation; made later, it
    // would lie on top of them.
    auto *background = new QLabel(this);
    background->setGeometry(0, 0, 960, 620);

    file_view = new macro_file_view(m_session, this, dialog);
    file_view->setGeometry(55, 50, 400, 260);
    record_view = new macro_record_view(m_session, this);
    record_view->setGeometry(480, 30, 450, 480);
    text_view = new macro_text_view(m_session, this);
    text_view->setGeometry(480, 30, 400, 480);
    // The text editor takes the same place as the recorder, so one of the two is hidden; loading a
    // macro decides which.
    text_view->hide();

    connect(file_view, &macro_file_view::macro_file_combo_read_data, this,
            &macro_control_view::macro_control_macro_file_read_data);
    connect(file_view, &macro_file_view::macro_file_combo_read_macro_file, this,
            &macro_control_view::macro_control_macro_file_read_macro_data);
    connect(file_view, &macro_file_view::macro_file_time_type, this,
            &macro_control_view::macro_control_macro_file_del_time_type);
    connect(record_view, &macro_record_view::macro_r_set_file_enable, this,
            &macro_control_view::macro_control_macro_r_set_file_enable);
    connect(record_view, &macro_record_view::marco_r_write_marco_file, this,
            &macro_control_view::macro_control_macro_r_write_macro_file);
    connect(text_view, &macro_text_view::macro_text_save_text_file, this,
            &macro_control_view::macro_control_macro_text_save_file);
    connect(file_view, &macro_file_view::macro_file_del_time, this,
            &macro_control_view::macro_control_macro_file_set_del_time);

    // The key-assignment pages name "Default Macro": the library starts with it.
    kv_macro_library::ensure_defaults();
    // Has to follow the connections: the call just emits macro_file_combo_read_data, and the slot
    // connected above fills the combo. The first name inserted becomes the current entry, which in
    // turn loads that macro into an editor.
    file_view->macro_name_combo_read_data();
}

void macro_control_view::change_language()
{
    file_view->change_language();
    record_view->change_language();
    text_view->change_language();
}

void macro_control_view::macro_control_macro_file_read_data()
{
    const QStringList names = kv_macro_library::shown_names();
    // Clearing a filled combo moves its index to -1, which comes back here as a selection with an
    // empty name and empties macro_name. The first insertion below then selects entry 0 and sets
    // the name again. A caller that wants another entry must select it after the refill.
    file_view->macro_name_combo_clear();
    for (int i = 0; i < names.size(); ++i)
        file_view->macro_name_combo_insert(i, names.at(i));
}

void macro_control_view::macro_control_macro_file_read_macro_data(const QString &name)
{
    macro_name = name;
    readini store;
    // With an empty name the list stays empty, and value() then yields empty strings for each
    // position instead of failing. The type is then not "0", so the text editor is shown with
    // empty fields.
    const QStringList values = name.isEmpty() ? QStringList() : store.readini_file(name);
    default_delay = values.value(recorded::kDefaultDelay).toInt();
    if (values.value(recorded::kType) == QLatin1String("0")) {
        record_view->set_def_record_view();
        record_view->treeWidget_add_column(values.value(recorded::kCount), values.value(recorded::kKeys),
                                           values.value(recorded::kStates), values.value(recorded::kPauses),
                                           values.value(recorded::kDelayMode).toInt(),
                                           values.value(recorded::kDefaultDelay), values.value(recorded::kBytes));
        record_view->show();
        text_view->hide();
        file_view->set_macro_file_view(false);
    } else {
        text_view->laod_macro_text_file(values.value(text::kText), values.value(text::kStartCode),
                                        values.value(text::kEndCode), values.value(text::kStartName),
                                        values.value(text::kEndName));
        record_view->hide();
        text_view->show();
        file_view->set_macro_file_view(true);
    }
    file_view->set_macro_delay_options(values.value(recorded::kDelayMode).toInt(),
                                       values.value(recorded::kDefaultDelay));
}

void macro_control_view::macro_control_macro_file_del_time_type(int mode)
{
    // The recorder learns the mode first, then gets the times that go with it: mode 0 takes them
    // from the store, mode 1 uses default_delay and mode 2 a flat 0.
    record_view->macro_record_set_deltime_type(mode);
    readini store;
    if (mode == 0) {
        record_view->macro_record_set_dletime_auto_time(store.read_macro_key_dle_time(macro_name));
    } else if (mode == 1) {
        record_view->macro_record_set_deltime_use_time(default_delay);
    } else if (mode == 2) {
        record_view->macro_record_set_deltime_use_time(0);
    }
    // The recorder follows the option even without a current macro; storing the mode needs a name.
    if (!macro_name.isEmpty())
        store.write_macro_del_time_type(macro_name, mode);
}

void macro_control_view::macro_control_macro_r_set_file_enable(bool on)
{
    file_view->set_library_enabled(on);
}

void macro_control_view::macro_control_macro_r_write_macro_file(const QMap<QString, QMap<QString, QString>> &macro)
{
    if (macro_name.isEmpty())
        return;
    readini store;
    if (!store.writeini_file(macro_name, macro))
        qWarning() << "macro editor: cannot store" << macro_name;
}

void macro_control_view::macro_control_macro_text_save_file(const QString &text, unsigned char *codes, int count,
                                                            const QString &startName, const QString &endName,
                                                            char startCode, char endCode)
{
    if (macro_name.isEmpty())
        return;
    QStringList list;
    // The codes are written as decimal numbers, not characters: the bytes 65 and 66 become
    // "65,66". count must not exceed the length of the buffer behind codes.
    for (int i = 0; i < count; ++i)
        list.append(QString::number(codes[i]));
    readini store;
    if (!store.write_text_ini_file(text, macro_name, list.join(QLatin1Char(',')), count, startName, endName,
                                   kv_profile::macro_key_code_text(static_cast<quint8>(startCode)),
                                   kv_profile::macro_key_code_text(static_cast<quint8>(endCode))))
        qWarning() << "macro editor: cannot store" << macro_name;
}

void macro_control_view::macro_control_macro_file_set_del_time(int milliseconds)
{
    // Kept before the name check, so that choosing mode 1 later applies the new delay even if
    // nothing could be stored. After 50 is entered, mode 1 hands 50 to the recorder.
    default_delay = milliseconds;
    record_view->macro_record_set_deltime_use_time(milliseconds);
    if (macro_name.isEmpty())
        return;
    readini store;
    store.write_macro_del_time(macro_name, milliseconds);
}
