#pragma once
// A key field: a line edit that tells when it gains or loses the keyboard focus
// (true on focus in, false on focus out) and drops the focus when it loses it.
#include <QLineEdit>

class macro_text_lineedit : public QLineEdit
{
    Q_OBJECT
public:
    explicit macro_text_lineedit(QWidget *parent = nullptr);

signals:
    void focussed(bool gained);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
