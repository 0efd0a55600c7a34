#pragma once
// The information icon of the wireless mouse's page: reports when the pointer
// enters or leaves the widget. The icon itself comes from the style sheet
// ("info_icon"); the creator gives the widget its extent.
#include <QWidget>

class QLabel;

class CalderWirelessLabel : public QWidget {
    Q_OBJECT
public:
    explicit CalderWirelessLabel(QWidget *parent = nullptr);
    QLabel *icon() const { return icon_label; }

signals:
    void emitInfoState(bool inside);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *icon_label;
};
