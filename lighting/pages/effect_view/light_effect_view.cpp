/*
 * Builds an effect page from its descriptor and runs the colour side of it. The constructor
 * creates the parts in an order later steps rely on, then leaves the panel of mode 0 showing. A
 * colour change in the picker comes in through two slots that meet in hand_on_colour, which
 * reports it and passes it to the panel of the current mode and to a selected stop. Stop changes
 * travel back out as page signals, and saving pairs the stops with m_vcolor under the selected
 * pattern index. Mouse events are shared out between picker and stop bar by position.
 */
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
#include <QStyle>
#include <QStyleOption>

namespace kv::pages {

namespace {

constexpr int kGradientEffects[] = {3, 4, 7, 8, 16, 17, 20};

} // namespace

// An id not in the table, a negative one included, gives false: 16 is found, 5 is not.
bool light_effect_view::is_gradient_effect(int effectModeId)
{
    for (int id : kGradientEffects) {
        if (id == effectModeId)
            return true;
    }
    return false;
}

light_effect_view::light_effect_view(const kv::Session &session, const EffectPageDescriptor &descriptor, QWidget *parent)
    : light_effect_page(descriptor.type, parent), m_session(session), m_descriptor(descriptor),
      m_context(descriptor.context),
      m_folder(descriptor.type, [session](int type) { return session.profile_name(type); }, descriptor.olderTemplate)
{
    if (m_descriptor.olderTemplate) {
        setStyleSheet(colour_panel::older_page_style());
    } else {
        m_background = new QLabel(this);
        m_background->setObjectName(QStringLiteral("LabelHomeViewBackgroundImge"));
        m_background->setGeometry(0, 300, 960, 340);
    }
    m_buttonStyle = colour_panel::button_style(m_session.app_dir());
    // The order matters: init_color_view passes m_selector to the stop bar, so the pattern
    // controls come before it, and effect_close_all_view needs both the panels and the pattern
    // group to exist.
    init_effect_select_view();
    init_keyboard_view();
    const bool linkEarly = !m_descriptor.device || m_descriptor.device->linkPictureEarly;
    if (linkEarly)
        connect_effect_mode();
    init_pattern_view();
    init_color_view();
    init_effect_class();
    effect_close_all_view();
    // Shown directly instead of through effect_control_function, so no choice is reported. It
    // agrees with m_effectMode, which still has its initial 0.
    if (m_panels[0])
        m_panels[0]->show();
    // On a page with regions this already emits region 0's choice; whoever creates the page can
    // connect only afterwards and does not receive it.
    init_effect_view();
    if (m_descriptor.olderTemplate)
        apply_older_look();
    if (!linkEarly)
        connect_effect_mode();
}

light_effect_view::~light_effect_view() = default;

void light_effect_view::init_color_view()
{
    const int dy = m_descriptor.yShift;
    m_picker = new ColourPicker(this, m_session.app_dir(), m_context, dy);
    m_stopBar = new ColourStopBar(this, m_session.app_dir(), m_selector, m_context, colour_rules(), dy);
    if (m_descriptor.olderTemplate) {
        m_stopBacking = new QLabel(this);
        m_stopBacking->setGeometry(520, 12, 410, 150);
        m_stopBacking->setStyleSheet(colour_panel::older_backing_style());
    }
    // The connections follow the build, so nothing the picker emits while building reaches the
    // page.
    m_picker->build(colour_rules());
    connect(m_picker, &ColourPicker::current_colour_changed, this, &light_effect_view::change_color_function);
    connect(m_picker, &ColourPicker::fields_changed, this, &light_effect_view::color_ctrl_rgb_edit_change);
    connect(m_stopBar, &ColourStopBar::save_requested, this, &light_effect_view::save_pattern);
    connect(m_stopBar, &ColourStopBar::stops_changed, this,
            &light_effect_view::emit_effect_color_select_btn_rgb_array_function);
}

// DEL STOP gets the button face on each page, while the captions and the add button are restyled
// only when the descriptor asks for styledButtons.
void light_effect_view::change_colour_panel_language()
{
    m_stopBar->retranslate();
    m_stopBar->del_button()->setStyleSheet(m_buttonStyle);
    m_picker->retranslate();
    if (m_descriptor.styledButtons) {
        const QString text = colour_panel::text_style();
        m_stopBar->caption()->setStyleSheet(text);
        m_picker->code_caption()->setStyleSheet(text);
        m_stopBar->add_button()->setStyleSheet(m_buttonStyle);
    }
}

// QComboBox gives -1 when nothing is selected. The callers here compare with > 4, so -1 counts as
// a pattern whose stops are not edited.
int light_effect_view::pattern_index() const
{
    return m_selector->currentIndex();
}

void light_effect_view::change_color_function()
{
    hand_on_colour(true, true);
}

// boxesReachStops gates both targets: when it is false, a typed value is still reported and drawn,
// whatever the two rules say.
void light_effect_view::color_ctrl_rgb_edit_change()
{
    const ColourPanelRules &rules = colour_rules();
    const bool boxes = m_descriptor.boxesReachStops;
    hand_on_colour(boxes && rules.typedReachesPanels, boxes && rules.typedReachesStop);
}

void light_effect_view::hand_on_colour(bool toPanels, bool toStop)
{
    // Sent whatever the flags are; toPanels and toStop limit only the hand-over inside the page.
    emit effect_color_code(device_type(), m_picker->red(), m_picker->green(), m_picker->blue());
    if (toPanels && m_effectMode == 11) {
        // The cast yields null when the page has no such panel, and the colour then goes no
        // further than the signal.
        if (auto *music = panel<light_music_view>(11))
            music->set_select_color(m_picker->red(), m_picker->green(), m_picker->blue());
    } else if (toPanels && m_effectMode == 12) {
        if (auto *cpu = panel<light_cpu_view>(12))
            cpu->set_select_color(m_picker->red(), m_picker->green(), m_picker->blue());
    }
    // The older template recolours a selected stop under a built-in pattern too.
    if (toStop && (pattern_index() > 4 || m_descriptor.olderTemplate) && m_stopBar->stop_selected())
        m_stopBar->color_btn_select_color_set(m_picker->red(), m_picker->green(), m_picker->blue());
    // The ring in paintEvent is drawn with the picker's colour, so it needs a repaint to follow.
    update();
}

void light_effect_view::light_effect_color_label_effect_set_color(int r, int g, int b)
{
    m_picker->set_color(r, g, b);
}

// The colour of the chosen effect's setting: the fields, the code and the
// ring show it, and APPLY sends it.
void light_effect_view::change_color_init(int r, int g, int b)
{
    // The picker has to take the colour first, because the signal below reads its values back from
    // there and not from the arguments.
    show_colour(r, g, b);
    emit effect_color_code(device_type(), m_picker->red(), m_picker->green(), m_picker->blue());
}

void light_effect_view::show_colour(int r, int g, int b)
{
    m_picker->show_colour(r, g, b);
    update();
}

void light_effect_view::set_color_window(bool cover)
{
    m_picker->set_color_window(cover);
}

void light_effect_view::emit_effect_color_select_btn_rgb_array_function()
{
    // One snapshot feeds both signals, so the colours and the used flags describe the same state.
    const kv::effects::ColourStops stops = m_stopBar->stops();
    emit effect_color_select_btn_rgb_array(stops);
    emit effect_color_select_btn_ishere(stops.used);
}

void light_effect_view::save_pattern()
{
    m_folder.write(pattern_index(), {m_stopBar->stops(), m_vcolor});
}

// Packs the same pair that save_pattern writes, but returns it and leaves the folder untouched.
ini_group_map light_effect_view::makeMapToProfile() const
{
    return pattern_map({m_stopBar->stops(), m_vcolor});
}

void light_effect_view::mousePressEvent(QMouseEvent *event)
{
    // Runs before the position tests, so a press anywhere on the page itself closes an open popup.
    close_combo_view();
    const QPoint pos = event->pos();
    if (pos.x() <= 524)
        return;
    if (m_picker->press(pos))
        return;
    const int dy = m_descriptor.yShift;
    // The picker has first claim; what it declines reaches the stops only inside this strip and
    // only for patterns above index 4. With yShift 10 the strip covers y 416 to 430, for x from
    // 525 to 922.
    if (pos.x() <= 922 && pos.y() >= 406 + dy && pos.y() <= 420 + dy && pattern_index() > 4)
        m_stopBar->press(pos);
}

void light_effect_view::mouseMoveEvent(QMouseEvent *event)
{
    // Passed on without the strip test of the press, so the pointer may leave the strip during a
    // move.
    m_stopBar->move(event->pos());
}

void light_effect_view::mouseReleaseEvent(QMouseEvent *)
{
    m_stopBar->release();
}

void light_effect_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (colour_rules().darkBand)
        painter.fillRect(QRect(0, 300, 960, 320), QColor(15, 15, 15));
    if (m_descriptor.olderTemplate) {
        // Its own style sheet's background, then white texts.
        QStyleOption option;
        option.initFrom(this);
        // A QWidget subclass with its own paintEvent has to draw its style sheet background
        // itself; this comes before the ring so as not to cover it.
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        QPalette white = palette();
        white.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
        white.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
        // Setting a palette can trigger another repaint, so it is done only when something
        // differs; otherwise painting could keep restarting itself.
        if (white != palette())
            setPalette(white);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The transparent brush leaves the inside of the ring untouched. The pen is 4 wide and centred
    // on the outline, so it reaches about 2 pixels beyond the rectangle on each side.
    painter.setPen(QPen(QColor(m_picker->red(), m_picker->green(), m_picker->blue(), 255), 4));
    painter.setBrush(QBrush(QColor(0, 0, 0, 0)));
    painter.drawEllipse(QRect(517, 468 + m_descriptor.yShift, 154, 154));
}

} // namespace kv::pages
