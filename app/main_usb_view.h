#pragma once
// The page shown while no supported device is connected: a picture and the
// request to plug a device in.
#include <QWidget>

class QLabel;
namespace kv {
class Session;
}

class main_usb_view : public QWidget
{
    Q_OBJECT
public:
    explicit main_usb_view(const kv::Session &session, QWidget *parent = nullptr);

    void init_view(const QString &appDir);

    static inline const char *const kPicture = "Image/base/UI-Design-2017_VI-Redurez-Z7-RGB_1113_03.png";

private:
    QString text_style;
    QLabel *picture_label = nullptr;
    QLabel *text_label = nullptr;
};
