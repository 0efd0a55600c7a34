// The effect selection row of the effect page, the parameter panels and the
// choice of an effect.
#include "lighting/pages/effect_view/light_effect_view.h"

#include "lighting/pages/effect_view/colour_panel_styles.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/effect_view/device_page_rules.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_flash_view.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_static_view.h"
#include "lighting/pages/panels/light_wave_view.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace kv::pages {

namespace {

// The page becomes the parent and so owns the label; the object name is what a style sheet
// selector can match it by.
QLabel *named_label(QWidget *page, const char *name, const QRect &frame)
{
    auto *label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(frame);
    return label;
}

QPushButton *base_button(QWidget *page, const QString &text, int x, int y)
{
    auto *button = new QPushButton(text, page);
    button->setObjectName(QStringLiteral("style_basebtn"));
    button->setGeometry(x, y, 96, 22);
    return button;
}

} // namespace

// Creates either m_effectList or the selector button with m_popup, not both. Later methods test
// these pointers for null to tell the two kinds of page apart. The line and the buttons move with
// yShift, the caption and the list with selectionY.
void light_effect_view::init_effect_select_view()
{
    const int dy = m_descriptor.yShift;
    m_line = named_label(this, "Label_Line", QRect(480, 312 + dy, 2, 305));
    m_effectCaption = named_label(this, "LabelWhite", QRect(38, m_descriptor.selectionY, 133, 12));
    m_effectCaption->setText(QCoreApplication::translate(m_context, "EFFECT"));
    if (m_descriptor.listRows)
        init_effect_list();
    else
        init_effect_popup();
    m_apply = base_button(this, QCoreApplication::translate(m_context, "APPLY"), 138, 593 + dy);
    connect(m_apply, &QPushButton::released, this, &light_effect_view::effect_apply_function);
    m_ledReset = base_button(this, QCoreApplication::translate(m_context, "LED RESET"), 253, 593 + dy);
    connect(m_ledReset, &QPushButton::released, this, &light_effect_view::effect_led_reset_function);
}

void light_effect_view::init_effect_list()
{
    m_effectList = new QComboBox(this);
    m_effectList->setObjectName(QStringLiteral("BaseCombox"));
    m_effectList->setGeometry(38, m_descriptor.selectionY + 21, 175, 23);
    m_effectList->setEditable(false);
    // Filled before the signal is connected: the first insertion into an empty combo box makes
    // entry 0 current and emits a change, which would run effect_control_function before the
    // panels and the stop bar exist.
    fill_effect_list();
    connect(m_effectList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &light_effect_view::effect_control_function);
}

// Once the list is connected, a refill is seen as choices: clearing reports -1, the first
// insertion reports 0, and later insertions leave the current entry alone.
void light_effect_view::fill_effect_list()
{
    m_effectList->clear();
    for (int row = 0; row < m_descriptor.listRowCount; ++row)
        m_effectList->insertItem(row, QIcon(), QCoreApplication::translate(m_context, m_descriptor.listRows[row].text));
}

// A pick in the popup arrives as two signals, the id choosing the effect and the name becoming the
// selector's caption.
void light_effect_view::init_effect_popup()
{
    m_selectorButton = new QPushButton(this);
    m_selectorButton->setObjectName(QStringLiteral("ComboxEffect"));
    m_selectorButton->setGeometry(38, 333, 175, 23);
    connect(m_selectorButton, &QPushButton::clicked, this, &light_effect_view::signalPopupShown_function);
    m_popup = new combo_view(m_descriptor.effects, m_session.font_family(), this);
    m_popup->setGeometry(38, 356, 875, 250);
    m_popup->hide();
    connect(m_popup, &combo_view::combo_btn_select_id, this, &light_effect_view::effect_control_function);
    connect(m_popup, &combo_view::combo_btn_select_name, this, &light_effect_view::return_set_combo_text_function);
    connect(m_popup, &combo_view::combo_btn_touch_view_flag, this, &light_effect_view::signalPopupShown_function);
}

// Does nothing on a page without regions, which leaves m_regions null; the region methods below
// test for that.
void light_effect_view::init_effect_view()
{
    if (!m_descriptor.regions)
        return;
    m_regions = std::make_unique<MouseRegionSelector>(this, m_session.app_dir(), *m_descriptor.regions, m_context);
    const QVector<QPushButton *> &buttons = m_regions->buttons();
    for (int k = 0; k < buttons.size(); ++k)
        connect(buttons[k], &QPushButton::clicked, this, [this, k] { onSideClickListener(k); });
    connect(m_regions->toggle(), &QPushButton::clicked, this, &light_effect_view::sync_all_toggle_clicked);
    // Starts on the first region and reports it, as a click on its button would.
    onSideClickListener(0);
}

void light_effect_view::onSideClickListener(int k)
{
    if (!m_regions)
        return;
    // A negative result means there is no region to report, so the signal is held back.
    const int region = m_regions->choose(k, m_syncAll);
    if (region >= 0)
        emit effect_mouse_light_set_region(region);
}

void light_effect_view::sync_all_toggle_clicked()
{
    if (!m_regions)
        return;
    // Flipped before the refresh, which reads the new value to work out the region it reports.
    m_syncAll = !m_syncAll;
    m_regions->set_toggle_on(m_syncAll);
    set_side_btn_state(1);
}

void light_effect_view::set_side_btn_state(int from_toggle)
{
    if (m_regions)
        emit effect_mouse_light_set_region(m_regions->refresh(m_syncAll, from_toggle != 0));
}

// A null list means that the page hosts the panel of any id; otherwise only the listed ids are
// hosted.
bool light_effect_view::hosts(int modeId) const
{
    if (!m_descriptor.hostedPanels)
        return true;
    for (int i = 0; i < m_descriptor.hostedCount; ++i) {
        if (m_descriptor.hostedPanels[i] == modeId)
            return true;
    }
    return false;
}

// A row outside the list passes through unchanged, so -1 stays -1 and an unlisted id can stand for
// itself.
int light_effect_view::mode_of_row(int row) const
{
    return row >= 0 && row < m_descriptor.listRowCount ? m_descriptor.listRows[row].modeId : row;
}

// A negative panelId means the row shows its own mode's panel. A row with modeId 9 and panelId 3
// shows panel 3 although mode_of_row gives 9; with panelId -1 it shows panel 9.
int light_effect_view::panel_of_row(int row) const
{
    if (row < 0 || row >= m_descriptor.listRowCount)
        return row;
    const EffectListRow &r = m_descriptor.listRows[row];
    return r.panelId >= 0 ? r.panelId : r.modeId;
}

// The first matching row wins. For an unlisted id the result is row 0, or the id itself under
// unknownIdSelectsItself: with 10 rows, id 15 gives 15, which mode_of_row turns back into 15.
int light_effect_view::row_of_mode(int modeId) const
{
    for (int row = 0; row < m_descriptor.listRowCount; ++row) {
        if (m_descriptor.listRows[row].modeId == modeId)
            return row;
    }
    return m_descriptor.unknownIdSelectsItself ? modeId : 0;
}

// Without device rules no panel is silent; otherwise a panel reports unless its id is among the
// first silentCount entries.
bool light_effect_view::reports(int modeId) const
{
    const DevicePageRules *d = m_descriptor.device;
    return !d || std::find(d->silentPanels, d->silentPanels + d->silentCount, modeId) == d->silentPanels + d->silentCount;
}

void light_effect_view::init_effect_class()
{
    const DevicePageRules *d = m_descriptor.device;
    // Siblings stack in the order they are created, so this order also decides which panel lies
    // above another. Each id listed must have an EffectMode and be below kEffectModeCount, as
    // neither is checked here.
    for (int id : kPanelCreationOrder) {
        const EffectMode *mode = effect_mode(id);
        if (!mode->make || !hosts(id))
            continue;
        QWidget *panel = id == 11 && d && d->musicVariant ? new light_music_view(d->musicVariant, this)
                                                          : mode->make(m_session.app_dir(), this);
        panel->setGeometry(0, m_descriptor.panelY, 475, 220);
        m_panels[id] = panel;
    }
    if (d && d->noCustomisedChoice) {
        constexpr int kCustomised = 7;
        if (auto *p = panel<light_static_view>(0))
            p->static_set_mode_off(kCustomised, false);
        if (auto *p = panel<light_pulse_view>(1))
            p->pulse_set_mode_off(kCustomised, false);
        if (auto *p = panel<light_flash_view>(2))
            p->flash_set_mode_off(kCustomised, false);
    }
    // Wired in a second pass, after the panels are built and their choices switched off, so
    // changes made during that set-up are not reported. Each callback keeps its own id and report
    // id, which may differ.
    for (int id = 0; id < kEffectModeCount; ++id) {
        const EffectMode *mode = effect_mode(id);
        if (m_panels[id] && reports(id))
            mode->wire(m_panels[id], this, [this, id, report = mode->reportId](FieldValue value) {
                report_panel_value(id, report, value);
            });
    }
}

// The range test matters because choices such as -1 or an unlisted id are passed in; they give
// null, like an id without a panel.
QWidget *light_effect_view::panel_widget(int modeId) const
{
    return modeId >= 0 && modeId < kEffectModeCount ? m_panels[modeId] : nullptr;
}

kv::effects::EffectPanel *light_effect_view::effect_panel(int modeId) const
{
    return qobject_cast<kv::effects::EffectPanel *>(panel_widget(modeId));
}

void light_effect_view::report_panel_value(int modeId, int reportId, FieldValue value)
{
    // Only a Mode change moves the cover: value 1 uncovers the pattern group, any other value
    // covers it. The report below is sent in either case, and under modeId, not reportId.
    if ((reportId == 7 || reportId == 8) && value.field == EffectField::Mode)
        cover_pattern_group(value.value != 1);
    emit light_effect_page::effect_mode_set(PanelValue{device_type(), modeId, value.field, value.value});
}

// Leaves m_effectMode as it is; the caller sets the mode and shows the panel it wants afterwards.
void light_effect_view::effect_close_all_view()
{
    for (QWidget *panel : m_panels) {
        if (panel)
            panel->hide();
    }
    cover_pattern_group(true);
}

void light_effect_view::cover_pattern_group(bool hide)
{
    // Without a backing label the controls themselves are hidden or shown. With one they stay as
    // they are and the label goes over them, raised because siblings may lie above it.
    if (!m_stopBacking) {
        set_pattern_on_off(hide);
        return;
    }
    m_stopBacking->setVisible(hide);
    if (hide)
        m_stopBacking->raise();
}

// The common end of popup picks, list changes and restored choices. It keeps two ids apart: `id`
// is what is reported, `shown` decides the panel, the pattern group and m_effectMode. They differ
// only for list rows that borrow another mode's panel.
void light_effect_view::effect_control_function(int choice)
{
    const int id = m_effectList ? mode_of_row(choice) : choice;
    const int shown = m_effectList ? panel_of_row(choice) : choice;
    const bool outsideList = m_effectList && (choice < 0 || choice >= m_descriptor.listRowCount);
    m_listRow = choice;
    m_effectMode = shown;
    effect_close_all_view();
    // Reached for instance with -1 when the list is cleared: the panels stay hidden and no choice
    // is reported, but m_effectMode and m_listRow have already taken the value.
    if (outsideList && !m_descriptor.unknownIdSelectsItself) {
        region_selector_refresh();
        return;
    }
    QWidget *panel = panel_widget(shown);
    const bool keyGradient = shown == 3 || shown == 4;
    // effect_close_all_view has just covered the group, so these modes must lift the cover again.
    // Panels with report id 7 or 8 do it through report_panel_value instead, depending on their
    // mode.
    if (keyGradient || shown == 16 || shown == 17)
        cover_pattern_group(false);
    if (panel)
        panel->show();
    if (shown == 3 && m_descriptor.twoDirectionWave) {
        if (auto *wave = qobject_cast<light_wave_view *>(panel))
            wave->set_up_down_only(true);
    }
    if (keyGradient && colour_rules().cover == CoverRule::EffectAndRow)
        set_pattern_count_color();
    // Overrides whatever the user set with the toggle: choosing 3 turns it on, choosing 0, 1, 2 or
    // 5 turns it off. The region refresh comes after this because it reads the flag.
    if (m_descriptor.syncAllFlag)
        m_syncAll = !(shown == 0 || shown == 1 || shown == 2 || shown == 5);
    report_choice(id);
    if (m_descriptor.syncAllFlag)
        region_selector_refresh();
}

void light_effect_view::choose_current_entry()
{
    qDebug() << "effect_control_function()";
    // A popup page has no current entry and passes -1, which matches no panel and leaves them all
    // hidden.
    effect_control_function(m_effectList ? m_effectList->currentIndex() : -1);
}

// Has no effect on list pages, where m_popup is null.
void light_effect_view::select_through_popup(int id)
{
    if (m_popup)
        m_popup->set_combo_ui_page(id);
}

void light_effect_view::set_effect_control_count(int id)
{
    if (!m_effectList) {
        select_through_popup(id);
        return;
    }
    // The list's own change signal runs the choice first when the row changes;
    // the older template and the stand, desk, headset, pad and bungee pages
    // run it only then.
    const int row = row_of_mode(id);
    m_effectList->setCurrentIndex(row);
    // On the remaining list pages a changed row therefore runs the choice twice and an unchanged
    // row once, so choosing the same effect again still resets what is shown.
    if (!m_descriptor.olderTemplate && !m_descriptor.device)
        effect_control_function(row);
}

bool light_effect_view::applies(int modeId) const
{
    // Nothing shown yet: the hub applies the stored choice, checked there. The
    // older template numbers its entries its own way; the hub checks those.
    if (modeId < 0 || m_descriptor.olderTemplate)
        return true;
    // An id without an effect row gives null and is refused before the page's own set is asked.
    const kv::effects::EffectRow *row = kv::effects::effect_row(modeId);
    return row && m_descriptor.effects.has(row->kind);
}

void light_effect_view::effect_apply_function()
{
    // Checked before anything is emitted, so a refused id leaves only the warning behind.
    const int id = shown_mode_id();
    if (!applies(id)) {
        qWarning().nospace() << m_context << " effect_apply_function() effect " << id << " is not one of device type "
                             << device_type() << " - not applied";
        return;
    }
    emit effect_apply_signals(device_type(), id);
}

void light_effect_view::effect_led_reset_function()
{
    emit effect_led_reset_emit();
}

void light_effect_view::signalPopupShown_function()
{
    if (!m_popup)
        return;
    m_popup->setHidden(!m_popup->isHidden());
    // The popup is created before the panels, which would otherwise lie over it when it opens.
    if (!m_popup->isHidden())
        m_popup->raise();
}

void light_effect_view::close_combo_view()
{
    if (m_popup && !m_popup->isHidden())
        m_popup->hide();
}

void light_effect_view::return_set_combo_text_function(const QString &text)
{
    if (m_selectorButton)
        m_selectorButton->setText(text);
}

void light_effect_view::light_effect_fist_load()
{
    // Called directly and not through the selector, so it runs even when index 0 is already
    // current and no change signal would come.
    key_r_base_layer_combo_function(0);
}

void light_effect_view::refill_effect_list()
{
    // Needs both the device rules and the effect list; change_language calls it only when the
    // descriptor has device rules.
    const DevicePageRules &d = *m_descriptor.device;
    m_effectCaption->setText(QCoreApplication::translate(m_context, "EFFECT"));
    if (d.styledSelection) {
        m_effectCaption->setStyleSheet(QStringLiteral("color:white;  font-family:Arial Unicode MS"));
        m_effectList->setStyleSheet(
            QStringLiteral("background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family:") +
            m_session.font_family() + QStringLiteral(";"));
    }
    // Clearing leaves no entry and the first insertion chooses entry 0: the
    // page handles both as choices and ends on its first entry.
    const EffectListRow *rows = d.retranslatedRows ? d.retranslatedRows : m_descriptor.listRows;
    // Only the texts come from retranslatedRows; the mode and panel ids are still read from
    // listRows. Both tables must therefore have the same order and at least listRowCount rows.
    m_effectList->clear();
    for (int row = 0; row < m_descriptor.listRowCount; ++row)
        m_effectList->insertItem(row, QIcon(), QCoreApplication::translate(m_context, rows[row].text));
}

void light_effect_view::change_language()
{
    m_apply->setText(QCoreApplication::translate(m_context, "APPLY"));
    m_ledReset->setText(QCoreApplication::translate(m_context, "LED RESET"));
    if (m_descriptor.styledButtons) {
        // app_dir() is joined to the path without a separator, so it has to end in one.
        const QString face = QStringLiteral("QPushButton {border-image: url(\"") + m_session.app_dir() +
                             QStringLiteral("Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png\"); "
                                            "color:white; background:transparent; font-family:") +
                             m_session.font_family();
        m_apply->setStyleSheet(face + QStringLiteral("; } QPushButton:pressed{color:red;}"));
        m_ledReset->setStyleSheet(face + QStringLiteral("; } QPushButton:pressed{ color:red;}"));
    }
    if (m_descriptor.olderTemplate) {
        m_effectCaption->setText(QCoreApplication::translate(m_context, "EFFECT"));
        m_effectCaption->setStyleSheet(colour_panel::text_style());
        // The list is connected by now, so the refill moves the page to its first entry and the
        // earlier choice is not kept.
        fill_effect_list();
        m_effectList->setStyleSheet(colour_panel::older_list_style(m_session.font_family()));
    }
    if (m_descriptor.device)
        refill_effect_list();
    change_colour_panel_language();
    if (m_regions)
        m_regions->retranslate();
    // Panels this page does not host are null and passed over.
    for (int id : {0, 1, 3, 4, 5, 7, 6, 8, 9, 10, 12, 11}) {
        if (m_panels[id])
            effect_mode(id)->retranslate(m_panels[id]);
    }
}

} // namespace kv::pages
