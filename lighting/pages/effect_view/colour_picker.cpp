/*
 * Keeps the picker's current colour and holds its fields, code text and signals in step with it.
 * The constructor makes just the wheel; build() makes the rest and has to run before a colour is
 * set or the cover is switched. Swatch clicks, wheel presses and the code field all end in
 * set_color, which writes the fields and then emits current_colour_changed. Typing in a field
 * takes the other path, through color_ctrl_rgb_edit_change to fields_changed. show_colour stores
 * and shows a colour without either signal.
 */
#include "lighting/pages/effect_view/colour_picker.h"

#include "lighting/pages/effect_view/colour_panel_styles.h"
#include "lighting/pages/light_effect_color_label.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kv::pages {

namespace cp = colour_panel;

namespace {

struct Swatch {
    int x;
    int y;
    int r;
    int g;
    int b;
};

constexpr Swatch kSwatchTable[ColourPicker::kSwatches] = {
    {850, 465, 255, 0, 0},   {850, 495, 0, 255, 0},   {850, 525, 0, 0, 255},   {850, 555, 255, 255, 0},
    {850, 585, 0, 255, 255}, {880, 465, 255, 0, 255}, {880, 495, 255, 255, 255}, {880, 525, 255, 120, 0},
    {880, 555, 108, 0, 255}, {880, 585, 255, 0, 108},
};

struct FieldRow {
    int y;
    const char *caption;
    const char *text;
};

// The starting texts match the members' initial colour 255, 0, 0; change both together.
constexpr FieldRow kFieldRows[3] = {{490, "R : ", "255"}, {515, "G : ", "000"}, {540, "B : ", "000"}};

QLabel *white_label(QWidget *page, const QString &text, int x, int y, int w, int h)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("LabelWhite"));
    label->setGeometry(x, y, w, h);
    return label;
}

// An empty field reads as 0, because toInt returns 0 when it fails. The upper bound matters too:
// QIntValidator lets 999 stand as an intermediate text, and it counts as 255 here.
int field_value(const QLineEdit *field)
{
    return qBound(0, field->text().toInt(), 255);
}

} // namespace

// The context pointer is stored without copying the text, so it must outlive the picker; a string
// literal does. The page becomes the parent and deletes the picker with itself.
ColourPicker::ColourPicker(QWidget *page, const QString &appDir, const char *context, int dy)
    : QObject(page), m_page(page), m_context(context), m_appDir(appDir), m_dy(dy)
{
    m_wheel = new QLabel(page);
    m_wheel->setObjectName(QStringLiteral("Label_Palette"));
    m_wheel->setGeometry(524, 475 + m_dy, 140, 140);
}

void ColourPicker::build(const ColourPanelRules &rules)
{
    for (int i = 0; i < 3; ++i) {
        const FieldRow &row = kFieldRows[i];
        const int y = row.y + m_dy;
        m_labels << white_label(m_page, QLatin1String(row.caption), 708, y + 5, 13, 13);
        auto *field = new QLineEdit(QLatin1String(row.text), m_page);
        field->setGeometry(731, y, 42, 21);
        field->setValidator(new QIntValidator(0, 255, field));
        field->setMaxLength(3);
        field->setObjectName(QLatin1String(rules.fieldName));
        // Connected after the starting text is in place, so building the fields reports no change.
        connect(field, &QLineEdit::textChanged, this, &ColourPicker::color_ctrl_rgb_edit_change);
        m_fields[i] = field;
        m_labels << white_label(m_page, QStringLiteral("(0~255)"), 779, y + 5, 45, 13);
    }
    m_codeCaption = white_label(m_page, QString(), 708, 573 + m_dy, 90, 15);
    m_labels << m_codeCaption;
    m_code = new QLineEdit(cp::colour_text(m_r, m_g, m_b), m_page);
    m_code->setGeometry(722, 593 + m_dy, 96, 22);
    m_code->setMaxLength(6);
    m_code->setObjectName(QStringLiteral("BaseLineEdit"));
    connect(m_code, &QLineEdit::returnPressed, this, &ColourPicker::color_ctrl_color_code_edit_function);
    m_labels << white_label(m_page, QStringLiteral("#"), 708, 599 + m_dy, 13, 11);

    for (int n = 0; n < kSwatches; ++n) {
        const Swatch &s = kSwatchTable[n];
        auto *swatch = new light_effect_color_label(m_page);
        swatch->setGeometry(s.x, s.y + m_dy, 27, 29);
        swatch->setStyleSheet(cp::swatch_style(s.r, s.g, s.b));
        // The lambda holds its own copy of the table row, so it does not depend on the loop's
        // reference.
        connect(swatch, &light_effect_color_label::clicked, this, [this, s] { set_color(s.r, s.g, s.b); });
        m_swatches[n] = swatch;
    }

    // Created last, the cover stacks above its sibling widgets made so far. With the default
    // height of 170 it spans x 490 to 930 and y 463 to 633, which takes in the wheel and both
    // swatch columns.
    m_cover = new QLabel(m_page);
    m_cover->setGeometry(490, 463 + m_dy, 440, rules.coverHeight);
    m_cover->setStyleSheet(cp::cover_style());
    m_cover->hide();
    retranslate();
}

// Call it after build(), since it dereferences the fields and the code field. Clearing the object
// names detaches the widgets from style rules that select by name, and also means they can no
// longer be found by it.
void ColourPicker::apply_older_look(const QString &textStyle)
{
    m_wheel->setObjectName(QString());
    m_wheel->setStyleSheet(cp::picture_style(m_appDir, "Image/base/palette.png", "background:transparent;"));
    for (QLabel *label : qAsConst(m_labels)) {
        label->setObjectName(QString());
        label->setStyleSheet(textStyle);
    }
    static constexpr const char *kBoxPictures[3] = {"Image/base/UI-Design-2016_Keyboard_out_267_1022.523.png",
                                                    "Image/base/UI-Design-2016_Keyboard_out_295_1022.549.png",
                                                    "Image/base/UI-Design-2016_Keyboard_out_323_1022.575.png"};
    for (int i = 0; i < 3; ++i) {
        m_fields[i]->setObjectName(QString());
        m_fields[i]->setStyleSheet(cp::picture_style(m_appDir, kBoxPictures[i], "color:white"));
    }
    m_code->setObjectName(QString());
    m_code->setStyleSheet(cp::picture_style(m_appDir, "Image/base/UI-Design-2016_Keyboard_out_206_1014.472.png", "color:white"));
}

void ColourPicker::retranslate()
{
    // The caption does not exist until build(), so an earlier language change is harmless; build()
    // calls this itself to fill the empty caption.
    if (m_codeCaption)
        m_codeCaption->setText(QCoreApplication::translate(m_context, "COLOR CODE :"));
}

light_effect_color_label *ColourPicker::swatch(int n) const
{
    return n >= 1 && n <= kSwatches ? m_swatches[n - 1] : nullptr;
}

void ColourPicker::show_code()
{
    m_code->setText(cp::colour_text(m_r, m_g, m_b));
}

void ColourPicker::show_colour(int r, int g, int b)
{
    m_r = qBound(0, r, 255);
    m_g = qBound(0, g, 255);
    m_b = qBound(0, b, 255);
    const int values[3] = {m_r, m_g, m_b};
    for (int i = 0; i < 3; ++i) {
        // Without the blocker, setText would run color_ctrl_rgb_edit_change, which reads all three
        // fields while some still show the old colour, and would emit fields_changed.
        const QSignalBlocker quiet(m_fields[i]);
        m_fields[i]->setText(QString::number(values[i]));
    }
    show_code();
}

// The fields themselves are not rewritten, so a half-typed number stays as the user left it while
// the code text already follows.
void ColourPicker::color_ctrl_rgb_edit_change()
{
    m_r = field_value(m_fields[0]);
    m_g = field_value(m_fields[1]);
    m_b = field_value(m_fields[2]);
    show_code();
    emit fields_changed();
}

void ColourPicker::set_color(int r, int g, int b)
{
    m_r = qBound(0, r, 255);
    m_g = qBound(0, g, 255);
    m_b = qBound(0, b, 255);
    // The copy is needed because each setText that alters a field runs color_ctrl_rgb_edit_change
    // at once, overwriting the members with a mix of old and new. Going from 255, 0, 0 to 0, 255,
    // 0 passes through 0, 0, 0, and fields_changed goes out for such steps too.
    const int values[3] = {m_r, m_g, m_b};
    for (int i = 0; i < 3; ++i)
        m_fields[i]->setText(QString::number(values[i]));
    // Puts the target colour back after those handlers, so the code text and the final signal go
    // with it.
    m_r = values[0];
    m_g = values[1];
    m_b = values[2];
    show_code();
    emit current_colour_changed();
}

void ColourPicker::color_ctrl_color_code_edit_function()
{
    int r = 0;
    int g = 0;
    int b = 0;
    // Unreadable text arrives as black and is set like any other colour. The code is also
    // rewritten in full: "f80" turns into "ff8800".
    cp::colour_from_code(m_code->text(), r, g, b);
    set_color(r, g, b);
}

bool ColourPicker::press(const QPoint &pos)
{
    const int x = pos.x();
    const int y = pos.y();
    // Accepts the 140 by 140 label less its first row and column, as a square and not a circle.
    // The page position is shifted by m_dy just as the label was.
    if (!m_wheelEnabled || x < 525 || x > 663 || y < 476 + m_dy || y > 614 + m_dy)
        return false;
    const QString path = m_appDir + QStringLiteral("Image/base/palette.png");
    const QImage wheel(path);
    // Label and picture pixels are taken one to one: with m_dy 0, a press at 594, 545 reads pixel
    // 70, 70. A rescaled picture would give wrong colours.
    const QPoint pixel(x - 524, y - 475 - m_dy);
    // A picture that failed to load has no valid pixel, so it ends here too: the press counts as
    // handled and the colour stays.
    if (!wheel.valid(pixel)) {
        qWarning() << "colour wheel: no pixel" << pixel << "in" << path;
        return true;
    }
    const QRgb picked = wheel.pixel(pixel);
    set_color(qRed(picked), qGreen(picked), qBlue(picked));
    return true;
}

void ColourPicker::set_color_window(bool cover)
{
    m_cover->setVisible(cover);
    // The wheel is hit-tested by position in press(), which does not look at the cover, so it
    // needs this flag to be blocked as well.
    m_wheelEnabled = !cover;
}

} // namespace kv::pages
