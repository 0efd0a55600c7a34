#include "pictures/key_show_img.h"

#include "core/process_globals.h"

#include <QBitmap>
#include <QLabel>
#include <QPixmap>

namespace {
const char *const kBalloon = "Image/base/UI-Design-2016_Keyboard_1121_03_315.196.png";

QLabel *balloonLabel(QWidget *parent, int y, const char *style)
{
    auto *label = new QLabel(QStringLiteral("A"), parent);
    label->setGeometry(0, y, 75, 23);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}
} // namespace

key_show_img::key_show_img(QWidget *parent) : QWidget(parent)
{
    const QPixmap picture(app_dir + QLatin1String(kBalloon));
    if (!picture.isNull()) {
        setAutoFillBackground(true);
        setGeometry(0, 0, picture.width(), picture.height());
        setMask(picture.createHeuristicMask(true));
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(picture));
        setPalette(p);
    } else {
        setGeometry(0, 0, 0, 0);
    }
    m_name = balloonLabel(this, 10, "color:red; font: 12pt; font-family: Arial Unicode MS;");
    m_text = balloonLabel(this, 35, "color:white; font: 8pt; font-family: Arial Unicode MS;");
}

void key_show_img::set_key_name(const QString &text) { m_name->setText(text); }
void key_show_img::set_key_text(const QString &text) { m_text->setText(text); }
QString key_show_img::key_name() const { return m_name->text(); }
QString key_show_img::key_text() const { return m_text->text(); }
