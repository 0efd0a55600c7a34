/*
 * Offers the macros of the library and a repeat option, and reports each choice when its combo
 * index moves. The repeat count is different: it goes out when read_mult_time_count() is called.
 * The constructor leaves the macro list empty, so home_macro_set_def() or
 * home_macro_repeat_combo_insert() has to run before a macro can be chosen.
 */
#include "keys/assign/home_macro_view.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "keys/assign/macro_library.h"
#include "keys/assign/sub_page_style.h"

namespace {

constexpr int kMinCount = 1;
constexpr int kMaxCount = 50;

// Whole numbers 1 to 50 and nothing else: a plain integer validator lets the
// field hold 0 or 51 while it is edited, and the count read from it would be
// outside the range the repeat takes.
class RepeatCountValidator : public QIntValidator
{
public:
    explicit RepeatCountValidator(QObject *parent) : QIntValidator(kMinCount, kMaxCount, parent) {}
    State validate(QString &input, int &pos) const override
    {
        // Empty text must stay permitted, or the last digit could not be deleted to type another
        // number.
        if (input.isEmpty())
            return Intermediate;
        const State state = QIntValidator::validate(input, pos);
        // Turning Intermediate into Invalid makes the field refuse the keystroke: after 5, typing
        // 1 would give 51, so the 5 stays.
        return state == Acceptable ? Acceptable : Invalid;
    }
};

} // namespace

home_macro_view::home_macro_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), label_style(kv_assign::label_style(m_session)), button_style(kv_assign::button_style(m_session))
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 340, 235);
    macro_title = kv_assign::make_label(this, tr("ASSIGN MACRO"), QRect(10, 40, 150, 11), QString());
    macro_title->setObjectName(QStringLiteral("LabelWhite"));
    macro_combo = kv_assign::make_combo(this, QRect(10, 60, 176, 24));
    repeat_title = kv_assign::make_label(this, tr("REPEAT OPTION"), QRect(10, 105, 150, 11), QString());
    repeat_title->setObjectName(QStringLiteral("LabelWhite"));
    repeat_combo = kv_assign::make_combo(this, QRect(10, 125, 176, 24));
    count_field = new QLineEdit(QStringLiteral("1"), this);
    count_field->setGeometry(10, 170, 120, 24);
    count_field->setStyleSheet(kv_assign::field_style(m_session));
    kv_assign::fit_text(count_field);
    count_field->setAlignment(Qt::AlignCenter);
    // setValidator() takes no ownership; the field as parent deletes the validator.
    count_field->setValidator(new RepeatCountValidator(count_field));
    // Hidden by hand to match the first option, since the repeat handler is not connected yet.
    count_field->hide();
    insert_repeat_options();

    connect(macro_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_macro_view::home_macro_macro_combo_function);
    connect(repeat_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_macro_view::home_macro_repeat_combo_function);
}

void home_macro_view::insert_repeat_options()
{
    repeat_combo->addItems({tr("Once"), tr("Multiple Times"), tr("Press & Hold "), tr("Until Next Press")});
}

QString home_macro_view::macro_folder()
{
    return kv_macro_library::folder();
}

void home_macro_view::home_macro_macro_combo_function(int)
{
    emit home_macro_macro_combo_count(macro_combo->currentText());
}

void home_macro_view::home_macro_repeat_combo_function(int index)
{
    count_field->setVisible(index == kMultipleTimes);
    emit home_macro_repeat_combo_count(repeat_combo->currentIndex());
}

void home_macro_view::home_macro_repeat_combo_insert()
{
    macro_combo->clear();
    const QFileInfoList entries = kv_macro_library::entries();
    QStringList names;
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // The name is cut at the first ".ini": "jump.ini" becomes "jump", and a name without it is
        // kept whole.
        const int ini = name.indexOf(QLatin1String(".ini"));
        names.append(ini < 0 ? name : name.left(ini));
    }
    macro_combo->addItems(names);
}

// Reads the library again, so macros added since the last call appear. The text of the count field
// is kept.
void home_macro_view::home_macro_set_def()
{
    home_macro_repeat_combo_insert();
    macro_combo->setCurrentIndex(0);
    repeat_combo->setCurrentIndex(0);
}

void home_macro_view::read_mult_time_count()
{
    bool ok = false;
    const int count = count_field->text().toInt(&ok, 10);
    // Emits the int overload, a signal, so this is no recursion. An empty field fails to parse and
    // is sent as 0, which lies outside 1 to 50.
    emit read_mult_time_count(ok ? count : 0);
}

// Does not call the base handler, which would ignore the event, so a key release that arrives here
// is not passed on to the parent widget.
void home_macro_view::keyReleaseEvent(QKeyEvent *event)
{
    qDebug() << "home_macro_view::keyReleaseEvent" << event->key();
}

void home_macro_view::change_language()
{
    macro_title->setText(tr("ASSIGN MACRO"));
    macro_title->setStyleSheet(label_style);
    repeat_title->setText(tr("REPEAT OPTION"));
    repeat_title->setStyleSheet(label_style);
    // The refill ends on the first option, and its handler hides the count field again.
    repeat_combo->clear();
    insert_repeat_options();
}
