// Cost of one frame on a keyboard picture while it is shown under the
// program's style sheet and art: every key recoloured, as a moving effect
// does 25 times a second, then the paint of the surface that draws them.
#include <QApplication>
#include <QColor>
#include <vector>

#include <benchmark/benchmark.h>

#include "picture_fixture.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_views.h"

namespace {

void BM_TarsisFrameShown(benchmark::State &state)
{
    kvtest::StyledWindow window{QSize(960, 320)};
    if (!window.ready()) {
        state.SkipWithError("no pictures or style sheet beside the benchmark");
        return;
    }
    const kv::Session session = kvtest::picture_session(0, 4);
    keyboard_tarsis_view picture{session, &window};
    window.show();
    QApplication::processEvents();
    std::vector<int> keys;
    for (int n = 0; n < 300; ++n)
        if (picture.key_view(n))
            keys.push_back(n);
    int frame = 0;
    for (auto _ : state) {
        for (int n : keys) {
            const QColor c = QColor::fromHsv((n + frame) % 360, 255, 255);
            picture.change_signle_color(n, c.red(), c.green(), c.blue());
        }
        // The surface asks for its update once control returns to the event
        // loop; the update is painted on the next pass.
        QApplication::processEvents();
        QApplication::processEvents();
        ++frame;
    }
    state.counters["keys"] = double(keys.size());
    state.counters["frames"] = double(frame);
}

BENCHMARK(BM_TarsisFrameShown)->Unit(benchmark::kMicrosecond);

} // namespace
