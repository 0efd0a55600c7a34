/*
 * Fills one combo from the media rows of the function table and reports a selection as the row's
 * code. Item order and code order must agree, since the code is computed from the position.
 */
#include "keys/assign/home_media_view.h"

#include <QComboBox>
#include <QLabel>

#include "keys/assign/function_key_table.h"
#include "keys/assign/sub_page_style.h"

home_media_view::home_media_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), label_style(kv_assign::label_style(m_session)), button_style(kv_assign::button_style(m_session))
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 475, 220);
    title = kv_assign::make_label(this, tr("MEDIA KEY FUNCTION"), QRect(10, 67, 150, 11), label_style);
    media_combo = kv_assign::make_combo(this, QRect(10, 87, 176, 24));
    // Filled before the connection, so building the page reports nothing.
    insert_items();
    connect(media_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_media_view::home_media_main_select_function);
}

void home_media_view::insert_items()
{
    media_combo->addItems(
        kv_assign::function_names("home_media_view", kv_assign::kMediaFirstCode, kv_assign::kMediaItemCount));
}

void home_media_view::home_media_main_select_function(int index)
{
    // Position 4, "Volume Up", is reported as code 5.
    emit home_media_combo_count(index + kv_assign::kMediaFirstCode);
}

void home_media_view::home_media_set_def()
{
    media_combo->setCurrentIndex(0);
}

void home_media_view::set_media_index(int index)
{
    media_combo->setCurrentIndex(index);
}

void home_media_view::change_language()
{
    title->setText(tr("Media Key Function"));
    title->setStyleSheet(label_style);
    // The refill selects the first item again, so a language change drops the earlier choice and
    // reports code 1.
    media_combo->clear();
    insert_items();
}
