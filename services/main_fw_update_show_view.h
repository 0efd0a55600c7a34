#pragma once
// The firmware-update page's prompt: a warning and the INSTALL button.
#include <QWidget>

class QPushButton;

class main_fw_update_show_view : public QWidget
{
    Q_OBJECT
public:
    explicit main_fw_update_show_view(QWidget *parent = nullptr);
    QPushButton *install_button() const { return m_install; }

signals:
    void fw_show_btn_signal();

public slots:
    void fw_show_btn_function();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_install;
};
