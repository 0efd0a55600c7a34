#pragma once
// The hover balloon of the keyboard pictures: the balloon picture with the
// key's name above and what it is assigned to below. Every device picture
// creates one, hidden. Without its picture the balloon has no background and
// no size until its owner sizes it.
#include <QWidget>

class QLabel;

class key_show_img : public QWidget {
    Q_OBJECT
public:
    explicit key_show_img(QWidget *parent = nullptr);

    void set_key_name(const QString &text);
    void set_key_text(const QString &text);
    QString key_name() const;
    QString key_text() const;

private:
    QLabel *m_name;
    QLabel *m_text;
};
