// The mouse customize panel offscreen: choosing rows and markers, hover
// markers, the hand locking the primary click, captions and the wireless
// mouse's legend.
#include "core/mouse_page_rows.h"
#include "pictures/calder_wireless_label.h"
#include "pictures/customize_view.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs its tests once for each device type passed as the parameter. The panel is a member, so each
// test starts with a new one and no choice or hand carries over.
class CustomizePanel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        panel.resize(940, 292);
        panel.setDevice(GetParam());
        panel.show();
    }
    void click_row(int index) { QTest::mouseClick(panel.row(index), Qt::LeftButton, {}, QPoint(50, 10)); }
    // Delivers the event at once to the widget's handlers, so hover is tested without moving a
    // real pointer and the result can be checked on the next line.
    static void send(QWidget *w, QEvent::Type type)
    {
        QEvent e(type);
        QCoreApplication::sendEvent(w, &e);
    }

    CustomizeView panel;
};

TEST_P(CustomizePanel, ChoosingARowReportsItOnce)
{
    QSignalSpy spy(&panel, &CustomizeView::onResult);
    // Rows count from 0 while the report counts from 1, so index 2 reports 3. The second click
    // falls on the row already chosen and must add no report.
    click_row(2);
    click_row(2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0), (QVariantList{3, QStringLiteral("SCROLL CLICK"), 144}));
    EXPECT_TRUE(panel.marker(2)->isChecked());

    // A marker click takes the same route as a row click: it reports, and it moves the choice, so
    // the old row and its marker must both let go.
    QTest::mouseClick(panel.marker(6), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1), (QVariantList{7, QStringLiteral("FORWARD"), 141}));
    EXPECT_TRUE(panel.marker(6)->isChecked());
    EXPECT_FALSE(panel.marker(2)->isChecked());
    EXPECT_FALSE(panel.row(2)->isPressed());
    EXPECT_EQ(panel.currentRow(), 6);
}

TEST_P(CustomizePanel, HoverLightsAndLeaveClearsTheMarker)
{
    send(panel.row(4), QEvent::Enter);
    EXPECT_TRUE(panel.marker(4)->isChecked());
    EXPECT_TRUE(panel.row(4)->highlighted());
    send(panel.row(4), QEvent::Leave);
    EXPECT_FALSE(panel.marker(4)->isChecked());
    EXPECT_FALSE(panel.row(4)->highlighted());
    // The chosen row keeps its marker.
    click_row(4);
    // Leaving clears a marker that was lit by hover alone; here the row was chosen in between, so
    // the same event must leave the marker lit.
    send(panel.row(4), QEvent::Leave);
    EXPECT_TRUE(panel.marker(4)->isChecked());
}

TEST_P(CustomizePanel, TheHandLocksItsPrimaryClick)
{
    // A new panel starts with hand 1, which locks row 0 and its marker; hand 0 locks row 1
    // instead. Exactly one of these two rows is enabled at a time.
    EXPECT_EQ(panel.hand(), 1);
    EXPECT_TRUE(panel.handButton(1)->isChecked());
    EXPECT_FALSE(panel.row(0)->isEnabled());
    EXPECT_FALSE(panel.marker(0)->isEnabled());
    EXPECT_TRUE(panel.row(1)->isEnabled());
    // The event is sent straight to the locked row, and even so its marker must stay unlit.
    send(panel.row(0), QEvent::Enter);
    EXPECT_FALSE(panel.marker(0)->isChecked());

    QSignalSpy lock(&panel, &CustomizeView::onLock);
    QTest::mouseClick(panel.handButton(0), Qt::LeftButton);
    ASSERT_EQ(lock.count(), 1);
    EXPECT_EQ(lock.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(panel.row(0)->isEnabled());
    EXPECT_TRUE(panel.marker(0)->isEnabled());
    EXPECT_FALSE(panel.row(1)->isEnabled());
    EXPECT_FALSE(panel.marker(1)->isEnabled());

    // The same hand again emits nothing; without notice the hand changes silently.
    panel.setHanded(0, true);
    EXPECT_EQ(lock.count(), 1);
    panel.setHanded(1, false);
    EXPECT_EQ(lock.count(), 1);
    EXPECT_EQ(panel.hand(), 1);
    // A hand from a damaged file changes nothing.
    for (int hand : {2, -1}) {
        // Notice is requested here, so the unchanged count after the loop shows that 2 and -1 are
        // dropped before the signal and before the row locks change.
        panel.setHanded(hand, true);
        EXPECT_EQ(panel.hand(), 1);
        EXPECT_FALSE(panel.row(0)->isEnabled());
        EXPECT_TRUE(panel.row(1)->isEnabled());
    }
    EXPECT_EQ(lock.count(), 1);
}

TEST_P(CustomizePanel, TitlesChangeTheCaptionNotTheReport)
{
    // Index 5 changes the visible text; 10 and -1 lie outside the rows and must be accepted
    // without effect. The report below still carries the built-in caption, so a renamed row keeps
    // its identity for the receiver.
    panel.setTitle(5, QStringLiteral("media"));
    panel.setTitle(10, QStringLiteral("ignored"));
    panel.setTitle(-1, QStringLiteral("ignored"));
    EXPECT_EQ(panel.row(5)->text(), QStringLiteral("media"));
    QSignalSpy spy(&panel, &CustomizeView::onResult);
    click_row(5);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0), (QVariantList{6, QStringLiteral("CYCLE UP PROFILE"), 145}));
}

// Every type a mouse key page serves, as the model rows name it.
std::vector<int> mouse_page_types()
{
    // The list is filtered from the model table, so a row added there with a mouse key page is
    // tested without a change here.
    std::vector<int> types;
    for (const kv_catalogue::ModelRow &row : kv_catalogue::kModelRows)
        if (kv_catalogue::is_mouse_page(row.chosenKeyPage))
            types.push_back(row.type);
    return types;
}

INSTANTIATE_TEST_SUITE_P(Mice, CustomizePanel, ::testing::ValuesIn(mouse_page_types()));

TEST(CustomizeView, PicturesByDeviceType)
{
    const struct {
        int type;
        const char *picture;
        int y;
        bool wireless;
    } cases[] = {{6, "style_device", 0, false},
                 {13, "style_device_Caldermouse", 15, false},
                 {14, "style_device_CaldermouseWireless", 15, true}};
    for (const auto &c : cases) {
        CustomizeView panel;
        // The spy has to exist before setDevice, since the wireless state is emitted during that
        // call and would otherwise be missed.
        QSignalSpy state(&panel, &CustomizeView::emitWirelessState);
        panel.setDevice(c.type);
        EXPECT_EQ(panel.picture()->objectName(), QLatin1String(c.picture)) << c.type;
        EXPECT_EQ(panel.picture()->y(), c.y);
        EXPECT_EQ(state.count(), c.wireless ? 1 : 0);
        EXPECT_EQ(panel.stateIcon() != nullptr, c.wireless);
    }
    CustomizeView other;
    // Type 4 is not among the cases above: the panel must still have a picture object, so callers
    // can use it, but it builds no row buttons.
    other.setDevice(4);
    EXPECT_NE(other.picture(), nullptr);
    EXPECT_EQ(other.findChildren<LabelButton *>().size(), 0);
}

TEST(CustomizeView, WirelessLegendAndStateIcon)
{
    CustomizeView panel;
    panel.resize(940, 286);
    panel.setDevice(14);
    panel.show();
    EXPECT_EQ(panel.stateIcon()->objectName(), QStringLiteral("No_wireless_icon"));
    // The argument false is what turns the icon from "No_wireless_icon" to "wireless_icon". The
    // checks after the hover repeat that name, because showing or hiding the legend must not reset
    // the state.
    panel.wireless_state(false);
    EXPECT_EQ(panel.stateIcon()->objectName(), QStringLiteral("wireless_icon"));
    for (QWidget *w : panel.legend())
        EXPECT_FALSE(w->isVisible());

    // The pointer on the info icon shows the legend, leaving hides it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel.infoLabel(), &enter);
    for (QWidget *w : panel.legend())
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(panel.stateIcon()->isVisible());
    EXPECT_EQ(panel.stateIcon()->objectName(), QStringLiteral("wireless_icon"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel.infoLabel(), &leave);
    for (QWidget *w : panel.legend())
        EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(panel.stateIcon()->isVisible());
    // The icon's hover area covers the icon where it shows.
    EXPECT_TRUE(panel.infoLabel()->geometry().contains(QRect(925, 30, 15, 15)));
}

} // namespace
