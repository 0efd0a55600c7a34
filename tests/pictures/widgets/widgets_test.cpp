// The three widgets the pictures are made of, painted offscreen, and the
// keyboard picture's repaint budget: nothing paints without a change, a frame
// paints the changed keys once and nothing beneath them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QResource>
#include <QScreen>
#include <QTest>
#include <set>

#include "picture_fixture.h"
#include "pictures/key_show_img.h"
#include "pictures/key_surface.h"
#include "pictures/keyboard_draw_rect.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_views.h"

namespace {

using namespace kvtest;

QImage render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(PictureWidgets, KeyViewPaintsItsDrawnSizeClippedToTheWidget)
{
    const struct {
        QSize widget, drawn;
        int paintedColumns, paintedRows;
    } cases[] = {{{16, 31}, {15, 31}, 15, 31}, {{57, 30}, {57, 60}, 57, 30}, {{25, 25}, {24, 22}, 24, 22}};
    for (const auto &c : cases) {
        keyboard_key_view key;
        key.resize(c.widget);
        key.set_size(c.drawn.width(), c.drawn.height());
        key.set_rgb(200, 10, 20);
        const QImage image = render(key);
        for (int x = 0; x < c.widget.width(); ++x) {
            for (int y = 0; y < c.widget.height(); ++y) {
                const bool painted = x < c.paintedColumns && y < c.paintedRows;
                ASSERT_EQ(image.pixelColor(x, y) == QColor(200, 10, 20), painted)
                    << c.widget.width() << "x" << c.widget.height() << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(PictureWidgets, BandIsAWhiteOutlineAlsoForNegativeSizes)
{
    QWidget parent;
    keyboard_draw_rect band(&parent);
    EXPECT_EQ(band.geometry(), QRect(0, 0, 800, 290));
    band.change_draw_rect(100, 100, -50, -20);
    const QImage image = render(band);
    auto whiteish = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) > 0 && qRed(image.pixel(x, y)) > 200; };
    // Somewhere on each of the four sides between (50, 80) and (100, 100).
    auto anyOn = [&](bool horizontal, int fixed) {
        for (int t = horizontal ? 50 : 80; t <= (horizontal ? 100 : 100); ++t)
            if (horizontal ? whiteish(t, fixed) : whiteish(fixed, t))
                return true;
        return false;
    };
    EXPECT_TRUE(anyOn(true, 80));
    EXPECT_TRUE(anyOn(true, 100));
    EXPECT_TRUE(anyOn(false, 50));
    EXPECT_TRUE(anyOn(false, 100));
    EXPECT_EQ(qAlpha(image.pixel(75, 90)), 0) << "the band is not filled";
    EXPECT_EQ(qAlpha(image.pixel(200, 200)), 0);
}

TEST(PictureWidgets, BalloonTakesItsPictureAndStartsWithPlaceholders)
{
    const kv::Session session = picture_session(0, 0);
    QWidget parent;
    key_show_img balloon(session.app_dir(), &parent);
    EXPECT_EQ(balloon.size(), QSize(74, 76)) << "the balloon picture was not found beside the program";
    EXPECT_FALSE(balloon.mask().isEmpty());
    EXPECT_EQ(balloon.key_name(), QStringLiteral("A"));
    EXPECT_EQ(balloon.key_text(), QStringLiteral("A"));
    balloon.set_key_name(QStringLiteral("Esc"));
    balloon.set_key_text(QStringLiteral("Macro"));
    EXPECT_EQ(balloon.key_name(), QStringLiteral("Esc"));
    EXPECT_EQ(balloon.key_text(), QStringLiteral("Macro"));
}

TEST(PictureWidgets, BalloonWithoutItsPictureShowsOnlyItsLabels)
{
    QWidget parent;
    key_show_img balloon(QStringLiteral("/nonexistent/"), &parent);
    EXPECT_EQ(balloon.size(), QSize(0, 0));
    EXPECT_TRUE(balloon.mask().isEmpty());
}

// Counts paint events of every key widget of a picture.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    int total() const
    {
        int n = 0;
        for (int v : paints)
            n += v;
        return n;
    }
    QHash<QObject *, int> paints;
};

// Every widget of a picture: its keys, their surface, the art label and the
// picture itself.
QVector<QWidget *> picture_widgets(keyboard_picture &picture)
{
    QVector<QWidget *> out{&picture};
    for (QWidget *child : picture.findChildren<QWidget *>())
        out.append(child);
    return out;
}

// The colour a window shows at a key's middle.
QRgb shown_at(QWidget &window, const keyboard_picture &picture, int number)
{
    const keyboard_key_view *key = picture.key_view(number);
    const QPoint middle = key->mapTo(&window, key->drawn_rect().intersected(QRect(QPoint(), key->size())).center());
    return window.screen()->grabWindow(window.winId()).toImage().pixel(middle) | 0xff000000u;
}

const kv::pictures::KeySurface *surface_of(const keyboard_picture &picture)
{
    return qobject_cast<const kv::pictures::KeySurface *>(picture.key_surface());
}

TEST(PictureWidgets, KeyboardPictureRepaintsOnlyOnChange)
{
    const kv::Session session = picture_session(0, 0);
    keyborad_CalderKB_view picture{session};
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    QTest::qWait(50);
    PaintCounter counter;
    for (QWidget *w : picture_widgets(picture))
        w->installEventFilter(&counter);

    QTest::qWait(100);
    EXPECT_EQ(counter.total(), 0) << "the picture painted without a change";
    EXPECT_FALSE(surface_of(picture)->update_pending());

    // A new colour asks for one update and reaches the screen with no paint
    // (the surface writes it into the window's store).
    picture.key_view(0)->set_rgb(1, 2, 3);
    EXPECT_TRUE(surface_of(picture)->update_pending());
    QTest::qWait(50);
    EXPECT_EQ(shown_at(picture, picture, 0), qRgb(1, 2, 3));
    EXPECT_EQ(counter.total(), 0);

    picture.key_view(0)->set_rgb(1, 2, 3);
    picture.change_signle_color(0, 1, 2, 3);
    EXPECT_FALSE(surface_of(picture)->update_pending()) << "the same colour asked for again";
    QTest::qWait(50);
    EXPECT_EQ(counter.total(), 0);
}

// A frame reaches the screen with no widget painting: not the surface, and
// nothing beneath or around it (the picture, the art, the window). With a
// widget over the keys it costs one paint of the key surface over the keys
// whose colour changed: its region is those keys' painted rectangles (here,
// without the program's art, the surface's mask is the keys alone), in one
// update, and nothing beneath them paints; only what lies over them. A hidden
// picture asks for no paint at all.
class RegionRecorder : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
    QVector<QRegion> regions;
};

QRect painted_in(const keyboard_picture &picture, int number)
{
    const keyboard_key_view *key = picture.key_view(number);
    const QRect inKey = key->drawn_rect().intersected(QRect(QPoint(), key->size()));
    return inKey.translated(key->pos() - picture.key_surface()->pos());
}

TEST(PictureWidgets, AFrameIsOnePaintOfTheChangedKeysAndNothingBeneath)
{
    const kv::Session session = picture_session(0, 0);
    QWidget window;
    window.resize(960, 320);
    keyborad_CalderKB_view picture(session, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    PaintCounter counter;
    window.installEventFilter(&counter);
    for (QWidget *w : picture_widgets(picture))
        w->installEventFilter(&counter);
    RegionRecorder surfaceRegions;
    picture.key_surface()->installEventFilter(&surfaceRegions);
    // Over the keys, from the third frame on: a small cover in a corner of the surface.
    QWidget cover(&window);
    cover.setGeometry(QRect(picture.key_surface()->mapTo(&window, QPoint()), QSize(3, 3)));

    const struct {
        const char *what;
        std::vector<int> keys;
        bool covered;
    } frames[] = {
        {"every key and LED", {}, false},
        {"three keys", {0, 42, 150}, false},
        {"every key and LED, covered", {}, true},
        {"every key and LED again, covered", {}, true},
        {"three keys, covered", {0, 42, 150}, true},
        {"one edge LED, covered", {190}, true},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE(frames[f].what);
        std::vector<int> keys = frames[f].keys;
        if (keys.empty())
            for (int n = 0; n < 195; ++n)
                if (picture.key_view(n))
                    keys.push_back(n);
        if (frames[f].covered && !cover.isVisible()) {
            cover.show();
            QTest::qWait(30);
        }
        const int c = int(f) + 1;
        counter.paints.clear();
        surfaceRegions.regions.clear();
        QRegion expected;
        for (int n : keys) {
            picture.change_signle_color(n, c, 2 * c, 3 * c);
            expected += painted_in(picture, n);
        }
        QTest::qWait(30);
        for (int n : keys)
            ASSERT_EQ(shown_at(window, picture, n), qRgb(c, 2 * c, 3 * c)) << "key " << n;
        if (!frames[f].covered) {
            EXPECT_EQ(counter.total(), 0) << "a widget painted";
            continue;
        }
        ASSERT_EQ(surfaceRegions.regions.size(), 1);
        EXPECT_EQ(surfaceRegions.regions[0], expected);
        EXPECT_EQ(counter.total(), 1) << "something beneath the key surface painted";
    }

    picture.hide();
    QTest::qWait(30);
    counter.paints.clear();
    for (int n = 0; n < 195; ++n)
        picture.change_signle_color(n, 9, 9, 9);
    QTest::qWait(30);
    EXPECT_EQ(counter.total(), 0);
    EXPECT_EQ(picture.key_view(0)->red(), 9) << "a hidden picture still keeps its colours";
}

// Every object name a keyboard picture's label can take has a style-sheet
// rule whose picture exists beside the program and in quelmar.rcc.
TEST(PictureWidgets, StyleSheetGivesEveryKeyboardLabelAnExistingPicture)
{
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    ASSERT_TRUE(QResource::registerResource(bin + QStringLiteral("quelmar.rcc")));
    QFile qss(bin + QStringLiteral("quel_qss.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(qss.readAll());

    std::set<std::string> names;
    for (const kv::pictures::KeyboardModel *model : kv::pictures::kKeyboardModels) {
        for (const kv::pictures::KeyMap *map : model->layouts) {
            if (!map)
                continue;
            names.insert(map->label);
            for (const char *byLanguage : map->labelByLanguage)
                if (byLanguage)
                    names.insert(byLanguage);
        }
        if (model->skinLabel && model->layouts[2])
            names.insert(model->skinLabel);
    }
    ASSERT_FALSE(names.empty());
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const QRegularExpression rule(QStringLiteral("QLabel#%1\\s*\\{\\s*border-image:\\s*url\\(:/([^)]+)\\)")
                                          .arg(QString::fromStdString(name)));
        const QRegularExpressionMatch match = rule.match(sheet);
        ASSERT_TRUE(match.hasMatch()) << "no style-sheet rule";
        const QString path = match.captured(1);
        EXPECT_TRUE(QFile::exists(bin + path)) << path.toStdString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + path)) << path.toStdString();
    }
    QResource::unregisterResource(bin + QStringLiteral("quelmar.rcc"));
}

} // namespace
