#pragma once
// The wireless mouse's information icon on its customize panel: reports when
// the pointer enters or leaves it.
#include <QWidget>

class QLabel;

class CalderWirelessLabel : public QWidget {
    Q_OBJECT
public:
    explicit CalderWirelessLabel(QWidget *parent = nullptr);

    QLabel *icon() const { return m_icon; }

signals:
    void emitInfoState(bool inside);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_icon;
};
