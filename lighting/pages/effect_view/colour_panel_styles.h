#pragma once
// The style texts of an effect page's colour panel: the stop bar's slider, its
// markers, the PATTERN selector and the gradients drawn from a pattern's stops.
// The texts are the ones the program has always used, trailing commas and
// all; the pictures they name lie under the program folder `appDir` (the
// folder followed by "/"), which the caller hands in with the font family.
#include "lighting/effects/gradient/colour_gradient.h"

#include <QLinearGradient>
#include <QString>

namespace kv::pages::colour_panel {

// The slider before the first pattern load (6-px groove, red to black) with
// the handle picture `handle` (a path under the program folder).
QString initial_slider_style(const QString &appDir, const char *handle);
// "qlineargradient(x1 : 0, ..., stop : 0.0 rgb(R,G,B,), ..., stop : 1 rgb(R,G,B,)); "
// over stop 0, the inner stops in use and stop 10.
QString gradient_expression(const kv::effects::ColourStops &stops);
QString slider_style(const QString &appDir, const QString &expression);
QString selector_style(const QString &expression);
// The selector's style before its first pattern load.
QString initial_selector_style();
// A list entry's brush: 150 px, stop 0 at 0, stop 10 at 1, inner stop k in use at k / 10.
QLinearGradient entry_gradient(const kv::effects::ColourStops &stops);

QString marker_style(int r, int g, int b);
QString highlighted_marker_style(int r, int g, int b);
QString new_marker_style();

// Six lower-case hex digits, red, green, blue (8, 128, 255 -> "0880ff").
QString colour_text(int r, int g, int b);
// "#" + text read as three or six hex digits (each digit of three doubled);
// any other text is black.
void colour_from_code(const QString &text, int &r, int &g, int &b);

QString swatch_style(int r, int g, int b);
QString cover_style();
// The push-button face the page's buttons take after a language change.
QString button_style(const QString &appDir);
// "border-image: url(\"<program folder><picture>\");", then a blank and `rest` unless it is empty.
QString picture_style(const QString &appDir, const char *picture, const char *rest);
// The page's text style: what the restyled pages give their captions.
QString text_style();
// The older template's own looks.
QString older_frame_button_style(const QString &appDir); // APPLY and LED RESET
QString older_list_style(const QString &fontFamily); // the effect list
QString older_page_style();
QString older_backing_style();

} // namespace kv::pages::colour_panel
