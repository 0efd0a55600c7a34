#pragma once
// The height page of the motorised desk: Move Up and Move Down step the desk
// while held, the desk's reported height and limits are shown, and a target
// height and the two height limits are applied.
//
// The page only emits requests; it drives a motor, so what it asks for stays
// within the desk's range: both limits within 70..110 (a lower limit above
// the upper becomes 70) and the target within the limits. The two
// limit-changed flags (the session's shared state) tell the desk whether the
// limits go out before the target. GUI thread only.
#include "core/session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QIntValidator;

class DeskControlView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMoveRepeatMs = 400;
    static constexpr int kTopHeight = 110;
    static constexpr int kBottomHeight = 70;

    explicit DeskControlView(const kv::Session &session, QWidget *parent = nullptr);

    QPushButton *move_up_button() const { return m_moveUp; }
    QPushButton *move_down_button() const { return m_moveDown; }
    QPushButton *apply_button() const { return m_apply; }
    QLabel *height_label() const { return m_height; }
    QLineEdit *target_field() const { return m_target; }
    QLineEdit *upper_field() const { return m_upper; }
    QLineEdit *lower_field() const { return m_lower; }
    QTimer *up_timer() const { return m_upTimer; }
    QTimer *down_timer() const { return m_downTimer; }

signals:
    void emitMoveUp();
    void emitMoveDown();
    void emitMoveStop();
    void emitApply(int target, int upper, int lower);
    void emitgetNowHeight();

public slots:
    void setNowHeight(int height);
    void getUpLimit(int limit);
    void getDownLimit(int limit);
    void ControlMoveUP_function();
    void ControlMoveUpStop_function();
    void ControlMovedown_function();
    void ControlMovedownStop_function();
    void effect_apply_function();
    void updateUP();
    void updateDown();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    kv::Session m_session;
    QLineEdit *make_field(int x, int y, QIntValidator *validator);
    QLabel *make_title(const QString &text, int x, int y, int w, Qt::Alignment align);
    // A reported limit that differs from the last one becomes it and is shown.
    void take_limit(int limit, int &last, QLineEdit *field);

    QPushButton *m_moveUp;
    QPushButton *m_moveDown;
    QLabel *m_height;
    QLineEdit *m_target;
    QLineEdit *m_upper;
    QLineEdit *m_lower;
    QPushButton *m_apply;
    QTimer *m_upTimer;
    QTimer *m_downTimer;
    int m_lastUpper = 0;
    int m_lastLower = 0;
};
