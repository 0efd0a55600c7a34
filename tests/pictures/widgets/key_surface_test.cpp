// What the keyboard pictures leave on screen under the program's style sheet:
// after every frame, the window's backing store holds the art over the
// colours of the drawn keys over the window's ground, as a full paint of
// picture and keys would; the plates that hold no LED are drawn as case;
// assignment mode draws keys only, and the LED zones that are no keys show
// nothing of their colour there.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "picture_fixture.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_views.h"

namespace {

using namespace kvtest;

struct PictureCase {
    const char *what;
    int layout;
    std::function<keyboard_picture *(const kv::Session &, QWidget *)> make;
    const char *art;
    QRect plate;  // where the picture once drew a white plate without LEDs (picture coordinates)
};

const PictureCase kPictures[] = {
    {"Tarsis US", 0, [](const kv::Session &s, QWidget *w) { return new keyboard_tarsis_view(s, w); }, "Image/base/Device/386_142_trs.png",
     {144 + 436, 57, 71, 23}},
    {"Tarsis UK", 1, [](const kv::Session &s, QWidget *w) { return new keyboard_tarsis_view(s, w); }, "Image/base/Device/386_142_trs_uk.png",
     {144 + 436, 57, 71, 23}},
    {"Tarsis GT US", 0, [](const kv::Session &s, QWidget *w) { return new keyboard_tarsisgt_view(s, w); },
     "Image/base/Device/181212_Tarsis_GT__KB.png", {144 + 436, 57, 71, 23}},
    {"Calder JP", 2, [](const kv::Session &s, QWidget *w) { return new keyborad_CalderKB_view(s, w); }, "Image/base/Device/calder_kb_jp.png",
     {144 + 524, 76, 83, 19}},
};

class KeySurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.ready()); }

    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(30);
    }
    // What the window shows now: its backing store, as painted so far.
    QImage on_screen() const
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The picture as it is meant to look: the ground, every drawn key's colour
    // over its drawn size clipped to its widget (a later key over an earlier
    // one), the label's art file over them.
    QImage expected(const keyboard_picture &picture, const QString &art) const
    {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(StyledWindow::kGround);
        QPainter p(&image);
        p.setClipRect(picture.geometry());
        const QPoint at = picture.pos();
        for (const QObject *child : picture.children()) {
            const auto *key = qobject_cast<const keyboard_key_view *>(child);
            if (!key)
                continue;
            const int number = number_of(picture, key);
            if (!picture.draws(number))
                continue;
            const QRect painted = key->drawn_rect().intersected(QRect(QPoint(), key->size()));
            p.fillRect(painted.translated(at + key->pos()), QColor(key->red(), key->green(), key->blue()));
        }
        const QImage file(bin + art);
        EXPECT_FALSE(file.isNull()) << art.toStdString();
        p.drawImage(at + picture.picture_label()->pos(), file);
        return image;
    }
    static int number_of(const keyboard_picture &picture, const keyboard_key_view *key)
    {
        for (int n = 0; n < 300; ++n)
            if (picture.key_view(n) == key)
                return n;
        return -1;
    }
    // The first pixel where two pictures differ, as text; empty when none does.
    static std::string first_difference(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return "sizes differ";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                           QColor(a.pixel(x, y)).name().toStdString() + " instead of " +
                           QColor(b.pixel(x, y)).name().toStdString();
        return {};
    }
    static int count_colour(const QImage &image, const QRect &area, QRgb colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour ? 1 : 0;
        return n;
    }

    void for_each_picture(const std::function<void(const PictureCase &, keyboard_picture &)> &check);

    StyledWindow window{QSize(960, 320)};
    const QString &bin = window.bin;
};

// A colour per key and frame that differs from its neighbours' and from frame to frame.
void paint_frame(keyboard_picture &picture, int frame, const std::vector<int> &keys)
{
    for (int n : keys)
        picture.change_signle_color(n, (n * 37 + frame * 11) % 256, (n * 91 + frame * 53) % 256, (frame * 29 + n) % 256);
}

// Each picture of the table, built for its layout and shown in the window.
void KeySurfaceTest::for_each_picture(const std::function<void(const PictureCase &, keyboard_picture &)> &check)
{
    for (const PictureCase &c : kPictures) {
        SCOPED_TRACE(c.what);
        const kv::Session session = picture_session(c.layout, 4);
        std::unique_ptr<keyboard_picture> picture(c.make(session, &window));
        show();
        check(c, *picture);
        picture.reset();
        window.hide();
    }
}

TEST_F(KeySurfaceTest, EveryFrameLeavesTheArtOverTheKeyColoursOnScreen)
{
    for_each_picture([this](const PictureCase &c, keyboard_picture &picture) {
        std::vector<int> all, some;
        for (int n = 0; n < 300; ++n)
            if (picture.key_view(n)) {
                all.push_back(n);
                if (n % 7 == 0)
                    some.push_back(n);
            }
        EXPECT_EQ(first_difference(on_screen(), expected(picture, QLatin1String(c.art))), "") << "as first shown";
        for (int frame = 1; frame <= 4; ++frame) {
            // Whole frames, then frames that recolour every seventh key only.
            paint_frame(picture, frame, frame <= 2 ? all : some);
            QTest::qWait(30);
            ASSERT_EQ(first_difference(on_screen(), expected(picture, QLatin1String(c.art))), "")
                << "after frame " << frame;
        }
    });
}

// A frame writes the recoloured keys straight into the backing store only
// while the store holds the picture's own pixels. A translucent widget over
// the keys (the drag rectangle, the key balloon), one shown and hidden again
// between two frames, and the picture hidden while keys change leave nothing
// of theirs behind once they are gone.
TEST_F(KeySurfaceTest, WhatLayOverThePictureOrHidItLeavesNoStalePixels)
{
    for_each_picture([this](const PictureCase &c, keyboard_picture &picture) {
        std::vector<int> all;
        for (int n = 0; n < 300; ++n)
            if (picture.key_view(n))
                all.push_back(n);
        const auto frames = [&](int from, int count) {
            for (int frame = from; frame < from + count; ++frame) {
                paint_frame(picture, frame, all);
                QTest::qWait(20);
            }
        };
        const auto shows_the_keys = [&](const char *after) {
            EXPECT_EQ(first_difference(on_screen(), expected(picture, QLatin1String(c.art))), "") << after;
        };
        frames(1, 3);
        shows_the_keys("the first frames");

        // A translucent cover over part of the keys while frames go on.
        QLabel cover(&picture);
        cover.setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 120); border: none;"));
        cover.setGeometry(picture.key_surface()->geometry().adjusted(60, 10, -200, -40));
        cover.show();
        frames(4, 3);
        QImage covered = expected(picture, QLatin1String(c.art));
        QPainter(&covered).fillRect(QRect(cover.mapTo(&window, QPoint()), cover.size()), QColor(255, 255, 255, 120));
        EXPECT_EQ(first_difference(on_screen(), covered), "") << "frames under the cover";
        // The cover goes in the pass a frame recoloured the keys in: once the
        // frame is out, before anything else is painted, the screen shows it
        // with no trace of the cover.
        paint_frame(picture, 7, all);
        cover.hide();
        QCoreApplication::sendPostedEvents(picture.key_surface(), QEvent::MetaCall);
        shows_the_keys("a frame as the cover went");
        QTest::qWait(20);
        shows_the_keys("a frame after the cover went");

        // Shown and gone again with no frame while it was there.
        cover.show();
        QTest::qWait(20);
        cover.hide();
        frames(8, 2);
        shows_the_keys("a cover that came and went between frames");

        // Hidden while the keys change, then shown again.
        picture.hide();
        paint_frame(picture, 10, all);
        QTest::qWait(20);
        picture.show();
        QTest::qWait(20);
        shows_the_keys("the picture shown again");
        frames(11, 2);
        shows_the_keys("frames after it was shown again");
    });
}

// A key that is given a smaller drawn size, then a new colour, shows the
// new colour over its new size only: what it no longer covers shows what
// lies beneath it again.
TEST_F(KeySurfaceTest, ANewDrawnSizeThenANewColourShowOnScreen)
{
    for_each_picture([this](const PictureCase &c, keyboard_picture &picture) {
        keyboard_key_view *key = nullptr;
        for (int n = 0; n < 300 && !key; ++n)
            if (picture.draws(n))
                key = picture.key_view(n);
        ASSERT_NE(key, nullptr);
        key->set_size(key->drawn_rect().width() / 2, key->drawn_rect().height());
        QTest::qWait(30);
        key->set_rgb(12, 200, 34);
        QTest::qWait(30);
        EXPECT_EQ(first_difference(on_screen(), expected(picture, QLatin1String(c.art))), "");
    });
}

TEST_F(KeySurfaceTest, NoPlateStaysWhiteWhateverTheLedsShow)
{
    for_each_picture([this](const PictureCase &c, keyboard_picture &picture) {
        for (const QColor &colour : {QColor(0, 0, 0), QColor(255, 0, 0)}) {
            picture.change_all_color(colour.red(), colour.green(), colour.blue(), 255);
            picture.paint_edge(colour.red(), colour.green(), colour.blue());
            QTest::qWait(30);
            const QRect plate = c.plate.translated(picture.pos());
            EXPECT_EQ(count_colour(on_screen(), plate, qRgb(255, 255, 255)), 0) << "under " << colour.name().toStdString();
        }
    });
}

// Paint events, with their regions, of the widgets it watches.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions[watched].append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
    QHash<QObject *, QVector<QRegion>> regions;
};

// A frame is written straight into the store: no widget paints, and the
// screen shows it (the keys it recolours lie within the picture; one that
// reaches past it is painted from the image, clipped). With a widget over the
// keys a frame is painted instead: under the art a frame that recolours every
// key is one paint of the keys' bounding box (the case between them is opaque
// art; only rows where the art ends are cut out: a handful of rectangles, not
// one or more per key), and the window, the picture and the art label beneath
// do not paint; only what lies over it.
TEST_F(KeySurfaceTest, AFrameIsWrittenToTheStoreOrPaintedAsOneBoxWithNothingBeneath)
{
    for_each_picture([this](const PictureCase &c, keyboard_picture &picture) {
        QTest::qWait(30);
        PaintRecorder paints;
        QRect box;
        std::vector<int> all;
        std::vector<int> inside;
        for (int n = 0; n < 300; ++n)
            if (const keyboard_key_view *key = picture.key_view(n)) {
                all.push_back(n);
                const QRect painted = key->drawn_rect().intersected(QRect(QPoint(), key->size()));
                box |= painted.translated(key->pos() - picture.key_surface()->pos());
                if (picture.rect().contains(painted.translated(key->pos())))
                    inside.push_back(n);
            }
        ASSERT_GT(inside.size(), all.size() / 2);
        window.installEventFilter(&paints);
        for (QWidget *w : picture.findChildren<QWidget *>())
            w->installEventFilter(&paints);
        picture.installEventFilter(&paints);
        for (int frame = 1; frame <= 2; ++frame) {
            paints.regions.clear();
            paint_frame(picture, frame, inside);
            QTest::qWait(30);
            EXPECT_TRUE(paints.regions.isEmpty()) << "frame " << frame;
            ASSERT_EQ(first_difference(on_screen(), expected(picture, QLatin1String(c.art))), "") << "frame " << frame;
        }
        // A small cover over one corner of the keys: the frames are painted.
        QWidget cover(&picture);
        const QWidget *keys = picture.key_surface();
        cover.setGeometry(QRect(keys->geometry().topLeft(), QSize(4, 4)));
        cover.show();
        cover.installEventFilter(&paints);
        QTest::qWait(30);
        for (int frame = 3; frame <= 4; ++frame) {
            paints.regions.clear();
            paint_frame(picture, frame, all);
            QTest::qWait(30);
            const QVector<QRegion> &surface = paints.regions.value(const_cast<QWidget *>(keys));
            ASSERT_EQ(surface.size(), 1) << "frame " << frame;
            const QRect shown = box & QRect(-keys->pos(), picture.size());
            EXPECT_EQ(surface[0].boundingRect(), shown) << "frame " << frame;
            EXPECT_LE(surface[0].rectCount(), 8) << "frame " << frame;
            for (QObject *painted : paints.regions.keys())
                EXPECT_TRUE(painted == keys || painted == &cover) << "frame " << frame;
        }
        window.removeEventFilter(&paints);
    });
}

// In assignment mode (the CUSTOMIZE page) the picture marks keys; an LED zone
// that is no key (above Esc, the strip between the main block and the arrows,
// the edge) is not drawn, whatever colour it was given.
TEST_F(KeySurfaceTest, AssignmentModeDrawsKeysAndNoLedZone)
{
    const struct {
        const char *what;
        int layout;
        std::function<keyboard_picture *(const kv::Session &, QWidget *)> make;
        std::vector<int> zones, keys;
    } cases[] = {
        {"Tarsis US", 0, [](const kv::Session &s, QWidget *w) { return new keyboard_tarsis_view(s, w); }, {104, 105, 125, 130, 135, 141, 174},
         {0, 42, 106}},
        {"Tarsis JP", 2, [](const kv::Session &s, QWidget *w) { return new keyboard_tarsis_view(s, w); }, {109, 110, 125, 135, 160}, {0, 42}},
        {"Calder US", 0, [](const kv::Session &s, QWidget *w) { return new keyborad_CalderKB_view(s, w); }, {104, 105, 141, 190}, {0, 42}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const kv::Session session = picture_session(c.layout, 4);
        std::unique_ptr<keyboard_picture> picture(c.make(session, &window));
        picture->set_home_can_touch(true);
        show();
        for (int n : c.keys)
            EXPECT_TRUE(picture->draws(n)) << n;
        for (int n : c.zones)
            EXPECT_FALSE(picture->draws(n)) << n;

        auto paint_zones = [&](const QColor &colour) {
            for (int n : c.zones)
                picture->change_signle_color(n, colour.red(), colour.green(), colour.blue());
            QTest::qWait(30);
            return on_screen();
        };
        const QImage white = paint_zones(Qt::white);
        const QImage black = paint_zones(Qt::black);
        EXPECT_EQ(first_difference(white, black), "") << "a zone that is no key shows its colour";
        for (int n : c.zones) {
            const keyboard_key_view *zone = picture->key_view(n);
            const QRect area = zone->geometry().translated(picture->pos());
            EXPECT_EQ(count_colour(white, area, qRgb(255, 255, 255)), 0) << "zone " << n;
        }

        // Keys still show their marks, and the custom-lighting mode draws the zones again.
        picture->change_signle_color(c.keys[0], 255, 0, 0);
        QTest::qWait(30);
        const keyboard_key_view *key = picture->key_view(c.keys[0]);
        const QRect painted = key->drawn_rect().intersected(QRect(QPoint(), key->size()));
        const QPoint centre = picture->pos() + key->pos() + painted.bottomLeft() + QPoint(2, -2);
        EXPECT_EQ(QColor(on_screen().pixel(centre)), QColor(255, 0, 0));
        picture->set_home_can_touch(false);
        for (int n : c.zones)
            EXPECT_TRUE(picture->draws(n)) << n;
        picture.reset();
        window.hide();
    }
}

} // namespace
