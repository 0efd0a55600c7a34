#pragma once
// One DPI stage box of the performance page and the value field inside it.
#include <QLineEdit>
#include <QWidget>

class QLabel;
class QPushButton;

// A value field that reports a left-button press and, on losing focus to a
// click elsewhere, raises a value below 100 to 100.
class EditText : public QLineEdit {
    Q_OBJECT
public:
    explicit EditText(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

class DpiView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinDpi = 100;
    static constexpr int kMaxDpi = 16000;

    DpiView(int index, int width, int height, QWidget *parent = nullptr);

    int index() const { return m_index; }
    // axis 0: X, 1: Y. Writing fires the field's change like a typed edit.
    void setValue(int axis, int value);
    int value(int axis) const;
    bool xyEnabled() const { return m_xy; }
    bool isSelected() const;

    void select();
    void unselect();
    void setXYEnabled(bool on);
    void setXYToggleHidden(bool hidden);

    EditText *field(int axis) const { return axis == 0 ? m_xField : m_yField; }
    QPushButton *xyToggle() const { return m_toggle; }

signals:
    void gainFocus(int x, int y);
    void changeEnable(bool on);
    void changeDpi(int axis, int value);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    // Enter in a field: the value rounded to the nearest 100, halves up.
    void confirm(int axis);

    const int m_index;
    bool m_xy = true;
    QPushButton *m_background;
    QLabel *m_xCaption;
    EditText *m_xField;
    QWidget *m_yRow;
    EditText *m_yField;
    QPushButton *m_toggle;
    QLabel *m_toggleCaption;
};
