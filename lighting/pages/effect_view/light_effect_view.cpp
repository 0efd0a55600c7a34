#include "lighting/pages/effect_view/light_effect_view.h"

#include "lighting/pages/effect_view/colour_panel_styles.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/effect_view/device_page_rules.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_cpu_view.h"
#include "lighting/pages/panels/light_music_view.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kv::pages {

namespace {

constexpr int kGradientEffects[] = {3, 4, 7, 8, 16, 17, 20};

} // namespace

bool light_effect_view::is_gradient_effect(int effectModeId)
{
    for (int id : kGradientEffects) {
        if (id == effectModeId)
            return true;
    }
    return false;
}

light_effect_view::light_effect_view(const EffectPageDescriptor &descriptor, QWidget *parent)
    : light_effect_page(descriptor.type, parent), m_descriptor(descriptor), m_context(descriptor.context),
      m_folder(descriptor.type)
{
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("LabelHomeViewBackgroundImge"));
    m_background->setGeometry(0, 300, 960, 340);
    m_buttonStyle = colour_panel::button_style();
    init_effect_select_view();
    init_keyboard_view();
    const bool linkEarly = !m_descriptor.device || m_descriptor.device->linkPictureEarly;
    if (linkEarly)
        connect_effect_mode();
    init_pattern_view();
    init_color_view();
    init_effect_class();
    effect_close_all_view();
    if (m_panels[0])
        m_panels[0]->show();
    init_effect_view();
    if (!linkEarly)
        connect_effect_mode();
}

light_effect_view::~light_effect_view() = default;

void light_effect_view::init_color_view()
{
    m_picker = new ColourPicker(this, m_context);
    m_stopBar = new ColourStopBar(this, m_selector, m_context);
    m_picker->build();
    connect(m_picker, &ColourPicker::current_colour_changed, this, &light_effect_view::change_color_function);
    connect(m_picker, &ColourPicker::fields_changed, this, [this] {
        if (m_descriptor.boxesReachStops) {
            change_color_function();
            return;
        }
        emit effect_color_code(device_type(), m_picker->red(), m_picker->green(), m_picker->blue());
        update();
    });
    connect(m_stopBar, &ColourStopBar::save_requested, this, &light_effect_view::save_pattern);
    connect(m_stopBar, &ColourStopBar::stops_changed, this,
            &light_effect_view::emit_effect_color_select_btn_rgb_array_function);
}

void light_effect_view::change_colour_panel_language()
{
    m_stopBar->retranslate();
    m_stopBar->del_button()->setStyleSheet(m_buttonStyle);
    m_picker->retranslate();
    if (m_descriptor.styledButtons) {
        const QString text = QStringLiteral("color:white;  font-family:Arial Unicode MS");
        m_stopBar->caption()->setStyleSheet(text);
        m_picker->code_caption()->setStyleSheet(text);
        m_stopBar->add_button()->setStyleSheet(m_buttonStyle);
    }
}

int light_effect_view::pattern_index() const
{
    return m_selector->currentIndex();
}

void light_effect_view::change_color_function()
{
    emit effect_color_code(device_type(), m_picker->red(), m_picker->green(), m_picker->blue());
    // Sound Control and System Temperature take it into their selected slot.
    if (m_effectMode == 11) {
        if (auto *music = qobject_cast<light_music_view *>(effect_panel(11)))
            music->set_select_color(m_picker->red(), m_picker->green(), m_picker->blue());
    } else if (m_effectMode == 12) {
        if (auto *cpu = qobject_cast<light_cpu_view *>(effect_panel(12)))
            cpu->set_select_color(m_picker->red(), m_picker->green(), m_picker->blue());
    }
    if (pattern_index() > 4 && m_stopBar->stop_selected())
        m_stopBar->color_btn_select_color_set(m_picker->red(), m_picker->green(), m_picker->blue());
    update();
}

void light_effect_view::light_effect_color_label_effect_set_color(int r, int g, int b)
{
    m_picker->set_color(r, g, b);
}

void light_effect_view::change_color_init(int r, int g, int b)
{
    m_picker->put_colour(r, g, b);
    emit effect_color_code(device_type(), r, g, b);
    update();
}

void light_effect_view::set_color_window(bool cover)
{
    m_picker->set_color_window(cover);
}

void light_effect_view::emit_effect_color_select_btn_rgb_array_function()
{
    const kv::effects::ColourStops stops = m_stopBar->stops();
    emit effect_color_select_btn_rgb_array(stops);
    emit effect_color_select_btn_ishere(stops.used);
}

void light_effect_view::save_pattern()
{
    m_folder.write(pattern_index(), {m_stopBar->stops(), m_vcolor});
}

ini_group_map light_effect_view::makeMapToProfile() const
{
    return pattern_map({m_stopBar->stops(), m_vcolor});
}

void light_effect_view::mousePressEvent(QMouseEvent *event)
{
    close_combo_view();
    const QPoint pos = event->pos();
    if (pos.x() <= 524)
        return;
    if (m_picker->press(pos))
        return;
    if (pos.x() <= 922 && pos.y() >= 406 && pos.y() <= 420 && pattern_index() > 4)
        m_stopBar->press(pos);
}

void light_effect_view::mouseMoveEvent(QMouseEvent *event)
{
    m_stopBar->move(event->pos());
}

void light_effect_view::mouseReleaseEvent(QMouseEvent *)
{
    m_stopBar->release();
}

void light_effect_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(m_picker->red(), m_picker->green(), m_picker->blue(), 255), 4));
    painter.setBrush(QBrush(QColor(0, 0, 0, 0)));
    painter.drawEllipse(QRect(517, 468, 154, 154));
}

} // namespace kv::pages
