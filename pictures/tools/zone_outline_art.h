#pragma once
// Build tool part: the drawings whose outline is made round their zone table,
// the two mouse pictures (and the mouse pages' pictures drawn from the same
// tables) and the WirraPro headset.
#include <QImage>
#include <QString>

namespace kv::pictures {

// Draws the picture of that name (a label's object name) into `out`; false
// for a name this part does not draw.
bool draw_zone_outline_art(const QString &name, QImage *out);

} // namespace kv::pictures
