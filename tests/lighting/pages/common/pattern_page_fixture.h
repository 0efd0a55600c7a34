#pragma once
// An effect page over its pattern files in a temporary profile root: the
// profile root and the program folder pointed at the test's own (pictures from
// the build's program folder), the current-device record and every type's
// profile name restored afterwards; pattern files written and read through the
// profile store; pointer presses on the page and its stop bar.
#include "core/readini.h"
#include "tests/core/common/store_root_scope.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/effect_view/light_effect_view.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kv_test {

// One pattern file's five texts.
struct PatternText {
    QString r, g, b, v, y;
};

// Stop 0 (r0, g0, b0) and stop 10 (r10, g10, b10), nothing between.
inline PatternText two_stops(int r0, int g0, int b0, int r10, int g10, int b10)
{
    return {QStringLiteral("%1,0,0,0,0,0,0,0,0,0,%2").arg(r0).arg(r10),
            QStringLiteral("%1,0,0,0,0,0,0,0,0,0,%2").arg(g0).arg(g10),
            QStringLiteral("%1,0,0,0,0,0,0,0,0,0,%2").arg(b0).arg(b10), QStringLiteral("9,8,7"),
            QStringLiteral("1,0,0,0,0,0,0,0,0,0,1")};
}

// The page's stop reports in order ("stops", "flags" and, when asked for, the
// pattern reports as "count n"), with their values.
struct StopRecorder {
    explicit StopRecorder(kv::pages::light_effect_view *page, bool counts = false)
    {
        using kv::pages::light_effect_view;
        QObject::connect(page, &light_effect_view::effect_color_select_btn_rgb_array, page,
                         [this](const kv::effects::ColourStops &s) {
                             order << QStringLiteral("stops");
                             stops << s;
                         });
        QObject::connect(page, &light_effect_view::effect_color_select_btn_ishere, page,
                         [this](const kv::pages::ColourStopFlags &f) {
                             order << QStringLiteral("flags");
                             flags << f;
                         });
        if (counts)
            QObject::connect(page, &light_effect_view::effect_r_base_layer_combo_count, page,
                             [this](int n) { order << QStringLiteral("count %1").arg(n); });
    }
    QStringList order;
    QList<kv::effects::ColourStops> stops;
    QList<kv::pages::ColourStopFlags> flags;
};

template <class Page>
class PatternPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rootScope = std::make_unique<StoreRootScope>(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
        session.set_folders(QStringLiteral(KV_BIN_DIR "/"), kv_store::root());
    }
    void TearDown() override
    {
        page.reset();
        flush_deletes();
        rootScope.reset();
    }

    // The pattern folder of `type`'s "PROFILE 1".
    QString folder() const
    {
        return kv_store::root() + QLatin1Char('/') + readini::get_device_folder(type) +
               QStringLiteral("/PROFILE/PROFILE 1/lightfile/pattern");
    }
    QString file(int number) const { return folder() + QStringLiteral("/pattern%1.ini").arg(number); }
    void write_pattern(int index, const PatternText &t)
    {
        QMap<QString, QString> group{{"RColor", t.r}, {"GColor", t.g}, {"BColor", t.b}, {"VColor", t.v}, {"YValue", t.y}};
        readini store;
        ASSERT_TRUE(store.writeini_light_pattern_file(index, {{QStringLiteral("pattern"), group}},
                                                     QStringLiteral("PROFILE 1"), type));
    }
    QStringList read_pattern(int index) const
    {
        readini store;
        return store.readini_light_pattern_file_by_device(readini::get_device_folder(type), index,
                                                          QStringLiteral("PROFILE 1"));
    }
    QByteArray bytes(int number) const
    {
        QFile f(file(number));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    kv::pages::ColourStopBar &bar() { return *page->stop_bar(); }
    kv::pages::ColourPicker &picker() { return *page->picker(); }
    void press(int x, int y) { QTest::mousePress(page.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &e);
    }
    void release(int x, int y) { QTest::mouseRelease(page.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    // A press (and release) on the stop bar at the marker of stop s.
    void press_stop(int s) { press(kv::pages::ColourStopBar::kStopX[s] + 3, 410); }
    void click_stop(int s)
    {
        press_stop(s);
        release(kv::pages::ColourStopBar::kStopX[s] + 3, 410);
    }
    static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    // The window's session the pages are made for.
    kv::Session session;
    std::unique_ptr<Page> page;
    int type = 0;

private:
    std::unique_ptr<StoreRootScope> rootScope;
};

} // namespace kv_test
