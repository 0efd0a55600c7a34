// The three mice's button-assignment pages drawn with the program's style
// sheet and pictures, in a dark window as the main window shows them, one
// with a row chosen and an assignment stored. The pictures land in
// KV_SCREENSHOT_DIR when it is set.
#include "tests/core/common/store_root_scope.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QResource>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/readini.h"
#include "keys/assign/home_view_mice.h"
#include "pictures/customize_view.h"

namespace {

// Pixels that differ from the background colour.
int drawn_pixels(const QImage &image, const QRect &area, QRgb background)
{
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += image.pixel(x, y) != background ? 1 : 0;
    return drawn;
}

TEST(MousePageScreens, EachMouseWithItsPanel)
{
    const QString bin = QStringLiteral(KV_BIN_DIR);
    ASSERT_TRUE(QResource::registerResource(bin + QStringLiteral("quelmar.rcc")));
    QFile qss(bin + QStringLiteral("quel_qss.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    QTemporaryDir root;
    const StoreRootScope rootScope(root.path());
    kv::Session session;
    session.set_folders(bin, root.path());
    QTemporaryDir fallback;
    const QString out = qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR") ? qEnvironmentVariable("KV_SCREENSHOT_DIR")
                                                                        : fallback.path();
    readini store;
    for (int type : {6, 14, 13}) {
        session.set_shown_type(type);
        QWidget window;
        window.setStyleSheet(QString::fromUtf8(qss.readAll()));
        qss.seek(0);
        window.resize(960, 620);
        window.setAutoFillBackground(true);
        QPalette dark = window.palette();
        dark.setColor(QPalette::Window, QColor(12, 12, 12));
        window.setPalette(dark);
        std::unique_ptr<home_view_mouse_assign> page;
        if (type == 6)
            page = std::make_unique<home_view_trsmouse>(store, session, &window);
        else if (type == 14)
            page = std::make_unique<home_view_CalderMouseWIFI>(store, session, &window);
        else
            page = std::make_unique<home_view_moravelmouse>(store, session, &window);
        page->set_profile_info(1, QStringLiteral("PROFILE 1"));
        page->home_macro_array_cmd_read_function();
        page->wireless_state_function(false);
        emit page->customize()->onResult(7, QString(), 141);
        page->typeCombo()->setCurrentIndex(8);
        page->applyButton()->click();
        window.show();
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral("%1/mouse_assign_page_%2.png").arg(out).arg(type)));
        // The mouse picture and the button rows are drawn on the panel.
        EXPECT_GT(drawn_pixels(shot, QRect(300, 20, 300, 250), shot.pixel(5, 600)), 2000) << type;
        EXPECT_EQ(page->customize()->row(6)->text(), QStringLiteral("disable")) << type;
        page.reset();
    }
    QResource::unregisterResource(bin + QStringLiteral("quelmar.rcc"));
}

} // namespace
