// The three keyboards' KEY ASSIGNMENT pages drawn with the program's style
// sheet and pictures, once per base type with its sub-page: the picked key
// white, assigned keys red. The pictures land in KV_SCREENSHOT_DIR when it is set.
#include "tests/core/common/store_root_scope.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/readini.h"
#include "keys/assign/home_view_keyboards.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_picture.h"

namespace {

// The test uses types 1, 5 and 12; anything other than 1 and 5 gets the home_view_Calder page.
std::unique_ptr<keyboard_assign_page> make_page(int type, readini &store, const kv::Session &session)
{
    if (type == 1)
        return std::make_unique<home_view>(store, session);
    if (type == 5)
        return std::make_unique<home_view_trs>(store, session);
    return std::make_unique<home_view_Calder>(store, session);
}

TEST(KeyboardPageScreens, EveryKeyboardPageWithEachSubPage)
{
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The resource file and the style sheet are expected in the folder of the test program.
    // Without them the pages would be drawn bare, so the test stops here.
    ASSERT_TRUE(QResource::registerResource(bin + QStringLiteral("quelmar.rcc")));
    QFile qss(bin + QStringLiteral("quel_qss.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    QTemporaryDir root;
    // Declared after the folder, so it is destroyed first and the store root is released before
    // the folder is deleted.
    const StoreRootScope rootScope(root.path());
    // The window's session: the program's folder beside the test, the type
    // shown set for each page.
    kv::Session session;
    session.set_folders(bin, root.path());
    readini store;
    store.new_macro_file(QStringLiteral("Default Macro"));

    // Gives the pictures a place to go when no folder is named, so saving is tested in every run;
    // the folder vanishes with the test.
    QTemporaryDir fallback;
    const QString out = qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR") ? qEnvironmentVariable("KV_SCREENSHOT_DIR")
                                                                        : fallback.path();
    // Just the xcb platform has real windows that appear after a delay. Elsewhere the waits are
    // skipped, and processing the events is enough before the picture is taken.
    const bool realWindows = QGuiApplication::platformName() == QLatin1String("xcb");
    for (int type : {1, 5, 12}) {
        session.set_shown_type(type);
        for (int base = 0; base < kv_assign::kKeyTypes; ++base) {
            const QString name = QStringLiteral("keyboard_page_%1_%2").arg(type).arg(base);
            QWidget window;
            // readAll leaves the file at its end, so without the seek that follows, every window
            // after the first would get an empty style sheet.
            window.setStyleSheet(QString::fromUtf8(qss.readAll()));
            qss.seek(0);
            window.resize(960, 620);
            window.setAutoFillBackground(true);
            QPalette dark = window.palette();
            // A nearly black ground keeps the background out of the count of light pixels further
            // down.
            dark.setColor(QPalette::Window, QColor(12, 12, 12));
            window.setPalette(dark);
            // The page has two owners, this pointer and its parent window. It is declared after
            // the window and so destroyed first, which takes it out of the window's children; the
            // other way round it would be deleted twice.
            std::unique_ptr<keyboard_assign_page> page = make_page(type, store, session);
            page->setParent(&window);
            // Keys 10 to 12 get an assignment in the table before the view is refreshed from it,
            // and are then coloured red.
            for (int key : {10, 11, 12})
                page->commands().table().set(key, {"7", "", ""});
            page->commands().set_key_show_view();
            for (int key : {10, 11, 12})
                page->keyboard_view_home_change_signle_color(key, 255, 0, 0);
            // Stands in for a click on key 30: the picture tells the page the key's number, its
            // title and its code in three separate signals.
            emit page->picture()->keyboard_press_key_number(30);
            emit page->picture()->keyboard_press_title(QStringLiteral("F"));
            emit page->picture()->keyboard_press_key_code(0x09);
            // Chosen after the key is picked, so the sub-page is opened for a picked key, as it
            // would be in use.
            page->base_combo()->setCurrentIndex(base);
            window.setWindowTitle(name);
            window.show();
            if (realWindows) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << qPrintable(name);
                QTest::qWait(200);
            }
            QApplication::processEvents();
            const QImage image = window.grab().toImage();
            ASSERT_FALSE(image.isNull()) << qPrintable(name);
            EXPECT_TRUE(image.save(out + "/" + name + ".png")) << qPrintable(name);

            const keyboard_key_view *picked = page->picture()->key_view(30);
            ASSERT_NE(picked, nullptr);
            // The picked key must be pure white, which also shows that choosing the base type has
            // not repainted it.
            EXPECT_EQ(QColor(picked->red(), picked->green(), picked->blue()), QColor(Qt::white)) << qPrintable(name);
            // Counts pixels with a grey value above 150 from row 300 down, so the light keys in
            // the upper part of the page cannot make up for texts missing below.
            int light = 0;
            for (int y = 300; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    light += qGray(image.pixel(x, y)) > 150 ? 1 : 0;
            EXPECT_GT(light, 100) << qPrintable(name); // the form's and sub-page's texts
        }
    }
    // Undoes the registration at the start with the same path. The pages using the pictures lived
    // inside the loop and are gone by now.
    QResource::unregisterResource(bin + QStringLiteral("quelmar.rcc"));
}

} // namespace
