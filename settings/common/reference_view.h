#pragma once
// The frame of the headset audio pages: a styled background, a narrow column
// on the left for a page's list or switches and a wide area on the right that
// shows one content widget at a time.
#include <QWidget>

class QVBoxLayout;

class ReferenceView : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceView(QWidget *parent = nullptr);

    // Appends the view to the right area (it becomes the current content) or to
    // the left column.
    void addView(bool right, QWidget *view);
    // Hides the current content and takes it out of the right area; its owner keeps it.
    void removeView();
    void replaceView(QWidget *view);

    QWidget *leftColumn() const { return m_left; }
    QWidget *rightArea() const { return m_right; }
    QWidget *currentView() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kContentHeight = 630;

    QWidget *m_left;
    QWidget *m_right;
    QVBoxLayout *m_leftLayout;
    QVBoxLayout *m_rightLayout;
    QWidget *m_current = nullptr;
};
