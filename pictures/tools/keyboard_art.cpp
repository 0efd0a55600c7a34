// Build tool: draws the keyboard pictures from the key maps the pictures use.
// The keyboard case is opaque; every key, LED and zone widget is a transparent
// hole, so the colours of the key widgets beneath the picture show through,
// with a keycap frame and the key's legend on top.
//
//   keyboard_art <bin folder> (<model> <layout> <language> <look> <picture>)...
//
// <model> is "calder", "tarsis" or "tarsisgt"; <look> "base", or "sorra1" or
// "sorra2" for the two character-edition skins; <picture> is relative to
// <bin folder>. A device picture's <model> is its label's object name (layout
// and language unused), its <look> "base" or "custom" (tools/device_art.*); the
// mouse pictures and the headset go by their labels' names as well
// (tools/zone_outline_art.*).
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "pictures/keyboard_models.h"
#include "pictures/legend_font.h"
#include "pictures/tools/device_art.h"
#include "pictures/tools/zone_outline_art.h"

using namespace kv::pictures;

namespace {

const KeyboardModel *model_named(const QString &name)
{
    if (name == QLatin1String("calder"))
        return &kCalderKeyboard;
    if (name == QLatin1String("tarsis"))
        return &kTarsisKeyboard;
    if (name == QLatin1String("tarsisgt"))
        return &kTarsisGtKeyboard;
    return nullptr;
}

// The case colours of a look: top and bottom of the body, its rim.
struct Look {
    const char *name;
    QColor top, bottom, rim;
};

const Look kLooks[] = {
    {"base", QColor(44, 46, 50), QColor(22, 23, 26), QColor(90, 92, 98)},
    {"sorra1", QColor(236, 236, 240), QColor(196, 198, 206), QColor(255, 255, 255)},
    {"sorra2", QColor(74, 34, 96), QColor(30, 12, 46), QColor(204, 122, 222)},
};

const Look *look_named(const QString &name)
{
    for (const Look &look : kLooks) {
        if (name == QLatin1String(look.name))
            return &look;
    }
    return nullptr;
}

QRectF painted_rect(const KeyWidget &w)
{
    return QRectF(w.rect.x, w.rect.y, std::min(w.rect.w, w.drawW), std::min(w.rect.h, w.drawH));
}

// The legend of a widget: the caption of the key hit stored under its number.
QString legend_of(const KeyMap &map, const KeyWidget &w, int language)
{
    const KeyHit *hit = find_in(map.hits, [&w](const KeyHit &h) { return h.kind == HitKind::Key && h.number == w.number; });
    return hit ? QString::fromUtf8(caption_of(map, *hit, language)) : QString();
}

// The case: the widgets' bounds grown by a margin that keeps every widget,
// corner ones included, inside its rounded outline, within the picture.
void draw_case(QPainter &p, const KeyMap &map, const Look &look, const QRectF &picture)
{
    QRectF bounds;
    find_in(map.widgets, [&bounds](const KeyWidget &w) {
        bounds = bounds.united(QRectF(w.rect.x, w.rect.y, w.rect.w, w.rect.h));
        return false;
    });
    constexpr qreal kMargin = 8;
    const QRectF body = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(picture.adjusted(1, 1, -1, -1));
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, look.top);
    shade.setColorAt(1, look.bottom);
    p.setPen(QPen(look.rim, 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(body, 12, 12);
}

void draw_legend(QPainter &p, const QRectF &cap, const QString &legend)
{
    QFont font(QString::fromLatin1(kLegendFamily));
    font.setPixelSize(legend.size() <= 2 ? 10 : 7);
    font.setBold(legend.size() <= 2);
    QFontMetricsF metrics(font);
    while (font.pixelSize() > 5 && metrics.horizontalAdvance(legend) > cap.width() - 2) {
        font.setPixelSize(font.pixelSize() - 1);
        metrics = QFontMetricsF(font);
    }
    const QPointF at(cap.center().x() - metrics.horizontalAdvance(legend) / 2,
                     cap.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    QPainterPath text;
    text.addText(at, font, legend);
    // A dark rim keeps the white legend legible over any key colour.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 200), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(text);
}

QImage draw_keyboard(const KeyMap &map, int language, const Look &look)
{
    QImage image(659, map.labelHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw_case(p, map, look, QRectF(image.rect()));
    // Holes where the key widgets' colours show.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    find_in(map.widgets, [&p](const KeyWidget &w) {
        p.drawRoundedRect(painted_rect(w), 2, 2);
        return false;
    });
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    find_in(map.widgets, [&](const KeyWidget &w) {
        const QRectF cap = painted_rect(w);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        const QString legend = legend_of(map, w, language);
        if (!legend.isEmpty())
            draw_legend(p, cap, legend);
        return false;
    });
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    install_legend_font();
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 6 || (args.size() - 1) % 5 != 0) {
        std::fprintf(stderr, "usage: keyboard_art <bin> (<model> <layout> <language> <look> <picture>)...\n");
        return 2;
    }
    const QDir bin(args[0]);
    for (int i = 1; i < args.size(); i += 5) {
        const QString out = bin.filePath(args[i + 4]);
        QDir().mkpath(QFileInfo(out).absolutePath());
        // A device picture goes by its label's name; "custom" is its second look.
        QImage outlined;
        if (draw_zone_outline_art(args[i], &outlined)) {
            if (!outlined.save(out)) {
                std::fprintf(stderr, "keyboard_art: cannot write %s\n", qPrintable(out));
                return 1;
            }
            continue;
        }
        if (const DevicePictureMap *device = device_map_labelled(qPrintable(args[i]))) {
            if (!draw_device(*device, args[i + 3] == QLatin1String("custom")).save(out)) {
                std::fprintf(stderr, "keyboard_art: cannot write %s\n", qPrintable(out));
                return 1;
            }
            continue;
        }
        const KeyboardModel *model = model_named(args[i]);
        const KeyMap *map = model ? layout_map(*model, args[i + 1].toInt()) : nullptr;
        const Look *look = look_named(args[i + 3]);
        if (!map || !look) {
            std::fprintf(stderr, "keyboard_art: no key map or look for %s layout %s look %s\n", qPrintable(args[i]),
                         qPrintable(args[i + 1]), qPrintable(args[i + 3]));
            return 1;
        }
        if (!draw_keyboard(*map, args[i + 2].toInt(), *look).save(out)) {
            std::fprintf(stderr, "keyboard_art: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
