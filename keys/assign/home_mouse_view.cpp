/*
 * Offers the mouse functions of the function table in one combo and turns the selected position
 * into a code by adding the first mouse code.
 */
#include "keys/assign/home_mouse_view.h"

#include <QComboBox>
#include <QLabel>

#include "keys/assign/function_key_table.h"
#include "keys/assign/sub_page_style.h"

home_mouse_view::home_mouse_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), label_style(kv_assign::label_style(m_session)), button_style(kv_assign::button_style(m_session))
{
    setStyleSheet(QString::fromLatin1(kv_assign::kPageStyle));
    setGeometry(0, 0, 475, 220);
    title = kv_assign::make_label(this, tr("Mouse Function"), QRect(10, 67, 150, 11), label_style);
    mouse_combo = kv_assign::make_combo(this, QRect(10, 87, 176, 24));
    // Added before the connection, so the initial selection is not reported.
    mouse_combo->addItems(kv_assign::function_names("home_mouse_view", kv_assign::kMouseFunctionFirstCode,
                                                    kv_assign::kMouseFunctionCount));
    connect(mouse_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &home_mouse_view::home_mouse_main_select_function);
}

void home_mouse_view::home_mouse_main_select_function(int index)
{
    // Position 5, "Scroll Up", gives 705; this holds while the table's mouse codes run without
    // gaps.
    emit home_mouse_combo_count(index + kv_assign::kMouseFunctionFirstCode);
}
