#pragma once
// The hover balloon: the balloon picture from the program's folder, shaped by
// its own outline, with the key's name above and its assignment below.
#include <QWidget>

class QLabel;

class key_show_img : public QWidget {
    Q_OBJECT
public:
    // programDir: the program's folder, ending in "/".
    explicit key_show_img(const QString &programDir, QWidget *parent = nullptr);

    void set_key_name(const QString &text);
    void set_key_text(const QString &text);

    QString key_name() const;
    QString key_text() const;

    // Relative to the program's folder.
    static constexpr const char *kPicture = "Image/base/UI-Design-2016_Keyboard_1121_03_315.196.png";

private:
    QLabel *name_label;
    QLabel *text_label;
};
