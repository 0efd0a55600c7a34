/*
 * Maps a click on the desk's edge to a run of LEDs and reports them one signal at a time. A press
 * goes to keyboard_key_select, which finds the edge, then the group along it, and passes each LED
 * to return_customized_key_number. The press also arms the base's rubber band, whose move and
 * release handlers are used unchanged. With light_can_touch off, a press does neither.
 */
#include "pictures/devices/desk_view.h"

#include <QMouseEvent>

#include "pictures/devices/device_maps.h"
#include "pictures/pictures_log.h"

using namespace kv::pictures;

namespace {

enum class Edge { Top, Bottom, Left, Right };

// Both number pairs include their ends. Together the groups cover LEDs 0 to 277 once each:
// nineteen groups of 14 and one of 12.
struct DeskGroup {
    std::int16_t first, last;
    Edge edge;
    std::int16_t from, to;  // x for the top and bottom strips, y for the sides
};

constexpr DeskGroup kDeskGroups[] = {
    {124, 137, Edge::Top, 5, 98},      {110, 123, Edge::Top, 99, 191},    {96, 109, Edge::Top, 192, 284},
    {82, 95, Edge::Top, 285, 377},     {68, 81, Edge::Top, 378, 471},     {54, 67, Edge::Top, 472, 564},
    {40, 53, Edge::Top, 565, 656},     {264, 277, Edge::Bottom, 5, 98},   {250, 263, Edge::Bottom, 99, 191},
    {236, 249, Edge::Bottom, 192, 284}, {222, 235, Edge::Bottom, 285, 377}, {208, 221, Edge::Bottom, 378, 471},
    {194, 207, Edge::Bottom, 472, 564}, {180, 193, Edge::Bottom, 565, 656}, {138, 151, Edge::Left, 16, 106},
    {152, 165, Edge::Left, 107, 197},  {166, 179, Edge::Left, 198, 288},  {26, 39, Edge::Right, 16, 106},
    {12, 25, Edge::Right, 107, 197},   {0, 11, Edge::Right, 198, 288},
};

// The edge whose strip holds (x, y), tested top, bottom, left, right.
bool edge_at(int x, int y, Edge &edge)
{
    // The order settles the lower corners, where the strips overlap: (10, 285) fits both bottom
    // and left and counts as bottom. On false, edge is left unset.
    if (3 <= x && x <= 656 && 5 <= y && y <= 14)
        edge = Edge::Top;
    else if (3 <= x && x <= 656 && 281 <= y && y <= 298)
        edge = Edge::Bottom;
    else if (3 <= x && x <= 15 && 16 <= y && y <= 288)
        edge = Edge::Left;
    else if (641 <= x && x <= 658 && 16 <= y && y <= 288)
        edge = Edge::Right;
    else
        return false;
    return true;
}

} // namespace

kvrdisk_view::kvrdisk_view(const kv::Session &session, QWidget *parent) : device_picture(kTrsDeskPicture, session, parent) {}

QString kvrdisk_view::keyboard_key_select(bool left, int x, int y)
{
    qCDebug(lcPicturesPointer) << "kvrdisk_view keyboard_key_select : " << left << x << y;
    Edge edge;
    if (!edge_at(x, y, edge))
        return QString();
    const int along = edge == Edge::Top || edge == Edge::Bottom ? x : y;
    for (const DeskGroup &g : kDeskGroups) {
        // The edge must match too, since ranges of different edges share numbers. A click at (300,
        // 10) is on top with along = 300, falls in 285 to 377 and reports LEDs 82 to 95.
        if (g.edge == edge && g.from <= along && along <= g.to) {
            for (int n = g.first; n <= g.last; ++n)
                return_customized_key_number(left, n);
            break;
        }
    }
    // The string is empty on every path; the result travels through the signals.
    return QString();
}

void kvrdisk_view::return_customized_key_number(bool left, int n)
{
    qCDebug(lcPicturesPointer) << "return_customized_key_number()" << n;
    if (n == kNoKey)
        return;
    if (left)
        emit keyboard_customized_left(n);
    else
        emit keyboard_customized_right(n);
}

void kvrdisk_view::set_disk_view(bool first)
{
    // The new drawing shows at once.
    set_label_name(first ? "DeviceImg_TrsDesk" : "DeviceImg_TrsDesk2", true);
}

void kvrdisk_view::mousePressEvent(QMouseEvent *event)
{
    qCDebug(lcPicturesPointer) << "mousePressEvent()_by keyboard view";
    if (!light_can_touch())
        return;
    if (event->button() == Qt::LeftButton)
        keyboard_key_select(true, event->pos().x(), event->pos().y());
    else if (event->button() == Qt::RightButton)
        keyboard_key_select(false, event->pos().x(), event->pos().y());
    // Armed even when the click hit no group, so a band can start in the middle of the desk.
    arm_band(event->pos());
}
