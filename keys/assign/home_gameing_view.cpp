/*
 * Keeps two dependent combos in step and reports their pair as one game code. A title change
 * refills the function combo, and the refill moves that combo's index, so a code goes out without
 * the user touching it. Loading a stored code runs the same path: title first, refill next,
 * function last.
 */
#include "keys/assign/home_gameing_view.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>

#include "keys/assign/game_function_table.h"
#include "keys/assign/sub_page_style.h"

namespace {

constexpr int kTitleStep = 100;

} // namespace

home_gameing_view::home_gameing_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 475, 220);
    label_style = kv_assign::label_style(m_session);
    init_view();
}

void home_gameing_view::init_view()
{
    title_label = kv_assign::make_label(this, tr("SELECT GAME "), QRect(10, 30, 150, 11), label_style);
    title_combo = kv_assign::make_combo(this, QRect(10, 50, 190, 24));
    for (const kv_assign::GameTitle &title : kv_assign::kGameTitles)
        title_combo->addItem(tr(title.name));
    // Connected after the titles are added, because adding the first one moves the index and the
    // handler would use function_combo while it is still null.
    connect(title_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_gameing_view::home_gameing_main_select_function);
    function_label = kv_assign::make_label(this, tr("GAME FUNCTION"), QRect(10, 95, 150, 11), label_style);
    function_combo = kv_assign::make_combo(this, QRect(10, 115, 240, 24));
    connect(function_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_gameing_view::home_gameing_sub_select_function);
    // The titles went in unheard, so the first function list is filled by hand.
    home_gameing_main_select_function(0);
}

void home_gameing_view::home_gameing_main_select_function(int title)
{
    qDebug() << "home_gameing_main_select_function()" << title;
    function_combo->clear();
    if (title < 0 || title >= kv_assign::kGameTitleCount)
        return;
    const kv_assign::GameTitle &game = kv_assign::kGameTitles[title];
    int index = 0;
    for (std::size_t row = 0; row < game.rowCount; ++row) {
        // Rows without a name are skipped, so combo positions count the shown rows, not the table
        // rows.
        if (game.rows[row].name != nullptr)
            function_combo->insertItem(index++, tr(game.rows[row].name));
    }
}

void home_gameing_view::home_gameing_sub_select_function(int index)
{
    qDebug() << "home_gameing_sub_select_function()" << index;
    emit home_gameing_combo_count(title_combo->currentIndex() * kTitleStep + function_combo->currentIndex() +
                                  kTitleStep);
}

void home_gameing_view::home_gameing_set_def()
{
    title_combo->setCurrentIndex(0);
    // setCurrentIndex() signals nothing when title 0 is already current; the direct call still
    // resets the functions.
    home_gameing_main_select_function(0);
}

// Code 203 gives title (203 - 100) / 100 = 1 and function 203 % 100 = 3. The function is set last
// because the refill selects the first item.
void home_gameing_view::set_gameing_code(int code)
{
    const int title = (code - kTitleStep) / kTitleStep;
    title_combo->setCurrentIndex(title);
    home_gameing_main_select_function(title);
    function_combo->setCurrentIndex(code % kTitleStep);
}

void home_gameing_view::change_language()
{
    title_label->setText(tr("SELECT GAME "));
    title_label->setStyleSheet(label_style);
    function_label->setText(tr("GAME FUNCTION"));
    function_label->setStyleSheet(label_style);
}
