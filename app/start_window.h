#pragma once
// The program's window until the main window takes its place: titled like the
// program, shown at start, brought to the front when a later start asks.
#include <QWidget>

class StartWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

public slots:
    // A non-zero request shows, un-minimises and activates the window.
    void show_request(qint64 wParam);
};
