// The effect picker popup and the colour swatch, offscreen.
#include "lighting/pages/combo_view.h"
#include "lighting/pages/light_effect_color_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The popup on a page that toggles it as the effect pages do.
class ComboViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(960, 620);
        popup = new combo_view(kv::effects::EffectSet::all(), QStringLiteral("Arial Unicode MS"), &owner);
        popup->setGeometry(38, 356, 875, 250);
        // Hidden explicitly, because showing the owner would otherwise show this child too.
        popup->hide();
        // The popup's visibility flips in this slot, not in the signal itself: one signal hides a
        // shown popup and shows a hidden one, so a signal too many would leave it open.
        QObject::connect(popup, &combo_view::combo_btn_touch_view_flag, popup,
                         [this] { popup->setVisible(popup->isHidden()); });
        QObject::connect(popup, &combo_view::combo_btn_select_id, popup,
                         [this](int id) { events << QStringLiteral("id(%1)").arg(id); });
        QObject::connect(popup, &combo_view::combo_btn_select_name, popup,
                         [this](const QString &text) { events << QStringLiteral("name(%1)").arg(text); });
        // Second slot on the same signal. Qt runs slots in connection order, so the popup has
        // already flipped when "toggle" is logged.
        QObject::connect(popup, &combo_view::combo_btn_touch_view_flag, popup, [this] { events << "toggle"; });
        owner.show();
    }
    // Null when the group has no button with this id, which the tests use to prove that an id is
    // absent.
    QAbstractButton *button(int id) const { return popup->group()->button(id); }
    void open()
    {
        // Clearing after the show leaves in the log only what the next action causes.
        popup->show();
        events.clear();
    }

    QWidget owner;
    combo_view *popup = nullptr;
    QStringList events;
};

TEST_F(ComboViewTest, EveryEffectRowWithACaptionHasItsButtonAndNoOtherIdHasOne)
{
    // Rectangles of the buttons checked so far; each new one must miss them all, and their number
    // is the expected size of the group.
    QList<QRect> taken;
    for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
        QAbstractButton *b = button(row.modeId);
        if (!row.caption) {
            EXPECT_EQ(b, nullptr) << row.modeId;
            continue;
        }
        ASSERT_NE(b, nullptr) << row.modeId;
        EXPECT_EQ(b->text(), QLatin1String(row.caption));
        EXPECT_EQ(b->geometry().top(), row.popup.y) << row.modeId;
        // Inside the popup, over no other button.
        EXPECT_TRUE(QRect(QPoint(0, 0), popup->size()).contains(b->geometry())) << row.modeId;
        for (const QRect &other : taken)
            EXPECT_FALSE(other.intersects(b->geometry())) << row.modeId;
        taken << b->geometry();
    }
    // Equal counts rule out a button whose id is in no captioned row, which the loop alone would
    // not notice.
    EXPECT_EQ(popup->group()->buttons().size(), taken.size());
    for (int id : {-1, kv::effects::kModeIdCount, kv::effects::kGreetingModeId})
        EXPECT_EQ(button(id), nullptr) << id;
}

TEST_F(ComboViewTest, ButtonsCarryTheirEffectIdsInOneExclusiveGroup)
{
    EXPECT_TRUE(popup->group()->exclusive());
    EXPECT_EQ(popup->size(), QSize(875, 250));
    // Captions are not unique: "Static" is both 0 and 13, "Blink" both 2 and 15. Only the id tells
    // such buttons apart, so an id tied to the wrong row shows up here as a wrong position.
    const struct {
        int id;
        const char *text;
        QRect geometry;
    } rows[] = {
        {0, "Static", {130, 20, 100, 20}},      {4, "Spiral Rainbow", {460, 20, 100, 20}},
        {2, "Blink", {570, 50, 100, 20}},       {13, "Static", {130, 110, 100, 20}},
        {23, "Streamer", {240, 140, 100, 20}},  {22, "Scan", {350, 140, 100, 20}},
        {15, "Blink", {680, 140, 100, 20}},     {11, "Sound  Control", {130, 200, 100, 20}},
        {12, "Temp.", {240, 200, 100, 20}},
    };
    for (const auto &row : rows) {
        ASSERT_NE(button(row.id), nullptr) << row.id;
        EXPECT_EQ(button(row.id)->text(), QLatin1String(row.text));
        EXPECT_EQ(button(row.id)->geometry(), row.geometry) << row.id;
        EXPECT_TRUE(button(row.id)->isCheckable());
    }
    EXPECT_EQ(button(25), nullptr);
    EXPECT_EQ(button(26), nullptr);
    // -1 is QButtonGroup's answer when no button is checked: a new popup starts without a choice.
    EXPECT_EQ(popup->group()->checkedId(), -1);
}

TEST_F(ComboViewTest, ReleasingAButtonAnnouncesItAndHidesThePopup)
{
    open();
    QTest::mouseClick(button(23), Qt::LeftButton);
    // The order matters: id, then name, then the toggle, so the page knows the choice before the
    // popup closes.
    EXPECT_EQ(events, (QStringList{"id(23)", "name(Streamer)", "toggle"}));
    EXPECT_TRUE(popup->isHidden());

    // The checked one again: announced again, still checked.
    open();
    // An exclusive group doesn't let a click uncheck its checked button, so the repeated choice
    // stays and is announced in full.
    QTest::mouseClick(button(23), Qt::LeftButton);
    EXPECT_EQ(events, (QStringList{"id(23)", "name(Streamer)", "toggle"}));
    EXPECT_TRUE(button(23)->isChecked());
}

TEST_F(ComboViewTest, PressBetweenTheButtonsOnlyHides)
{
    // Gives the group a checked button, so that the end of the test can show the click left it
    // alone.
    popup->set_combo_ui_page(7);
    open();
    // The point lies inside the 875 by 250 popup but on no button. A click is a press and a
    // release; if both toggled, the log would hold two entries and the popup would be open again.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(820, 230));
    EXPECT_EQ(events, QStringList{"toggle"});
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(popup->group()->checkedId(), 7);
}

TEST_F(ComboViewTest, RestoringAChoiceEndsHiddenFromEitherState)
{
    // Starting hidden is the harder case: the single toggle would by itself show the popup, so
    // ending hidden takes more than that signal.
    for (bool shown : {false, true}) {
        for (auto [id, text] : {std::pair{0, "Static"}, std::pair{24, "Marquee"}}) {
            popup->setVisible(shown);
            events.clear();
            popup->set_combo_ui_page(id);
            EXPECT_EQ(events, (QStringList{QStringLiteral("id(%1)").arg(id), QStringLiteral("name(%1)").arg(text),
                                           "toggle"}));
            EXPECT_TRUE(popup->isHidden()) << id << " shown " << shown;
            EXPECT_EQ(popup->group()->checkedId(), id);
        }
    }
    // No button for the id: only hidden.
    popup->show();
    events.clear();
    // Without a button there is no announcement and no toggle, so the popup hides without the
    // page's help. The checked id stays 24, the last choice of the loop.
    popup->set_combo_ui_page(25);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(popup->group()->checkedId(), 24);
}

TEST_F(ComboViewTest, DraggingOffAPressedButtonAnnouncesTheCheckedOne)
{
    // Before any choice nothing is announced.
    open();
    QTest::mousePress(button(1), Qt::LeftButton);
    // Built by hand so that it carries the held left button: QAbstractButton follows a move only
    // while that button is down, and gives up its pressed state once the pointer is outside. The
    // release that follows is then no click and checks nothing.
    QMouseEvent away(QEvent::MouseMove, QPointF(-40, -40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button(1), &away);
    QTest::mouseRelease(button(1), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(button(1)->isChecked());

    // With 0 checked, the same drag off button 1 announces 0: the announcement comes from the
    // group's checked button, not from the one pressed. It also closes the popup, which the drag
    // without a choice did not ask for.
    popup->set_combo_ui_page(0);
    open();
    QTest::mousePress(button(1), Qt::LeftButton);
    QApplication::sendEvent(button(1), &away);
    QTest::mouseRelease(button(1), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_EQ(events, (QStringList{"id(0)", "name(Static)", "toggle"}));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(button(0)->isChecked());
}

TEST_F(ComboViewTest, PaintsAGreyPanelWithALighterFrame)
{
    popup->set_combo_ui_page(23);
    popup->show();
    const QImage image = popup->grab().toImage();
    ASSERT_EQ(image.size(), QSize(875, 250));
    // A point near the bottom right corner, clear of the buttons, shows the panel colour; x = 0 in
    // the next check is the frame on the left edge.
    EXPECT_EQ(image.pixelColor(860, 240), QColor(50, 50, 50));
    EXPECT_EQ(image.pixelColor(0, 120), QColor(153, 153, 153));
    // For a person to look at: KV_SCREENSHOT_DIR names a folder.
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    // Unset, as in an ordinary run, nothing is written; the outcome of the save does not affect
    // the test.
    if (!dir.isEmpty())
        image.save(dir + QStringLiteral("/combo_view.png"));
}

TEST(ColourSwatch, EveryReleaseClicks)
{
    QWidget page;
    auto *swatch = new light_effect_color_label(&page);
    swatch->setGeometry(10, 10, 30, 30);
    page.show();
    QSignalSpy clicked(swatch, &light_effect_color_label::clicked);
    // The right button counts as well: the swatch does not ask which button was released.
    QTest::mouseClick(swatch, Qt::RightButton);
    EXPECT_EQ(clicked.size(), 1);
    QTest::mousePress(swatch, Qt::LeftButton);
    // The release lands far outside the 30 by 30 swatch and still counts, unlike on a
    // QAbstractButton.
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(clicked.size(), 2);
    // A double click: press, release, double-click press, release.
    clicked.clear();
    QTest::mouseClick(swatch, Qt::LeftButton);
    // Sent directly as the second press of a double click. Two releases give two clicks; a third
    // would mean that the double-click event itself was counted.
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(swatch, &again);
    QTest::mouseRelease(swatch, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 2);
}

} // namespace
