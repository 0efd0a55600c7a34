// The shell's widgets under the program's own skin (style sheet and picture
// resources). Set KV_SCREENSHOT_DIR to keep a picture of each widget there.
#include "app/device_pictures.h"
#include "app/device_view.h"
#include "app/main_control_view.h"
#include "app/main_device_select_btn.h"
#include "app/main_device_select_list_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "shell_test_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QResource>

#include <algorithm>
#include <cmath>

namespace {

// One window carries the style sheet, and the widgets under test are its children, so the sheet
// reaches them. The window is a member and outlives a test body: children made with new are
// deleted with it, and those on a test's stack leave it first.
class Skin : public ShellTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it gives the session the folder that app_dir returns below. The
        // archive is then registered before the sheet is set, because the sheet's :/ names are
        // looked up in it.
        ShellTest::SetUp();
        ASSERT_TRUE(QResource::registerResource(session.app_dir() + QStringLiteral("quelmar.rcc")));
        QFile file(session.app_dir() + QStringLiteral("quel_qss.qss"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        window.setStyleSheet(QString::fromLatin1(file.readAll()));
        window.setStyleSheet(window.styleSheet());
        window.resize(1200, 800);
        // See-through widgets show this ground in a grab. Its grey value 12 is far below the
        // limits of 150 and 90 that the pixel counts use.
        window.setAutoFillBackground(true);
        QPalette dark = window.palette();
        dark.setColor(QPalette::Window, QColor(12, 12, 12));
        window.setPalette(dark);
    }
    void TearDown() override
    {
        // Registration is by file and outlasts the fixture, so it is taken back with the same
        // path.
        QResource::unregisterResource(session.app_dir() + QStringLiteral("quelmar.rcc"));
        ShellTest::TearDown();
    }
    // Returns the widget's area in the widget's own coordinates, so child geometries can be used
    // on the image. The widget must be the window or lie inside it, as mapTo needs an ancestor. A
    // file is written only when KV_SCREENSHOT_DIR is set and not empty.
    QImage shot(QWidget *widget, const char *name)
    {
        // Grabbed from the window, so the window's background shows behind.
        const QImage image =
            widget == &window ? window.grab().toImage()
                              : window.grab(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())).toImage();
        const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }

    QWidget window;
};

// The area must lie inside the image, and its last row and column count too. qGray weighs the
// channels, so pure red (255, 0, 0) gives only 87 and is not light; bright_pixels takes the
// strongest channel instead.
int light_pixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) > 150 ? 1 : 0;
    return count;
}

// Pixels that stand out from the dark background, in any colour.
int bright_pixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qMax(qRed(p), qMax(qGreen(p), qBlue(p))) > 90 ? 1 : 0;
        }
    return count;
}

// Relative luminance from 0 for black to 1 for white. Each channel is first made linear: 10 / 255
// = 0.0392 still takes the straight part, 11 / 255 = 0.0431 the power curve.
double luminance(QRgb p)
{
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(p)) + 0.7152 * channel(qGreen(p)) + 0.0722 * channel(qBlue(p));
}

// The contrast ratio between the ground of an area (its most common colour) and
// its strongest text pixel: 4.5 and more reads well, 1 is invisible.
double text_contrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    // Clipped to the image, so no pixel outside it is read. An area with nothing left gives 1.0
    // and fails a limit of 4.5.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    const double g = luminance(ground);
    double best = 1.0;
    // The lighter value goes on top, so it does not matter whether text or ground is the lighter
    // one. White on black gives 1.05 / 0.05 = 21, the highest value possible.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double l = luminance(it.key());
        best = std::max(best, (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05));
    }
    return best;
}

} // namespace

// Pop-ups are windows of their own: the broad text colour of the sheet reaches
// them, so each must come with a ground that the text reads on.
TEST_F(Skin, PopUpsTheSheetReachesAreReadable)
{
    window.show();

    QMenu menu(&window);
    QAction *launch = menu.addAction(QStringLiteral("Launch KV Pellix Engine"));
    menu.addSeparator();
    QAction *exit = menu.addAction(QStringLiteral("Exit"));
    menu.popup(QPoint(100, 100));
    // Makes Exit the highlighted item, so one plain and one highlighted row are measured.
    menu.setActiveAction(exit);
    const QImage menuImage = menu.grab().toImage();
    const QString dir = QString::fromLocal8Bit(qgetenv("KV_SCREENSHOT_DIR"));
    if (!dir.isEmpty())
        menuImage.save(dir + QStringLiteral("/popup_menu.png"));
    EXPECT_GE(text_contrast(menuImage, menu.actionGeometry(launch)), 4.5);
    EXPECT_GE(text_contrast(menuImage, menu.actionGeometry(exit)), 4.5);  // the highlighted item
    menu.hide();

    QComboBox combo(&window);
    combo.addItems({QStringLiteral("PROFILE 1"), QStringLiteral("PROFILE 2")});
    combo.move(200, 200);
    combo.show();
    combo.showPopup();
    QAbstractItemView *list = combo.view();
    ASSERT_TRUE(list->isVisible());
    const QImage listImage = list->grab().toImage();
    if (!dir.isEmpty())
        listImage.save(dir + QStringLiteral("/popup_combo_list.png"));
    // Row 0 is the current one, so the measured row 1 is an ordinary row.
    EXPECT_GE(text_contrast(listImage, list->visualRect(list->model()->index(1, 0))), 4.5);
    combo.hidePopup();

    QMessageBox box(QMessageBox::Information, QStringLiteral("ERROR"), QStringLiteral("Can not find Merrik.exe"),
                    QMessageBox::Ok, &window);
    // show() returns at once; exec() would wait for an answer that never comes.
    box.show();
    const QImage boxImage = box.grab().toImage();
    if (!dir.isEmpty())
        boxImage.save(dir + QStringLiteral("/popup_message_box.png"));
    auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(text);
    EXPECT_GE(text_contrast(boxImage, QRect(text->mapTo(&box, QPoint()), text->size())), 4.5);
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    // Three pixels are cut off each side to leave the button's edge out of the colour count.
    EXPECT_GE(text_contrast(boxImage, QRect(ok->mapTo(&box, QPoint()), ok->size()).adjusted(3, 3, -3, -3)), 4.5);
}

TEST_F(Skin, TitleBarIconsAndProfileButtonsAreDrawn)
{
    auto *bar = new main_control_view(&window);
    bar->move(980, 15);
    // These two start hidden and would show only the ground in their places.
    bar->button(QStringLiteral("MainControlView_re"))->show();
    bar->button(QStringLiteral("MainControlView_r"))->show();
    bar->button(QStringLiteral("MainControlView_qu"))->move(0, 0);
    auto *column = new main_left_profile(session, &window);
    column->move(20, 160);
    window.show();

    const QImage barImage = shot(bar, "title_bar");
    for (const char *name : {"MainControlView_re", "MainControlView_r", "MainControlView_box",
                             "MainControlView_close", "MainControlView_x"})
        EXPECT_GT(light_pixels(barImage, bar->button(QLatin1String(name))->geometry()), 10) << name;

    const QImage columnImage = shot(column, "profile_column");
    for (const char *name : {"MainLeftProfile_add", "MainLeftProfile_del", "MainLeftProfile_copy",
                             "MainLeftProfile_inport", "MainLeftProfile_export"})
        EXPECT_GT(light_pixels(columnImage, column->findChild<QPushButton *>(QLatin1String(name))->geometry()), 10)
            << name;
}

TEST_F(Skin, MenuStripTilesAndNoDevicePage)
{
    session.set_shown_type(13);
    auto *menu = new main_menu(session, &window);
    menu->move(0, 27);
    for (int type : {1, 12, 19, 16, 18, 4, 13, 14, 6, 20, 17})
        menu->add_device_to_list(type);
    menu->arrange_page_buttons();
    window.show();
    menu->main_device_select_btn_4_function();
    EXPECT_TRUE(menu->device_list_view()->isVisible());
    shot(menu, "top_menu");
    const QImage listImage = shot(menu->device_list_view(), "device_list");
    EXPECT_GT(light_pixels(listImage, listImage.rect()), 300);

    main_device_select_btn button(&window);
    button.set_device_name(QStringLiteral("MousePad"));
    button.resize(button.button_width(), 24);
    button.set_device_count(4);
    button.set_selected(true);
    button.move(600, 600);
    // A child made after its window was shown stays hidden until show() is called.
    button.show();
    shot(&button, "group_button");

    auto *page = new main_usb_view(session, &window);
    page->move(0, 140);
    const QImage pageImage = shot(page, "no_device_page");
    EXPECT_GT(light_pixels(pageImage, QRect(450, 250, 82, 94)), 200);
    EXPECT_GT(light_pixels(pageImage, QRect(550, 250, 400, 75)), 50);
    // The page covers y 140 to 759 and thus the button at (600, 600), so it goes before the whole
    // window is taken.
    page->hide();
    shot(&window, "window");
}

TEST_F(Skin, EveryDeviceTileOnTheDarkBackground)
{
    QWidget sheet(&window);
    // Six columns and three rows make room for 18 tiles; a longer order needs another row. Tile 7
    // lands in column 1, row 1, at (85, 85).
    sheet.setGeometry(0, 0, 6 * 80 + 10, 3 * 80 + 10);
    int i = 0;
    for (const int type : kv_tiles::kTileOrder) {
        auto *tile = new device_view(session.app_dir(), &sheet);
        tile->set_device_picture(type);
        tile->move(80 * (i % 6) + 5, 80 * (i / 6) + 5);
        ++i;
    }
    window.show();
    const QImage image = shot(&sheet, "all_tiles");
    i = 0;
    for (const int type : kv_tiles::kTileOrder) {
        EXPECT_GT(bright_pixels(image, QRect(80 * (i % 6) + 5, 80 * (i / 6) + 5, 75, 75)), 150) << type;
        ++i;
    }
}
