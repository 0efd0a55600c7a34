/*
 * Supplies the shared look of the assignment sub-pages: style sheet strings, and helpers that
 * create labels and combos already placed, sized and styled. Font family and image folder come
 * from the session, so the style functions build their text on each call. Text size is set on the
 * widget's font and not in these style sheets. The function names for a choice list are read from
 * the function key table and translated.
 */
#include "keys/assign/sub_page_style.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "core/session.h"
#include "keys/assign/function_key_table.h"

namespace kv_assign {

// Captions and choices paint no ground of their own: they sit on the page's,
// which in the window is the panel beneath the sub-page.
const char *const kPageStyle = "QWidget{background-color: rgb(15, 15, 15);}"
                               "QLabel, QCheckBox, QRadioButton{background-color: transparent;}";
const char *const kComboStyle =
    "background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family: Arial Unicode MS";

QString label_style(const kv::Session &session)
{
    return QStringLiteral("color:white;  font-family:") + session.font_family();
}

QString button_style(const kv::Session &session)
{
    // Both values go in through one arg call, which replaces the placeholders in a single pass, so
    // a "%2" inside the folder path would stay as it is. The folder is joined directly to "Image"
    // and therefore has to end with a separator.
    return QStringLiteral("QPushButton{border-image: url(%1Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png);"
                          " color: white; font-family:%2;}"
                          "QPushButton:hover:!pressed{color: red;}"
                          "QPushButton:pressed, QPushButton:checked{border-image: "
                          "url(%1Image/base/UI-Design-2017_VI-Redurez-Cherry-RGB_on_144.104.png);}"
                          "QPushButton:disabled{color: #6e6e6e;}")
        .arg(session.app_dir(), session.font_family());
}

QString field_style(const kv::Session &session)
{
    return QStringLiteral("border-image: url(%1Image/base/UI-Design-2016_Keyboard_1212_18_774.597.png);"
                          " color: white; font-family: Arial Unicode MS;")
        .arg(session.app_dir());
}

namespace {

// Titles are 11 pixels high and combos 24: their text is sized to fit, the
// size the program's style sheet gives its small white labels.
constexpr int kTitlePixelSize = 10;
constexpr int kTextPixelSize = 12;

void set_pixel_size(QWidget *widget, int size)
{
    // Changes a copy of the current font, so family and weight are kept.
    QFont font = widget->font();
    font.setPixelSize(size);
    widget->setFont(font);
}

} // namespace

void fit_text(QWidget *widget)
{
    set_pixel_size(widget, kTextPixelSize);
}

QLabel *make_label(QWidget *parent, const QString &text, const QRect &rect, const QString &style)
{
    auto *label = new QLabel(text, parent);
    // The height picks the size: a label 11 pixels high gets 10-pixel text, one of 12 or more gets
    // 12. A font size in the given style would override this.
    set_pixel_size(label, rect.height() <= kTitlePixelSize + 1 ? kTitlePixelSize : kTextPixelSize);
    label->setGeometry(rect);
    label->setStyleSheet(style);
    return label;
}

QComboBox *make_combo(QWidget *parent, const QRect &rect)
{
    // The parent owns the combo and deletes it; without a parent that falls to the caller.
    auto *combo = new QComboBox(parent);
    combo->setGeometry(rect);
    combo->setEditable(false);
    fit_text(combo);
    combo->setStyleSheet(QString::fromLatin1(kComboStyle));
    return combo;
}

// Keeps one entry per code, so entry i belongs to firstCode + i: first code 5 and count 3 give
// codes 5, 6 and 7. A code without a row or name becomes an empty string, because leaving it out
// would shift the later entries. The context has to be the one the translations are filed under,
// otherwise the untranslated name is returned.
QStringList function_names(const char *context, int firstCode, int count)
{
    QStringList names;
    for (int code = firstCode; code < firstCode + count; ++code) {
        const FunctionKeyRow *row = function_key_row(code);
        names.append(row != nullptr && row->name != nullptr ? QCoreApplication::translate(context, row->name)
                                                            : QString());
    }
    return names;
}

} // namespace kv_assign
