// Build tool: renders the program's SVG art into the PNG files that the pages
// and style sheets name. Arguments: pairs of input .svg and output picture; the
// output's suffix chooses the format (.png, or .ico for the tray icon).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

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
