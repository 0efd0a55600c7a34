#pragma once
// One key or LED zone of a device picture: a rectangle filled with its
// colour. The owner sets the widget's geometry and the drawn size apart; a
// drawn rectangle larger than the widget is clipped, a smaller one leaves the
// rest unpainted. A colour change repaints the widget; nothing repaints while
// nothing changes. Presses and moves pass on to the picture.
#include <QString>
#include <QWidget>

class keyboard_key_view : public QWidget {
    Q_OBJECT
public:
    explicit keyboard_key_view(QWidget *parent = nullptr);

    void set_rgb(int red, int green, int blue);
    void set_size(int width, int height);
    void set_key_info(const QString &name, char code, int number);
    QString get_key_name() const { return m_name; }

    QColor colour() const { return QColor(m_red, m_green, m_blue); }
    QSize drawn_size() const { return QSize(m_width, m_height); }
    char key_code() const { return m_code; }
    int key_number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_x = 0;
    int m_y = 0;
    int m_width = 24;
    int m_height = 22;
    char m_code = 'x';
    int m_number = 300;
    QString m_name = QStringLiteral("NULL");
};
