/*
 * Turns key presses and releases into a macro, held twice: as tree rows for display and as
 * four-byte events in event_buffer. Outside a recording, row r and event r must describe the same
 * key event, so code that adds or removes one has to do the same to the other. While recording,
 * keys pass from event() to record_key, which fills record_buffer; end_recording then moves the
 * result into event_buffer. Recording, deleting and editing a pause finish in write_macro_file,
 * which emits the whole macro. Whether STOP is enabled decides if end_recording acts, while
 * recording_runs blocks the row tools.
 */
#include "keys/assign/macro_record_view.h"

#include "keys/assign/macro_library.h"
#include "keys/assign/macro_record_btn.h"
#include "keys/assign/recorded_key.h"
#include "keys/assign/sub_page_style.h"

#include <QCheckBox>
#include <QDebug>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The column order has to match the header labels and the string lists from which rows are built.
constexpr int kKeyColumn = 0;
constexpr int kStateColumn = 1;
constexpr int kDelayColumn = 2;
constexpr quint8 kCommaCode = 54;

// These words go into the stored macro, and deleting compares rows with kUp, so they are not
// translated.
const QString kDown = QStringLiteral("down");
const QString kUp = QStringLiteral("up");

} // namespace

macro_record_view::macro_record_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), delay_timer(new QTimer(this))
{
    resize(450, 480);
    auto *background = new QLabel(this);
    background->setObjectName(QStringLiteral("LabelBackgroundImge50"));
    background->setGeometry(20, 15, 400, 480);

    // Built by hand instead of through make_button, because the focus signal needs the derived
    // button class.
    record_btn = new macro_record_btn(this);
    record_btn->setObjectName(QStringLiteral("macro_reacrd_btn"));
    record_btn->setGeometry(45, 30, 103, 24);
    record_btn->setCheckable(true);
    record_btn->setStyleSheet(kv_assign::button_style(m_session));
    connect(record_btn, &QPushButton::released, this, &macro_record_view::macro_r_record_function);
    connect(record_btn, &macro_record_btn::focussed, this, &macro_record_view::macro_r_record_focussed_function);
    stop_btn = make_button(QStringLiteral("macro_reacrd_btn"), QRect(45, 63, 103, 24),
                           &macro_record_view::macro_r_stop_function);
    insert_btn = make_button(QStringLiteral("macro_reacrd_btn"), QRect(290, 30, 103, 24),
                             &macro_record_view::macro_r_insert_function);
    del_btn = make_button(QStringLiteral("macro_reacrd_btn"), QRect(167, 30, 103, 24),
                          &macro_record_view::macro_r_del_function);
    edit_btn = make_button(QStringLiteral("macro_reacrd_btn"), QRect(167, 63, 103, 24),
                           &macro_record_view::macro_r_edit_function);

    before_box = new QCheckBox(this);
    before_box->setObjectName(QStringLiteral("macro_reacrd_CheckBox"));
    before_box->setGeometry(360, 63, 80, 24);
    after_box = new QCheckBox(this);
    after_box->setObjectName(QStringLiteral("macro_reacrd_CheckBox"));
    after_box->setGeometry(290, 63, 70, 24);
    after_box->setChecked(true);
    for (QCheckBox *box : {before_box, after_box}) {
        box->setStyleSheet(kv_assign::label_style(m_session));
        // A click on a box leaves the keyboard focus where it was.
        box->setFocusPolicy(Qt::NoFocus);
        box->hide();
    }
    connect(before_box, &QCheckBox::released, this, &macro_record_view::macro_r_before_function);
    connect(after_box, &QCheckBox::released, this, &macro_record_view::macro_r_after_function);

    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("MacroTree"));
    tree->setGeometry(43, 96, 353, 382);
    tree->setColumnCount(3);
    tree->setRootIsDecorated(false);
    tree->header()->setDefaultAlignment(Qt::AlignCenter);
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setStyleSheet(QStringLiteral("QTreeWidget { background: #101010; color: white; border: 1px solid #404040; }"
                                       "QHeaderView::section { background: #202020; color: white; border: 0px; }"
                                       "QTreeWidget::item:selected { background: #e0262b; }"));
    connect(tree, &QTreeWidget::itemClicked, this, &macro_record_view::compute_keycount);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &macro_record_view::treeWidget_openEditor);
    // The double click that opens an editor also activates its row.
    connect(tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item != edited_item)
            treeWidget_close();
    });
    // A changed selection closes an open pause editor and stores what was typed.
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &macro_record_view::treeWidget_close);

    // Pauses are counted in whole ticks, so a measured pause is a multiple of kTick unless the
    // upper limit cuts it.
    delay_timer->setInterval(kTick);
    connect(delay_timer, &QTimer::timeout, this, &macro_record_view::key_down_timer_function);
    // Under X11 the grab takes every program's keys: it ends with the focus.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            end_recording();
    });
    change_language();
    set_def_record_view();
}

QPushButton *macro_record_view::make_button(const QString &objectName, const QRect &rect,
                                            void (macro_record_view::*slot)())
{
    auto *button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setGeometry(rect);
    button->setCheckable(true);
    button->setStyleSheet(kv_assign::button_style(m_session));
    connect(button, &QPushButton::released, this, slot);
    return button;
}

void macro_record_view::change_language()
{
    record_btn->setText(tr("RECORD"));
    stop_btn->setText(tr("STOP"));
    insert_btn->setText(tr("INSERT"));
    del_btn->setText(tr("DELETE"));
    edit_btn->setText(tr("EDIT"));
    before_box->setText(tr("BEFORE"));
    after_box->setText(tr("AFTER"));
    tree->setHeaderLabels({tr("   Key"), tr("Up / Down"), tr("Delay Time")});
}

int macro_record_view::row_count() const
{
    return tree->topLevelItemCount();
}

// INSERT goes off too, so a row has to be clicked before these three tools work again.
void macro_record_view::set_row_tools_off()
{
    for (QPushButton *button : {del_btn, edit_btn, insert_btn}) {
        button->setChecked(false);
        button->setEnabled(false);
    }
    before_box->hide();
    after_box->hide();
}

// Resets buttons and mode flags to the idle state; the rows, the stored events and the delay
// settings stay.
void macro_record_view::set_def_record_view()
{
    record_btn->setEnabled(true);
    record_btn->setChecked(false);
    may_start = true;
    tree->setEnabled(true);
    stop_btn->setChecked(false);
    stop_btn->setEnabled(false);
    set_row_tools_off();
    recording_runs = false;
    insert_mode = false;
}

// The pause is stored high byte first: bytes 1 and 44 give 256 * 1 + 44 = 300 milliseconds.
int macro_record_view::pause_of(int event) const
{
    return 256 * event_buffer[event * kEventBytes + 1] + event_buffer[event * kEventBytes + 2];
}

// Two bytes hold 0 to 65535. Callers limit the pause to 12000 first, which is stored as 46 and
// 224.
void macro_record_view::set_pause(Events &buffer, int event, int pause)
{
    buffer[event * kEventBytes + 1] = static_cast<quint8>(pause >> 8);
    buffer[event * kEventBytes + 2] = static_cast<quint8>(pause & 0xFF);
}

// Chooses the text for a row, not the stored value: the measured pause stays in the buffer even
// when mode 1 shows the default delay or mode 2 shows 0.
QString macro_record_view::shown_delay(int pause) const
{
    if (delay_mode == 1)
        return QString::number(default_delay);
    if (delay_mode == 2)
        return QStringLiteral("0");
    return QString::number(pause);
}

void macro_record_view::macro_r_record_function()
{
    if (!may_start)
        return;
    // The recording ends when RECORD's focus changes: it takes the focus first,
    // so that disabling the control that held it does not end it at once.
    record_btn->setFocus(Qt::OtherFocusReason);
    // STOP is enabled after the focus change above. The focus signal calls end_recording, which
    // does nothing while STOP is disabled, so the reverse order would end the recording as it
    // starts.
    stop_btn->setEnabled(true);
    del_btn->setEnabled(false);
    edit_btn->setEnabled(false);
    emit macro_r_set_file_enable(false);
    if (!stop_btn->isEnabled())
        return;   // ended while the page disabled its controls
    record_btn->setChecked(true);
    if (insert_mode) {
        // No current row: the recording goes after the last row.
        const int current = tree->currentItem() != nullptr ? tree->indexOfTopLevelItem(tree->currentItem()) : -1;
        // With row 2 current, AFTER starts the recording at index 3 and BEFORE at index 2, which
        // pushes row 2 down.
        key_count = current < 0 ? row_count() : (after_box->isChecked() ? current + 1 : current);
        // The start index and the old row count stay fixed during the recording; end_recording
        // needs both to split the old events around the new ones. record_buffer is not cleared
        // here, since the merge copies just the range recorded now.
        inster_cmd_count = key_count;
        old_cmd_count = row_count();
    } else {
        insert_btn->setChecked(false);
        insert_btn->setEnabled(false);
        key_count = 0;
        tree->clear();
        event_buffer.fill(0);
        record_buffer.fill(0);
        inster_cmd_count = 0;
        old_cmd_count = 0;
    }
    may_start = false;
    before_box->setEnabled(false);
    after_box->setEnabled(false);
    tree->setEnabled(false);
    // Paired with releaseKeyboard in end_recording; without that call the widget would keep the
    // keyboard.
    grabKeyboard();
    elapsed = kTick;
    event_recorded = false;
    // Until a first press sets this flag, releases are ignored, and a recording that ends then has
    // no event to store.
    key_pressed = false;
    recording_runs = true;
}

void macro_record_view::key_down_timer_function()
{
    elapsed += kTick;
}

// Gives the macro's length if the recording ended at this index. With 10 old events and a start at
// 4, index 6 gives 7 + (10 - 4) = 13: four before, three new and six after.
int macro_record_view::events_after_recording(int index) const
{
    return index + 1 + (old_cmd_count - inster_cmd_count);
}

bool macro_record_view::event(QEvent *event)
{
    // While recording every key is a key of the macro: Tab and Shift+Tab do
    // not move the focus (which would end the recording), and no shortcut
    // takes a key away.
    // (Only key events read the state: the timer made in the member
    // initialisers already sends its ChildAdded here.)
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (!recording_runs)
            break;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (!recording_runs)
            break;
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::KeyRelease:
        if (!recording_runs)
            break;
        keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void macro_record_view::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is kept out, so a key held down adds one press, and its length shows in the
    // pause before the next event.
    if (event->isAutoRepeat() || !recording_runs) {
        QWidget::keyPressEvent(event);
        return;
    }
    record_key(event, true);
}

void macro_record_view::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || !recording_runs) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A key held when RECORD was released: nothing of it was recorded.
    if (!key_pressed)
        return;
    record_key(event, false);
}

// An event's pause is known when the next one arrives. A call therefore completes the previous
// event with the elapsed time, then stores the new one with a pause of 0 and starts timing again.
void macro_record_view::record_key(QKeyEvent *event, bool press)
{
    // key_count is the index of the latest event, except before the first one, when it is the
    // index that event will take.
    const int next = event_recorded ? key_count + 1 : key_count;
    // Checked before anything changes, so the events recorded so far are kept and the later merge
    // fits the buffer.
    if (events_after_recording(next) > kMaxEvents) {
        qDebug() << "macro recorder: event buffer full, recording ends";
        end_recording();
        return;
    }
    if (press)
        key_pressed = true;
    if (event_recorded) {
        delay_timer->stop();
        // A wait of 15 seconds is stored as 12000. The limit also keeps the value within two
        // bytes.
        elapsed = qMin(elapsed, kv_macro_library::kMaxPause);
        // This must come before key_count moves on, because the pause belongs to the event already
        // stored there.
        set_pause(record_buffer, key_count, elapsed);
        if (QTreeWidgetItem *row = tree->topLevelItem(key_count))
            row->setText(kDelayColumn, shown_delay(elapsed));
        ++key_count;
        // Counting restarts at one tick, not at 0, so two keys pressed within a tick are still a
        // pause apart.
        elapsed = kTick;
    }
    event_recorded = true;
    const kv_macro_keys::RecordedKey key = kv_macro_keys::recorded_key(event->key(), event->modifiers());
    last_code = key.code;
    const int at = key_count * kEventBytes;
    record_buffer[at] = press ? kPress : kRelease;
    record_buffer[at + 1] = 0;
    record_buffer[at + 2] = 0;
    record_buffer[at + 3] = last_code;
    last_name = key.name;
    auto *row = new QTreeWidgetItem({last_name, press ? kDown : kUp, QString()});
    for (int column = 0; column < 3; ++column)
        row->setTextAlignment(column, Qt::AlignCenter);
    // In insert mode this moves the old rows down at once, while event_buffer keeps its old order
    // until end_recording merges. Until then rows and stored events do not line up.
    tree->insertTopLevelItem(key_count, row);
    delay_timer->start();
}

// Gaining and losing the focus are treated alike, so the flag is not used.
void macro_record_view::macro_r_record_focussed_function(bool)
{
    end_recording();
}

void macro_record_view::macro_r_stop_function()
{
    end_recording();
}

// STOP, a focus change, a deactivated program and a full buffer all lead here, and several can
// follow one another. The first call disables STOP, and later ones return at once, so the
// recording is stored a single time.
void macro_record_view::end_recording()
{
    if (!stop_btn->isEnabled())
        return;
    releaseKeyboard();
    record_btn->setChecked(false);
    record_btn->setEnabled(true);
    stop_btn->setChecked(false);
    stop_btn->setEnabled(false);
    may_start = true;
    before_box->setEnabled(true);
    after_box->setEnabled(true);
    tree->setEnabled(true);
    if (insert_mode) {
        del_btn->setEnabled(true);
        edit_btn->setEnabled(true);
    }
    emit macro_r_set_file_enable(true);
    delay_timer->stop();
    recording_runs = false;
    // Without a press event_buffer is left alone: insert mode writes the old macro again, and a
    // plain recording, whose start cleared everything, writes an empty one.
    if (key_pressed) {
        // No event follows the last one, so it has no pause to measure and shows 0.
        if (QTreeWidgetItem *row = tree->topLevelItem(key_count))
            row->setText(kDelayColumn, QStringLiteral("0"));
        const int at = key_count * kEventBytes;
        record_buffer[at] = kRelease;
        record_buffer[at + 1] = 0;
        record_buffer[at + 2] = 0;
        record_buffer[at + 3] = last_code;
        if (!insert_mode) {
            event_buffer = record_buffer;
        } else {
            const int i = inster_cmd_count;
            const int k = key_count;
            const int m = old_cmd_count;
            // The tail moves to higher indexes, so the merge works on a copy and reads from the
            // untouched original. With 10 old events, a start at 4 and a last index of 6, new
            // events 4 to 6 keep their places and old events 4 to 9 move to 7 to 12.
            Events merged = event_buffer;
            std::copy(record_buffer.begin() + i * kEventBytes, record_buffer.begin() + (k + 1) * kEventBytes,
                      merged.begin() + i * kEventBytes);
            std::copy(event_buffer.begin() + i * kEventBytes, event_buffer.begin() + m * kEventBytes,
                      merged.begin() + (k + 1) * kEventBytes);
            event_buffer = merged;
        }
    }
    write_macro_file();
}

// Names and states come from the rows, pauses and bytes from event_buffer, so the two must have
// been brought into step before this call.
void macro_record_view::write_macro_file()
{
    QStringList keys, states, pauses, bytes;
    const int rows = row_count();
    for (int r = 0; r < rows; ++r) {
        keys.append(tree->topLevelItem(r)->text(kKeyColumn));
        states.append(tree->topLevelItem(r)->text(kStateColumn));
        // Taken from the buffer because the delay column may show the default delay or 0 instead
        // of the measured pause.
        pauses.append(QString::number(pause_of(r)));
    }
    // Bytes are written as decimal numbers, four to a row: two rows give eight numbers.
    for (int b = 0; b < rows * kEventBytes; ++b)
        bytes.append(QString::number(event_buffer[b]));
    QMap<QString, QString> group;
    group.insert(QStringLiteral("macro_key"), keys.join(QLatin1Char(',')));
    group.insert(QStringLiteral("macro_key_state"), states.join(QLatin1Char(',')));
    group.insert(QStringLiteral("macro_key_delaytime"), pauses.join(QLatin1Char(',')));
    group.insert(QStringLiteral("macro_key_count"), QString::number(rows));
    group.insert(QStringLiteral("macro_cmd_str"), bytes.join(QLatin1Char(',')));
    // Another mode is left out of the group instead of being written as a number.
    if (delay_mode >= 0 && delay_mode <= 2)
        group.insert(QStringLiteral("macro_del_type"), QString::number(delay_mode));
    group.insert(QStringLiteral("macro_user_del_time"), QString::number(default_delay));
    QMap<QString, QMap<QString, QString>> macro;
    macro.insert(QStringLiteral("macro"), group);
    emit marco_r_write_marco_file(macro);
}

// A click on a row makes the row tools usable and readies RECORD for a new start.
void macro_record_view::compute_keycount()
{
    if (recording_runs)
        return;
    record_btn->setEnabled(true);
    record_btn->setChecked(false);
    record_btn->setCheckable(false);
    stop_btn->setEnabled(false);
    // An INSERT button that is already enabled may be showing insert mode, so its checked state is
    // left alone.
    if (!insert_btn->isEnabled()) {
        insert_btn->setEnabled(true);
        insert_btn->setChecked(false);
    }
    for (QPushButton *button : {del_btn, edit_btn}) {
        button->setEnabled(true);
        button->setChecked(false);
    }
    may_start = true;
}

void macro_record_view::macro_r_insert_function()
{
    if (!insert_btn->isEnabled() || recording_runs)
        return;
    record_btn->setEnabled(true);
    record_btn->setChecked(false);
    stop_btn->setEnabled(false);
    may_start = true;
    // The same button switches insert mode on and off. The mode outlasts a recording, so several
    // can be inserted in turn.
    insert_mode = !insert_mode;
    if (insert_mode) {
        before_box->show();
        after_box->show();
        insert_btn->setEnabled(true);
        insert_btn->setChecked(true);
        for (QPushButton *button : {del_btn, edit_btn}) {
            button->setEnabled(true);
            button->setChecked(false);
        }
    } else {
        // Dropping the selection also closes an open pause editor through the selection signal,
        // and its value is stored.
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        set_row_tools_off();
    }
}

// The clicked box has switched itself before this runs, so switching the other keeps the two
// opposite: from AFTER on and BEFORE off, a click on AFTER leaves BEFORE on.
void macro_record_view::macro_r_after_function()
{
    if (recording_runs)
        return;
    before_box->setChecked(!before_box->isChecked());
}

void macro_record_view::macro_r_before_function()
{
    if (recording_runs)
        return;
    after_box->setChecked(!after_box->isChecked());
}

// Removes a press together with its release, so that neither is left alone. With A down, B down, A
// up, B up, deleting row 0 finds row 2 as its partner and leaves B down, B up.
void macro_record_view::macro_r_del_function()
{
    if (!del_btn->isEnabled() || tree->currentItem() == nullptr)
        return;
    const int r = tree->indexOfTopLevelItem(tree->currentItem());
    const QString name = tree->currentItem()->text(kKeyColumn);
    int partner = -1;
    if (tree->currentItem()->text(kStateColumn) == kUp) {
        // A release looks upwards for the nearest row with the same key name; a press looks
        // downwards. The search stops at the first match, and partner stays -1 if there is none.
        for (int j = r - 1; j >= 0 && partner < 0; --j)
            partner = tree->topLevelItem(j)->text(kKeyColumn) == name ? j : -1;
    } else {
        for (int j = r + 1; j < row_count() && partner < 0; ++j)
            partner = tree->topLevelItem(j)->text(kKeyColumn) == name ? j : -1;
    }
    const int rows = row_count();
    // Closes the gap by moving later events down one place and zeroes the slot freed at the end.
    // The count is the number of events before this removal.
    auto remove_event = [this](int event, int count) {
        std::copy(event_buffer.begin() + (event + 1) * kEventBytes, event_buffer.begin() + count * kEventBytes,
                  event_buffer.begin() + event * kEventBytes);
        std::fill(event_buffer.begin() + (count - 1) * kEventBytes, event_buffer.begin() + count * kEventBytes, 0);
    };
    // The later row first, so the earlier one keeps its index.
    const int first = partner >= 0 ? qMin(partner, r) : r;
    const int second = partner >= 0 ? qMax(partner, r) : -1;
    if (second >= 0) {
        // takeTopLevelItem hands the row over to the caller, which has to delete it.
        delete tree->takeTopLevelItem(second);
        remove_event(second, rows);
    }
    delete tree->takeTopLevelItem(first);
    // After a removed partner one event fewer remains: of four events, the first call gets 4 and
    // this one 3.
    remove_event(first, second >= 0 ? rows - 1 : rows);
    if (row_count() == 0)
        set_row_tools_off();
    write_macro_file();
}

void macro_record_view::macro_r_edit_function()
{
    if (!edit_btn->isEnabled())
        return;
    open_editor(tree->currentItem());
}

void macro_record_view::treeWidget_openEditor(QTreeWidgetItem *item, int column)
{
    if (column == kDelayColumn)
        open_editor(item);
}

void macro_record_view::open_editor(QTreeWidgetItem *item)
{
    if (item == nullptr || recording_runs)
        return;
    // One editor is open at a time; closing the earlier one stores its pause before its pointers
    // are replaced.
    if (pause_editor != nullptr)
        treeWidget_close();
    edited_item = item;
    // The editor starts from the text shown, which need not be the stored pause when a fixed delay
    // is in use.
    pause_editor = new QLineEdit(item->text(kDelayColumn));
    pause_editor->setAlignment(Qt::AlignCenter);
    connect(pause_editor, &QLineEdit::returnPressed, this, &macro_record_view::treeWidget_close);
    // The tree takes ownership of the editor, so it is not deleted by hand.
    tree->setItemWidget(item, kDelayColumn, pause_editor);
    pause_editor->setFocus();
}

// Enter, a changed selection and the activation of another row end the edit here, and the typed
// value is stored in each case; there is no way to cancel.
void macro_record_view::treeWidget_close()
{
    if (pause_editor == nullptr || edited_item == nullptr)
        return;
    QTreeWidgetItem *item = edited_item;
    const QString typed = pause_editor->text();
    // The pointers are cleared before the tree is touched, because dropping the selection below
    // signals this method again. That nested call then returns at once instead of storing a second
    // time.
    edited_item = nullptr;
    pause_editor = nullptr;
    tree->removeItemWidget(item, kDelayColumn);
    // The limit comes before the rounding: 127 becomes 130, 23456 becomes 12000, and a negative
    // number or text that is no number becomes 0.
    const int value = kv_macro_library::round_to_ten(qMin(typed.toInt(), kv_macro_library::kMaxPause));
    item->setText(kDelayColumn, QString::number(value));
    set_pause(event_buffer, tree->indexOfTopLevelItem(item), value);
    write_macro_file();
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    set_row_tools_off();
}

// Rebuilds the rows and event_buffer together from comma-separated lists. Lists shorter than the
// count are accepted: missing texts stay empty and missing bytes become 0.
void macro_record_view::treeWidget_add_column(const QString &count, const QString &keys, const QString &states,
                                              const QString &pauses, int delayMode, const QString &defaultDelay,
                                              const QString &bytes)
{
    delay_mode = delayMode;
    default_delay = defaultDelay.toInt();
    tree->clear();
    event_buffer.fill(0);
    // The limit keeps a wrong count from writing past the buffer; text that is no number loads no
    // events.
    const int events = qBound(0, count.toInt(), kMaxEvents);
    const QStringList names = keys.split(QLatin1Char(','));
    const QStringList stateList = states.split(QLatin1Char(','));
    const QStringList pauseList = pauses.split(QLatin1Char(','));
    const QStringList byteList = bytes.split(QLatin1Char(','));
    // The comma key's name "," splits into two empty pieces: when there are
    // more pieces than events, a comma event takes both.
    const bool commaSplit = names.size() > events;
    int piece = 0;
    for (int i = 0; i < events; ++i) {
        const int at = i * kEventBytes;
        // A first byte other than "60", a missing one included, is loaded as a release.
        event_buffer[at] = byteList.value(4 * i) == QLatin1String("60") ? kPress : kRelease;
        for (int b = 1; b < kEventBytes; ++b)
            event_buffer[at + b] = static_cast<quint8>(byteList.value(4 * i + b).toInt());
        QString name = names.value(piece++);
        // In "A,,,B" the comma event finds pieces 1 and 2 empty and uses up both, so B still gets
        // piece 3. Without the extra step, later names would slip by one row.
        if (commaSplit && event_buffer[at + 3] == kCommaCode && name.isEmpty() && names.value(piece).isEmpty()) {
            name = QStringLiteral(",");
            ++piece;
        }
        // This chooses the shown text; the pause bytes have been loaded above in any mode.
        const QString delay = delayMode == 0 ? pauseList.value(i) : defaultDelay;
        auto *row = new QTreeWidgetItem({name, stateList.value(i), delay});
        for (int column = 0; column < 3; ++column)
            row->setTextAlignment(column, Qt::AlignCenter);
        tree->addTopLevelItem(row);
    }
}

// Rows already shown keep their text; the new mode affects later recorded rows and the next write.
void macro_record_view::macro_record_set_deltime_type(int mode)
{
    delay_mode = mode;
}

// Changes the shown delays and the default, not the pauses in event_buffer, so the measured values
// remain available.
void macro_record_view::macro_record_set_deltime_use_time(int milliseconds)
{
    default_delay = milliseconds;
    for (int r = 0; r < row_count(); ++r)
        tree->topLevelItem(r)->setText(kDelayColumn, QString::number(milliseconds));
}

void macro_record_view::macro_record_set_dletime_auto_time(const QString &pauses)
{
    const QStringList items = pauses.split(QLatin1Char(','));
    // Stops at the shorter of the two, so rows beyond the list keep their text. The stored events
    // are not touched.
    for (int r = 0; r < row_count() && r < items.size(); ++r)
        tree->topLevelItem(r)->setText(kDelayColumn, items.at(r));
}
