/*
 * Joins the frame with two microphone panels, relays their apply values through separate signals
 * so a receiver can tell which panel sent them, and announces itself at the first paint.
 */
#include "settings/mic/mic_view.h"

#include "settings/common/panel_widgets.h"
#include "settings/common/reference_view.h"
#include "settings/mic/mic_fragment.h"

MicView::MicView(QWidget *parent)
    : QWidget(parent), m_frame(new ReferenceView(this)), m_fragment(new MicFragment(this)),
      m_calder(new Calder_MicFragment(this))
{
    m_frame->setGeometry(0, 0, 940, 630);
    m_frame->setAttribute(Qt::WA_StyledBackground);
    m_frame->addView(false, panel_widgets::titleBlock(this, "style_mic_icon", QSize(44, 75), QStringLiteral("MIC")));
    m_frame->addView(true, m_fragment);
    m_calder->hide();
    connect(m_fragment, &MicFragment::onApply, this, &MicView::onApply);
    connect(m_calder, &Calder_MicFragment::onApply, this, &MicView::onCalderV8Apply);
}

void MicView::setProperties(const QVector<int> &reported)
{
    m_fragment->loadProperties(reported);
}

void MicView::paintEvent(QPaintEvent *event)
{
    panel_widgets::paintStyledBackground(this);
    QWidget::paintEvent(event);
    if (!m_viewCreated) {
        // Set before the emit, so a paint that the receiver triggers cannot announce the page a
        // second time.
        m_viewCreated = true;
        emit onViewCreated();
    }
}
