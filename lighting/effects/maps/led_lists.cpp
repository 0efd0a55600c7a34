#include "lighting/effects/maps/led_lists.h"

#include "core/device_models.h"

namespace kv::effects {
namespace {

// One span of a device's list; a device's spans are the rows of the type its
// LED maps are filed under and of its layout (-1: every layout), in table order.
struct SpanRow {
    int deviceType;
    int layout;
    int first;
    int last;
};

// Keyboards: the layout's key LEDs; device types 0 and 1 add 125..135 (the
// LEDs beside the keys) in every layout.
constexpr SpanRow kPulseLists[] = {
    {0, 0, 0, 110},
    {0, 0, 125, 135},
    {0, 1, 0, 39},
    {0, 1, 41, 105},
    {0, 1, 108, 111},
    {0, 1, 125, 135},
    {0, 2, 0, 115},
    {0, 2, 125, 135},
    {0, 3, 0, 105},
    {0, 3, 108, 111},
    {0, 3, 125, 135},
    {1, 0, 0, 110},
    {1, 0, 125, 135},
    {1, 1, 0, 39},
    {1, 1, 41, 105},
    {1, 1, 108, 111},
    {1, 1, 125, 135},
    {1, 2, 0, 115},
    {1, 2, 125, 135},
    {1, 3, 0, 105},
    {1, 3, 108, 111},
    {1, 3, 125, 135},
    {2, -1, 0, 277},
    {3, -1, 0, 23},
    {4, -1, 0, 14},
    {5, 0, 0, 110},
    {5, 1, 0, 113},
    {5, 2, 0, 116},
    {5, 3, 0, 113},
    {6, -1, 0, 17},
    {7, -1, 0, 2},
    {8, -1, 0, 1},
    {9, -1, 0, 2},
    {12, 0, 0, 109},
    {12, 1, 0, 39},
    {12, 1, 41, 105},
    {12, 1, 108, 113},
    {12, 2, 0, 114},
    {12, 3, 0, 111},
    {16, -1, 0, 19},
    {17, -1, 0, 12},
    {18, -1, 0, 19},
    {19, -1, 0, 29},
};

constexpr SpanRow kStaticLists[] = {
    {0, 0, 0, 110},
    {0, 1, 0, 39},
    {0, 1, 41, 111},
    {0, 2, 0, 40},
    {0, 2, 42, 108},
    {0, 2, 111, 114},
    {0, 3, 0, 111},
    {1, 0, 0, 110},
    {1, 0, 125, 135},
    {1, 1, 0, 112},
    {1, 1, 125, 135},
    {1, 2, 0, 115},
    {1, 2, 125, 135},
    {1, 3, 0, 111},
    {1, 3, 125, 135},
    {2, -1, 0, 277},
    {3, -1, 0, 24},
    {4, -1, 0, 14},
    {5, 0, 0, 112},
    {5, 1, 0, 113},
    {5, 2, 0, 116},
    {5, 3, 0, 113},
    {7, -1, 0, 2},
    {8, -1, 0, 1},
    {9, -1, 0, 2},
    {12, 0, 0, 110},
    {12, 1, 0, 113},
    {12, 2, 0, 114},
    {12, 3, 0, 111},
    {16, -1, 0, 19},
    {17, -1, 0, 12},
    {18, -1, 0, 19},
};

template <std::size_t N>
QVector<LedSpan> find(const SpanRow (&rows)[N], int deviceType, int layout)
{
    QVector<LedSpan> spans;
    const int mapsType = kv_catalogue::led_maps_of(deviceType);
    for (const SpanRow &row : rows) {
        if (row.deviceType == mapsType && (row.layout == -1 || row.layout == layout))
            spans.append(LedSpan{row.first, row.last});
    }
    return spans;
}

} // namespace

QVector<LedSpan> pulseCustomLeds(int deviceType, int layout) { return find(kPulseLists, deviceType, layout); }
QVector<LedSpan> staticCustomLeds(int deviceType, int layout) { return find(kStaticLists, deviceType, layout); }

} // namespace kv::effects
