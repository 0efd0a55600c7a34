#pragma once
// The CUSTOMIZE panel of the mice's button-assignment pages: the mouse picture
// with ten numbered markers, the list of the ten assignable buttons, the
// choice of hand and, for the wireless mouse, its connection icons. The owner
// does the assigning and stores the hand.
#include <QString>
#include <QWidget>
#include <array>

class CalderWirelessLabel;
class QLabel;
class QPushButton;
class QRadioButton;

// One row of the button list: its serial number and the button's present function.
class LabelButton : public QWidget {
    Q_OBJECT
public:
    LabelButton(int serial, const QString &caption, int buttonCode, int side, QWidget *parent = nullptr);

    void lock();
    void unlock();
    void pressButton();
    void releaseButton();
    bool isPressed() const { return m_pressed; }
    void setText(const QString &text);
    QString text() const;
    bool highlighted() const;

signals:
    void onHover();
    void onLeave();
    void onClick(int serial, QString caption, int buttonCode);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const int m_serial;
    const QString m_caption;
    const int m_code;
    const int m_side;
    bool m_pressed = false;
    QLabel *m_number;
    QPushButton *m_button;
};

class CustomizeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    explicit CustomizeView(QWidget *parent = nullptr);

    void setDevice(int deviceType);
    // hand: 0 left-handed, 1 right-handed.
    void setHanded(int hand, bool notify);
    void setTitle(int index, const QString &text);
    void setSkinView(bool edition);

    int hand() const { return m_hand; }
    int currentRow() const { return m_current; }
    LabelButton *row(int index) const { return m_rows[std::size_t(index)]; }
    QPushButton *marker(int index) const { return m_markers[std::size_t(index)]; }
    QRadioButton *handButton(int hand) const { return hand == 0 ? m_left : m_right; }
    QLabel *picture() const { return m_picture; }
    QLabel *stateIcon() const { return m_stateIcon; }
    CalderWirelessLabel *infoLabel() const { return m_info; }
    // The wireless legend: the info area, three icons and three captions.
    const std::array<QWidget *, 7> &legend() const { return m_legend; }

public slots:
    void wireless_state(bool absent);
    void setInfoMsg(bool shown);

signals:
    void onResult(int serial, QString caption, int buttonCode);
    void onLock(int hand);
    void emitWirelessState();

private:
    void buildRows();
    void buildWireless();
    void choose(int index);

    QLabel *m_picture = nullptr;
    std::array<LabelButton *, kRows> m_rows{};
    std::array<QPushButton *, kRows> m_markers{};
    QRadioButton *m_left = nullptr;
    QRadioButton *m_right = nullptr;
    int m_current = 0;
    int m_hand = 0;
    CalderWirelessLabel *m_info = nullptr;
    QLabel *m_stateIcon = nullptr;
    std::array<QWidget *, 7> m_legend{};
};
