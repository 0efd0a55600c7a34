/*
 * Builds a row of region buttons with a sync toggle and its caption, restyles it, and answers an
 * action with the region number to send. It connects no signals and keeps no sync flag: the page
 * reaches the widgets through the accessors and passes the flag to choose and refresh. Both work
 * on the same current button, so leaving sync brings the last chosen region back. The widgets are
 * children of the page, which owns them.
 */
#include "lighting/pages/effect_view/mouse_region_selector.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kv::pages {

namespace {

constexpr int kButtonX = 38;
constexpr int kButtonStep = 66;
// The row stands inside the panel frame, below its top line (row 300) and
// above the EFFECT caption (row 396).
constexpr int kRowY = 312;
constexpr int kButtonW = 50;
constexpr int kButtonH = 82;
// Centres the 20 pixel toggle on the buttons: 312 + 82 / 2 and 343 + 20 / 2 both give 353, so a
// change of row or height must move it too.
constexpr int kToggleY = 343;

} // namespace

// The button table and the context text are kept as pointers, so both must outlive this object.
// The picture path is joined without a separator, so appDir must end with one.
MouseRegionSelector::MouseRegionSelector(QWidget *page, const QString &appDir, const RegionSelectorRows &rows,
                                         const char *context)
    : m_rows(rows), m_context(context), m_appDir(appDir)
{
    for (int k = 0; k < rows.count; ++k) {
        auto *button = new QPushButton(page);
        button->setObjectName(QLatin1String(rows.buttons[k].objectName));
        button->setGeometry(kButtonX + kButtonStep * k, kRowY, kButtonW, kButtonH);
        button->setCheckable(true);
        m_buttons.append(button);
    }
    m_toggle = new QPushButton(page);
    m_toggle->setGeometry(kButtonX + kButtonStep * rows.count, kToggleY, 20, 20);
    m_toggle->setStyleSheet(toggle_style(false));
    m_caption = new QLabel(page);
    if (rows.whiteLabelCaption)
        m_caption->setObjectName(QStringLiteral("LabelWhite"));
    else
        m_caption->setStyleSheet(QStringLiteral("color:white;  font-family:Arial Unicode MS"));
    // Comes last because placing the caption needs the toggle's position and the caption's style.
    retranslate();
}

QString MouseRegionSelector::toggle_style(bool on) const
{
    // The picture name stays unquoted, its blank included: Qt reads the url to
    // the closing parenthesis.
    return QStringLiteral("QPushButton{ border-image: url(") + m_appDir +
           (on ? QStringLiteral("Image/base/UI-Design-2016_Keyboard_out on_573.490.png); }")
               : QStringLiteral("Image/base/UI-Design-2016_Keyboard_out off_573.490.png); }"));
}

int MouseRegionSelector::choose(int k, bool synced)
{
    if (synced || k < 0 || k >= m_buttons.size())
        return -1;
    for (QPushButton *button : m_buttons)
        button->setChecked(false);
    // A click flips a checkable button, so clicking the current one has just unchecked it; this
    // checks it again.
    m_buttons[k]->setChecked(true);
    m_current = k;
    return m_rows.buttons[k].region;
}

int MouseRegionSelector::refresh(bool synced, bool fromToggle)
{
    for (int k = 0; k < m_buttons.size(); ++k) {
        m_buttons[k]->setChecked(synced || k == m_current);
        m_buttons[k]->setEnabled(!synced);
    }
    // A sync that came from elsewhere hides the toggle. After a change made by the toggle itself,
    // its picture is left for the caller to set.
    if (synced && !fromToggle) {
        m_toggle->hide();
        m_caption->hide();
    } else {
        m_toggle->show();
        m_caption->show();
        if (!fromToggle)
            set_toggle_on(false);
    }
    return synced ? kAllRegions : m_rows.buttons[m_current].region;
}

void MouseRegionSelector::set_toggle_on(bool on)
{
    m_toggle->setStyleSheet(toggle_style(on));
}

void MouseRegionSelector::set_name_suffix(const QString &suffix)
{
    for (int k = 0; k < m_buttons.size(); ++k) {
        QPushButton *button = m_buttons[k];
        button->setObjectName(QLatin1String(m_rows.buttons[k].objectName) + suffix);
        // Qt does not reapply style sheet rules when an object name changes; polishing again does.
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

void MouseRegionSelector::retranslate()
{
    for (int k = 0; k < m_buttons.size(); ++k)
        m_buttons[k]->setText(QCoreApplication::translate(m_context, m_rows.buttons[k].text));
    m_caption->setText(QCoreApplication::translate(m_context, "SYNC ALL AREAS"));
    place_caption();
}

void MouseRegionSelector::place_caption()
{
    m_caption->adjustSize();
    const int x = m_toggle->x() + 26;
    // Needs the adjusted height: a 12 pixel caption lands at 343 + 4 = 347.
    m_caption->move(x, kToggleY + (20 - m_caption->height()) / 2);
}

} // namespace kv::pages
