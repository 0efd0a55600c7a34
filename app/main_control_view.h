#pragma once
// The title-bar strip of the frameless main window: its buttons act on release
// and report through signals; the main window decides what they do. Only the
// two (hidden) link buttons act by themselves, opening a web page.
#include <QWidget>
#include <array>

class QPushButton;

class main_control_view : public QWidget
{
    Q_OBJECT
public:
    explicit main_control_view(QWidget *parent = nullptr);

    void init_view();
    void change_language();
    void set_rmain_re_btn(bool on);

    // The button of an object name such as "MainControlView_x", or null.
    QPushButton *button(const QString &objectName) const;

signals:
    void main_control_x_btn();
    void main_control_box_btn();
    void main_control_re_btn();
    void main_control_close_btn();

public slots:
    void rmain_re_btn_fanction();
    void rmain_r_btn_fanction();
    void rmain_qu_btn_fanction();
    void rmain_box_btn_fanction();
    void rmain_x_btn_fanction();
    void rmain_close_btn_fanction();

private:
    static constexpr int kButtons = 6;
    std::array<QPushButton *, kButtons> buttons{};
};
