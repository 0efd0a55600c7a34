// Build tool: renders the program's SVG art into the PNG files that the pages
// and style sheets name. Arguments: pairs of input .svg and output picture; the
// output's suffix chooses the format (.png, or .ico for the tray icon).
// The input "colour-wheel" draws the effect pages' 140 x 140 colour wheel.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A disc filling the square at full brightness: white at the centre, the
// saturation full from two thirds of the radius out, the hue turning with the
// angle (violet at the top, then clockwise blue, cyan, green at the bottom,
// yellow, red toward the upper left). Outside the disc the pixels are fully
// transparent but keep the colour of their angle.
QImage colour_wheel()
{
    constexpr int kSize = 140;
    constexpr double kRadius = kSize / 2.0;
    constexpr double kPi = 3.14159265358979323846;
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - kRadius;
            const double dy = y + 0.5 - kRadius;
            const double r = std::sqrt(dx * dx + dy * dy);
            double angle = std::atan2(dx, -dy) * 180.0 / kPi; // clockwise from the top
            if (angle < 0)
                angle += 360.0;
            const double hue = std::fmod(300.0 - angle + 360.0, 360.0);
            const double saturation = std::min(1.0, r / (kRadius * 2.0 / 3.0));
            const QColor c = QColor::fromHsvF(hue / 360.0, saturation, 1.0);
            const int alpha = int(std::lround(std::clamp((kRadius - r + 0.5) * 255.0, 0.0, 255.0)));
            image.setPixel(x, y, qRgba(c.red(), c.green(), c.blue(), alpha));
        }
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: art_render <in.svg> <out.png> [...]\n");
        return 2;
    }
    for (int i = 0; i < args.size(); i += 2) {
        if (args[i] == QLatin1String("colour-wheel")) {
            QDir().mkpath(QFileInfo(args[i + 1]).absolutePath());
            if (!colour_wheel().save(args[i + 1])) {
                std::fprintf(stderr, "art_render: cannot write %s\n", qPrintable(args[i + 1]));
                return 1;
            }
            continue;
        }
        QSvgRenderer renderer(args[i]);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "art_render: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            renderer.render(&painter);
        }
        QDir().mkpath(QFileInfo(args[i + 1]).absolutePath());
        if (!image.save(args[i + 1])) {
            std::fprintf(stderr, "art_render: cannot write %s\n", qPrintable(args[i + 1]));
            return 1;
        }
    }
    return 0;
}
