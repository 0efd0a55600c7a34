#pragma once
// Where the main window opens: centred on the screen that holds the pointer,
// inside that screen's available area (without panels and docks).
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner for a window of this size centred in the area; a window
// larger than the area keeps its top-left corner inside it.
QPoint centred_position(const QSize &window, const QRect &available);

// Moves the widget there on the pointer's screen (the primary screen when the
// pointer is on none). Without any screen nothing moves.
void place_on_pointer_screen(QWidget &window);
