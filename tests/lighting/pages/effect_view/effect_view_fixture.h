#pragma once
// A host page on the effect page base in a temporary profile root: device
// type 12, "PROFILE 1", the five fixed patterns and the user patterns a test
// asks for, pictures from the build's program folder.
#include "core/process_globals.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/light_effect_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace effect_view_test {

using kv::pages::ColourStopBar;
using kv::pages::light_effect_view;

constexpr int kType = 12;

inline constexpr kv::pages::EffectPageDescriptor kHostDescriptor{kType, "light_effect_view_CalderKeyboard", nullptr,
                                                                  120, 140, true};

class HostPage : public light_effect_view {
public:
    explicit HostPage(QWidget *parent = nullptr) : light_effect_view(kHostDescriptor, parent)
    {
        resize(960, 640);
    }
    using light_effect_view::set_effect_mode_id;
};

// The {mode id, code} pairs a page reported, as "id/code".
inline QStringList mode_sets(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toString() + QLatin1Char('/') + args.at(1).toString();
    return out;
}

// The mode ids whose panel is shown.
inline QList<int> shown_panels(const light_effect_view &page)
{
    QList<int> shown;
    for (int id = 0; id < kv::pages::kEffectModeCount; ++id) {
        if (page.panel_widget(id) && page.panel_widget(id)->isVisibleTo(&page))
            shown << id;
    }
    return shown;
}

// One pattern file's five texts.
struct PatternText {
    QString r, g, b, v, y;
};

inline PatternText two_stops(int r0, int g0, int b0, int r10, int g10, int b10)
{
    return {QStringLiteral("%1,0,0,0,0,0,0,0,0,0,%2").arg(r0).arg(r10),
            QStringLiteral("%1,0,0,0,0,0,0,0,0,0,%2").arg(g0).arg(g10),
            QStringLiteral("%1,0,0,0,0,0,0,0,0,0,%2").arg(b0).arg(b10), QStringLiteral("9,8,7"),
            QStringLiteral("1,0,0,0,0,0,0,0,0,0,1")};
}

// Records the page's stop emissions in order ("stops", "flags") with their values.
struct StopRecorder {
    explicit StopRecorder(light_effect_view *page)
    {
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
    }
    QStringList order;
    QList<kv::effects::ColourStops> stops;
    QList<kv::pages::ColourStopFlags> flags;
};

class EffectViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = data_root;
        savedAppDir = app_dir;
        data_root = dir.path() + QStringLiteral("/KV_PREMIUM_Z7");
        app_dir = QStringLiteral(KV_BIN_DIR "/");
        auto *record = Singleton_ProfileData::getInstance();
        savedType = record->getNowUseDeviceCount();
        savedProfile = record->getProfileName(kType);
        record->setNowUseDeviceCount(kType);
        record->setProfileName(kType, QStringLiteral("PROFILE 1"));
        for (int i = 0; i < 5; ++i)
            write_pattern(i, two_stops(10 * i, 0, 0, 0, 0, 10 * i));
    }
    void TearDown() override
    {
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *record = Singleton_ProfileData::getInstance();
        record->setNowUseDeviceCount(savedType);
        record->setProfileName(kType, savedProfile);
        data_root = savedRoot;
        app_dir = savedAppDir;
    }

    QString folder() const { return data_root + QStringLiteral("/Calder_KB/PROFILE/PROFILE 1/lightfile/pattern"); }
    QString file(int number) const { return folder() + QStringLiteral("/pattern%1.ini").arg(number); }

    void write_pattern(int index, const PatternText &t)
    {
        QMap<QString, QString> group{{"RColor", t.r}, {"GColor", t.g}, {"BColor", t.b}, {"VColor", t.v}, {"YValue", t.y}};
        readini store;
        ASSERT_TRUE(store.writeini_light_pattern_file(index, {{QStringLiteral("pattern"), group}},
                                                     QStringLiteral("PROFILE 1"), kType));
    }
    // The user's own patterns 5, 6, ... (files pattern6.ini, ...), each distinct.
    void add_user_patterns(int count)
    {
        for (int i = 0; i < count; ++i)
            write_pattern(5 + i, two_stops(100 + i, 0, 0, 0, 0, 100 + i));
    }
    QStringList read_pattern(int index) const
    {
        readini store;
        return store.readini_light_pattern_file_by_device(QStringLiteral("Calder_KB"), index, QStringLiteral("PROFILE 1"));
    }
    QByteArray bytes(int number) const
    {
        QFile f(file(number));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    HostPage &make_page()
    {
        page = std::make_unique<HostPage>();
        page->show();
        return *page;
    }
    ColourStopBar &bar() { return *page->stop_bar(); }
    kv::pages::ColourPicker &picker() { return *page->picker(); }

    void press(int x, int y) { QTest::mousePress(page.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &e);
    }
    void release(int x, int y) { QTest::mouseRelease(page.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    // A press and release on the stop bar at the marker of stop s.
    void click_stop(int s)
    {
        press(ColourStopBar::kStopX[s] + 3, 410);
        release(ColourStopBar::kStopX[s] + 3, 410);
    }
    void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    std::unique_ptr<HostPage> page;

private:
    QString savedRoot;
    QString savedAppDir;
    QString savedProfile;
    int savedType = 1;
};

} // namespace effect_view_test
