/*
 * Splits a fixed frame into two columns and tracks the right one's content in m_current. addView()
 * hides nothing, so a caller exchanging contents calls removeView() first or uses replaceView(),
 * which hides the old content itself.
 */
#include "settings/common/reference_view.h"

#include "settings/common/panel_widgets.h"

#include <QVBoxLayout>

ReferenceView::ReferenceView(QWidget *parent)
    : QWidget(parent), m_left(new QWidget(this)), m_right(new QWidget(this)),
      m_leftLayout(new QVBoxLayout(m_left)), m_rightLayout(new QVBoxLayout(m_right))
{
    setObjectName(QStringLiteral("style_background_ref"));
    setAttribute(Qt::WA_StyledBackground);
    m_left->setGeometry(0, 0, 192, kContentHeight);
    m_leftLayout->setContentsMargins(8, 8, 8, 8);
    m_leftLayout->setAlignment(Qt::AlignTop);
    // Starts where the 192-pixel left column ends and brings the frame to 940 pixels wide.
    m_right->setGeometry(192, 30, 748, 600);
    m_rightLayout->setContentsMargins(0, 0, 0, 0);
}

void ReferenceView::addView(bool right, QWidget *view)
{
    if (!view)
        return;
    view->setMinimumHeight(kContentHeight);
    if (right) {
        m_rightLayout->addWidget(view);
        m_current = view;
        view->show();  // a content taken out before comes back visible
    } else {
        m_leftLayout->addWidget(view);
    }
}

void ReferenceView::removeView()
{
    if (!m_current)
        return;
    // Leaving a layout neither hides nor reparents a widget, so it would otherwise stay visible in
    // place. m_current is kept, and currentView() still returns the hidden widget.
    m_current->hide();
    m_rightLayout->removeWidget(m_current);
}

void ReferenceView::replaceView(QWidget *view)
{
    if (!view)
        return;
    view->setMinimumHeight(kContentHeight);
    // Hidden before the new view is shown, so passing the current view again leaves it visible.
    if (m_current)
        m_current->hide();
    m_current = view;
    view->show();
    m_rightLayout->addWidget(view);
}

void ReferenceView::paintEvent(QPaintEvent *event)
{
    panel_widgets::paintStyledBackground(this);
    QWidget::paintEvent(event);
}
