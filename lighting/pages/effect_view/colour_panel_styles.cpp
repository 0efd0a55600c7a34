/*
 * Builds the style-sheet texts and the one gradient brush of an effect page's colour panel, and
 * turns colours into hex text and back. The functions share no changing state, so they can be
 * called in any order. A pattern's stops go through gradient_expression first, and its text, which
 * already ends in a semicolon, is then handed to slider_style or selector_style as the value of a
 * background property. entry_gradient walks the same stops for a QLinearGradient, so the two must
 * place them alike.
 */
#include "lighting/pages/effect_view/colour_panel_styles.h"

#include <cctype>

namespace kv::pages::colour_panel {

namespace {

const QString kQuote = QStringLiteral("\"");

// The folder and the relative path are joined with nothing between them, so appDir has to end in
// "/". The quotes keep blanks or brackets in the path from ending the surrounding url(...) early.
QString picture(const QString &appDir, const char *relative)
{
    return kQuote + appDir + QLatin1String(relative) + kQuote;
}

// The bracket stays open for gradient_expression to close: "), " after a stop that has a
// successor, ")); " after the last one, which also ends the gradient and the property.
QString rgb_open(const kv::effects::ColourStops &s, int k)
{
    return QStringLiteral("rgb(%1,%2,%3").arg(s.r[k]).arg(s.g[k]).arg(s.b[k]);
}

QString handle_style(const QString &appDir, const char *relative)
{
    return QStringLiteral(" QSlider::handle:horizontal {border-image: url(") + picture(appDir, relative) +
           QStringLiteral("); width: 20px; height: 20px; margin: -10px -1px -15px -5px; top:15px;}");
}

} // namespace

QString initial_slider_style(const QString &appDir, const char *handle)
{
    return QStringLiteral("QSlider::groove:horizontal {background:qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, "
                          "stop : 0 rgb(") +
           QStringLiteral("255") + QStringLiteral(",") + QStringLiteral("0") + QStringLiteral(",") +
           QStringLiteral("0") +
           QStringLiteral("), stop : 1 rgb(0,0,0)); height: 6px; margin: -5px 5px 0px 5px; left: 5px; right: 0px; "
                          "top:-7px;}") +
           handle_style(appDir, handle);
}

QString gradient_expression(const kv::effects::ColourStops &stops)
{
    QString list = QStringLiteral("stop : 0.0 ") + rgb_open(stops, 0) + QStringLiteral("), ");
    // The two end stops are written whatever their used flag says; the flag decides for the inner
    // ones. The offset is k set behind "0.", which holds for a single digit: k = 3 gives 0.3, but
    // k = 10 would read as 0.10.
    for (int k = 1; k < kv::effects::kColourStopCount - 1; ++k) {
        if (stops.used[k])
            list += QStringLiteral("stop : 0.") + QString::number(k) + QLatin1Char(' ') + rgb_open(stops, k) +
                    QStringLiteral("), ");
    }
    list += QStringLiteral("stop : 1 ") + rgb_open(stops, kv::effects::kColourStopCount - 1);
    return QStringLiteral("qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, ") + list + QStringLiteral(")); ");
}

// The height follows the expression directly, so an expression without its closing semicolon would
// spoil both properties.
QString slider_style(const QString &appDir, const QString &expression)
{
    return QStringLiteral("QSlider::groove:horizontal {background:") + expression +
           QStringLiteral("height: 10px; margin: -5px 5px 0px 5px; left: 5px; right: 0px; top:-7px;}") +
           handle_style(appDir, "Image/base/bar_bright.png");
}

QString selector_style(const QString &expression)
{
    return QStringLiteral("QComboBox{border: 1px solid gray;border-style: solid;background-color:") + expression +
           QStringLiteral("}") + QStringLiteral("QComboBox QAbstractItemView::item { min-height: 25px; min-width: 50px;}   ") +
           QStringLiteral("QComboBox::drop-down{border-color:white;}");
}

QString initial_selector_style()
{
    return QStringLiteral("QComboBox QAbstractItemView::item { min-height: 35px; min-width: 50px;}");
}

QLinearGradient entry_gradient(const kv::effects::ColourStops &stops)
{
    QLinearGradient gradient(0, 0, 150, 0);
    const int last = kv::effects::kColourStopCount - 1;
    gradient.setColorAt(0.0, QColor(stops.r[0], stops.g[0], stops.b[0], 255));
    gradient.setColorAt(1.0, QColor(stops.r[last], stops.g[last], stops.b[last], 255));
    for (int k = 1; k < last; ++k) {
        // Same positions as in gradient_expression, here as numbers: k = 3 lands at 0.3. The
        // divisor must stay a double, since integer division would put every inner stop at 0.
        if (stops.used[k])
            gradient.setColorAt(k / 10.0, QColor(stops.r[k], stops.g[k], stops.b[k], 255));
    }
    return gradient;
}

QString marker_style(int r, int g, int b)
{
    return QStringLiteral("background-color:rgb(%1,%2,%3); border:1px solid gray;").arg(r).arg(g).arg(b);
}

// Differs from marker_style in the white border, which sets one marker apart from the gray ones.
QString highlighted_marker_style(int r, int g, int b)
{
    return QStringLiteral("background-color:rgb(%1,%2,%3); border:1px solid white").arg(r).arg(g).arg(b);
}

QString new_marker_style()
{
    return QStringLiteral("background-color:red; border:1px solid gray;");
}

QString colour_text(int r, int g, int b)
{
    // Clamping first holds each part to two digits: 300 becomes "ff" instead of "12c", and 8 is
    // padded to "08". colour_from_code relies on six digits to split the parts again.
    const auto hex = [](int v) { return QStringLiteral("%1").arg(qBound(0, v, 255), 2, 16, QLatin1Char('0')); };
    return hex(r) + hex(g) + hex(b);
}

void colour_from_code(const QString &text, int &r, int &g, int &b)
{
    // Black is stored before the checks, so both early returns leave black and not the caller's
    // old values.
    r = g = b = 0;
    if (text.size() != 3 && text.size() != 6)
        return;
    // toUInt alone is too lenient: a sign, a blank or a prefix as in "0x1" has to be turned away
    // here. The cast to unsigned char keeps isxdigit within its allowed range, and the 0x7f test
    // limits the text to ASCII.
    for (const QChar c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f)
            return;
    }
    const uint value = text.toUInt(nullptr, 16);
    if (text.size() == 6) {
        r = int((value >> 16) & 0xff);
        g = int((value >> 8) & 0xff);
        b = int(value & 0xff);
    } else {
        // Multiplying by 17 doubles a hex digit (0xf * 17 = 0xff). "f80" splits into 15, 8 and 0,
        // which gives 255, 136, 0, the same as "ff8800".
        r = int((value >> 8) & 0xf) * 17;
        g = int((value >> 4) & 0xf) * 17;
        b = int(value & 0xf) * 17;
    }
}

QString swatch_style(int r, int g, int b)
{
    return QStringLiteral("background-color : rgb(%1,%2,%3); border:2px solid gray;").arg(r).arg(g).arg(b);
}

// An alpha of 150 out of 255 dims what lies below but leaves it visible.
QString cover_style()
{
    return QStringLiteral("background-color: rgba(15,15,15,150); ");
}

QString button_style(const QString &appDir)
{
    const QString face = picture(appDir, "Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png");
    return QStringLiteral("QPushButton{border-image: url(") + face + QStringLiteral(");font-family:") +
           QStringLiteral("Arial Unicode MS") + QStringLiteral("; color:white;}QPushButton:pressed{border-image: url(") +
           face + QStringLiteral(");font-family:") + QStringLiteral("Arial Unicode MS") +
           QStringLiteral("; color:red;}");
}

// rest is dereferenced to test for an empty text, so it must not be null; pass "" for no addition.
QString picture_style(const QString &appDir, const char *relative, const char *rest)
{
    const QString tail = *rest ? QStringLiteral(" ") + QLatin1String(rest) : QString();
    return QStringLiteral("border-image: url(") + picture(appDir, relative) + QStringLiteral(");") + tail;
}

QString text_style()
{
    return QStringLiteral("color:white;  font-family:") + QStringLiteral("Arial Unicode MS");
}

QString older_frame_button_style(const QString &appDir)
{
    return QStringLiteral("QPushButton {border-image: url(") +
           picture(appDir, "Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png") +
           QStringLiteral("); color:white; background:transparent; font-family:Arial Unicode MS; } "
                          "QPushButton:pressed{ color:red;}");
}

// The family name goes in unquoted and gets its semicolon here, so fontFamily should bring neither
// a semicolon nor further properties.
QString older_list_style(const QString &fontFamily)
{
    return QStringLiteral("background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family:") +
           fontFamily + QStringLiteral(";");
}

QString older_page_style()
{
    return QStringLiteral("QWidget{background-color: rgb(15, 15, 15);}");
}

QString older_backing_style()
{
    return QStringLiteral("background-color : rgb(15,15,15);");
}

} // namespace kv::pages::colour_panel
