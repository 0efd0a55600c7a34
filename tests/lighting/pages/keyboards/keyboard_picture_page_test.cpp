// The keyboards' effect pages carry their keyboard pictures: the lighting
// page's colours and touch mode reach the picture, the picture's picks reach
// the page.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "lighting/pages/effect_view/light_effect_view.h"
#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_views.h"

namespace {

using kv::pages::keyboard_page_picture;

// Two casts lead from the page to its picture: first to the view that holds one, then to the
// keyboard adapter around it. A null page or a failure of either cast gives null, which callers
// use to recognise a page without a keyboard picture.
keyboard_picture *pictureOf(kv::pages::light_effect_page *page)
{
    auto *view = dynamic_cast<kv::pages::light_effect_view *>(page);
    if (!view)
        return nullptr;
    auto *adapter = dynamic_cast<keyboard_page_picture *>(view->picture());
    return adapter ? adapter->picture() : nullptr;
}

TEST(KeyboardPicturePage, CalderPageCarriesItsPictureAndPassesColoursOn)
{
    const kv::Session session;
    std::unique_ptr<kv::pages::light_effect_page> page(kv::pages::default_page_factory(session)(12, nullptr));
    keyboard_picture *picture = pictureOf(page.get());
    ASSERT_NE(dynamic_cast<keyborad_CalderKB_view *>(picture), nullptr);
    EXPECT_EQ(picture->parentWidget()->parentWidget(), page.get());
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 920, 292));

    // The order matters: the whole keyboard is coloured first, then the outside and key 5 are
    // painted over it. Key 0 therefore keeps red 10, key 5 reads 70, and key 141 shows the
    // outside's green 50.
    page->keyboard_view_light_change_all_color(10, 20, 30, 255);
    page->keyboard_view_light_change_outside_color(40, 50, 60, 255);
    page->keyboard_view_light_change_signle_color(5, 70, 80, 90);
    // An index this high must pass without effect on the keys read below.
    page->keyboard_view_light_change_signle_color(300, 1, 1, 1);
    EXPECT_EQ(picture->key_view(0)->red(), 10);
    EXPECT_EQ(picture->key_view(5)->red(), 70);
    EXPECT_EQ(picture->key_view(141)->green(), 50);

    QSignalSpy left(picture, &keyboard_picture::keyboard_customized_left);
    // The same pick is made twice. With touch still off it reports nothing; after touch is allowed
    // it reports key 0.
    picture->keyboard_key_select(true, 40, 85);
    EXPECT_TRUE(left.isEmpty());
    page->keyboard_view_light_can_touch(true);
    picture->keyboard_key_select(true, 40, 85);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 0);
}

TEST(KeyboardPicturePage, EachKeyboardTypeGetsItsOwnPicture)
{
    const kv::Session session;
    const struct {
        int type;
        // Lambdas without captures convert to plain function pointers, so each row can test for a
        // different class.
        bool (*isView)(keyboard_picture *);
    } cases[] = {
        {1, [](keyboard_picture *p) { return dynamic_cast<keyboard_tarsis_view *>(p) != nullptr; }},
        {5, [](keyboard_picture *p) { return dynamic_cast<keyboard_tarsisgt_view *>(p) != nullptr; }},
        {12, [](keyboard_picture *p) { return dynamic_cast<keyborad_CalderKB_view *>(p) != nullptr; }},
    };
    for (const auto &c : cases) {
        std::unique_ptr<kv::pages::light_effect_page> page(kv::pages::default_page_factory(session)(c.type, nullptr));
        ASSERT_TRUE(page) << "type " << c.type;
        EXPECT_EQ(page->device_type(), c.type);
        EXPECT_TRUE(c.isView(pictureOf(page.get()))) << "type " << c.type;
    }
    // Type 6 is the counterexample: its page must yield no keyboard picture.
    std::unique_ptr<kv::pages::light_effect_page> mouse(kv::pages::default_page_factory(session)(6, nullptr));
    EXPECT_EQ(pictureOf(mouse.get()), nullptr);
}

} // namespace
