#pragma once
// Building blocks of the headset audio panels: the white labels, the round
// switches, the APPLY buttons and the rows they stand in.
#include <QString>

class QHBoxLayout;
class QSize;
class QLabel;
class QPushButton;
class QWidget;

namespace panel_widgets {

// A label with the panels' white text.
QLabel *whiteLabel(const QString &text, QWidget *parent);
// A fixed 96 x 22 button in the panels' button style.
QPushButton *baseButton(const QString &text, QWidget *parent);
// A checkable round switch of at most 24 x 24.
QPushButton *selectSwitch(QWidget *parent, bool checked);
// A row of the panels' column: a horizontal layout without margins, left-aligned.
QWidget *row(QWidget *parent, QHBoxLayout **layout, int minimumHeight = 0);

struct ApplyRow {
    QWidget *row;
    QPushButton *button;
};
// The right-aligned row of an APPLY button (its text already translated) with the given top margin; a transparent row can
// stand above a panel's mask.
ApplyRow applyRow(const QString &text, QWidget *parent, int topMargin, bool transparent);

// The block a page puts at the top of its frame's side column: the icon label
// (object name given, at least `iconSize`) above the centred title.
QWidget *titleBlock(QWidget *parent, const char *iconName, const QSize &iconSize, const QString &title);

// Paints a widget's style-sheet background (the style's plain-widget primitive).
void paintStyledBackground(QWidget *widget);

} // namespace panel_widgets
