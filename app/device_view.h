#pragma once
// A square button showing the picture of one device type; pressing it reports
// the type. The device lists of the top menu are built from these tiles.
#include <QPushButton>

class device_view : public QPushButton
{
    Q_OBJECT
public:
    // The pictures lie below the program's folder `programDir` (ending in "/").
    explicit device_view(const QString &programDir, QWidget *parent = nullptr);

    // Stores the type and shows its picture (a type without a picture keeps
    // the one shown before but still reports the new type).
    void set_device_picture(int number);

    int device_number() const { return number; }
    QString picture_name() const { return picture; }

signals:
    void device_view_check(int number);

protected:
    // Reports the type at once; the button's own press handling does not run,
    // so the tile shows no pressed look and emits neither clicked nor released.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString program_dir;
    int number = 0;
    QString picture;
};
