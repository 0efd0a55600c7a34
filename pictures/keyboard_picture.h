#pragma once
// The clickable keyboard picture shared by the three keyboard models: one key
// widget per key and LED of the model's key map for the keyboard layout read
// at start-up, the keyboard art above them, the hover balloon and the rubber
// band. Assignment mode reports single keys with their caption and code;
// custom-lighting mode reports clicked keys per button and every key a dragged
// band catches. All of it runs on the GUI thread.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "core/session.h"
#include "pictures/key_map.h"
#include "pictures/keyboard_models.h"

class QLabel;
class keyboard_draw_rect;
class keyboard_key_view;
class key_show_img;
namespace kv::pictures {
class KeySurface;
}

class keyboard_picture : public QWidget {
    Q_OBJECT
public:
    // The key captions and the label follow the session's layout, interface
    // language and skins.
    keyboard_picture(const kv::pictures::KeyboardModel &model, const kv::Session &session, QWidget *parent);
    ~keyboard_picture() override;

    int device_type() const { return m_model.deviceType; }
    // The key widget under a number, or null where the layout has none.
    keyboard_key_view *key_view(int number) const;
    const kv::pictures::KeyMap *key_map() const { return m_map; }
    QLabel *picture_label() const { return label; }
    key_show_img *balloon() const { return show_img; }
    // The widget that paints the keys over the art (null without a key map).
    QWidget *key_surface() const;
    // Whether the picture draws the key or LED under a number: every one in
    // custom-lighting mode, only the keys (no LED zone) in assignment mode.
    bool draws(int number) const;
    keyboard_draw_rect *band() const { return draw_rect; }
    quint8 current_key_code() const { return key_code; }
    int current_key_number() const { return key_number; }

    // Every edge-strip LED takes the colour (the models without a strip have none).
    void paint_edge(int r, int g, int b);

    // The hit test: stores the code and number of what lies under (x, y) in
    // key-map coordinates, reports its numbers and returns its caption.
    QString keyboard_key_select(bool left, int x, int y);

public slots:
    void change_all_color(int r, int g, int b, int alpha);
    void change_signle_color(int key, int r, int g, int b);
    void set_home_can_touch(bool on);
    void set_light_can_touch(bool on);
    void set_key_show_text(int key, const QString &text);
    void set_customized_color(int r, int g, int b);
    void return_keyboard_customized(bool left, int key);

signals:
    void keyboard_signals(int);
    void keyboard_press_title(QString);
    void keyboard_press_key_code(char);
    void keyboard_press_key_number(int);
    void keyboard_customized_left(int);
    void keyboard_customized_right(int);
    void keyboard_can_not_touch();
    void keyboard_static_touch_signal();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    void rename_label(const char *name);
    bool is_layout(int layout) const { return m_layout == layout; }

private:
    static constexpr int kOriginX = 144;
    static constexpr int kOriginY = 0;

    void init_key_view(int x0, int y0);
    void init_draw_rect();
    void draw_keys_only(bool on);
    void show_balloon(const QString &caption);
    void band_release(int rx, int ry);
    void report_group(int number);

    kv::Session m_session;
    const kv::pictures::KeyboardModel &m_model;
    const int m_layout;
    const kv::pictures::KeyMap *m_map;

    keyboard_draw_rect *draw_rect = nullptr;
    std::vector<keyboard_key_view *> key_views;
    kv::pictures::KeySurface *surface = nullptr;
    key_show_img *show_img = nullptr;
    QLabel *label = nullptr;
    bool home_can_touch = false;
    bool light_can_touch = false;
    bool drag = false;
    int custom_r = 0;
    int custom_g = 0;
    int custom_b = 0;
    quint8 key_code = 0;
    int key_number = kv::pictures::kNoKey;
    QStringList key_texts;
    int press_x = 0;
    int press_y = 0;
    int current_x = 0;
    int current_y = 0;
};
