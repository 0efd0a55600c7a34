/*
 * Builds the balloon once, in its constructor: the picture becomes the widget's background and
 * outline, and two labels are laid over it. After that only the label texts change, and the
 * getters read them back from the labels, so no second copy can go out of step.
 */
#include "pictures/key_show_img.h"

#include <QBitmap>
#include <QDebug>
#include <QLabel>
#include <QPixmap>

#include <atomic>

#include "pictures/legend_font.h"

key_show_img::key_show_img(const QString &programDir, QWidget *parent) : QWidget(parent)
{
    kv::pictures::install_legend_font();
    const QString path = programDir + QLatin1String(kPicture);
    QPixmap picture(path);
    if (picture.isNull()) {
        // Only the two labels show until the owner sizes the balloon. A
        // program's folder without its pictures is said once at the start.
        static std::atomic<bool> said{false};
        // exchange returns the old value, so only the first failure among all balloons is logged.
        if (!said.exchange(true))
            qInfo() << "key_show_img: cannot load the balloon picture" << path;
        setGeometry(0, 0, 0, 0);
    } else {
        // A child widget does not fill its background by default; without this the Window brush
        // set below would not be painted.
        setAutoFillBackground(true);
        setGeometry(0, 0, picture.width(), picture.height());
        // The mask also clips the child labels, so text outside the picture's outline is cut off.
        setMask(picture.createHeuristicMask(true));
        QPalette pal = palette();
        pal.setBrush(QPalette::All, QPalette::Window, QBrush(picture));
        setPalette(pal);
    }
    name_label = new QLabel(QStringLiteral("A"), this);
    name_label->setGeometry(0, 10, 75, 23);
    name_label->setAlignment(Qt::AlignCenter);
    name_label->setStyleSheet(QStringLiteral("color:red; font: 12pt; font-family: Arial Unicode MS;"));
    text_label = new QLabel(QStringLiteral("A"), this);
    text_label->setGeometry(0, 35, 75, 23);
    text_label->setAlignment(Qt::AlignCenter);
    text_label->setStyleSheet(QStringLiteral("color:white; font: 8pt; font-family: Arial Unicode MS;"));
}

void key_show_img::set_key_name(const QString &text) { name_label->setText(text); }

void key_show_img::set_key_text(const QString &text) { text_label->setText(text); }

QString key_show_img::key_name() const { return name_label->text(); }

QString key_show_img::key_text() const { return text_label->text(); }
