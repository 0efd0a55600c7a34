// The equalizer page offscreen: presses and drags on the graph, the preset
// group, RESET, APPLY with its preset files, the next-preset key, stored
// presets read back, and the page without a stored preset number.
#include "tests/core/common/store_root_scope.h"
#include "core/readini.h"
#include "settings/equalizer/equalizer_bar.h"
#include "settings/equalizer/equalizer_fragment.h"
#include "settings/equalizer/equalizer_view.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kv_profile::EqBands;
using kv_profile::kEqBuiltInPresets;

// Synthetic mouse events drive the graph, button clicks drive the fragment around it, and a
// readini on a temporary root checks what reached the disk. A drag changes a band in the graph
// and, on release, in the fragment's working copy of the current preset; only applying writes that
// copy, stores its number and emits the levels. Stored preset numbers count from 1, while indexes
// in the fragment count from 0. Tests on stored presets therefore write the number first, then
// build the fragment and call onViewCreated_Function. The registration here runs before the tests,
// so signal spies can hold a QVector<int> argument.
const int kVectorType = qRegisterMetaType<QVector<int>>();

// The event is delivered synchronously, so results can be read on the next line. It follows Qt's
// convention: a move has no causing button but reports the held one, and a release reports none
// held.
void mouse(QWidget *w, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The middle of a band's track, so that a press there is sure to hit that band.
qreal track_x(const EqualizerBar &bar, int band) { return bar.track(band).center().x(); }

struct BarFixture : ::testing::Test {
    EqualizerBar bar;
    BarFixture()
    {
        // The pixel numbers in the tests below hold for this size only.
        bar.resize(510, 230);
        bar.init();
    }
};

TEST_F(BarFixture, LayoutOfTheFragmentSize)
{
    // The track runs from 16 to 214, 198 px for the 40 steps between +20 and -20, which gives 4.95
    // px a step.
    EXPECT_FLOAT_EQ(bar.unit(), 4.95f);
    EXPECT_DOUBLE_EQ(bar.track(0).left(), 21.5);
    // Ten bands share the width of 510, so each track lies 51 px right of the one before.
    EXPECT_DOUBLE_EQ(bar.track(9).left(), 21.5 + 9 * 51);
    EXPECT_EQ(bar.track(0).top(), 16);
    EXPECT_EQ(bar.track(0).bottom(), 214);
    EXPECT_EQ(bar.bandValues(), EqBands{});
}

TEST_F(BarFixture, PressesAtTheTrackEdgesGiveTheLimits)
{
    QSignalSpy changes(&bar, &EqualizerBar::onValueChange);
    // Levels fall as y grows. At y 115 the press is 99 px below the top, 20 steps, so +20 becomes
    // 0; at y 100 it is 84 px, about 17 steps, so the level is 3.
    const struct {
        int band;
        qreal y;
        int db;
    } cases[] = {{0, 16, 20}, {0, 214, -20}, {4, 100, 3}, {9, 115, 0}};
    for (const auto &c : cases) {
        mouse(&bar, QEvent::MouseButtonPress, {track_x(bar, c.band), c.y});
        // The press alone already sets the level; the signal follows with the release.
        EXPECT_EQ(bar.bandValues()[c.band], c.db) << c.band << " at " << c.y;
        mouse(&bar, QEvent::MouseButtonRelease, {track_x(bar, c.band), c.y});
        ASSERT_EQ(changes.size(), 1);
        // Taking the entry out empties the spy, so the count of one holds for the next case too.
        EXPECT_EQ(changes.takeFirst(), (QList<QVariant>{c.band, c.db}));
    }
    // A press off the track but within 16 px of the handle point takes the band too.
    mouse(&bar, QEvent::MouseButtonPress, bar.handlePoint(0) + QPointF(0, 10));
    // The release lies far from the band, yet it still ends the drag and reports once.
    mouse(&bar, QEvent::MouseButtonRelease, {0, 0});
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(BarFixture, DragLeavingTheRangeFreezesAndReleaseEmitsOnce)
{
    QSignalSpy changes(&bar, &EqualizerBar::onValueChange);
    const qreal x = track_x(bar, 2);
    mouse(&bar, QEvent::MouseButtonPress, {x, 100});
    mouse(&bar, QEvent::MouseMove, {x, 60});  // position 12: +11
    EXPECT_EQ(bar.bandValues()[2], 11);
    mouse(&bar, QEvent::MouseMove, {x, 5});   // above the tracks: ignored
    mouse(&bar, QEvent::MouseMove, {x, 229}); // below: ignored
    EXPECT_EQ(bar.bandValues()[2], 11);
    // Released outside the range, the band keeps 11, the last level taken inside it, and does not
    // jump to the end.
    mouse(&bar, QEvent::MouseButtonRelease, {x, 229});
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0), (QList<QVariant>{2, 11}));
    // After the release moves change nothing.
    mouse(&bar, QEvent::MouseMove, {x, 150});
    EXPECT_EQ(bar.bandValues()[2], 11);
}

TEST_F(BarFixture, RightButtonOrDisabledStartsNothing)
{
    QSignalSpy changes(&bar, &EqualizerBar::onValueChange);
    const qreal x = track_x(bar, 5);
    mouse(&bar, QEvent::MouseButtonPress, {x, 30}, Qt::RightButton);
    // This move claims the left button is held, so the bar has to go by whether it started a drag
    // itself, not by the event's buttons.
    mouse(&bar, QEvent::MouseMove, {x, 40});
    mouse(&bar, QEvent::MouseButtonRelease, {x, 40}, Qt::RightButton);
    bar.setDragEnabled(false);
    mouse(&bar, QEvent::MouseButtonPress, {x, 30});
    mouse(&bar, QEvent::MouseButtonRelease, {x, 30});
    // x 1 is more than 20 px left of the first track, beyond the 16 px reach of a handle.
    mouse(&bar, QEvent::MouseButtonPress, {1, 100}); // between no tracks
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(bar.bandValues(), EqBands{});
}

// A fragment over a private profile root; `onViewCreated_Function` stands for
// the graph's first paint.
struct FragmentFixture : ::testing::Test {
    QTemporaryDir dir;
    // Declared after the directory and before the store: the root points into the directory while
    // the store is used, and is released before the directory is removed.
    StoreRootScope rootScope{dir.path() + QStringLiteral("/root")};
    readini store;

    // Checks that the button at the index is checked and that all the others are not.
    void checked_only(const EqualizerFragment &f, int index)
    {
        for (int i = 0; i < EqualizerFragment::kPresets; ++i)
            EXPECT_EQ(f.presetButton(i)->isChecked(), i == index) << i;
    }
};

TEST_F(FragmentFixture, ApplyWritesTheCurrentPresetAndItsNumber)
{
    // Written before the fragment exists, because the fragment picks its starting preset from it:
    // number 2 is index 1.
    store.write_EQ_count(2);
    EqualizerFragment f;
    f.onViewCreated_Function();
    EXPECT_EQ(f.currentPreset(), 1);
    checked_only(f, 1);
    EXPECT_EQ(f.bar()->bandValues(), kEqBuiltInPresets[1]);
    QSignalSpy applied(&f, &EqualizerFragment::onApply);
    f.applyButton()->click();
    EXPECT_EQ(store.read_EQ_file(2), QStringLiteral("8,12,4,2,0,4,6,0,0,0"));
    EXPECT_EQ(store.read_EQ_count(), 2);
    ASSERT_EQ(applied.size(), 1);
    // The signal carries the ten levels and, as an eleventh value, the preset's index, 1 here
    // although the file and the stored number say 2.
    EXPECT_EQ(applied.at(0).at(0).value<QVector<int>>(), (QVector<int>{8, 12, 4, 2, 0, 4, 6, 0, 0, 0, 1}));

    // Switched off, APPLY still works above the mask; presets and RESET do not.
    QSignalSpy enabled(&f, &EqualizerFragment::onEnable);
    f.enableButton()->click();
    EXPECT_EQ(enabled.takeFirst().at(0).toBool(), false);
    EXPECT_FALSE(f.mask()->isHidden());
    // click() calls the button directly and passes under the mask, so the mask alone would not
    // stop it.
    f.presetButton(3)->click();
    EXPECT_EQ(f.currentPreset(), 1);
    checked_only(f, 1);
    f.applyButton()->click();
    EXPECT_EQ(applied.size(), 2);
    f.setEqEnable(true);
    EXPECT_TRUE(f.mask()->isHidden());
    EXPECT_TRUE(f.enableButton()->isChecked());
    // Setting the state from code updates the switch without emitting onEnable, so a reported
    // state is not sent back.
    EXPECT_EQ(enabled.size(), 0);
}

TEST_F(FragmentFixture, NextPresetAfterTheLastIsTheFirstAndApplies)
{
    store.write_EQ_count(8);
    EqualizerFragment f;
    f.onViewCreated_Function();
    EXPECT_EQ(f.currentPreset(), 7);
    f.setEqEnable(false); // not consulted
    QSignalSpy applied(&f, &EqualizerFragment::onApply);
    // One call does three things: it moves the selection from index 7 round to 0, writes that
    // preset with its number, and emits it.
    f.applyNextPreset();
    EXPECT_EQ(f.currentPreset(), 0);
    checked_only(f, 0);
    EXPECT_EQ(store.read_EQ_file(1), kv_profile::eq_text(kEqBuiltInPresets[0]));
    EXPECT_EQ(store.read_EQ_count(), 1);
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.at(0).at(0).value<QVector<int>>().last(), 0);
}

TEST_F(FragmentFixture, ResetRestoresTheBuiltInLevelsAndWritesNothing)
{
    EqualizerFragment f;
    f.resize(940, 630);
    f.onViewCreated_Function();
    f.presetButton(3)->click(); // RTS
    EXPECT_EQ(f.currentPreset(), 3);
    EqualizerBar *bar = f.bar();
    mouse(bar, QEvent::MouseButtonPress, {track_x(*bar, 3), 16});
    // The release is what carries the new level into the working copy read below.
    mouse(bar, QEvent::MouseButtonRelease, {track_x(*bar, 3), 16});
    EXPECT_EQ(f.workingPreset(3)[3], 20);
    // Another preset and back: the working copy keeps the drag.
    f.presetButton(0)->click();
    f.presetButton(3)->click();
    EXPECT_EQ(bar->bandValues()[3], 20);

    QSignalSpy reset(&f, &EqualizerFragment::onReset);
    QSignalSpy applied(&f, &EqualizerFragment::onApply);
    f.resetButton()->click();
    EXPECT_EQ(reset.size(), 1);
    // Band 3 of this preset is 10 when built in, as the text applied below shows.
    EXPECT_EQ(bar->bandValues()[3], 10);
    EXPECT_EQ(applied.size(), 0);
    EXPECT_TRUE(store.read_EQ_file(4).isEmpty());
    // With no number ever stored the store reads 0, so neither the drag nor RESET has written one.
    EXPECT_EQ(store.read_EQ_count(), 0);
    f.applyButton()->click();
    EXPECT_EQ(store.read_EQ_file(4), QStringLiteral("0,4,8,10,0,4,10,6,6,10"));

    // The current button clicked again stays checked and changes nothing.
    f.presetButton(3)->click();
    checked_only(f, 3);
}

TEST_F(FragmentFixture, StoredPresetsAreClampedAndShownOnlyWhenChosen)
{
    EqualizerView page;
    EqualizerFragment *f = page.fragment();
    f->onViewCreated_Function();
    // The text has only two levels, both out of range: they end as 20 and -20, and the eight
    // absent bands read as 0.
    page.setProgress(0, kv_profile::eq_bands(QStringLiteral("50,-99")));
    EXPECT_EQ(f->bar()->bandValues(), kEqBuiltInPresets[0]); // current: the bar stays
    // Going to another preset and back is what loads the new levels into the graph.
    f->presetButton(1)->click();
    f->presetButton(0)->click();
    EXPECT_EQ(f->bar()->bandValues(), (EqBands{{20, -20, 0, 0, 0, 0, 0, 0, 0, 0}}));
    page.setProgress(8, EqBands{}); // no such row: ignored
    page.setProgress(-1, EqBands{});

    QSignalSpy applied(&page, &EqualizerView::onApply);
    // The signal is watched on the page, which passes on what its fragment emits.
    page.applyNextPreset();
    EXPECT_EQ(applied.size(), 1);
    page.setFuncEnable(false);
    EXPECT_FALSE(page.isEqEnabled());
}

TEST_F(FragmentFixture, StoredNumberOutOfRangeMakesTheFirstPresetCurrent)
{
    // -1 stands for no stored number and has to come first, because each round ends with an APPLY
    // that stores one. 0 and 9 lie just outside the numbers 1 to 8.
    for (int stored : {-1, 0, 9}) {
        if (stored >= 0)
            store.write_EQ_count(stored);
        EqualizerFragment f;
        f.onViewCreated_Function();
        EXPECT_EQ(f.currentPreset(), 0) << stored;
        checked_only(f, 0);
        EXPECT_EQ(f.bar()->bandValues(), kEqBuiltInPresets[0]);
        f.applyButton()->click();
        EXPECT_EQ(store.read_EQ_count(), 1);
        EXPECT_EQ(store.read_EQ_file(1), kv_profile::eq_text(kEqBuiltInPresets[0]));
    }
}

TEST_F(FragmentFixture, FirstPaintSelectsTheStoredPreset)
{
    store.write_EQ_count(3);
    EqualizerView page;
    page.resize(940, 630);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The selection follows the first paint, which the event loop delivers, so the test waits for
    // it instead of reading at once.
    QTRY_COMPARE(page.fragment()->currentPreset(), 2);
    checked_only(*page.fragment(), 2);
    EXPECT_EQ(page.fragment()->bar()->bandValues(), kEqBuiltInPresets[2]);
}

} // namespace
