#pragma once
// A group button of the top menu: the group's name, a red count badge from two
// connected devices on, and a filled background while the group is selected.
// Its colours are properties, so the application style sheet can set them.
#include <QColor>
#include <QWidget>

class QLabel;

class main_device_select_btn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor btnTextColor READ btnTextColor WRITE setBtnTextColor)
    Q_PROPERTY(QColor gradientColor_base READ gradientColor_base WRITE setGradientColor_base)
    Q_PROPERTY(QColor gradientColor_start READ gradientColor_start WRITE setGradientColor_start)
    Q_PROPERTY(QColor gradientColor_final READ gradientColor_final WRITE setGradientColor_final)
public:
    explicit main_device_select_btn(QWidget *parent = nullptr);

    void set_device_name(const QString &name);
    // Below 2 hides the badge; 2 or more shows it with the count.
    void set_device_count(int count);
    // The width the top menu gives the button: the name's width + 31.
    int button_width() const;
    void set_selected(bool selected);

    int device_count() const { return count; }
    bool badge_shown() const { return show_count; }
    bool is_selected() const { return selected; }
    QString device_name() const;

    QColor btnTextColor() const { return text_color; }
    void setBtnTextColor(const QColor &c) { text_color = c; update(); }
    QColor gradientColor_base() const { return base_color; }
    void setGradientColor_base(const QColor &c) { base_color = c; update(); }
    QColor gradientColor_start() const { return start_color; }
    void setGradientColor_start(const QColor &c) { start_color = c; update(); }
    QColor gradientColor_final() const { return final_color; }
    void setGradientColor_final(const QColor &c) { final_color = c; update(); }

signals:
    void main_device_select_btn_signal();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor text_color{255, 255, 255, 255};
    QColor base_color{64, 64, 64, 255};
    QColor start_color{125, 0, 0, 255};
    QColor final_color{50, 0, 0, 255};
    int count = 0;
    QLabel *name_label = nullptr;
    QLabel *count_label = nullptr;
    bool show_count = false;
    bool selected = false;
};
