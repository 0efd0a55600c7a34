// Every device's lighting page as the window shows it: the lighting page with
// the device's real effect page, the program's style sheet and pictures, over
// the window's dark ground. The picture area shows the device's drawing (not
// an empty area), no default window colour anywhere behind it, and the
// colours the lighting page paints show through the drawing's zones.
// KV_SCREENSHOT_DIR keeps a picture of each for a person to look at.
#include "core/store_root.h"
#include "hub_fakes.h"

#include "lighting/pages/effect_view/light_effect_view.h"

#include "core/device_traits.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QResource>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

const QString kBin = QStringLiteral(KV_BIN_DIR "/");
const QColor kGround(12, 12, 12);
const QColor kDefaultWindow(239, 239, 239);
const QColor kPainted(0, 200, 255);

class PagePicturesRender : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        ASSERT_TRUE(QResource::registerResource(kBin + QStringLiteral("quelmar.rcc")));
        QFile qss(kBin + QStringLiteral("quel_qss.qss"));
        ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
        window.setStyleSheet(QString::fromUtf8(qss.readAll()));
        window.resize(960, 660);
        // The window's palette stays Qt's; its dark ground is a label under
        // everything, as the main window's background picture is.
        auto *ground = new QLabel(&window);
        ground->setGeometry(window.rect());
        ground->setStyleSheet(QStringLiteral("background-color: #0c0c0c;"));
        session.set_folders(kBin, kv_store::root());
        pageFactory = default_page_factory(session);
        make();
        hub->setParent(&window);
        hub->move(0, 0);
    }
    void TearDown() override
    {
        window.hide();
        hub.reset();
        QResource::unregisterResource(kBin + QStringLiteral("quelmar.rcc"));
        HubTest::TearDown();
    }

    QWidget window;
};

TEST_F(PagePicturesRender, EveryDevicePageShowsItsDrawingOverTheDarkGround)
{
    const int types[] = {1, 5, 12, 2, 19, 3, 16, 4, 7, 9, 18, 17, 6, 13, 14, 8, 20};
    window.show();
    for (int type : types) {
        SCOPED_TRACE(type);
        hub->select_effect_view(type);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *page = dynamic_cast<light_effect_view *>(hub->effect_view(type));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->picture(), nullptr) << "the page has no picture";
        for (int led = 0; led < kv_catalogue::customised_length(type); ++led)
            page->keyboard_view_light_change_signle_color(led, kPainted.red(), kPainted.green(), kPainted.blue());
        QCoreApplication::processEvents();
        const QImage image = window.grab().toImage();
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QStringLiteral("%1/page_picture_%2.png").arg(dir).arg(type));
        const QRect area = page->picture()->geometry().translated(page->mapTo(&window, QPoint(0, 0)));
        int defaultColoured = 0, drawing = 0, painted = 0;
        for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
            for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == kDefaultWindow)
                    ++defaultColoured;
                else if (c == kPainted)
                    ++painted;
                else if (c != kGround)
                    ++drawing;
            }
        }
        const int pixels = area.width() * area.height();
        EXPECT_EQ(defaultColoured, 0) << "the default window colour behind the picture";
        EXPECT_GT(drawing, pixels / 20) << "no drawing in the picture area";
        EXPECT_GT(painted, 100) << "the painted colours do not show through the drawing";
    }
}

} // namespace
