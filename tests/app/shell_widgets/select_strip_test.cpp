/*
 * Drives the group button and the list of device tiles from which a device is picked. The button
 * is judged by its measured width, its dynamic property and single pixels of a grab, so the places
 * read depend on its painted layout. The list turns device types into a row of tiles, forwards the
 * type of the clicked tile through its own signal and then hides. Mouse events are sent straight
 * to the widgets; only the focus test needs a shown, active window.
 */
#include "app/device_view.h"
#include "app/main_device_select_btn.h"
#include "app/main_device_select_list_view.h"
#include "shell_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using SelectStrip = ShellTest;

namespace {

// Red must exceed three times green and three times blue by more than 10: (125, 0, 0) passes, the
// grey (64, 64, 64) fails since 64 is not above 202.
bool reddish(QRgb pixel)
{
    return qRed(pixel) > 30 && qRed(pixel) > 3 * qGreen(pixel) + 10 && qRed(pixel) > 3 * qBlue(pixel) + 10;
}

} // namespace

TEST_F(SelectStrip, GroupButtonBadgeFromTwoDevices)
{
    main_device_select_btn button;
    button.set_device_name(QStringLiteral("Mouse"));
    // The badge is looked for at the right edge, so the button first takes the width it asks for.
    button.resize(button.button_width(), 24);
    const int w = button.width();

    button.set_device_count(1);
    EXPECT_FALSE(button.badge_shown());
    QImage image = button.grab().toImage();
    EXPECT_FALSE(reddish(image.pixel(w - 3, 12)));

    button.set_device_count(3);
    EXPECT_TRUE(button.badge_shown());
    EXPECT_EQ(button.device_count(), 3);
    image = button.grab().toImage();
    // The gradient quadrilateral at the right edge, and nothing left of it.
    EXPECT_TRUE(reddish(image.pixel(w - 3, 3)));
    EXPECT_TRUE(reddish(image.pixel(w - 3, 20)));
    EXPECT_FALSE(reddish(image.pixel(w - 24, 12)));
    // The digit: light pixels inside the count rectangle.
    int light = 0;
    // With the button w wide this starts at w - 17 and its right() is w, one column past the
    // image; the qMin below keeps pixel() in range.
    const QRect digit(button.button_width() - 31 + 14, 3, 18, 18);
    for (int y = digit.top(); y <= digit.bottom(); ++y)
        for (int x = digit.left(); x <= qMin(digit.right(), w - 1); ++x)
            light += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
    EXPECT_GT(light, 3);

    // Back to one device: the badge goes, the last count stays stored.
    button.set_device_count(1);
    EXPECT_FALSE(button.badge_shown());
    EXPECT_FALSE(reddish(button.grab().toImage().pixel(w - 3, 3)));
}

TEST_F(SelectStrip, GroupButtonNameWidthSelectionAndPress)
{
    main_device_select_btn button;
    EXPECT_EQ(button.size(), QSize(115, 24));
    auto *label = button.findChild<QLabel *>(QStringLiteral("MenuWord"));
    ASSERT_TRUE(label);
    button.set_device_name(QStringLiteral("Headset Stand"));
    EXPECT_EQ(label->text(), QStringLiteral("Headset Stand"));
    EXPECT_EQ(label->x(), 10);
    // The label starts at 10, which leaves 21 pixels to its right.
    EXPECT_EQ(button.button_width(), label->width() + 31);
    const int wide = button.button_width();
    button.set_device_name(QStringLiteral("Mouse"));
    EXPECT_LT(button.button_width(), wide);

    button.resize(button.button_width(), 24);
    button.set_selected(true);
    EXPECT_TRUE(label->property("urgent").toBool());
    // (2, 2) lies left of the label, so the text cannot cover the ground colour.
    EXPECT_EQ(QColor(button.grab().toImage().pixel(2, 2)), QColor(64, 64, 64));
    button.set_selected(false);
    EXPECT_FALSE(label->property("urgent").toBool());
    EXPECT_NE(QColor(button.grab().toImage().pixel(2, 2)), QColor(64, 64, 64));

    QSignalSpy pressed(&button, &main_device_select_btn::main_device_select_btn_signal);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(SelectStrip, GroupButtonColoursComeFromTheStyleSheet)
{
    QWidget window;
    window.setStyleSheet(QStringLiteral("main_device_select_btn { qproperty-gradientColor_base: #102030; }"));
    auto *button = new main_device_select_btn(&window);
    button->set_selected(true);
    // Qt applies qproperty- values when a widget is polished. This window is never shown, so the
    // polish is asked for here, before the colours are read.
    window.ensurePolished();
    button->ensurePolished();
    EXPECT_EQ(button->gradientColor_base(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(button->gradientColor_start(), QColor(125, 0, 0));
    EXPECT_EQ(button->gradientColor_final(), QColor(50, 0, 0));
    EXPECT_EQ(button->btnTextColor(), QColor(255, 255, 255));
}

TEST_F(SelectStrip, ListTilesInFixedOrderOneRow)
{
    struct Case {
        QList<int> types;
        QList<int> tiles;
    };
    // The order of the input does not matter: {18, 9, 4, 7} gives 4, 7, 9, 18. Type 0 gets no
    // tile, so {0, 12} leaves one, although two types were given and the list is rebuilt.
    const Case cases[] = {
        {{4, 7, 18}, {4, 7, 18}},
        {{18, 9, 4, 7}, {4, 7, 9, 18}},
        {{8, 20}, {8, 20}},
        {{13, 6}, {6, 13}},            // the Tarsis mouse gets its tile too
        {{14, 13, 6}, {6, 13, 14}},
        {{0, 12}, {12}},
        {{-1, 25, 1, 5}, {1, 5}},      // types outside 0..20 are ignored
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.types.size());
        main_device_select_list_view list{kv::Session{}};
        EXPECT_EQ(list.size(), QSize(103, 80));
        list.set_device_list(c.types);
        QList<int> numbers;
        for (device_view *tile : list.tiles())
            numbers << tile->device_number();
        EXPECT_EQ(numbers, c.tiles);
        for (int i = 0; i < list.tiles().size(); ++i)
            EXPECT_EQ(list.tiles()[i]->geometry(), QRect(80 * i + 5, 2, 75, 75));
        // Tiles step by 80: three of them start at 5, 85 and 165, and the row is 3 * 80 + 10 = 250
        // wide.
        EXPECT_EQ(list.geometry(), QRect(0, 0, 80 * c.tiles.size() + 10, 80));
    }
}

TEST_F(SelectStrip, ListXPositionsAndWidthForThreePads)
{
    main_device_select_list_view list{kv::Session{}};
    list.set_device_list({4, 7, 18});
    ASSERT_EQ(list.tiles().size(), 3);
    EXPECT_EQ(list.tiles()[0]->x(), 5);
    EXPECT_EQ(list.tiles()[1]->x(), 85);
    EXPECT_EQ(list.tiles()[2]->x(), 165);
    EXPECT_EQ(list.width(), 250);
}

TEST_F(SelectStrip, ListRebuildsOnlyForMoreThanOneTypeAndReportsThePick)
{
    main_device_select_list_view list{kv::Session{}};
    list.set_device_list({8, 20});
    ASSERT_EQ(list.tiles().size(), 2);
    QSignalSpy picked(&list, &main_device_select_list_view::main_device_select_device_view_check);
    // Tile 1 is type 20; the list's own signal must carry that type, not the index.
    QTest::mouseClick(list.tiles()[1], Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toInt(), 20);

    // One type: the old tiles stay.
    list.set_device_list({3});
    ASSERT_EQ(list.tiles().size(), 2);
    EXPECT_EQ(list.tiles()[0]->device_number(), 8);

    // A rebuild from inside a tile's own press does not pull the tile away
    // under its feet.
    QObject::connect(&list, &main_device_select_list_view::main_device_select_device_view_check, &list,
                     [&list](int) { list.set_device_list({1, 12}); });
    QTest::mouseClick(list.tiles()[0], Qt::LeftButton);
    // No event loop runs here, so tiles handed to deleteLater are destroyed by this call, before
    // the new ones are looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(list.tiles().size(), 2);
    EXPECT_EQ(list.tiles()[1]->device_number(), 12);
}

TEST_F(SelectStrip, ListHidesOnAPickAndWhenTheFocusGoesElsewhere)
{
    QWidget window;
    window.resize(400, 200);
    auto *other = new QLineEdit(&window);
    other->setGeometry(0, 150, 100, 20);
    auto *list = new main_device_select_list_view(kv::Session{}, &window);
    list->set_device_list({1, 5, 12});
    window.show();
    window.activateWindow();
    // hasFocus is true only in the active window, so the test cannot go on before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(list->hasFocus());
    // Pressing a tile keeps the focus in the list, and the pick closes it.
    QSignalSpy picked(list, &main_device_select_list_view::main_device_select_device_view_check);
    QTest::mouseClick(list->tiles()[1], Qt::LeftButton);
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(list->isVisible());

    list->show();
    list->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(list->hasFocus());
    // Here nothing is picked: losing the focus to another widget must be enough to hide the list.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->hasFocus());
}
