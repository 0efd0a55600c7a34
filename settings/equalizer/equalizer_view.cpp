/*
 * Wraps the equalizer panel in a page: calls are handed down to the panel, and what it emits goes
 * up unchanged through signal-to-signal connections. The page keeps no equalizer state of its own.
 */
#include "settings/equalizer/equalizer_view.h"

#include "settings/common/panel_widgets.h"
#include "settings/common/reference_view.h"
#include "settings/equalizer/equalizer_fragment.h"

#include <QDebug>

EqualizerView::EqualizerView(QWidget *parent)
    : QWidget(parent), m_frame(new ReferenceView(this)), m_fragment(new EqualizerFragment(this))
{
    m_frame->setGeometry(0, 0, 940, 630);
    m_frame->setAttribute(Qt::WA_StyledBackground);

    m_frame->addView(false, panel_widgets::titleBlock(this, "style_Equalizer_icon", QSize(72, 72),
                                                       QStringLiteral("EQULAIZER")));
    m_frame->addView(true, m_fragment);

    connect(m_fragment, &EqualizerFragment::onApply, this, &EqualizerView::onApply);
    connect(m_fragment, &EqualizerFragment::onEnable, this, &EqualizerView::onEnable);
    connect(m_fragment, &EqualizerFragment::onReset, this, &EqualizerView::onReset);
}

// Does not lead to onEnable, so a receiver that reports the state back through here starts no
// loop.
void EqualizerView::setFuncEnable(bool on)
{
    qDebug() << "EqualizerView::setFuncEnable()" << on;
    m_fragment->setEqEnable(on);
}

// Changes only the panel's working levels; they appear when that preset is next drawn. A row out
// of range is logged and dropped.
void EqualizerView::setProgress(int row, const kv_profile::EqBands &values)
{
    qDebug() << "EqualizerView::setProgress()" << row;
    m_fragment->setPresetValues(row, values);
}

// Also stores the new preset and, through the panel's signal, emits onApply.
void EqualizerView::applyNextPreset()
{
    m_fragment->applyNextPreset();
}

bool EqualizerView::isEqEnabled() const
{
    return m_fragment->isEqEnabled();
}
