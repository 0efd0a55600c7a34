/*
 * Builds a widget with one centred label and brings it to the front when show_request() receives a
 * non-zero value.
 */
#include "app/start_window.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

StartWindow::StartWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("KV Pellix Engine"));
    setObjectName(QStringLiteral("StartWindow"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("KV Pellix Engine"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    resize(960, 640);
}

void StartWindow::show_request(qint64 wParam)
{
    qDebug() << "show_request()" << wParam;
    if (wParam == 0)
        return;
    show();
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}
