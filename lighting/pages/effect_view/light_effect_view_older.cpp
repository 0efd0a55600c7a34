// The look of the older template: the page styles every widget itself and
// names none of them, so the program's style sheet does not reach them.
#include "lighting/pages/effect_view/light_effect_view.h"

#include "lighting/pages/effect_view/colour_panel_styles.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kv::pages {

namespace cp = colour_panel;

void light_effect_view::apply_older_look()
{
    const QString text = cp::text_style();
    m_line->setObjectName(QString());
    m_line->setStyleSheet(cp::picture_style(m_session.app_dir(), "Image/base/UI-Design-2016_Keyboard_1202_03_718.408.png", ""));
    for (QLabel *caption : {m_effectCaption, m_patternCaption}) {
        caption->setObjectName(QString());
        caption->setStyleSheet(text);
    }
    if (m_effectList) {
        m_effectList->setObjectName(QString());
        m_effectList->setStyleSheet(cp::older_list_style(m_session.font_family()));
    }
    for (QPushButton *button : {m_apply, m_ledReset}) {
        button->setObjectName(QString());
        button->setStyleSheet(cp::older_frame_button_style(m_session.app_dir()));
    }
    for (QPushButton *button : {m_patternAdd, m_patternDel}) {
        button->setObjectName(QString());
        button->setStyleSheet(m_buttonStyle);
    }
    m_picker->apply_older_look(text);
    m_stopBar->apply_older_look(text, m_buttonStyle);
}

} // namespace kv::pages
