// Cost of one frame on the premium desk's picture while it is shown: the 278
// colours a running effect hands over LED by LED, then the paint they cause.
#include <QApplication>
#include <QColor>

#include <benchmark/benchmark.h>

#include "pictures/devices/desk_view.h"

namespace {

void BM_DeskFrame278(benchmark::State &state)
{
    kvrdisk_view desk{kv::Session{}};
    desk.show();
    QApplication::processEvents();
    int frame = 0;
    for (auto _ : state) {
        // A moving rainbow, so every LED changes every frame.
        for (int n = 0; n < 278; ++n) {
            const QColor c = QColor::fromHsv((n + frame) % 360, 255, 255);
            desk.change_signle_color(n, c.red(), c.green(), c.blue());
        }
        desk.repaint();
        ++frame;
    }
}

BENCHMARK(BM_DeskFrame278)->Unit(benchmark::kMicrosecond);

} // namespace
