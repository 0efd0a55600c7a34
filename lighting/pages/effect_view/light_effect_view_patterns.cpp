// The PATTERN area of the effect page: the selector over the active profile's
// pattern files, ADD and DEL, choosing, loading and showing.
#include "lighting/pages/effect_view/light_effect_view.h"

#include "core/profile_layouts.h"
#include "lighting/pages/effect_view/colour_panel_styles.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/effect_view/device_page_rules.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace kv::pages {

namespace {

// Rows count from 0, so this is the fifth entry: DEL refuses rows 0 to 4, and set_color_window
// gets true for them.
constexpr int kLastFixedPattern = 4;
// The older template also keeps the first of the user's patterns.
constexpr int kLastKeptOlderPattern = 5;

QPushButton *pattern_button(QWidget *page, const QString &text, int x, int y)
{
    auto *button = new QPushButton(text, page);
    button->setGeometry(x, y, 64, 22);
    // The older look clears this object name again and gives the button a style sheet of its own.
    button->setObjectName(QStringLiteral("style_basebtn"));
    return button;
}

} // namespace

// Fills the selector and picks row 0 before the signal is connected, so neither step runs the
// selection handler.
void light_effect_view::init_pattern_view()
{
    const int dy = m_descriptor.yShift;
    m_patternCaption = new QLabel(QCoreApplication::translate(m_context, "PATTERN"), this);
    m_patternCaption->setGeometry(524, 312 + dy, 80, 11);
    m_patternCaption->setObjectName(QStringLiteral("LabelWhite"));

    m_selector = new QComboBox(this);
    m_selector->setGeometry(524, 333 + dy, 148, 18);
    m_selector->setView(new QListView(m_selector));
    m_selector->setEditable(false);
    // The view's window is the popup, so the half opacity applies to the drop-down list and not to
    // the page.
    m_selector->view()->window()->setWindowOpacity(0.5);
    m_selector->setStyleSheet(colour_panel::initial_selector_style());
    key_r_insertcombo();
    m_selector->setCurrentIndex(0);
    connect(m_selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &light_effect_view::key_r_base_layer_combo_function);

    m_patternAdd = pattern_button(this, QCoreApplication::translate(m_context, "ADD"), 708, 332 + dy);
    connect(m_patternAdd, &QPushButton::released, this, &light_effect_view::key_r_add_insertcombo_function);
    m_patternDel = pattern_button(this, QCoreApplication::translate(m_context, "DEL"), 791, 332 + dy);
    connect(m_patternDel, &QPushButton::released, this, &light_effect_view::key_r_dle_insertcombo_function);
}

// Rebuilds one entry per counted file; an entry has no text and shows its pattern as a gradient
// background. Once the signal is connected, clear() runs the handler with -1 and the first
// insertion runs it with 0. The selection therefore ends on row 0, and a caller that wants another
// row must set it afterwards.
void light_effect_view::key_r_insertcombo()
{
    const int n = m_folder.count();
    m_selector->clear();
    for (int i = 0; i < n; ++i) {
        const SavedPattern pattern = m_folder.read(i);
        m_selector->insertItem(i, QString());
        m_selector->setItemData(i, QBrush(colour_panel::entry_gradient(pattern.stops)), Qt::BackgroundRole);
    }
}

void light_effect_view::reload_pattern()
{
    qDebug() << "reload_pattern()";
    key_r_insertcombo();
}

void light_effect_view::key_r_base_layer_combo_function(int index)
{
    // While the selector is empty there is no current row, so nothing is loaded or reported.
    // Otherwise the pattern is loaded before it is reported, and the row is remembered only under
    // a gradient effect or where passesAlways is set.
    if (m_selector->currentIndex() >= 0) {
        key_r_change_all_color_readprofile();
        if (colour_rules().passesAlways || is_gradient_effect(m_effectMode)) {
            m_rememberedPattern = index;
            emit_effect_color_select_btn_rgb_array_function();
            emit effect_r_base_layer_combo_count(index);
        }
        m_selector->clearFocus();
    }
    if (colour_rules().selectionLaysCover)
        set_color_window(index <= kLastFixedPattern);
}

void light_effect_view::key_r_change_all_color_readprofile()
{
    const int p = pattern_index();
    const SavedPattern pattern = m_folder.read(p);
    m_stopBar->set_stops(pattern.stops);
    m_vcolor = pattern.vcolor;
    // The selector's style is made from what the bar returns, so the bar must already hold the new
    // stops.
    m_selector->setStyleSheet(colour_panel::selector_style(m_stopBar->color_ctrl_select_change_slider_color()));
    m_stopBar->re_clier_color(p);
}

void light_effect_view::key_r_add_insertcombo_function()
{
    const int n = m_selector->count();
    if (n >= kv_profile::kMaxPatterns)
        return;
    // With 5 entries this asks for number 6, and row 5 is selected after the refill. That row
    // comes from the refilled count, so it exists even if no file was created.
    m_folder.create(n + 1);
    key_r_insertcombo();
    m_selector->setCurrentIndex(m_selector->count() - 1);
}

void light_effect_view::key_r_dle_insertcombo_function()
{
    const int k = pattern_index();
    if (k <= (m_descriptor.olderTemplate ? kLastKeptOlderPattern : kLastFixedPattern))
        return;
    // Row k belongs to file number k + 1: for row 6 the file pattern7.ini goes, the later files
    // move down by one, and row 5 is selected.
    m_selector->removeItem(k);
    m_folder.remove(k + 1);
    key_r_insertcombo();
    m_selector->setCurrentIndex(k - 1);
    m_stopBar->end_selection();
}

void light_effect_view::change_pattern_cpountb_by_socker(int index)
{
    if (index < 0 || index >= m_selector->count())
        return;
    // Stored here as well, because the handler stores the row only under some effects and does not
    // run when the row is already current.
    m_rememberedPattern = index;
    m_selector->setCurrentIndex(index);
}

void light_effect_view::set_pattern_on_off(bool hide)
{
    for (QWidget *w : {static_cast<QWidget *>(m_patternCaption), static_cast<QWidget *>(m_selector),
                       static_cast<QWidget *>(m_patternAdd), static_cast<QWidget *>(m_patternDel),
                       static_cast<QWidget *>(m_stopBar->caption()), static_cast<QWidget *>(m_stopBar->slider())})
        w->setHidden(hide);
    // Device rules replace the general rule below; where they name no case, the selection stays as
    // it is.
    if (const DevicePageRules *d = m_descriptor.device) {
        const PatternRowRule &rule = d->patternRow;
        if (!hide) {
            if (rule.shownSelectsRemembered)
                m_selector->setCurrentIndex(m_rememberedPattern);
        } else if (rule.hidden == HiddenPatternEntry::First) {
            m_selector->setCurrentIndex(0);
        } else if (rule.hidden == HiddenPatternEntry::RememberedUnderGradient) {
            m_selector->setCurrentIndex(is_gradient_effect(m_effectMode) ? m_rememberedPattern : 0);
        }
        return;
    }
    // Hiding selects row 0 unless a gradient effect is on and the page keeps its pattern. Without
    // a gradient effect or passesAlways the handler does not store that 0, so the next show finds
    // the remembered row.
    const bool keep = is_gradient_effect(m_effectMode) && m_descriptor.hideKeepsPattern;
    m_selector->setCurrentIndex(hide && !keep ? 0 : m_rememberedPattern);
}

void light_effect_view::set_pattern_show(bool hide)
{
    if (m_stopBacking) {
        cover_pattern_group(hide);
        return;
    }
    const PatternShowRequest request =
        m_descriptor.device ? m_descriptor.device->patternRow.request : PatternShowRequest::Row;
    if (request == PatternShowRequest::Nothing)
        return;
    set_pattern_on_off(hide);
    // Showing may leave the row unchanged, and then the handler does not run, so the cover is set
    // here from the current row.
    if (!hide && colour_rules().cover != CoverRule::None)
        set_pattern_count_color();
}

void light_effect_view::set_pattern_count_color()
{
    set_color_window(pattern_index() <= kLastFixedPattern);
}

} // namespace kv::pages
