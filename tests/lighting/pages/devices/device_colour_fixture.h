#pragma once
// A device effect page in a temporary profile root: the device type current,
// "PROFILE 1" active for it (and for the type whose profile holds its
// patterns), its five fixed patterns and the user patterns a test writes.
#include "core/process_globals.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"
#include "lighting/pages/devices/device_colour_rows.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/effect_view/light_effect_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace device_colour_test {

using kv::pages::ColourStopBar;
using kv::pages::light_effect_view;

// The eleven device pages.
inline const int kPageTypes[] = {16, 19, 20, 3, 8, 2, 7, 9, 4, 17, 18};

// One pattern file's five texts.
struct PatternText {
    QString r, g, b, v, y;
};

// Stop 0 (r0, 0, 0) and stop 10 (0, 0, b10), nothing between.
inline PatternText two_stops(int r0, int b10)
{
    return {QStringLiteral("%1,0,0,0,0,0,0,0,0,0,0").arg(r0), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0"),
            QStringLiteral("0,0,0,0,0,0,0,0,0,0,%1").arg(b10), QStringLiteral("9,8,7"),
            QStringLiteral("1,0,0,0,0,0,0,0,0,0,1")};
}

// The page's stop and pattern reports in order, with their values.
struct Reports {
    explicit Reports(light_effect_view *page)
    {
        QObject::connect(page, &light_effect_view::effect_color_select_btn_rgb_array, page,
                         [this](const kv::effects::ColourStops &s) {
                             order << QStringLiteral("stops");
                             stops << s;
                         });
        QObject::connect(page, &light_effect_view::effect_color_select_btn_ishere, page,
                         [this](const kv::pages::ColourStopFlags &) { order << QStringLiteral("flags"); });
        QObject::connect(page, &light_effect_view::effect_r_base_layer_combo_count, page,
                         [this](int n) { order << QStringLiteral("count %1").arg(n); });
    }
    QStringList order;
    QList<kv::effects::ColourStops> stops;
};

class DeviceColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = data_root;
        savedAppDir = app_dir;
        data_root = dir.path() + QStringLiteral("/KV_PREMIUM_Z7");
        app_dir = QStringLiteral(KV_BIN_DIR "/");
        auto *record = Singleton_ProfileData::getInstance();
        savedType = record->getNowUseDeviceCount();
        for (int t = 0; t <= 20; ++t)
            savedNames << record->getProfileName(t);
    }
    void TearDown() override
    {
        page.reset();
        flush_deletes();
        auto *record = Singleton_ProfileData::getInstance();
        record->setNowUseDeviceCount(savedType);
        for (int t = 0; t <= 20; ++t)
            record->setProfileName(t, savedNames.at(t));
        data_root = savedRoot;
        app_dir = savedAppDir;
    }

    static int profile_type(int t)
    {
        const kv::pages::ColourPanelRules *rules = kv::pages::device_colour_rules(t);
        return rules && rules->profileType >= 0 ? rules->profileType : t;
    }
    QString folder() const
    {
        return data_root + QLatin1Char('/') + readini::get_device_folder(type) +
               QStringLiteral("/PROFILE/PROFILE 1/lightfile/pattern");
    }
    QString file(int number) const { return folder() + QStringLiteral("/pattern%1.ini").arg(number); }

    // Makes `t` current with "PROFILE 1" and its fixed patterns (and `users` user patterns).
    void use_type(int t, int users = 0)
    {
        type = t;
        auto *record = Singleton_ProfileData::getInstance();
        record->setNowUseDeviceCount(t);
        record->setProfileName(profile_type(t), QStringLiteral("PROFILE 1"));
        for (int i = 0; i < 5 + users; ++i)
            write_pattern(i, two_stops(10 + i, 20 + i));
    }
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

    light_effect_view &make_page(int t, int users = 0)
    {
        use_type(t, users);
        return build_page();
    }
    // The page of the current type over the files as they are.
    light_effect_view &build_page()
    {
        page.reset(dynamic_cast<light_effect_view *>(kv::pages::default_page_factory()(type, nullptr)));
        EXPECT_TRUE(page);
        page->resize(940, 655);
        page->show();
        return *page;
    }
    // The page on user pattern `index` written with `t`.
    void open_user_pattern(int t, const PatternText &text, int index = 5)
    {
        use_type(t, index - 4);
        write_pattern(index, text);
        build_page();
        page->pattern_selector()->setCurrentIndex(index);
        ASSERT_EQ(page->pattern_selector()->currentIndex(), index);
    }
    // Chooses the effect list's row of `modeId`; false when the page has none.
    bool choose(int modeId)
    {
        const kv::pages::EffectPageDescriptor &d = page->descriptor();
        for (int row = 0; row < d.listRowCount; ++row) {
            if (d.listRows[row].modeId == modeId) {
                page->effect_list()->setCurrentIndex(row);
                return true;
            }
        }
        return false;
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
    void press_stop(int s) { press(ColourStopBar::kStopX[s] + 3, 410); }
    void click_stop(int s)
    {
        press_stop(s);
        release(ColourStopBar::kStopX[s] + 3, 410);
    }
    static void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    std::unique_ptr<light_effect_view> page;
    int type = 16;

private:
    QString savedRoot;
    QString savedAppDir;
    QStringList savedNames;
    int savedType = 1;
};

} // namespace device_colour_test
