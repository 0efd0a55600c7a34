// The pages the lighting page makes for the devices with a picture: the
// picture at the page's top, the lighting page's colours, touch mode and the
// desk's second drawing reaching it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <memory>

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/effect_view/light_effect_view.h"
#include "pictures/devices/device_views.h"

namespace {

// A page of a window session of its own.
std::unique_ptr<kv::pages::light_effect_page> page_of(int type)
{
    const kv::Session session;
    return std::unique_ptr<kv::pages::light_effect_page>(kv::pages::default_page_factory(session)(type, nullptr));
}

// The device picture of an effect page; null when the page has none.
device_picture *picture_of(kv::pages::light_effect_page *page)
{
    auto *view = dynamic_cast<kv::pages::light_effect_view *>(page);
    auto *adapter = view ? dynamic_cast<kv::pages::device_page_picture *>(view->picture()) : nullptr;
    return adapter ? adapter->picture() : nullptr;
}

TEST(DevicePicturePage, EveryPicturedTypeGetsItsPicture)
{
    const struct {
        int type;
        const char *picture;
    } cases[] = {
        {2, "kvrdisk_view"},           {3, "headsetstand_view"},
        {4, "keyboard_mousepad_view"}, {7, "keyboard_ZaZivevUre_view"},
        {9, "keyboard_R540mousepad_view"},
        {16, "calder_headset_stand_view"}, {17, "keyboard_moravelBungee_view"},
        {18, "keyboard_moravelmousepad_view"}, {19, "keyboard_CalderDesk_view"},
        {20, "Calder_headset_view"},
    };
    for (const auto &c : cases) {
        auto page = page_of(c.type);
        device_picture *picture = picture_of(page.get());
        ASSERT_NE(picture, nullptr) << "type " << c.type;
        EXPECT_EQ(page->device_type(), c.type);
        EXPECT_STREQ(picture->metaObject()->className(), c.picture);
        EXPECT_EQ(picture->parentWidget()->parentWidget(), page.get());
    }
    EXPECT_EQ(picture_of(page_of(6).get()), nullptr);
    // The wireless mouse's own effect page carries its picture.
    auto mouse = page_of(14);
    auto *view = dynamic_cast<kv::pages::light_effect_view *>(mouse.get());
    ASSERT_NE(view, nullptr);
    auto *picture = dynamic_cast<kv::pages::device_page_picture *>(view->picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->picture()->metaObject()->className(), "Keyboard_CalderMouseWireless_view");
}

TEST(DevicePicturePage, ColoursTouchAndDeskDrawingReachThePicture)
{
    auto page = page_of(2);
    device_picture *picture = picture_of(page.get());
    ASSERT_NE(picture, nullptr);
    page->keyboard_view_light_change_all_color(10, 20, 30, 0);
    page->keyboard_view_light_change_signle_color(277, 1, 2, 3);
    page->keyboard_view_light_change_signle_color(300, 9, 9, 9);
    EXPECT_EQ(picture->zone_colour(0), QColor(10, 20, 30));
    EXPECT_EQ(picture->zone_colour(277), QColor(1, 2, 3));

    page->set_disk_view(false);
    EXPECT_EQ(picture->picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk2"));
    page->set_disk_view(true);
    EXPECT_EQ(picture->picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk"));

    QSignalSpy left(picture, &device_picture::keyboard_customized_left);
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(600, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    EXPECT_TRUE(left.isEmpty()) << "touch mode is off";
    page->keyboard_view_light_can_touch(true);
    QApplication::sendEvent(picture, &press);
    EXPECT_EQ(left.size(), 14);

    auto pad = page_of(4);
    pad->set_disk_view(false);  // nothing to swap on a pad
    EXPECT_EQ(picture_of(pad.get())->picture_label()->objectName(),
              QStringLiteral("DeviceImg_TrsMousePad"));
}

} // namespace
