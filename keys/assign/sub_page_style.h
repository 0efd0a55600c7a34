#pragma once
// Looks and small builders shared by the assignment sub-pages.
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace kv {
class Session;
}

namespace kv_assign {

extern const char *const kPageStyle;
extern const char *const kComboStyle;

// "color:white;  font-family:" and the session's UI font family.
QString label_style(const kv::Session &session);
// The push-button look, its pictures from the program's folder; pressed and
// checked buttons show the "on" picture, disabled ones grey text.
QString button_style(const kv::Session &session);
// The field look: border picture from the program's folder, white centred text.
QString field_style(const kv::Session &session);

// A label of the sub-page at rect with the given text and style; the text of a
// title (11 pixels high) is sized to fit it.
QLabel *make_label(QWidget *parent, const QString &text, const QRect &rect, const QString &style);
// Text of a field or button sized to fit its 22 to 24 pixel height.
void fit_text(QWidget *widget);
// A combo at rect with the combo style, not editable.
QComboBox *make_combo(QWidget *parent, const QRect &rect);

// Item texts of the function codes first .. first + count - 1, each passed
// through the translation lookup of the class named by context.
QStringList function_names(const char *context, int firstCode, int count);

} // namespace kv_assign
