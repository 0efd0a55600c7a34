#pragma once
// The RECORD button of the macro recorder: a push button that tells when it
// gains (true) or loses (false) the keyboard focus.
#include <QPushButton>

class macro_record_btn : public QPushButton
{
    Q_OBJECT
public:
    explicit macro_record_btn(QWidget *parent = nullptr);

signals:
    void focussed(bool gained);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
